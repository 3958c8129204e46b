/*
 * Runs the LRS editor window: text is loaded into LrsEd, edited there, then saved, checked or
 * compiled straight from the control, while free functions of the lrf namespace do the work and
 * return outcomes to show. At most one window is current, held in TheValidator, and the static
 * entry points reach it through that pointer. Toolbar and menus call the same methods through
 * member pointers. A compile lets window events through while it runs, so compiling_ and
 * closeAfterCompile_ settle whether OnClose or MakeLrfFromEditor ends the window.
 */
#include "lrf/forms/LrsValidator.h"

#include <wx/artprov.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/weakref.h>

#include <filesystem>
#include <system_error>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsEditor.h"
#include "lrf/forms/LrfToolTimers.h"
#include "platform/winapi/EventLoop.h"

namespace lrf {

namespace {

// Set by Show and cleared by OnClose before the window is gone, so that a window closed during a
// compile, hidden but still alive, is no longer found here.
LrsValidator* TheValidator = nullptr;
// The clock panel's time: hours and minutes.
const char* const ClockTime = "%H:%M";

const char* const Caption = WinCaption(WinText::LrsValidator);
constexpr const char* LrsFilter = "Varnel Reader Source (*.lrs)|*.lrs";
constexpr int TimerLoadFailedMs = 100;
// The layout rule counts in twips, 15 to a pixel. The start size of 9000 x 7000 twips is thus 600
// x 466 pixels, the division dropping the fraction.
constexpr int TwipsPerPixel = 15;
constexpr int StartWidthTwips = 9000, StartHeightTwips = 7000;

// Toolbar keys with their tool tips and art, in the toolbar's order.
// What a tool or a menu entry runs; none for those whose work is not built.
using Command = void (LrsValidator::*)();

// Key becomes the tool's label, which a toolbar without wxTB_TEXT does not draw; the user sees
// Art, and Tip on hovering.
struct ToolDef {
    const char* Key;
    const char* Tip;
    wxArtID Art;
    Command Run;
};
const ToolDef Tools[] = {
    {"open", WinCaption(WinText::OpenF3), wxART_FILE_OPEN, &LrsValidator::LoadLrsInputFile_Dialog},
    {"save", WinCaption(WinText::SaveF4), wxART_FILE_SAVE, &LrsValidator::SaveLrsFile},
    {"save as", WinCaption(WinText::SaveAsF5), wxART_FILE_SAVE_AS,
     &LrsValidator::SaveLrsFileAs_Dialog},
    {"undo", WinCaption(WinText::UndoCtrlZ), wxART_UNDO, nullptr},
    {"redo", WinCaption(WinText::RedoCtrlY), wxART_REDO, nullptr},
    {"find/replace", WinCaption(WinText::FindReplaceF2), wxART_FIND_AND_REPLACE, nullptr},
    {"font", WinCaption(WinText::ChangeFont), wxART_HELP_SETTINGS, &LrsValidator::ChangeEditorFont},
    {"make lrf", WinCaption(WinText::MakeLrf), wxART_EXECUTABLE_FILE,
     &LrsValidator::MakeLrfFromEditor},
    {"load to varnel", WinCaption(WinText::LoadToVarnelF11), wxART_GO_FORWARD, nullptr},
    {"validate", WinCaption(WinText::ValidateLrsF8), wxART_TICK_MARK, &LrsValidator::ValidateLrs},
};

// A file dropped on the window, the message bar or the status bar.
class LrsDropTarget : public wxFileDropTarget {
  public:
    explicit LrsDropTarget(LrsValidator* window) : window_(window) {}
    // Takes the first file of a drop and ignores the others; a folder is refused. True means that
    // the drop was accepted, not that the load worked, since LoadLrsFile shows its own load
    // errors.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty() || !window_) return false;
        const std::string path = core::FromFsPath(files[0].utf8_string());
        if (core::FolderExists(path)) return false;
        window_->LoadLrsFile(path, true);
        return true;
    }

