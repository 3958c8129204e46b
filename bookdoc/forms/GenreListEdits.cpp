/*
 * Routes the hot keys and three buttons of a genre list to the shared genre routines. Each edit
 * works on a copy: the box is read through access.Read, changed, and handed to access.Put, so no
 * state is kept here between edits.
 */
#include "bookdoc/forms/GenreListEdits.h"

#include "core/Paths.h"
#include "core/forms/WxText.h"

namespace bookdoc {
namespace {

// Alt+Insert and Alt+Delete as the hot-key routine knows them; 0 for any
// other key.
int GenreHotKey(const wxKeyEvent& e) {
    const int code = e.GetKeyCode() == WXK_INSERT ? 45 : e.GetKeyCode() == WXK_DELETE ? 46 : 0;
    return e.AltDown() ? code : 0;
}

std::string ChooseGenreFile(wxWindow* owner, const std::string& filter, const std::string& dir) {
    wxFileDialog dialog(owner, "import genres", core::ToFsPath(dir), "", core::Utf8ToWx(filter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling gives an empty path.
    if (dialog.ShowModal() != wxID_OK) return std::string();
    return core::FromFsPath(dialog.GetPath().utf8_string());
}

}  // namespace

void BindGenreListEdits(wxWindow* owner, const GenreListControls& controls, GenreBoxAccess access) {
    // The handlers copy this lambda, and access with it, so they can outlive this call.
    auto edit = [access](auto change) {
        GenreBox box = access.Read();
        change(box);
        access.Put(box);
    };
    controls.Box->Bind(wxEVT_KEY_DOWN, [edit](wxKeyEvent& e) {
        const int code = GenreHotKey(e);
        // Skip lets the combo box handle the key itself; a hot key is not skipped and stops here.
        if (code == 0) return e.Skip();
        edit([code](GenreBox& b) { GenreComboHotKeys(code, 4, b); });
    });
    controls.Add->Bind(wxEVT_BUTTON, [edit](wxCommandEvent&) { edit(&AddGenreToList); });
    controls.Remove->Bind(wxEVT_BUTTON, [edit](wxCommandEvent&) { edit(&RemoveGenreFromList); });
    controls.Import->Bind(wxEVT_BUTTON, [owner, edit](wxCommandEvent&) {
        edit([owner](GenreBox& b) {
            ImportGenreFile(b, [owner](const std::string& filter, const std::string& dir) {
                return ChooseGenreFile(owner, filter, dir);
            });
        });
    });
}

}  // namespace bookdoc
