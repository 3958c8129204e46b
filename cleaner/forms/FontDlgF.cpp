/*
 * Lets the user pick a font name, size and style, and passes the choice to the cleaner window.
 * ShowFontDlg reuses the dialog held in a single slot or builds one, and the constructor fills the
 * lists before it is shown. The Apply button, or a pick from a list while the check box is ticked,
 * runs ApplyFontChoice, which opens the cleaner window if none is there.
 */
#include "cleaner/forms/FontDlgF.h"

#include "cleaner/CleanerMessages.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/TwipsLayout.h"
#include "core/GlobalDefinitions.h"
#include "core/forms/WxText.h"
#include "platform/fonts/Fonts.h"

namespace cleaner {
namespace {

// Returns the pointer by reference, so the constructor and destructor write to the same slot that
// Instance reads.
FontDlgF*& FontDlgSlot() {
    static FontDlgF* instance = nullptr;
    return instance;
}

}  // namespace

FontDlgF* FontDlgF::Instance() {
    return FontDlgSlot();
}

FontDlgF::FontDlgF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, WinCaption(WinText::Form2), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    FontDlgSlot() = this;
    FontNameL = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(220, -1));
    FontNameL->SetToolTip(WinCaption(WinText::TypeFontNameAndPress));
    FontSizeL = new wxComboBox(this, wxID_ANY);
    FontStyleL = new wxComboBox(this, wxID_ANY);
    ApplyB = new wxButton(this, wxID_ANY, WinCaption(WinText::Apply));
    ApplyOnChangeB = new wxCheckBox(this, wxID_ANY, WinCaption(WinText::ApplyOnChange));
    ApplyOnChangeB->SetValue(true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{FontNameL, FontSizeL, FontStyleL, ApplyB, ApplyOnChangeB})
        row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    SetSizerAndFit(row);
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyFontChoice(); });
    for (wxComboBox* list : {FontNameL, FontSizeL, FontStyleL})
        list->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
            if (ApplyOnChangeB->GetValue()) ApplyFontChoice();
        });
    FontNameL->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplyFontChoice(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    FillLists();
}

// Clears the slot only if it still holds this dialog, so a newer one that took it over stays
// reachable.
FontDlgF::~FontDlgF() {
    if (FontDlgSlot() == this) FontDlgSlot() = nullptr;
}

void FontDlgF::FillLists() {
    // The qualifier is needed: FillLists and ApplyFontChoice are members here, and a member hides
    // a free function of its own name, as with the call in ApplyFontChoice.
    lists_ = cleaner::FillFontLists(fonts::FontFamilies());
    FillComboBox(FontNameL, lists_.Names, lists_.Name);
    FillComboBox(FontSizeL, lists_.Sizes, lists_.Size);
    FillComboBox(FontStyleL, lists_.Styles, lists_.Style);
    // Hiding the check box leaves its value alone, so a hidden one still ticked goes on applying
    // each pick.
    ApplyOnChangeB->Show(lists_.ApplyOnChangeVisible);
    Layout();
}

void FontDlgF::ApplyFontChoice() {
    // The hand-over fields may have changed while the dialog stayed open.
    const FontLists shown = lists_;
    // A false result ends the command here, before any cleaner window is opened.
    if (!cleaner::ApplyFontChoice(shown, core::WxToUtf8(FontNameL->GetValue()),
                                  core::WxToUtf8(FontSizeL->GetValue()),
                                  core::WxToUtf8(FontStyleL->GetValue())))
        return;
    CleanUpF* cleanerWindow = CleanUpF::Instance();
    if (!cleanerWindow) cleanerWindow = CleanUpF::Show(GetParent());
    cleanerWindow->FontDlg_BookCleanerFont();
}

// Replaces the whole list. SetValue raises no wxEVT_COMBOBOX, so filling doesn't set off an apply;
// an empty `shown` selects nothing.
void FillComboBox(wxComboBox* box, const std::vector<std::string>& items,
                  const std::string& shown) {
    box->Clear();
    for (const std::string& item : items) box->Append(core::Utf8ToWx(item));
    if (!shown.empty()) box->SetValue(core::Utf8ToWx(shown));
}

void ShowFontDlg(float left, float top, const std::string& caption, int16_t mode, wxWindow* owner) {
    FontDlgF* dialog = FontDlgF::Instance();
    // The owner counts only when the dialog is built; one already open keeps the parent it has,
    // whatever the mode.
    if (!dialog) dialog = new FontDlgF(mode == 1 || mode == 2 ? owner : nullptr);
    const core::GlobalDefinitions& g = core::Globals();
    wxPoint at = dialog->GetPosition();
    // Positions come in twips, and zero or less keeps the current coordinate. At 15 twips per
    // pixel, a left of 1500 becomes 100 pixels.
    if (left > 0) at.x = Pixels(left, g.TwipsPerPixelX);
    if (top > 0) at.y = Pixels(top, g.TwipsPerPixelY);
    dialog->Move(at);
    if (!caption.empty()) dialog->SetTitle(wxString::FromUTF8(caption.c_str()));
    // Mode 2 without an owner falls through to the modeless showing below.
    if (mode == 2 && owner) {
        dialog->ShowModal();
        return;
    }
    dialog->Show();
    dialog->Raise();
}

}  // namespace cleaner
