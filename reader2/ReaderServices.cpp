#include "reader2/ReaderServices.h"

#include "editops/EditopsHooks.h"
#include "reader2/BookTextPreparation.h"

namespace reader2 {

void BindReaderServices() {
    editops::Hooks().HasNoVisibleText = [](const std::string& text, bool removeNbsp,
                                           bool removeLineEnds) {
        return HasNoVisibleText(text, removeNbsp, removeLineEnds);
    };
}

}  // namespace reader2
