#include "formshifter/forms/ShifterWindow.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "formshifter/FileRenaming.h"
#include "formshifter/FormshifterHelp.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ChooseFilesF.h"
#include "formshifter/forms/ShifterFindF.h"
#include "formshifter/forms/ShifterHelpForm.h"
#include "platform/winapi/CodePages.h"
#include "textlib/NumericEntities.h"

namespace formshifter {
namespace {

constexpr float TwipsPerPixel = 15;

struct ToolDef {
    const char* Key;
    const char* Tip;
};

// The commands in their order; an empty key is a separator.
const ToolDef Tools[] = {
    {"Open", "open"},
    {"save cur", "save file"},
    {"Save", "save file as"},
    {"Find", "find/replace text"},
    {"Undo", "undo"},
    {"Redo", "redu"},
    {"font", "change font"},
    {"", ""},
    {"Upper", "upper case"},
    {"Lower", "lower case"},
    {"tab", "tab selected text"},
    {"", ""},
    {"HtmlText", "convert html to text"},
    {"", ""},
    {"Convert", "automatic text converter"},
    {"koi", "koi to win1251"},
    {"alt", "alt to win1251"},
    {"iso", "iso to win1251"},
    {"mac", "mac to win1251"},
    {"", ""},
    {"rename rus", "переименовать файл (киррилица) !cyrillic windws! "},
    {"rename lat", "rename file (latin letters)"},
    {"RenOrigRus", "переименовать исходный файл (киррилица) !cyrillic windws! "},
    {"RenOrigLat", "rename original file (latin letters)"},
    {"", ""},
    {"multi rename rus", "переименовать файлы (киррилица) !cyrillic windws! "},
    {"multi rename lat", "rename multiple files (latin letters)"},
    {"", ""},
    {"help", "help"},
};

// The caption while no file is open.
constexpr const char* ProgramCaption = "Formshifter";

// The pane holds UTF-8 with bare line feeds; the state holds Windows-1251
// with CR LF, a letter the page lacks as its reference, which the pane
// shows as the letter.
wxString ToPane(const std::string& text) {
    const std::string lines = core::ReplaceAllCopy(text, "\r\n", "\n");
    return wxString::FromUTF8(textlib::CodePageTextToUtf8(lines, winapi::AnsiCodePage));
}
std::string FromPane(const wxString& text) {
    const std::string ansi = winapi::UnicodeToSingleByteWithReferences(
        std::string(text.utf8_str()), winapi::Utf8CodePage, winapi::AnsiCodePage);
    return core::ReplaceAllCopy(ansi, "\n", "\r\n");
}

// The outcome panel holds "Done", the progress panel (nothing writes it) is
// narrow, the clock panels hold their widest texts; the notes take the rest
// of the line, the longest a converter leaves among them.
void SizeStatusPanels(wxStatusBar* status) {
    const int widths[] = {core::StatusFieldWidth(status, "Done"), -1,
                          core::StatusFieldWidth(status, "8"),
                          core::StatusFieldWidth(status, core::WidestClockText("%X")),
                          core::StatusFieldWidth(status, core::WidestClockText("%x"), true)};
    status->SetStatusWidths(5, widths);
}

// Panels 4 and 5: the time and the date.
void ShowClock(wxStatusBar* status) {
    const wxDateTime now = wxDateTime::Now();
    status->SetStatusText(now.FormatTime(), 3);
    status->SetStatusText(now.FormatDate(), 4);
}

class DropFiles : public wxFileDropTarget {
  public:
    explicit DropFiles(ShifterWindow* window) : window_(window) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.IsEmpty()) return false;
        window_->OpenDropped(core::FromFsPath(std::string(files[0].utf8_str())));
        return true;
    }

  private:
    ShifterWindow* window_;
};

}  // namespace

ShifterWindow::ShifterWindow() : wxFrame(nullptr, wxID_ANY, ProgramCaption) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(BuildToolbar(), 0, wxEXPAND);
    pane_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_RICH2);
    pane_->SetDropTarget(new DropFiles(this));
    wxStatusBar* status = CreateStatusBar(5);
    SizeStatusPanels(status);
    status->SetDropTarget(new DropFiles(this));
    sizer->Add(pane_, 1, wxEXPAND);
    SetSizer(sizer);
    PlaceAsStored();
    BindStatusBar(status);
    BindCompanionWindows();
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        clock_.Stop();
        StoreSettings();
        event.Skip();
    });
}