  private:
    // The weak reference turns null when the window is destroyed, so OnDropFiles can refuse a drop
    // instead of calling into a dead window.
    wxWeakRef<LrsValidator> window_;
};

// Both folder settings of the file dialogs are stored in this form, with a closing backslash.
std::string FolderWithSeparator(const std::string& path) {
    return core::FileOperation(core::FaFolderPart, path) + "\\";
}

void Sound(const char* name) {
    core::PlaySoundFile(name, false);
}

}  // namespace

std::string& LrsValidator::CurrentFilePath() {
    static std::string path;
    return path;
}

LrsValidator* LrsValidator::Current() {
    return TheValidator;
}

// The owner counts only when the window is made; later calls raise the existing one. The static
// Show hides the inherited method, hence the wxFrame:: prefix.
LrsValidator* LrsValidator::Show(wxWindow* owner) {
    if (!TheValidator) TheValidator = new LrsValidator(owner);
    TheValidator->wxFrame::Show();
    TheValidator->Raise();
    return TheValidator;
}

// The runner switches this display without knowing whether a validator is open; with none there is
// nothing to show, and no window is made for it.
void LrsValidator::SwitchCompileTimer(bool on) {
    if (!TheValidator) return;
    if (on)
        TheValidator->TimerLrf.Start(TimerLrfMs);
    else
        TheValidator->TimerLrf.Stop();
}

// The build's files are copied first, and without them no window opens. Loading and checking wait
// for a one-shot timer, so this returns at once and the window comes up before a message box can
// hold it.
void LrsValidator::OpenLrsInValidator(wxWindow* owner) {
    if (!CopyFailedBuildToEditor()) return;
    Show(owner)->TimerLoadFailed.StartOnce(TimerLoadFailedMs);
}

LrsValidator::LrsValidator(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, Caption, wxPoint(10, 10),
              wxSize(StartWidthTwips / TwipsPerPixel, StartHeightTwips / TwipsPerPixel)) {
    // SetOwner gives each timer an id of its own, by which BindEvents tells their events apart; it
    // must therefore run before BindEvents. BuildControls has to come earlier too, as the
    // handlers, the font and the clock use LrsEd and Status.
    TimerLrf.SetOwner(this);
    TimerLoadFailed.SetOwner(this);
    clock_.SetOwner(this);
    BuildToolbar();
    BuildMenus();
    BuildControls();
    BindEvents();
    ApplyEditorFont();
    ShowClock();
    clock_.Start(TimerLrfMs);
    // Its place is measured from the main window's client area, clear of its menus.
    if (owner) Move(owner->ClientToScreen(wxPoint(10, 10)));
    core::KeepOnScreen(this);
}

// Fields count from 0 here, so 3 and 4 are the fourth and fifth panels. The constructor calls this
// once itself, or the panels would stay blank until the first tick a second later.
void LrsValidator::ShowClock() {
    const wxDateTime now = wxDateTime::Now();
    Status->SetStatusText(now.Format(ClockTime), 3);
    Status->SetStatusText(now.FormatDate(), 4);
}

void LrsValidator::BuildToolbar() {
    TB = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    for (const ToolDef& t : Tools) {
        // A fresh id for each tool keeps its binding apart from the menu entry that runs the same
        // method.
        const int id = wxWindow::NewControlId();
        TB->AddTool(id, t.Key, wxArtProvider::GetBitmap(t.Art, wxART_TOOLBAR), t.Tip);
        if (t.Run)
            Bind(
                wxEVT_TOOL, [this, run = t.Run](wxCommandEvent&) { (this->*run)(); }, id);
    }
    // Realize has to follow the last AddTool; tools added after it would not appear until it is
    // called again.
    TB->Realize();
}

