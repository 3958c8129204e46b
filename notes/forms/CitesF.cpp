/*
 * Edits one citation file at a time as formatted text: a document in memory is loaded from the
 * file, shown in an embedded view and written back. A file comes in through LoadCitationFile,
 * which makes it the current one and goes on to DocumentComplete for the title, the head, the look
 * and the showing. Formatting commands change the document, and FollowModel carries the change to
 * the view, at once or on idle. Saving writes to whatever path is current, so the shown text must
 * be saved before another file is loaded.
 */
#include "notes/forms/CitesF.h"

#include <wx/dcmemory.h>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "mainwin/Commands.h"
#include "mainwin/FileDialogs.h"
#include "notes/Citations.h"
#include "notes/NotesMessages.h"
#include "notes/forms/NotesHelpButton.h"
#include "notes/forms/NotesWaitBox.h"
#include "pictures/ColorPicker.h"
#include "pictures/forms/ColorsF1.h"
#include "platform/webview/WebViewSurface.h"

namespace notes {
namespace {

CitesF*& CitesInstance() {
    static CitesF* instance = nullptr;
    return instance;
}

constexpr int KeyEscape = 27;
constexpr int ToolPicture = 16;
constexpr const char* CitationFilter = "Foliocrafter citation files (*.cit)|*.cit|";

// A toolbar position: its key, tooltip and the letters of its picture ("" is
// a separator).
struct CitesTool {
    const char* Key;
    const char* Tooltip;
    const char* Picture;
};
const CitesTool CitesTools[] = {
    {"new file", "open empty ", "N"},
    {"open", "open citation file", "O"},
    {"save", "save as", "S"},
    {"print", "print", "P"},
    {"undo", "undo (Ctrl + Z)", "<"},
    {"redo", "redo (Ctrl + V)", ">"},
    {"", "", ""},
    {"insert book data", "insert book data", "i"},
    {"nbsp", "insert non-broken space", "_"},
    {"justify left", "justify left", "L"},
    {"justify center", "justify center", "C"},
    {"justify right", "justify right", "R"},
    {"justify full", "justify full", "J"},
    {"left margin", "left margin", "|>"},
    {"right margin", "right margin", "<|"},
    {"change color", "change color", "#"},
    {"upper case", "upper case", "A"},
    {"lower case", "lower case", "a"},
    {"sup", "suprim", "x2"},
    {"sub", "sub", "x."},
    {"bold", "bold", "B"},
    {"italic", "italic", "I"},
    {"underline", "underline", "U"},
    {"remove all tags", "remove formatting from currect selection", "T"},
    {"", "", ""},
    {"help", "help", "?"},
};

// Our own 16 x 16 picture: the position's letters on white.
wxBitmap ToolBitmap(const char* letters) {
    wxBitmap bmp(ToolPicture, ToolPicture);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, ToolPicture, ToolPicture);
    dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold()));
    dc.SetTextForeground(wxColour(0, 0, 128));
    // Centres the letters in the square: a text 6 wide starts at (16 - 6) / 2 = 5.
    const wxSize extent = dc.GetTextExtent(letters);
    dc.DrawText(letters, (ToolPicture - extent.x) / 2, (ToolPicture - extent.y) / 2);
    // The bitmap is taken out of the DC before it is returned, as one still selected there must
    // not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// The document holds text beyond blanks and no-break spaces.
bool HoldsEntries(const html::Document& doc) {
    // Decides whether NewFile asks before emptying the file; a document without a body counts as
    // empty.
    const html::Element* body = doc.Body();
    if (!body) return false;
    for (char c : body->InnerText())
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\xA0') return true;
    return false;
}

}  // namespace

CitesF* CitesF::Current() {
    return CitesInstance();
}