ShifterWindow::~ShifterWindow() {
    Shifter().StatusShown = nullptr;
    Shifter().Hooks = {};
}

// The renaming, find and help commands of the toolbar.
void ShifterWindow::BindCompanionWindows() {
    ShifterHooks& hooks = Shifter().Hooks;
    hooks.RenameCurrentFile = [](const std::string& direction) { RenameCurrentFile(direction); };
    hooks.RenameOriginalFile = [](const std::string& direction) { RenameOriginalFile(direction); };
    hooks.ChooseFiles = [this](const std::string&) { ChooseFilesF::ShowFor(this); };
    hooks.ShowFind = [this] { ShifterFindF::ShowFor(this, pane_); };
    hooks.ShowHelp = [] {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = FormshifterHelpOf(FormshifterHelpWindow::Formshifter);
        ShifterHelpForm::Show_CurrentHelp(core::JoinPath(help, pages.Russian),
                                          core::JoinPath(help, pages.English), pages.Caption);
    };
    core::ShowHelpOnF1(*this, [] {
        if (Shifter().Hooks.ShowHelp) Shifter().Hooks.ShowHelp();
    });
}

void ShifterWindow::PlaceAsStored() {
    const ShifterSettings& s = Shifter().Settings;
    SetSize(wxRect(int(s.WindowLeft / TwipsPerPixel), int(s.WindowTop / TwipsPerPixel),
                   int(s.WindowWidth / TwipsPerPixel), int(s.WindowHeight / TwipsPerPixel)));
    ApplyFont();
}

// Notes of the converters reach panel 2 as they are made; panels 4 and 5
// keep the time and date.
void ShifterWindow::BindStatusBar(wxStatusBar* status) {
    Shifter().StatusShown = [status](const std::string& text) {
        status->SetStatusText(wxString::FromUTF8(winapi::AnsiToUtf8(text)), 1);
    };
    clock_.Bind(wxEVT_TIMER, [status](wxTimerEvent&) { ShowClock(status); });
    ShowClock(status);
    clock_.Start(1000);
}

// The command buttons wrap into further rows where the window is narrower
// than their row, so that none is cut.
wxWindow* ShifterWindow::BuildToolbar() {
    auto* bar = new wxPanel(this);
    auto* rows = new wxWrapSizer(wxHORIZONTAL);
    for (const ToolDef& tool : Tools) {
        if (*tool.Key == '\0') {
            rows->AddSpacer(8);
            continue;
        }
        auto* button = new core::NarrowButton(bar, wxID_ANY, wxString::FromUTF8(tool.Key));
        button->SetToolTip(wxString::FromUTF8(tool.Tip));
        const std::string key = tool.Key;
        button->Bind(wxEVT_BUTTON, [this, key](wxCommandEvent&) { RunCommand(key); });
        rows->Add(button, 0, wxALL, 1);
    }
    bar->SetSizer(rows);
    return bar;
}

void ShifterWindow::PullPane() {
    Shifter().PaneText = FromPane(pane_->GetValue());
}

void ShifterWindow::ShowState() {
    const ShifterState& state = Shifter();
    pane_->ChangeValue(ToPane(state.PaneText));
    // With no file open the window still carries the program's name.
    SetTitle(state.Title.empty() ? wxString(ProgramCaption)
                                 : wxString::FromUTF8(core::ToFsPath(state.Title)));
    GetStatusBar()->SetStatusText(wxString::FromUTF8(state.Outcome), 0);
    GetStatusBar()->SetStatusText(wxString::FromUTF8(winapi::AnsiToUtf8(state.Status)), 1);
}

void ShifterWindow::OpenDropped(const std::string& path) {
    OpenFile(path);
    ShowState();
}

