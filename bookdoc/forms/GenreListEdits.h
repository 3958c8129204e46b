#pragma once
// The keys and buttons that edit an export window's genre list: Alt+Insert
// and Alt+Delete in the genre box, "add", "remove" and "import genres". Each
// window keeps the box's text in its own form, so it says how to read the box
// and how to show a changed one.
#include <wx/wx.h>

#include <functional>

#include "bookdoc/GenreLists.h"

namespace bookdoc {

struct GenreListControls {
    wxComboBox* Box = nullptr;
    wxButton* Add = nullptr;
    wxButton* Remove = nullptr;
    wxButton* Import = nullptr;
};

struct GenreBoxAccess {
    std::function<GenreBox()> Read;
    std::function<void(const GenreBox&)> Put;
};

// The import dialog opens over owner.
void BindGenreListEdits(wxWindow* owner, const GenreListControls& controls, GenreBoxAccess access);

}  // namespace bookdoc