CitesF* CitesF::Show(wxWindow* mainWindow) {
    if (CitesF* open = CitesInstance()) {
        open->Raise();
        return open;
    }
    auto* w = new CitesF(mainWindow);
    // The slot is cleared at once because Destroy on a frame only queues the deletion; until then
    // Current would still hand out a window that never opened.
    if (!w->OpenBookCitation()) {
        CitesInstance() = nullptr;
        w->Destroy();
        core::MsgInfo(Msg(MsgId::CitationNoBook));
        return nullptr;
    }
    w->wxFrame::Show();
    return w;
}

CitesF::CitesF(wxWindow* mainWindow)
    : wxFrame(mainWindow, wxID_ANY, " Foliocrafter \"Citations\"", wxDefaultPosition,
              wxSize(583, 330), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    CitesInstance() = this;
    MakeToolbar();
    core::WidenToToolBar(this);
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    view_ = std::make_unique<webview::WebViewSurface>(panel);
    column->Add(view_->View(), 1, wxEXPAND);
    panel->SetSizer(column);
    doc_.SetSurface(view_.get());
    BindEvents();
    if (!core::FolderExists(CitationFolder())) core::MakeDir(CitationFolder());
}

CitesF::~CitesF() {
    // The view is declared after the document and so is destroyed first; the document must drop
    // its pointer before that.
    doc_.SetSurface(nullptr);
    if (CitesInstance() == this) CitesInstance() = nullptr;
}

void CitesF::MakeToolbar() {
    Toolbar2 = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    Toolbar2->SetToolBitmapSize(wxSize(ToolPicture, ToolPicture));
    for (const CitesTool& t : CitesTools) {
        if (!*t.Key) {
            Toolbar2->AddSeparator();
            continue;
        }
        wxToolBarToolBase* tool =
            Toolbar2->AddTool(wxID_ANY, t.Key, ToolBitmap(t.Picture), t.Tooltip);
        const std::string key = t.Key;
        Bind(
            wxEVT_TOOL, [this, key](wxCommandEvent&) { RunToolbarKey(key); }, tool->GetId());
        // The right button narrows a margin.
        if (key == "left margin" || key == "right margin") {
            Bind(
                wxEVT_TOOL_RCLICKED,
                [this, key](wxCommandEvent&) {
                    if (!EmptyBookCheck1())
                        commands_.ChangeCitationMargin(key == "left margin", false);
                },
                tool->GetId());
        }
    }
    Toolbar2->Realize();
}

void CitesF::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &CitesF::OnClose, this);
    core::ShowHelpOnF1(*this, [this] { ShowHelp(); });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        FollowModel();
        e.Skip();
    });
    view_->OnViewNavigating = [this](const std::string& url) { OnNavigating(url); };
    view_->OnViewCommand = [this](const std::string& command) {
        if (command == "undo" || command == "redo") RunToolbarKey(command);
    };
    doc_.On("keydown", [this](html::Event& e) {
        if (e.KeyCode == KeyEscape) commands_.ClearFormatAtCaret();
    });
}

// The model's changes reach the view when the window is idle.
void CitesF::FollowModel() {
    // A waiting view cannot take the sync yet, a view showing some other document must not get
    // this one's text, and equal versions mean there is nothing to send. A change skipped during a
    // wait keeps the versions apart and is tried again on a later idle event.
    if (!view_->Waiting() && view_->Shown() == &doc_ && doc_.Version() != view_->SyncedVersion())
        view_->SyncToView();
}

bool CitesF::OpenBookCitation() {
    const OpenedCitation opened = OpenBookCitationFile();
    if (opened.Source == CitationSource::NoBook) return false;
    // Must be set before the load, because the load runs DocumentComplete, which reads it.
    headPending_ = opened.HeadPending;
    LoadCitationFile(opened.Path);
    return true;
}

// Moves the window to another file. The current path changes first, so a caller that wants the old
// text kept must call SaveShown before this; afterwards the old text is replaced and the path
// names the new file.
void CitesF::LoadCitationFile(const std::string& path) {
    SetCurrentCitationFile(path);
    doc_.Load(core::ReadWholeFile(path), 0);
    doc_.SetUrl("file:///" + path);
    DocumentComplete();
}

