/*
 * Shows the main window's size as text in two boxes and hands the typed text to ApplyUserSize on
 * "apply". The boxes are filled once, in the constructor, and are not checked here. The dialog
 * keeps a reference to the main window, which must outlive it.
 */
#include "readview/forms/UserSizeF.h"

#include <wx/sizer.h>

namespace readview {

namespace {

UserSizeF* shownUserSize = nullptr;

std::string SizeBoxText(const wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

// Adds three cells, matching the grid's three columns; another cell here would shift every later
// row.
void AddSizeRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxTextCtrl* box) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(parent, wxID_ANY, "px"), 0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

UserSizeF::UserSizeF(wxWindow* parent, BookWindowFrame& mainWindow)
    : wxDialog(parent, wxID_ANY, " book size"), mainWindow_(mainWindow) {
    shownUserSize = this;
    const UserSizeBoxes now = UserSizeOfWindow(mainWindow_);
    WidthT = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(now.Width.c_str()));
    WidthT->SetName("WidthT");
    HeightT = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(now.Height.c_str()));
    HeightT->SetName("HeightT");
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    AddSizeRow(grid, this, "book width", WidthT);
    AddSizeRow(grid, this, "book height", HeightT);
    ApplyB = new wxButton(this, wxID_ANY, "apply");
    // The standard cancel id lets wxDialog close itself, so no handler is bound for this button.
    CancelB = new wxButton(this, wxID_CANCEL, "cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ApplyB, 0, wxRIGHT, 6);
    buttons->Add(CancelB);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxALL, 8);
    all->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(all);
    ApplyB->Bind(wxEVT_BUTTON, &UserSizeF::OnApply, this);
}

UserSizeF::~UserSizeF() {
    // If a second dialog has taken the pointer since, it is left to that one.
    if (shownUserSize == this) shownUserSize = nullptr;
}

UserSizeF* UserSizeF::Current() {
    return shownUserSize;
}

void UserSizeF::OnApply(wxCommandEvent&) {
    ApplyUserSize(mainWindow_, {SizeBoxText(WidthT), SizeBoxText(HeightT)});
    // EndModal is valid only while the dialog runs modally; shown any other way, it is closed.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Close();
}

}  // namespace readview