void LrsValidator::BuildMenus() {
    auto* bar = new wxMenuBar;
    // Append with wxID_ANY picks a free id, so the binding reads it back from the item made. The
    // captured method pointer is a copy and outlives this function.
    auto item = [this](wxMenu* menu, const char* caption, Command run) {
        wxMenuItem* i = menu->Append(wxID_ANY, caption);
        if (run)
            Bind(
                wxEVT_MENU, [this, run](wxCommandEvent&) { (this->*run)(); }, i->GetId());
    };
    auto* file = new wxMenu;
    item(file, WinCaption(WinText::OpenLrsFile), &LrsValidator::LoadLrsInputFile_Dialog);
    item(file, WinCaption(WinText::SaveLrsFile), &LrsValidator::SaveLrsFile);
    item(file, WinCaption(WinText::SaveLrsFileAs), &LrsValidator::SaveLrsFileAs_Dialog);
    file->AppendSeparator();
    item(file, WinCaption(WinText::Exit), &LrsValidator::CloseWindow);
    auto* edit = new wxMenu;
    item(edit, WinCaption(WinText::Undo), nullptr);
    item(edit, WinCaption(WinText::Redo), nullptr);
    auto* book = new wxMenu;
    item(book, WinCaption(WinText::ValidateLrs), &LrsValidator::ValidateLrs);
    item(book, WinCaption(WinText::MakeLrf), &LrsValidator::MakeLrfFromEditor);
    bar->Append(file, WinCaption(WinText::File));
    bar->Append(edit, WinCaption(WinText::Edit));
    bar->Append(book, WinCaption(WinText::EBook));
    SetMenuBar(bar);
}

void LrsValidator::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    Text1 = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::ValidateAgainst));
    ValidateOptL = new wxChoice(panel, wxID_ANY);
    ValidateOptL->Append(WinCaption(WinText::Schema));
    ValidateOptL->Append(WinCaption(WinText::Namespace));
    // The search ignores case. If no entry matched, nothing would be selected, and ValidateLrs
    // would treat that like any choice other than the schema.
    ValidateOptL->SetStringSelection("namespace");
    ValidateOptL->SetToolTip(WinCaption(WinText::ValidateAgainst));
    AutoLoadBookB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::AutoLoadBook));
    options->Add(Text1, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    options->Add(ValidateOptL, 0, wxALL, 2);
    options->AddSpacer(16);
    options->Add(AutoLoadBookB, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    LrsEd = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_DONTWRAP);
    // Both bars are plain children of the panel, placed by the sizer, not the frame's own status
    // bar. Style 0 leaves out the size grip.
    StatusMsg = new wxStatusBar(panel, wxID_ANY, 0);
    StatusMsg->SetFieldsCount(1);
    Status = new wxStatusBar(panel, wxID_ANY, 0);
    // Field 0 holds the state or the error, 1 the caret position, 2 the file's length, 3 the time
    // and 4 the date. OnResize sets widths for the same five, so the two counts must change
    // together.
    Status->SetFieldsCount(5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(options, 0, wxEXPAND);
    column->Add(LrsEd, 1, wxEXPAND);
    column->Add(StatusMsg, 0, wxEXPAND);
    column->Add(Status, 0, wxEXPAND);
    panel->SetSizer(column);
    // Each window needs a target of its own: SetDropTarget takes ownership, and a shared one would
    // be deleted more than once.
    for (wxWindow* w : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(StatusMsg),
                        static_cast<wxWindow*>(Status)})
        w->SetDropTarget(new LrsDropTarget(this));
}

void LrsValidator::BindEvents() {
    Bind(wxEVT_SIZE, &LrsValidator::OnResize, this);
    Bind(wxEVT_CLOSE_WINDOW, &LrsValidator::OnClose, this);
    // Skip lets the control handle the click, and CallAfter puts off the reading until that is
    // done; read at once, the caret and selection could still be the old ones.
    LrsEd->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        e.Skip();
        CallAfter([this] { ShowEditorCaretPosition(true); });
    });
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            // Unsigned 32-bit subtraction stays right when the millisecond counter wraps: a start
            // of 4294967040 and a present value of 256 give 512 ms.
            const auto start = static_cast<uint32_t>(core::ShellWait().ToolRunStartTime);
            ShowMessage(LrsCompileTimerText(winapi::TimeGetTime() - start));
        },
        TimerLrf.GetId());
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            TimerLoadFailed.Stop();
            // The failed build has already been copied into this work folder, so false keeps
            // LoadLrsFile from preparing the folder again.
            LoadLrsFile(core::JoinPath(core::Globals().LrsValidatorTmpOut, "tmp.lrs"), false);
            ValidateLrs();
        },
        TimerLoadFailed.GetId());
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ShowClock(); }, clock_.GetId());
}

