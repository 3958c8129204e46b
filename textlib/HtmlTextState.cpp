/*
 * Keeps one shared HTML text state and one slot for the editor's pictures, each a local static
 * built on first call.
 */
#include "textlib/HtmlTextState.h"

#include "core/ServiceSlot.h"

namespace textlib {

HtmlTextState& HtmlText() {
    static HtmlTextState state;
    return state;
}

std::vector<std::string> IEditorPictures::DocumentImageSources() {
    return core::NotPassedIn<std::vector<std::string>>("IEditorPictures.DocumentImageSources",
                                                       "mainwin");
}

core::PassedIn<IEditorPictures>& EditorPictures() {
    static core::PassedIn<IEditorPictures> holder{"IEditorPictures", "mainwin"};
    return holder;
}
namespace {
[[maybe_unused]] const bool PicturesListed = core::ListSlotsAtStart(&EditorPictures);
}  // namespace

void ResetHtmlText() {
    // Assigns in place, so references handed out earlier stay valid and see the defaults.
    HtmlText() = HtmlTextState{};
}

}  // namespace textlib
