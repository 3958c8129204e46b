#include "reader2/ReaderServices.h"

#include "editops/EditopsHooks.h"
#include "lrf/LrsAdvancedWriter.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderExport.h"

namespace reader2 {

void BindReaderServices() {
    editops::Hooks().HasNoVisibleText = [](const std::string& text, bool removeNbsp,
                                           bool removeLineEnds) {
        return HasNoVisibleText(text, removeNbsp, removeLineEnds);
    };
    lrf::AdvancedParts().ShowFileOpenInReaderMessage = ShowFileInUseMessage;
}

}  // namespace reader2