// The forced close still passes through OnClose, which does the cleaning up; it only denies
// handlers a veto.
void LrsValidator::CloseWindow() {
    Close(true);
}

void LrsValidator::ShowMessage(const std::string& text) {
    StatusMsg->SetStatusText(core::Utf8ToWx(text), 0);
}

std::string LrsValidator::MessageText() const {
    return StatusMsg->GetStatusText(0).utf8_string();
}

// Takes the panel's number counted from 1, unlike the setters in this file: StatusText(3) reads
// field 2, the file's length.
std::string LrsValidator::StatusText(int panel) const {
    return Status->GetStatusText(panel - 1).utf8_string();
}

// Clears what belongs to the last check or load; the length, the time and the date stay.
void LrsValidator::ClearValidatorStatus() {
    Status->SetStatusText("", 0);
    Status->SetStatusText("", 1);
    ShowMessage("");
}

// The selection's length is the distance between its ends, so 10 to 14 gives 4 and a bare caret
// gives 0.
void LrsValidator::ShowEditorCaretPosition(bool showCode) {
    long from = 0, to = 0;
    LrsEd->GetSelection(&from, &to);
    const std::string panel = LrsCaretPanelText(LrsEd->GetValue().utf8_string(),
                                                LrsEd->GetInsertionPoint(), to - from, showCode);
    Status->SetStatusText(core::Utf8ToWx(panel), 1);
}

void LrsValidator::ShowFileLengthInStatus(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw. On failure its return value is a huge number, not 0, so
    // ec decides what is shown.
    const auto size = std::filesystem::file_size(core::ToFsPath(path), ec);
    Status->SetStatusText(core::Utf8ToWx(LrsFileLengthText(ec ? 0 : static_cast<int64_t>(size))),
                          2);
}

// Builds the font from the settings alone, so whatever they do not hold, such as italics, never
// reaches the editor.
void LrsValidator::ApplyEditorFont() {
    const auto& s = core::Settings();
    wxFont font(wxFontInfo(static_cast<double>(s.LrsEditorFontSize))
                    .FaceName(core::Utf8ToWx(s.LrsEditorFontName))
                    .Bold(s.LrsEditorFontBold));
    LrsEd->SetFont(font);
}

void LrsValidator::ChangeEditorFont() {
    wxFontData data;
    data.SetInitialFont(LrsEd->GetFont());
    // Hides the colour, underline and strike-out choices, for which there is no setting.
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    dialog.SetTitle(WinCaption(WinText::ChangeValidatorFont));
    if (dialog.ShowModal() != wxID_OK) return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    auto& s = core::Settings();
    s.LrsEditorFontName = chosen.GetFaceName().utf8_string();
    s.LrsEditorFontSize = static_cast<float>(chosen.GetFractionalPointSize());
    // Bold begins at weight 700: a semi-bold face of 600 is stored as not bold. The fractional
    // size above keeps a choice such as 10.5 points.
    s.LrsEditorFontBold = chosen.GetWeight() >= wxFONTWEIGHT_BOLD;
    ApplyEditorFont();
}