void CitesF::DocumentComplete() {
    SetTitle(wxString::FromUTF8(core::Utf8Text(Citations().CurrentName) + " (citations)"));
    if (headPending_) {
        // Cleared before the nested load, which comes back into this method and would otherwise
        // try to write the head again. When the head is written, the inner call does the rest of
        // the work and this one ends.
        headPending_ = false;
        if (WriteCitationHeaderFile()) return LoadCitationFile(Citations().CurrentFile);
    }
    ApplyBookLook();
    doc_.SetDesignMode("On");
    // The look is applied before the undo list is emptied, so undo cannot take back the colours or
    // the font. Showing comes last and gives the view the finished document.
    doc_.ClearUndo();
    view_->ShowDocument(doc_, "");
    ++loads_;
}

// The book view's colours and the editing view's font.
void CitesF::ApplyBookLook() {
    // The colours follow the mode the book is in, while the font comes from EditStyleDefault in
    // both modes. An empty setting leaves what the document already has.
    const core::SettingsState& s = core::Settings();
    const core::ViewStyle& now = s.EditorModeFlag ? s.EditStyle : s.ReadStyle;
    if (!now.TextColor.empty()) doc_.SetFgColor(now.TextColor);
    if (!now.BackColor.empty()) doc_.SetBgColor(now.BackColor);
    html::Element* body = doc_.Body();
    if (!body) return;
    html::Style style = body->GetStyle();
    const core::ViewStyle& font = s.EditStyleDefault;
    if (!font.FontFace.empty()) style.Set("font-family", font.FontFace);
    if (!font.FontSize.empty()) style.Set("font-size", font.FontSize);
    if (!font.FontWeight.empty()) style.Set("font-weight", font.FontWeight);
}

void CitesF::OnNavigating(const std::string& url) {
    if (CitationNavigationRefused(url)) return;
    // A citation file of this folder's kind is shown here; other addresses
    // stay where they are in the editor.
    if (url.rfind("file:///", 0) == 0) {
        const std::string path = url.substr(8);
        if (core::FileExists(path)) {
            SaveShown();
            LoadCitationFile(path);
        }
    }
}

bool CitesF::SaveCitationsHTML(const std::string& path) {
    if (path.empty()) return true;
    {
        // The inner block takes the wait box down before the failure message opens.
        NotesWaitBox wait(GetParent() ? GetParent() : this, "Foliocrafter \"Save HTML\"",
                          "\r\n...saving citations...\r\nwait please");
        if (SaveCitationDocument(doc_, path)) return true;
    }
    core::MsgInfo(Msg(MsgId::CitationNotSaved) + "\r\n" + core::Utf8Text(core::ShownPath(path)));
    return false;
}

void CitesF::SaveShown() {
    SaveCitationsHTML(Citations().CurrentFile);
}

// The save reads the current path, which the reset after it wipes, so the two must keep this
// order. The colour picker's flag and document pointer are withdrawn because the document dies
// with this window.
void CitesF::OnClose(wxCloseEvent& e) {
    view_->SetClosing(true);
    SaveShown();
    Citations() = {};
    if (pictures::PickerFlags().CitesColorMode) {
        pictures::PickerFlags().CitesColorMode = false;
        pictures::PickerFlags().CitesDocument = nullptr;
    }
    if (CitesInstance() == this) CitesInstance() = nullptr;
    e.Skip();
}

// True means the command must stop: the document is empty and the user has been told. The margin
// commands ask this first, from either mouse button.
bool CitesF::EmptyBookCheck1() {
    if (!commands_.DocumentEmpty()) return false;
    core::MsgInfo(Msg(MsgId::CitationEmptyDocument));
    return true;
}

