#include "formshifter/forms/ChooseFilesF.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "formshifter/FileRenaming.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ShifterWindow.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"

namespace formshifter {
namespace {

ChooseFilesF*& OpenChooser() {
    static ChooseFilesF* window = nullptr;
    return window;
}

std::string Ansi(const wxString& text) {
    return winapi::Utf8ToAnsi(text.utf8_string());
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    for (const std::string& part : core::SplitAt(pattern, ';'))
        if (!part.empty() && winapi::WildcardMatch(part, name)) return true;
    return false;
}

}  // namespace

std::string PatternOfEntry(const std::string& entry) {
    if (entry == "all files") return "*.*";
    if (entry == "all book files")
        return "*.htm;*.html;*.shtml;*.html0;*.cit;*.txt;*.rtf;*.doc;*.rb;*.xml;*.fb2;*.kml";
    return entry;
}

std::vector<std::string> PatternEntries(const std::string& renameMode, std::string& shown) {
    if (renameMode == "RenLatMulti") {
        shown = "all book files";
        return {"all files", "all book files", "*.txt", "*.htm;*.html;*.shtml", "*.rtf", "*.doc",
                "*.rb",      "*.fb2",          "*.kml", "*.html0;*.cit"};
    }
    shown = "*.txt";
    return {"*.txt", "*.htm;*.html;*.shtml", "*.fb2"};
}

std::string JoinChosen(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

ChooseFilesF* ChooseFilesF::ShowFor(ShifterWindow* owner) {
    if (!OpenChooser()) OpenChooser() = new ChooseFilesF(owner);
    OpenChooser()->Show();
    OpenChooser()->Raise();
    return OpenChooser();
}

ChooseFilesF* ChooseFilesF::Instance() {
    return OpenChooser();
}

ChooseFilesF::ChooseFilesF(ShifterWindow* owner)
    : wxFrame(owner, wxID_ANY,
              Shifter().RenameMode == "RenLatMulti" ? "rename files to Latin"
                                                    : "rename files to Russian",
              wxPoint(1, 1), wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      owner_(owner) {
    Shifter().ChosenFiles.clear();
    MakeControls();
    FillPatterns();
    ShowFolder(StartFolder());
    SetMinSize(GetSize());
    Bind(wxEVT_CLOSE_WINDOW, &ChooseFilesF::OnClose, this);
}

ChooseFilesF::~ChooseFilesF() {
    if (OpenChooser() == this) OpenChooser() = nullptr;
}

void ChooseFilesF::MakeControls() {
    Drive1 = new wxChoice(this, wxID_ANY);
    Drive1->Append("\\");
    Drive1->SetSelection(0);
    Dir1 = new wxGenericDirCtrl(this, wxID_ANY, "/", wxDefaultPosition, FromDIP(wxSize(220, 260)),
                                wxDIRCTRL_DIR_ONLY);
    File1 = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(260, 200)), 0, nullptr,
                          wxLB_EXTENDED);
    auto* Label1 = new wxStaticText(this, wxID_ANY, "file extensions");
    ExtensionsB = new wxComboBox(this, wxID_ANY);
    rename = new wxButton(this, wxID_ANY, "rename");
    cancel = new wxButton(this, wxID_ANY, "exit");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(Drive1, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(Dir1, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(rename, 0, wxRIGHT, 4);
    buttons->Add(cancel, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(buttons, 0, wxBOTTOM, 4);
    right->Add(Label1, 0);
    right->Add(ExtensionsB, 0, wxEXPAND | wxBOTTOM, 4);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxRIGHT, 4);
    top->Add(right, 0, wxEXPAND);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND | wxALL, 4);
    all->Add(File1, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizerAndFit(all);

    Dir1->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent&) { FillFiles(); });
    ExtensionsB->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { PickEntry(); });
    rename->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickRename(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

// The list shows only the files of the entry the box shows.
void ChooseFilesF::FillPatterns() {
    std::string shown;
    for (const std::string& entry : PatternEntries(Shifter().RenameMode, shown))
        ExtensionsB->Append(entry);
    ExtensionsB->SetValue(shown);
    pattern_ = PatternOfEntry(shown);
}

std::string ChooseFilesF::FolderShown() const {
    std::string folder = core::FromFsPath(Dir1->GetPath().utf8_string());
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    return folder.empty() ? "\\" : folder;
}

// The folder chosen last time; at first the user's own folder, not the
// file-system root.
std::string ChooseFilesF::StartFolder() {
    const std::string& chosen = Shifter().Settings.ChosenFolder;
    if (!chosen.empty() && core::FolderExists(chosen)) return chosen;
    return core::FromFsPath(wxGetHomeDir().utf8_string());
}

void ChooseFilesF::ShowFolder(const std::string& folder) {
    // A folder that is gone leaves the lists where they are.
    if (core::FolderExists(folder)) Dir1->SetPath(wxString::FromUTF8(core::ToFsPath(folder)));
    FillFiles();
}

void ChooseFilesF::SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    FillFiles();
}

void ChooseFilesF::PickEntry() {
    SetPattern(PatternOfEntry(Ansi(ExtensionsB->GetValue())));
}

void ChooseFilesF::FillFiles() {
    File1->Clear();
    const std::string fsFolder = Dir1->GetPath().utf8_string();
    for (const winapi::DirEntry& e : winapi::FindEntries(fsFolder, "*"))
        if (!(e.attributes & winapi::AttrDirectory) && MatchesPattern(pattern_, e.name))
            File1->Append(wxString::FromUTF8(e.name));
}

void ChooseFilesF::ClickRename() {
    ShifterState& state = Shifter();
    wxBusyCursor busy;
    state.ChosenFiles.clear();
    wxArrayInt picked;
    File1->GetSelections(picked);
    const std::string folder = FolderShown();
    for (int i : picked) state.ChosenFiles.push_back(JoinChosen(folder, Ansi(File1->GetString(i))));
    int renamed = 0;
    std::string report;
    if (!state.ChosenFiles.empty()) {
        state.Settings.ChosenFolder = JoinChosen(folder, "");
        const std::string& mode = state.RenameMode;
        if (mode == "RenRus" || mode == "RenLat")
            renamed = RenameCurrentFile(mode == "RenRus" ? "rus" : "lat") ? 1 : 0;
        if (mode == "RenRusMulti" || mode == "RenLatMulti") {
            const BatchRename batch = RenameMultipleFiles(mode == "RenRusMulti" ? "rus" : "lat");
            renamed = batch.Renamed;
            report = BatchRenameReport(batch);
        }
        ShowFolder(state.Settings.ChosenFolder);
        owner_->ShowState();
    }
    ShowStatus(Msg(MsgId::FilesRenamed, std::to_string(renamed)));
    // This window covers the status bar, and closing it empties the bar.
    if (!report.empty()) core::MsgInfo(report);
}

void ChooseFilesF::OnClose(wxCloseEvent&) {
    ShifterState& state = Shifter();
    ShowStatus("");
    state.RenameMode.clear();
    state.Settings.ChosenFolder = JoinChosen(FolderShown(), "");
    Destroy();
}

}  // namespace formshifter
