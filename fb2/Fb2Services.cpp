#include "fb2/Fb2Services.h"

#include "bookdoc/LiveDocument.h"
#include "core/Form1Functions.h"
#include "editops/EditopsHooks.h"
#include "fb2/Fb2ElementWriter.h"
#include "fb2/Fb2SectionEditor.h"

namespace fb2 {

void RegisterFb2Services() {
    editops::Hooks().GetFirstCiteId = [](std::string& text, const std::string& startMarker,
                                         const std::string& endMarker, bool binary, bool) {
        return GetFirstCiteId(text, startMarker, endMarker, binary);
    };
    // The book loaded into the editor is the one the section editor lists.
    core::PostLoad().Fb2SectionEditor_RefreshTitles = [] {
        Fb2SectionEditor().RefreshTitles(bookdoc::LiveDocHooks().FileDoc());
    };
}

}  // namespace fb2
