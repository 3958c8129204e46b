#include "tomeaudit/forms/ChoosePathF.h"

#include <wx/artprov.h>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/forms/SettingsF.h"

namespace tomeaudit {

namespace {

ChoosePathF* TheChooser = nullptr;
inline constexpr int FirstDriveTool = wxID_HIGHEST + 300;

// The caption of a drive button: the root without ":\", in lower case.
std::string DriveCaption(const std::string& root) {
    return core::LowerAscii(core::ReplaceAllCopy(root, ":\\", ""));
}

}  // namespace

ChoosePathF* ChoosePathF::Current() {
    return TheChooser;
}

ChoosePathF* ChoosePathF::ShowChooser(SettingsF* owner) {
    if (!TheChooser) {
        TheChooser = new ChoosePathF(owner);
        // Without any drive the window closes itself.
        if (TheChooser->Drives.Drives.size() < 2) {
            TheChooser->Destroy();
            return nullptr;
        }
    }
    TheChooser->Show();
    TheChooser->Raise();
    return TheChooser;
}

ChoosePathF::ChoosePathF(SettingsF* owner)
    : wxFrame(owner, wxID_ANY, " Choose Path", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)),
      settings_(owner) {
    BuildControls();
    const TomeauditState& t = Tome();
    const wxSize smallest(static_cast<int>(5000 / t.TwipsPerPixelX),
                          static_cast<int>(3500 / t.TwipsPerPixelY));
    SetMinSize(smallest);
    SetSize(wxRect(wxPoint(1, 1), smallest));
    if (ListDrives(Drives)) AddDriveButtons();
    PreselectFromSettings();
}

ChoosePathF::~ChoosePathF() {
    if (TheChooser == this) TheChooser = nullptr;
}

void ChoosePathF::BuildControls() {
    TB = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
    auto* panel = new wxPanel(this);
    Dir1 = new wxGenericDirCtrl(panel, wxID_ANY, wxGetCwd(), wxDefaultPosition, wxSize(300, 160),
                                wxDIRCTRL_DIR_ONLY);
    AddPathB = new wxButton(panel, wxID_ANY, "add path");
    CloseB = new wxButton(panel, wxID_ANY, "close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(AddPathB, 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(CloseB);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Dir1, 1, wxEXPAND | wxALL, 4);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);
    AddPathB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddChosenPath(); });
    CloseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        if (TheChooser == this) TheChooser = nullptr;
        Destroy();
    });
}

void ChoosePathF::AddDriveButtons() {
    const wxBitmap image = wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_TOOLBAR);
    for (size_t i = 1; i < Drives.Drives.size(); ++i) {
        const int id = FirstDriveTool + static_cast<int>(i - 1);
        TB->AddCheckTool(id, core::AnsiToWx(DriveCaption(Drives.Drives[i])), image, wxNullBitmap,
                         core::AnsiToWx(Drives.DriveTypeNames[i]));
        TB->Bind(
            wxEVT_TOOL, [this, i](wxCommandEvent&) { DriveButtonClicked(static_cast<int>(i - 1)); },
            id);
    }
    TB->Realize();
}

bool ChoosePathF::PressDrive(const std::string& root) {
    for (size_t i = 1; i < Drives.Drives.size(); ++i) {
        if (!core::EqualsFolded(Drives.Drives[i], root, core::AnsiLowerTable())) continue;
        TB->ToggleTool(FirstDriveTool + static_cast<int>(i - 1), true);
        return true;
    }
    return false;
}

void ChoosePathF::PreselectFromSettings() {
    if (!settings_) return;
    wxCheckListBox* list = settings_->LibraryPathsL;
    std::string first;
    for (unsigned i = 0; i < list->GetCount() && first.empty(); ++i)
        if (list->IsChecked(i)) first = core::WxToPath(list->GetString(i));
    if (core::TrimBlanks(first).empty()) return;
    std::string drive, ready;
    if (!DriveExists(first, drive) || !DriveIsReady(drive, ready)) return;
    const std::string root = WithTrailingBackslash(drive);
    if (!PressDrive(root)) return;
    if (core::FolderExists(first) && SetChosenPath(first)) return;
    TB->ToggleTool(FirstDriveTool, false);
}

void ChoosePathF::DriveButtonClicked(int index) {
    const int id = FirstDriveTool + index;
    if (!TB->GetToolState(id)) return;
    const std::string root = Drives.Drives[static_cast<size_t>(index) + 1];
    std::string ready;
    if (!DriveIsReady(root, ready) || !SetChosenPath(root)) {
        TB->ToggleTool(id, false);
        wxBell();
        core::MsgInfo(core::Msg("Drive ", "Диск ") + core::Utf8Text(core::ShownPath(root)) +
                      core::Msg(" is not ready", " не готов"));
        return;
    }
    for (size_t i = 1; i < Drives.Drives.size(); ++i)
        if (static_cast<int>(i - 1) != index)
            TB->ToggleTool(FirstDriveTool + static_cast<int>(i - 1), false);
}

std::string ChoosePathF::ChosenPath() const {
    return core::FromFsPath(Dir1->GetPath().utf8_string());
}

bool ChoosePathF::SetChosenPath(const std::string& folder) {
    const wxString path = wxString::FromUTF8(core::ToFsPath(folder));
    Dir1->SetPath(path);
    return Dir1->GetPath() == path || Dir1->GetPath() + "/" == path;
}

void ChoosePathF::AddChosenPath() {
    std::string path = ChosenPath();
    if (!core::FolderExists(path)) {
        core::MsgInfo(core::Msg("path ", "путь ") + core::Utf8Text(core::ShownPath(path)) +
                      core::Msg(" does not exist", " не существует"));
        return;
    }
    if (settings_) settings_->AddFolderAtTop(WithTrailingBackslash(path));
}

}  // namespace tomeaudit
