/*
 * Lets the user pick a search folder and a library folder and runs a BookOrganizer on them. The
 * constructor fills the controls from the stored settings, and closing the window writes the
 * controls back to them. In between, a search reads the controls, so a path typed by hand counts
 * without being stored first. The organizer holds a reference to this window as its
 * IOrganizerView, and the small overrides at the end are its way to the path box, the info line
 * and the buttons.
 */
#include "bookdoc/forms/BookOrganizerF.h"

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/MakerMessages.h"
#include "bookdoc/forms/FormText.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/SetPathF.h"
#include "core/forms/WindowFit.h"

namespace bookdoc {

// The float style keeps the window above its owner; wxWidgets requires a non-null parent for it.
BookOrganizerF::BookOrganizerF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, Utf8ToWx(MakerText(MakerMsg::OrganizerCaption)), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    auto* panel = new wxPanel(this);
    // Three columns: label, path, browse button. Cells fill in the order of the Add calls, and
    // only the path column takes up extra width.
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    grid->AddGrowableCol(1);
    SearchPathT = new wxTextCtrl(panel, wxID_ANY);
    SearchPathB = new core::NarrowButton(panel, wxID_ANY, "...");
    LibraryPathT = new wxTextCtrl(panel, wxID_ANY);
    LibraryPathB = new core::NarrowButton(panel, wxID_ANY, "...");
    grid->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::SearchPath)), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(SearchPathT, 1, wxEXPAND);
    grid->Add(SearchPathB);
    grid->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::LibraryPath)), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(LibraryPathT, 1, wxEXPAND);
    grid->Add(LibraryPathB);

    MoveBooksB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::MoveBooks));
    FindB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Find));
    StopB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Stop));
    ShowLogB = new wxButton(panel, wxID_ANY, WinCaption(WinText::ShowLog));
    InfoL = new wxStaticText(panel, wxID_ANY, "");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(MoveBooksB, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    buttons->Add(FindB, 0, wxRIGHT, 4);
    buttons->Add(StopB, 0, wxRIGHT, 4);
    buttons->Add(ShowLogB);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxEXPAND | wxALL, 8);
    all->Add(buttons, 0, wxLEFT | wxRIGHT, 8);
    all->Add(InfoL, 0, wxEXPAND | wxALL, 8);
    panel->SetSizer(all);
    // The height comes from the sizer's minimum, so this has to follow the adding of all rows.
    SetClientSize(wxSize(520, all->GetMinSize().y));
    core::FitWindowToControls(this);

    const core::SettingsState& s = core::Settings();
    SearchPathT->SetValue(core::PathToWx(s.OrganizerSearchPath));
    LibraryPathT->SetValue(core::PathToWx(s.OrganizerLibraryPath));
    // Only a stored 1 ticks the box; any other number leaves it clear.
    MoveBooksB->SetValue(s.OrganizerMoveBooks == 1);
    ShowLogB->Enable(core::FileExists(OrganizerLogFile()));
    // Nothing runs yet; EnableStop switches the button later.
    StopB->Enable(false);

    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindBooks(); });
    // A running search ends at the next folder.
    StopB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { BookOrganizer::Stop(); });
    // The file is looked for again on each click, as it may have gone since the button was
    // enabled.
    ShowLogB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        if (core::FileExists(OrganizerLogFile()))
            wxLaunchDefaultApplication(
                wxString::FromUTF8(core::ToFsPath(OrganizerLogFile()).c_str()));
    });
    SearchPathB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(false); });
    LibraryPathB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(true); });
    Bind(wxEVT_CLOSE_WINDOW, &BookOrganizerF::OnClose, this);
}

void BookOrganizerF::FindBooks() {
    // Keeps the button from starting a second search before Run has returned.
    FindB->Enable(false);
    organizer_.Run(core::WxToPath(SearchPathT->GetValue()),
                   core::WxToPath(LibraryPathT->GetValue()), MoveBooksB->GetValue());
    FindB->Enable(true);
}

void BookOrganizerF::ChooseFolder(bool library) {
    const std::string chosen = core::BrowseForFolder(
        MakerText(library ? MakerMsg::ChooseLibraryPath : MakerMsg::ChooseSearchPath));
    // The answer "0" ends the choice silently, while an empty or missing folder gets a message.
    // Both leave the setting and the box as they were.
    if (chosen == "0") return;
    if (chosen.empty() || !core::FolderExists(chosen)) {
        ShowMessage(MakerText(MakerMsg::PathNotChosen));
        return;
    }
    (library ? core::Settings().OrganizerLibraryPath : core::Settings().OrganizerSearchPath) =
        chosen;
    (library ? LibraryPathT : SearchPathT)->SetValue(core::PathToWx(chosen));
}

void BookOrganizerF::ShowSearchPath(const std::string& folder) {
    // ChangeValue, unlike SetValue, sends no text event.
    SearchPathT->ChangeValue(core::PathToWx(folder));
}

void BookOrganizerF::SetInfoLine(const std::string& text) {
    InfoL->SetLabel(Utf8ToWx(text));
    // Repaints at once, so the line shows even while a search keeps the event loop waiting.
    InfoL->Update();
}

void BookOrganizerF::EnableStop(bool enabled) {
    StopB->Enable(enabled);
}

void BookOrganizerF::EnableShowLog(bool enabled) {
    ShowLogB->Enable(enabled);
}

void BookOrganizerF::Beep() {
    wxBell();
}

void BookOrganizerF::ShowMessage(const std::string& message) {
    core::MsgInfo(message);
}

void BookOrganizerF::OnClose(wxCloseEvent& event) {
    core::SettingsState& s = core::Settings();
    s.OrganizerSearchPath = core::WxToPath(SearchPathT->GetValue());
    s.OrganizerLibraryPath = core::WxToPath(LibraryPathT->GetValue());
    s.OrganizerMoveBooks = MoveBooksB->GetValue() ? 1 : 0;
    // Passes the event on to the default handler, which destroys the window; without it the window
    // would stay open.
    event.Skip();
}

}  // namespace bookdoc
