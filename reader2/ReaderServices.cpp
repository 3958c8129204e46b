/*
 * Hands this folder's empty-text test and file-in-use message to the lower folders through their
 * service slots.
 */
#include "reader2/ReaderServices.h"

#include "editops/EditopsHooks.h"
#include "lrf/LrsAdvancedWriter.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderExport.h"

namespace reader2 {

bool VisibleTextTest::HasNoVisibleText(const std::string& text, bool removeNbsp,
                                       bool removeLineEnds) {
    // The qualified name calls the free function; without it the method would call itself.
    return reader2::HasNoVisibleText(text, removeNbsp, removeLineEnds);
}

void BindReaderServices() {
    // Static, because the slot is given the object's address and uses it after this call.
    static VisibleTextTest visibleText;
    editops::VisibleTextTest().Use(&visibleText);
    static ReaderFileInUse fileInUse;
    lrf::OutputFileInUse().Use(&fileInUse);
}

void ReaderFileInUse::ShowFileOpenInReaderMessage(const std::string& path) {
    ShowFileInUseMessage(path);
}

}  // namespace reader2
