#include "reader2/ReaderServices.h"

#include "editops/EditopsHooks.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderExport.h"

namespace reader2 {

void BindReaderServices() {
    editops::Hooks().HasNoVisibleText = [](const std::string& text, bool removeNbsp,
                                           bool removeLineEnds) {
        return HasNoVisibleText(text, removeNbsp, removeLineEnds);
    };
    static ReaderFileInUse fileInUse;
    lrf::OutputFileInUse().Use(&fileInUse);
}

void ReaderFileInUse::ShowFileOpenInReaderMessage(const std::string& path) {
    ShowFileInUseMessage(path);
}

}  // namespace reader2
