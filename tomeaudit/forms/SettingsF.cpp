/*
 * Runs the settings window, the editor of the library folder list and the book file extensions.
 * Opening fills the controls from the program's state; after that each folder change reads all the
 * controls back through TakeOverSettings and hands the folders it returns to the search window, if
 * one is open. Text typed in the extension box triggers nothing by itself: it is taken over with
 * the next folder change or at the close.
 */
#include "tomeaudit/forms/SettingsF.h"

#include <utility>
#include <vector>

#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "tomeaudit/FindInFound.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/forms/ChoosePathF.h"
#include "tomeaudit/forms/TomeauditF.h"

namespace tomeaudit {

namespace {
// The open window, or null. It is cleared at the close, before wxWidgets deletes the frame, so a
// new one can be opened meanwhile.
SettingsF* TheSettings = nullptr;
}  // namespace

SettingsF* SettingsF::Current() {
    return TheSettings;
}

// A second call only brings the open window forward: owner counts only in the call that creates
// it.
SettingsF* SettingsF::ShowSettings(wxWindow* owner) {
    if (!TheSettings) TheSettings = new SettingsF(owner);
    TheSettings->Show();
    TheSettings->Raise();
    return TheSettings;
}

SettingsF::SettingsF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Settings", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    BuildControls();
    BindEvents();
    FillControlsFromArrays();
    Fit();
    SetMinSize(GetSize());
}

SettingsF::~SettingsF() {
    // Destroy may delete the frame later, when TheSettings already holds a newer window that must
    // stay registered.
    if (TheSettings == this) TheSettings = nullptr;
}

void SettingsF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* paths = new wxStaticBoxSizer(wxVERTICAL, panel, "library paths");
    LibraryPathsL =
        new wxCheckListBox(paths->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(360, 160));
    paths->Add(LibraryPathsL, 1, wxEXPAND | wxALL, 4);
    AddB = new wxButton(panel, wxID_ANY, "add");
    RemoveB = new wxButton(panel, wxID_ANY, "remove");
    auto* pathButtons = new wxBoxSizer(wxHORIZONTAL);
    pathButtons->Add(AddB, 0, wxRIGHT, 4);
    pathButtons->Add(RemoveB);
    auto* exts = new wxStaticBoxSizer(wxHORIZONTAL, panel, "file extensions");
    ExtsT = new wxTextCtrl(exts->GetStaticBox(), wxID_ANY);
    // The default list shows whole, with a character's room more (the
    // toolkit measures the box's frame only once shown).
    core::WidenToText(ExtsT, wxString(DefaultBookExtensions) + "8");
    DefaultB = new wxButton(exts->GetStaticBox(), wxID_ANY, "default");
    exts->Add(ExtsT, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    exts->Add(DefaultB, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    CloseB = new wxButton(panel, wxID_ANY, "close");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(paths, 1, wxEXPAND | wxALL, 6);
    column->Add(pathButtons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    column->Add(exts, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    column->Add(CloseB, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    panel->SetSizer(column);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    SetSizer(outer);
}

void SettingsF::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        FillArraysFromControls();
        if (ChoosePathF* chooser = ChoosePathF::Current()) chooser->Close(true);
        if (TheSettings == this) TheSettings = nullptr;
        // A bound close handler replaces the frame's own, so the frame has to be destroyed here.
        Destroy();
    });
    CloseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); });
    AddB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChoosePathF::ShowChooser(this); });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveFolder(); });
    DefaultB->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&) { ExtsT->ChangeValue(DefaultBookExtensions); });
    // Checking or unchecking a folder takes effect at once.
    LibraryPathsL->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
        lastClicked_ = e.GetInt();
        FillArraysFromControls();
    });
    LibraryPathsL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { lastClicked_ = e.GetInt(); });
}

void SettingsF::FillControlsFromArrays() {
    const TomeauditState& t = Tome();
    ExtsT->ChangeValue(core::AnsiToWx(t.BookExtensions));
    LibraryPathsL->Clear();
    // The settings arrays count from 1 and the list box from 0, so Append's answer tells which
    // entry to check. Filling by code raises no check or text event, so nothing is written back
    // meanwhile.
    for (int32_t i = 1; i <= t.LibraryFolderCount; ++i) {
        const int at = LibraryPathsL->Append(core::PathToWx(t.LibraryFolders[i]));
        LibraryPathsL->Check(at, t.LibraryFolderUsed[i]);
    }
}

void SettingsF::FillArraysFromControls() {
    std::vector<std::pair<std::string, bool>> folders;
    for (unsigned i = 0; i < LibraryPathsL->GetCount(); ++i)
        folders.push_back(
            {core::WxToPath(LibraryPathsL->GetString(i)), LibraryPathsL->IsChecked(i)});
    const std::vector<std::string> offered =
        TakeOverSettings(core::WxToAnsi(ExtsT->GetValue()), folders);
    if (TomeauditF* search = TomeauditF::Current()) search->SetFolderItems(offered);
}

void SettingsF::RemoveFolder() {
    bool anyChecked = false;
    for (unsigned i = 0; i < LibraryPathsL->GetCount(); ++i)
        anyChecked |= LibraryPathsL->IsChecked(i);
    // The clicked entry goes only if at least one entry, not necessarily that one, is checked.
    // With three entries and the second clicked, lastClicked_ is 1 and Delete(1) leaves two.
    if (anyChecked && lastClicked_ >= 0 &&
        lastClicked_ < static_cast<int>(LibraryPathsL->GetCount())) {
        LibraryPathsL->Delete(static_cast<unsigned>(lastClicked_));
        // The index would now name the following entry, which a second press must not remove.
        lastClicked_ = wxNOT_FOUND;
    }
    FillArraysFromControls();
}

void SettingsF::AddFolderAtTop(const std::string& folder) {
    LibraryPathsL->Insert(core::PathToWx(folder), 0);
    // The insert moved the other entries down by one: a clicked entry 2 is now entry 3, and
    // "remove" must still take it.
    if (lastClicked_ >= 0) ++lastClicked_;
    LibraryPathsL->Check(0, true);
    FillArraysFromControls();
}

}  // namespace tomeaudit