void ShifterWindow::RunCommand(const std::string& key) {
    if (key == "Redo") return pane_->Redo();
    if (key == "Upper" || key == "Lower") return ChangeCase(key == "Upper");
    if (key == "tab") return TabSelection();
    if (key == "font") return ChangeFont();
    if (key == "Open") return OpenWithDialog();
    PullPane();
    if (key == "Save") return SaveWithDialog();
    // Find, help and the renaming commands have their own windows.
    if (RunPaneCommand(key)) ShowState();
}

void ShifterWindow::OpenWithDialog() {
    ShifterSettings& s = Shifter().Settings;
    wxFileDialog dialog(this, "", core::ToFsPath(s.LastOpenFolder), "",
                        "all (*.txt;*.rtf;*.doc;*.htm;*.html;*.shtml)|*.txt;*.rtf;*.doc;*.htm;"
                        "*.html;*.shtml|txt files (*.txt)|*.txt|html files (*.htm;*.html;*.shtml)|"
                        "*.htm;*.html;*.shtml|MS Word files (*.doc)|*.doc|rtf files (*.rtf)|*.rtf",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string path = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    s.LastOpenFolder = core::FileOperation(core::FaFolderPart, path);
    OpenDropped(path);
}

void ShifterWindow::SaveWithDialog() {
    ShifterState& state = Shifter();
    wxFileDialog dialog(this, "", core::ToFsPath(state.Settings.LastSaveFolder),
                        wxString::FromUTF8(winapi::AnsiToUtf8(state.LoadedFileName)),
                        "text files (*.txt)|*.txt|all files (*.*)|*.*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string chosen = core::FromFsPath(std::string(dialog.GetPath().utf8_str()));
    const std::string target = SaveTarget(chosen, dialog.GetFilterIndex() == 0);
    state.Settings.LastSaveFolder = core::FileOperation(core::FaFolderPart, target);
    core::WriteWholeFile(target, state.PaneText);
}

void ShifterWindow::ChangeCase(bool upper) {
    long from = 0, to = 0;
    pane_->GetSelection(&from, &to);
    if (from == to) return;
    const std::string text =
        winapi::Utf8ToAnsi(std::string(pane_->GetStringSelection().utf8_str()));
    const std::string changed = upper ? core::UpperInCodePage(text, winapi::AnsiCodePage)
                                      : core::LowerInCodePage(text, winapi::AnsiCodePage);
    pane_->Replace(from, to, wxString::FromUTF8(winapi::AnsiToUtf8(changed)));
    pane_->SetSelection(from, to);
}

void ShifterWindow::TabSelection() {
    long from = 0, to = 0;
    pane_->GetSelection(&from, &to);
    if (from == to) to = std::min(from + 1, pane_->GetLastPosition());
    const std::string selected = FromPane(pane_->GetRange(from, to));
    const wxString tabbed = ToPane(TabbedSelection(selected));
    pane_->Replace(from, to, tabbed);
    pane_->SetInsertionPoint(from + long(tabbed.length()) - 1);
}

void ShifterWindow::ChangeFont() {
    wxFontData data;
    data.SetInitialFont(pane_->GetFont());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxFont font = dialog.GetFontData().GetChosenFont();
    if (font.GetFaceName().empty()) return;
    ShifterSettings& s = Shifter().Settings;
    s.PaneFontName = winapi::Utf8ToAnsi(std::string(font.GetFaceName().utf8_str()));
    s.PaneFontSize = static_cast<int16_t>(std::lround(font.GetFractionalPointSize()));
    ApplyFont();
}

void ShifterWindow::ApplyFont() {
    const ShifterSettings& s = Shifter().Settings;
    wxFont font = pane_->GetFont();
    if (s.PaneFontSize > 0) font.SetPointSize(s.PaneFontSize);
    font.SetFaceName(wxString::FromUTF8(winapi::AnsiToUtf8(s.PaneFontName)));
    if (font.IsOk()) pane_->SetFont(font);
}

void ShifterWindow::StoreSettings() {
    ShifterSettings& s = Shifter().Settings;
    const wxRect r = GetRect();
    s.WindowLeft = float(r.x) * TwipsPerPixel;
    s.WindowTop = float(r.y) * TwipsPerPixel;
    s.WindowWidth = float(r.width) * TwipsPerPixel;
    s.WindowHeight = float(r.height) * TwipsPerPixel;
    WriteSettingsRecord();
}

}  // namespace formshifter