// A missing file returns false without a word; a file that cannot be loaded brings a sound and,
// where there is one, the loader's message. Either way the editor, the title and the current path
// stay as they were.
bool LrsValidator::LoadLrsFile(const std::string& path, bool copyTools) {
    if (!core::FileExists(path)) return false;
    if (copyTools) PrepareValidatorWorkFolder();
    // The prefix is needed: inside the class the plain name means this method, not the free
    // function that reads the file.
    const LrsLoadResult r = lrf::LoadLrsFile(path);
    if (r.Outcome != LrsLoadOutcome::Loaded) {
        Sound("FileLoadError.wav");
        if (!r.Message.empty()) core::MsgInfo(r.Message, Caption);
        return false;
    }
    ClearValidatorStatus();
    Status->SetStatusText(WinCaption(WinText::LoadingFileWaitPlease), 0);
    // ChangeValue, unlike SetValue, raises no text event.
    LrsEd->ChangeValue(core::Utf8ToWx(r.Text));
    LrsEd->SetInsertionPoint(0);
    ShowFileLengthInStatus(path);
    Status->SetStatusText(WinCaption(WinText::FileLoaded), 0);
    SetTitle(core::Utf8ToWx(std::string(Caption) + ": ") + core::PathToWx(path));
    Sound("DocComplete.wav");
    // Set only once the text is in the editor, so that a later save goes to the file whose text is
    // shown.
    CurrentFilePath() = path;
    return true;
}

// Gives true only when the file was written. SaveLrsFileAs_Dialog relies on that before it moves
// the window to the new name.
bool LrsValidator::SaveText(const std::string& path) {
    const LrsSaveOutcome saved = lrf::SaveLrsFile(path, LrsEd->GetValue().utf8_string());
    if (saved == LrsSaveOutcome::EmptyName) core::MsgInfo(LrsEmptyNameMessage);
    return saved == LrsSaveOutcome::Saved;
}

void LrsValidator::SaveLrsFile() {
    SaveText(CurrentFilePath());
}