// Keys with work of their own return early; the rest reach the editing commands, and their change
// is offered to the view at once instead of on the next idle event. The names must match the keys
// in CitesTools letter for letter.
void CitesF::RunToolbarKey(const std::string& key) {
    if (key == "new file") return NewFile();
    if (key == "open") return OpenFile();
    if (key == "save") return SaveAs();
    if (key == "print") {
        view_->View()->Print();
        return;
    }
    if (key == "change color") return ShowColours();
    if (key == "help") return ShowHelp();
    if (key == "insert book data") return InsertBookData();
    if ((key == "left margin" || key == "right margin") && EmptyBookCheck1()) return;
    commands_.Run(key);
    FollowModel();
}

void CitesF::NewFile() {
    SaveShown();
    const std::string own = BookCitationPath();
    if (own.empty()) return;
    if (HoldsEntries(doc_)) {
        // The last answer is wiped so that a yes given to an earlier question cannot pass for this
        // one. Anything but yes leaves the file unreplaced.
        core::MsgBoxResult().MsgBoxAnswer.clear();
        core::MsgAsk(core::Msg("the citation file holds entries:\r\nreplace it by an empty one?",
                               "в файле цитат есть записи:\r\nзаменить его пустым?"),
                     "", Msg(MsgId::Yes), Msg(MsgId::No));
        if (core::MsgBoxResult().MsgBoxAnswer != "yes") return;
    }
    // The template is written only when it is missing, then copied over the book's file, which is
    // loaded like any other.
    const std::string blank = BlankCitationTemplatePath();
    if (!core::FileExists(blank)) WriteBlankCitationTemplate(blank);
    core::CopyFileReported(blank, own);
    LoadCitationFile(own);
}

void CitesF::OpenFile() {
    mainwin::IFileDialogHost* host = mainwin::FileDialogs().Host;
    if (!host) return;
    mainwin::FileDialogRequest request;
    request.Filter = CitationFilter;
    request.InitialFolder = core::Settings().CitesOpenFolder;
    const mainwin::FileDialogAnswer answer = host->ShowFileDialog(request);
    if (answer.Path.empty()) return;
    // Saved only after a file has been picked, so a cancelled dialog changes nothing, but still
    // before the load, which replaces both the text and the current path.
    SaveShown();
    core::Settings().CitesOpenFolder = core::FileOperation(core::FaFolderPart, answer.Path);
    LoadCitationFile(answer.Path);
}

// Writes the document to its own file first and copies that file to the target, so a failed save
// leaves the target untouched.
void CitesF::SaveAs() {
    mainwin::IFileDialogHost* host = mainwin::FileDialogs().Host;
    if (!host) return;
    mainwin::FileDialogRequest request;
    request.Filter = CitationFilter;
    request.InitialFolder = core::Settings().CitesSaveFolder;
    request.FileName = core::FileOperation(core::FaFileName, Citations().CurrentFile);
    request.Save = true;
    const mainwin::FileDialogAnswer answer = host->ShowFileDialog(request);
    if (answer.Path.empty()) return;
    const std::string target = CitationSaveAsTarget(answer.Path);
    core::Settings().CitesSaveFolder = core::FileOperation(core::FaFolderPart, target);
    // The shown file stays the book's: the target is a copy of it.
    if (SaveCitationsHTML(Citations().CurrentFile))
        core::CopyFileReported(Citations().CurrentFile, target);
}

void CitesF::ShowColours() {
    // The flag and the pointer are set before the picker opens; OnClose withdraws both.
    pictures::PickerFlags().CitesColorMode = true;
    pictures::PickerFlags().CitesDocument = &doc_;
    pictures::ColorsF1::Show(this);
}

void CitesF::ShowHelp() {
    if (NotesHelpAvailable()) ShowNotesHelp(NotesHelpWindow::Citations);
}

// The head goes on top of the shown entries; a file made from the template
// got its head when it loaded.
void CitesF::InsertBookData() {
    // This save stores the entries without the new head, which reaches the file only with the next
    // save.
    SaveShown();
    commands_.InsertHeadAtTop(CitationHeadLine(CurrentCitedBook()));
    FollowModel();
}

}  // namespace notes