void LrsValidator::LoadLrsInputFile_Dialog() {
    wxFileDialog dialog(this, "Load New Lrs-file",
                        core::Utf8ToWx(core::ToFsPath(core::Settings().LrsOpenFolder)), "",
                        LrsFilter, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string path = core::FromFsPath(dialog.GetPath().utf8_string());
    // The folder is remembered only after a successful load, so a cancelled or failed one leaves
    // the next dialog where it was.
    if (core::FileExists(path) && LoadLrsFile(path, true))
        core::Settings().LrsOpenFolder = FolderWithSeparator(path);
}

void LrsValidator::SaveLrsFileAs_Dialog() {
    wxFileDialog dialog(this, "Save Lrs-file as",
                        core::Utf8ToWx(core::ToFsPath(core::Settings().LrsSaveFolder)),
                        core::Utf8ToWx(LrsSaveAsProposal(CurrentFilePath())), LrsFilter, wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string path = core::FromFsPath(dialog.GetPath().utf8_string());
    if (!SaveText(path)) {
        Sound("FileLoadError.wav");
        core::MsgInfo(Msg(MsgId::FileSaveFailed), Caption);
        return;
    }
    // From here on the file exists under its new name: folder, current path and title change
    // together, and the next plain save goes there.
    core::Settings().LrsSaveFolder = FolderWithSeparator(path);
    CurrentFilePath() = path;
    Status->SetStatusText(WinCaption(WinText::FileSaved), 0);
    SetTitle(core::Utf8ToWx(std::string(Caption) + ": ") + core::PathToWx(path));
}

// Checks the text in the editor, saved or not. The XML engine is tried first, because without it
// no verdict on the text is possible.
void LrsValidator::ValidateLrs() {
    std::string reason;
    if (!CheckXmlEngine(reason)) {
        core::MsgInfo(Msg(MsgId::XmlParserFails, reason), Msg(MsgId::XmlCheckError));
        return;
    }
    const bool schema =
        core::LowerAscii(ValidateOptL->GetStringSelection().utf8_string()) == "schema";
    ShowMessage(Msg(MsgId::GettingBookText));
    // Removes an earlier error, since a text that passes writes nothing into this field.
    Status->SetStatusText("", 0);
    const LrsValidation v =
        ValidateLrsText(LrsEd->GetValue().utf8_string(), schema, LrsSchemaFsPath());
    if (!v.Ok) {
        Status->SetStatusText(core::Utf8ToWx(v.StatusText), 0);
        // The caret goes to the error before ShowEditorCaretPosition reads it, so the position
        // panel names the place of the error.
        LrsEd->SetInsertionPoint(v.ErrorPos);
        ShowEditorCaretPosition(false);
    }
    ShowMessage(v.Message);
    Sound(v.Sound.c_str());
}

// Compiles the editor's present text without saving it to the current file. CompileLrsText returns
// only when the converter has ended, and the window may have been closed by then.
void LrsValidator::MakeLrfFromEditor() {
    // A second run would remove the first one's tmp.lrf from under it.
    if (compiling_) return;
    LrsCompileRequest request;
    request.Text = LrsEd->GetValue().utf8_string();
    request.WorkFolder = core::Globals().LrsValidatorTmpOut;
    request.OutputFolder = core::Settings().LrfOutputFolder;
    request.Russian = core::UseRussian();
    compiling_ = true;
    const LrsCompileResult made = CompileLrsText(request);
    compiling_ = false;
    // Must come before anything that uses the result or the controls: a run ended by closing the
    // window reports no error and hands over no book. Destroy only schedules the deletion of a
    // frame, so returning from this method is still valid.
    if (closeAfterCompile_) {
        core::DeleteOutputFolder(core::Globals().LrsValidatorTmpOut);
        Destroy();
        return;
    }
    if (!made.Ok) {
        core::MsgInfo(made.Message);
        return;
    }
    if (AutoLoadBookB->GetValue()) HandOverMadeBook(made.BookPath);
    Sound("gunshot.wav");
}

void LrsValidator::OnResize(wxSizeEvent& event) {
    event.Skip();
    // A minimized window's size says nothing about the room for its controls.
    if (IsIconized()) return;
    const wxSize size = GetSize();
    // The rule works in twips, so pixels are multiplied by 15 on the way in and its results
    // divided by 15 on the way out: 600 pixels go in as 9000.
    const ValidatorLayout l = ArrangeValidatorControls(
        {size.x * TwipsPerPixel, size.y * TwipsPerPixel, false, 0, TwipsPerPixel});
    const wxSize wanted(l.Width / TwipsPerPixel, l.Height / TwipsPerPixel);
    // SetSize raises another size event and so enters this method again. It is called only when
    // the layout asks for more than the window has; an unconditional call could go on without end.
    if (wanted.x > size.x || wanted.y > size.y) SetSize(wanted);
    // The first panel takes what the fixed ones leave; the clock's panels
    // hold at least their widest texts.
    int widths[5] = {-1};
    // Starts at 1 because field 0 keeps its -1, which a status bar reads as a share of the
    // remaining width.
    for (int i = 1; i < 5; ++i) widths[i] = l.PanelWidths[i] / TwipsPerPixel;
    widths[3] =
        std::max(widths[3], core::StatusFieldWidth(Status, core::WidestClockText(ClockTime)));
    // The pattern "%x" is the locale's date form, the same that FormatDate uses in ShowClock.
    widths[4] =
        std::max(widths[4], core::StatusFieldWidth(Status, core::WidestClockText("%x"), true));
    Status->SetStatusWidths(5, widths);
}

void LrsValidator::OnClose(wxCloseEvent& event) {
    TimerLrf.Stop();
    TimerLoadFailed.Stop();
    clock_.Stop();
    // Cleared on both ways out, so that the next Show makes a new window.
    if (TheValidator == this) TheValidator = nullptr;
    if (compiling_) {
        // The compile still runs inside this window's command: the converter
        // is ended, and the command removes the work folder and the window
        // once the runner has returned.
        core::StopTimerTool();
        Hide();
        closeAfterCompile_ = true;
        return;
    }
    core::DeleteOutputFolder(core::Globals().LrsValidatorTmpOut);
    // Skipping passes the event on to the default handler, which destroys the frame. The compile
    // branch above returns without it, and so the window lives on.
    event.Skip();
}

}  // namespace lrf
