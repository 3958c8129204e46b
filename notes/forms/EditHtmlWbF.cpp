/*
 * Shows the HTML code of the book's selection, or of the whole book, as an editable page and puts
 * the edited code back. BuildView turns code into a page in the work file, ReloadFromWorkFile
 * loads it into the editor's document, and apply reads the text back and hands it to the book.
 * saved_ is the selection to show next; shown_ is the range whose code stands in the editor and
 * which apply replaces. BusyScope keeps shows, rebuilds and applies from running inside one
 * another and puts off a close or a repeated show.
 */
#include "notes/forms/EditHtmlWbF.h"

#include <wx/weakref.h>

#include <filesystem>

#include "bookdoc/LiveDocument.h"
#include "bookdoc/TagTreeCheck.h"
#include "cleaner/forms/FindReplaceFragmentF.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/FontChoice.h"
#include "core/forms/HelpKey.h"
#include "core/forms/MainFrame.h"
#include "core/forms/WindowFit.h"
#include "editops/SelectionHtml.h"
#include "mainwin/WindowEvents.h"
#include "notes/NotesMessages.h"
#include "notes/forms/NotesHelpButton.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/CodePages.h"

namespace notes {
namespace {

EditHtmlWbF*& EditorInstance() {
    static EditHtmlWbF* instance = nullptr;
    return instance;
}

constexpr int MaxFragmentCharacters = 1000000;
constexpr int KeySpace = 32;
constexpr int SelectAfterApplyMs = 100;

html::Document* BookDoc() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

// Runs work on the window once no call waits on the book view: inside such a
// wait every call into the view is refused, so the selection would be read
// without its place on the page and the fragment shown without its element.
void WhenBookViewFree(EditHtmlWbF* w, std::function<void(EditHtmlWbF&)> work) {
    // The window may be closed while the work waits, so it is held by a weak reference and the
    // work is dropped if the window is gone.
    mainwin::WindowHooks().AfterViewWait([ref = wxWeakRef<EditHtmlWbF>(w), work] {
        if (ref) work(*ref);
    });
}

wxCheckBox* Box(wxWindow* parent, const char* caption, bool ticked) {
    auto* b = new wxCheckBox(parent, wxID_ANY, caption);
    b->SetValue(ticked);
    return b;
}

}  // namespace

EditHtmlWbF* EditHtmlWbF::Current() {
    return EditorInstance();
}

void EditHtmlWbF::ShowHtmlCodeInEditorWb(wxWindow* mainWindow) {
    if (EditHtmlWbF* open = EditorInstance()) {
        open->Raise();
        open->ShowBookFragment(false, false);
        return;
    }
    auto* w = new EditHtmlWbF(mainWindow);
    w->Show();
    // The first show waits until the window and its view stand.
    w->CallAfter([w] {
        WhenBookViewFree(w, [](EditHtmlWbF& e) {
            if (html::Document* book = BookDoc()) {
                const html::TextRange r = html::GetSelection(book).CreateRange();
                e.saved_ = ShownFragment{r.Start(), r.End()};
            }
            // Only this first show passes true for checkEmpty: with a bare caret in the book it
            // just reports an empty fragment and keeps the empty page the constructor loaded.
            e.ShowBookFragment(true, false);
        });
    });
}

EditHtmlWbF::EditHtmlWbF(wxWindow* mainWindow)
    : wxFrame(mainWindow, wxID_ANY, " HTML Fragment Editor (Warning: FOR EXPERTS ONLY)",
              wxDefaultPosition, wxSize(700, 520), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      editorDoc_(winapi::Utf8CodePage),
      selTimer_(this) {
    EditorInstance() = this;
    workFile_ = FragmentWorkFile();
    std::error_code ec;
    std::filesystem::create_directories(core::ToFsPath(core::InstanceWorkFolder()), ec);
    core::FileOperation(0, workFile_, "");
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    view_ = std::make_unique<webview::WebViewSurface>(panel);
    column->Add(view_->View(), 1, wxEXPAND);
    column->Add(MakeStrip(panel), 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(column);
    SetMinSize(wxSize(560, 420));
    editorDoc_.SetSurface(view_.get());
    // Space and Ctrl+Space are the editor's own.
    webview::ViewCancelState cancel;
    cancel.Keys = {{KeySpace, false, false, false}, {KeySpace, true, false, false}};
    view_->SetCancelState(cancel);
    editorDoc_.On("keydown", [this](html::Event& e) { InsertSpaceInCode(e); });
    BindEvents();
    // The work file must hold the empty page before it is loaded. No result is pending yet, so
    // ShowPending returns at once.
    WriteEmptyFile();
    ReloadFromWorkFile(false, false);
    // At the screen's lower left, with room for the frame the desktop adds.
    const wxRect screen = core::PlacementArea(this);
    // With a placement area 1040 high from 0 and a window 520 high, y is 1040 - 520 - 2 = 518. A
    // window taller than the area is put at its top edge, so the title bar stays in reach.
    Move(screen.x + 2, std::max(screen.y, screen.GetBottom() + 1 - GetSize().y - 2));
}

EditHtmlWbF::~EditHtmlWbF() {
    core::FileOperation(0, workFile_, "");
    editorDoc_.SetSurface(nullptr);
    if (EditorInstance() == this) EditorInstance() = nullptr;
}

wxSizer* EditHtmlWbF::MakeStrip(wxWindow* parent) {
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    auto group = [&](const char* caption) {
        auto* g = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
        strip->Add(g, 0, wxEXPAND | wxRIGHT, 2);
        return g;
    };
    wxStaticBoxSizer* actions = group("actions");
    wxWindow* a = actions->GetStaticBox();
    ApplyB = new wxButton(a, wxID_ANY, "apply");
    ApplyB->SetFont(ApplyB->GetFont().Bold());
    RefreshB = new wxButton(a, wxID_ANY, "refresh");
    actions->Add(ApplyB, 0, wxEXPAND | wxBOTTOM, 2);
    actions->Add(RefreshB, 0, wxEXPAND);
    wxStaticBoxSizer* fragment = group("fragment");
    wxWindow* f = fragment->GetStaticBox();
    CompleteFragmentB = Box(f, "complete", true);
    WholeCodeB = Box(f, "whole code", false);
    RefreshAfterApplyB = Box(f, "auto refresh", true);
    for (wxCheckBox* b : {CompleteFragmentB, WholeCodeB, RefreshAfterApplyB}) fragment->Add(b);
    wxStaticBoxSizer* tree = group("tag tree");
    wxWindow* t = tree->GetStaticBox();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    CheckTreeB = new wxButton(t, wxID_ANY, "check");
    ShowBadTagsB = new wxButton(t, wxID_ANY, "show bad");
    CorrectTreeB = new wxButton(t, wxID_ANY, "fix");
    // Stays off until SelectBadTag finds a mark in a loaded page.
    ShowBadTagsB->Disable();
    for (wxButton* b : {CheckTreeB, ShowBadTagsB, CorrectTreeB}) buttons->Add(b, 0, wxRIGHT, 2);
    tree->Add(buttons);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    ShowTreeB = Box(t, "show tree", true);
    MarkSpacesB = Box(t, "mark spaces", true);
    boxes->Add(ShowTreeB, 0, wxRIGHT, 8);
    boxes->Add(MarkSpacesB);
    tree->Add(boxes, 0, wxTOP, 2);
    wxStaticBoxSizer* options = group("options");
    wxWindow* o = options->GetStaticBox();
    FindB = new wxButton(o, wxID_ANY, "find");
    FontB = new wxButton(o, wxID_ANY, "font");
    options->Add(FindB, 0, wxEXPAND | wxBOTTOM, 2);
    options->Add(FontB, 0, wxEXPAND);
    HelpB = new wxButton(parent, wxID_ANY, "help");
    HelpB->Enable(NotesHelpAvailable());
    strip->AddStretchSpacer();
    strip->Add(HelpB, 0, wxALIGN_BOTTOM);
    // The report takes a line of its own, as wide as the window.
    ReportL = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(strip, 0, wxEXPAND);
    rows->Add(ReportL, 0, wxEXPAND | wxTOP, 2);
    return rows;
}

void EditHtmlWbF::BindEvents() {
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyB_Click(); });
    RefreshB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        saved_.reset();
        ShowBookFragment(false, true);
    });
    // These two change what is fetched from the book, so the fragment is shown afresh in place of
    // the edited text. The next two change only how the code looks and rebuild the page from the
    // edited text.
    for (wxCheckBox* b : {CompleteFragmentB, WholeCodeB})
        b->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowBookFragment(false, false); });
    for (wxCheckBox* b : {ShowTreeB, MarkSpacesB})
        b->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RebuildCodeViewFromEditor(false); });
    CheckTreeB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RebuildCodeViewFromEditor(true); });
    ShowBadTagsB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectBadTag(false); });
    CorrectTreeB->Bind(wxEVT_BUTTON,
                       [](wxCommandEvent&) { core::MsgInfo(Msg(MsgId::UnderDevelopment)); });
    FindB->Bind(wxEVT_BUTTON,
                [this](wxCommandEvent&) { cleaner::FindReplaceFragmentF::Show(this, *this); });
    FontB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseViewerFont(); });
    HelpB->Bind(wxEVT_BUTTON,
                [](wxCommandEvent&) { ShowNotesHelp(NotesHelpWindow::FragmentEditor); });
    core::ShowHelpOnF1(*this, *HelpB);
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) { WhenBookViewFree(this, [](EditHtmlWbF& e) { e.AfterApply(); }); },
        selTimer_.GetId());
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        selTimer_.Stop();
        // Work that waits on a view has this window on its stack: the close
        // comes when it is done.
        if (busy_ > 0) {
            // Returning without Skip keeps the default handler from destroying the frame;
            // BusyScope closes it again when the count falls to 0.
            closeWhenFree_ = true;
            return;
        }
        closing_ = true;
        // The search window was given this one by reference and must not outlive it.
        if (cleaner::FindReplaceFragmentF* find = cleaner::FindReplaceFragmentF::Instance())
            find->Destroy();
        e.Skip();
    });
}

EditHtmlWbF::BusyScope::BusyScope(EditHtmlWbF& w) : w_(w) {
    ++w_.busy_;
}

// Only the outermost scope acts: with two open, busy_ goes from 2 to 1 and nothing happens. A
// waiting close wins over a waiting show. Both are posted with CallAfter, so they run once the
// work that held the scope has left the stack.
EditHtmlWbF::BusyScope::~BusyScope() {
    if (--w_.busy_ > 0 || w_.closing_) return;
    if (w_.closeWhenFree_) {
        w_.closeWhenFree_ = false;
        w_.CallAfter([w = &w_] { w->Close(true); });
    } else if (w_.showAgain_) {
        w_.showAgain_ = false;
        w_.CallAfter([w = &w_] { w->ShowBookFragment(false, false); });
    }
}

// ChangeValue sets the text without sending a text event, and Update paints it now, because the
// long step that may follow would hold the painting back.
void EditHtmlWbF::MakeReport(const std::string& text, const wxColour& colour) {
    ReportL->SetForegroundColour(colour);
    ReportL->ChangeValue(wxString::FromUTF8(text));
    ReportL->Update();
}

void EditHtmlWbF::WriteEmptyFile() {
    fragmentCode_.clear();
    WriteEmptyFragmentFile(workFile_, FragmentEditorFont());
}

// Loads the work file into the editor. resetRange forgets both ranges, so a later apply has no
// range to replace; writeEmpty first puts the empty page into the file. A show that ends with
// nothing to edit passes true for both.
void EditHtmlWbF::ReloadFromWorkFile(bool resetRange, bool writeEmpty) {
    MakeReport(Msg(MsgId::LoadingDocument));
    if (resetRange) {
        shown_.reset();
        saved_.reset();
    }
    if (writeEmpty) WriteEmptyFile();
    std::string bytes = core::ReadWholeFile(workFile_);
    // The file's text is UTF-16LE; the two-byte mark FF FE is cut off so that it does not turn
    // into a character at the start of the page.
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) bytes.erase(0, 2);
    loading_ = true;
    editorDoc_.Load(winapi::Utf16LeToUtf8(bytes), winapi::Utf8CodePage);
    editorDoc_.SetDesignMode("On");
    view_->ShowDocument(editorDoc_, "");
    // Noted after the load, the design mode and the showing, so none of them counts as an edit.
    // GetCodeFromEditor compares with this number to learn whether the text has been changed.
    loadedVersion_ = editorDoc_.Version();
    loading_ = false;
    ++loads_;
    ShowPending();
}

// Runs at the end of each load, as the loading message has overwritten the report line by then.
// The bad tags are looked up here too, because their marks exist only in the page just loaded.
void EditHtmlWbF::ShowPending() {
    if (pendingText_.empty()) return;
    MakeReport(pendingText_, pendingColour_);
    SelectBadTag(true);
}

// Turns code into the page in the work file, with the tree and the space marks as the boxes say.
// Callers must reload the file afterwards, and test the result for TreeEmptySource and TreeBad.
int16_t EditHtmlWbF::BuildView(std::string code, std::string& errorText) {
    bookdoc::CodeViewStyle style;
    style.FontFamily = "Verdana";
    style.FontSize = "10";
    style.FontWeight = "normal";
    return bookdoc::BuildHtmlCodeTree(code, workFile_, ShowTreeB->GetValue(), errorText,
                                      MarkSpacesB->GetValue(), 4, true, style);
}

void EditHtmlWbF::ShowBookFragment(bool checkEmpty, bool takeCurrent) {
    if (closing_) return;
    // A show asked for while one waits on a view (a release of the mouse in
    // the book meanwhile) follows it, with the selection then remembered.
    if (busy_ > 0) {
        showAgain_ = true;
        return;
    }
    const BusyScope busy(*this);
    ShowFragmentNow(checkEmpty, takeCurrent);
}

void EditHtmlWbF::ShowFragmentNow(bool checkEmpty, bool takeCurrent) {
    pendingText_.clear();
    pendingColour_ = *wxBLUE;
    if (WholeCodeB->GetValue()) return ShowWholeBookCode();
    html::Document* book = BookDoc();
    if (!book) return;
    wxBusyCursor busy;
    fragmentHasTables_ = false;
    html::TextRange range = html::GetSelection(book).CreateRange();
    if (checkEmpty && range.IsCollapsed()) {
        fragmentCode_.clear();
        return MakeReport(Msg(MsgId::EmptyFragment));
    }
    if (!checkEmpty && html::GetSelection(book).Type() == "None") {
        pendingText_ = "empty fragment";
        return ReloadFromWorkFile(true, true);
    }
    MakeReport(Msg(MsgId::GettingFragment));
    // The remembered range is selected in the book again and read back, unless the caller wants
    // the current selection or none is remembered. A repeated show thus keeps to the same
    // fragment.
    if (takeCurrent || !saved_) {
        saved_ = ShownFragment{range.Start(), range.End()};
    } else {
        html::GetSelection(book).SelectRange(saved_->Start, saved_->End);
        range = html::GetSelection(book).CreateRange();
    }
    // Measured before the selection is widened: 1000000 characters still pass, 1000001 are
    // refused. Both ranges are dropped before the message opens, so apply has no old range left to
    // replace.
    if (range.End() - range.Start() > MaxFragmentCharacters) {
        pendingText_ = "cannot show the chosen fragment: it is too big";
        pendingColour_ = *wxRED;
        ReloadFromWorkFile(true, true);
        core::MsgInfo(core::Msg("cannot show the chosen fragment: it is too big",
                                "показ выбранного фрагмента невозможен: большой размер"));
        return;
    }
    const editops::ElementsHtml got =
        editops::GetSelectedHtmlWithoutBasefont(*book, false, CompleteFragmentB->GetValue());
    // What apply replaces is the selection as it stands after the widening:
    // the complete elements stay selected in the book.
    const html::TextRange now = html::GetSelection(book).CreateRange();
    // A selection of 120 to 135 that is widened to an element at 100 to 150 leaves 100 to 150 in
    // both.
    shown_ = saved_ = ShownFragment{now.Start(), now.End()};
    if (got.Html.empty()) {
        pendingText_ = "empty fragment";
        return ReloadFromWorkFile(true, true);
    }
    MakeReport(ShowTreeB->GetValue() ? Msg(MsgId::PreparingTree)
                                     : Msg(MsgId::PreparingFragmentView));
    fragmentHasTables_ = CodeHasTables(got.Html);
    fragmentCode_ = got.Html;
    std::string errorText;
    const int16_t result = BuildView(got.Html, errorText);
    if (result == bookdoc::TreeEmptySource) {
        pendingText_ = "empty fragment";
        return ReloadFromWorkFile(true, true);
    }
    pendingText_ = CompleteFragmentB->GetValue() ? "complete fragment" : "user fragment";
    // Bad code is still shown, with the message in red, so that it can be mended in the editor.
    if (result == bookdoc::TreeBad) {
        wxBell();
        pendingText_ += " (" + errorText + ")";
        pendingColour_ = *wxRED;
    }
    ShowShownFragmentInBook();
    ReloadFromWorkFile(false, false);
}

// The book view shows the selection whose code is shown (widened to whole
// elements), so that the view's next report of its selection is that one
// and "apply" finds it.
void EditHtmlWbF::ShowShownFragmentInBook() {
    if (core::MainFrame* main = core::MainFrameOf(GetParent()))
        main->BookView().ShowModelSelection();
}

// No range is noted here: apply passes the state of the whole code box in its request instead.
// Empty code is not built at all and is treated like a result of TreeEmptySource.
void EditHtmlWbF::ShowWholeBookCode() {
    html::Document* book = BookDoc();
    if (!book) return;
    wxBusyCursor busy;
    MakeReport(Msg(MsgId::GettingCode));
    const std::string code = WholeBookCode(*book);
    fragmentCode_ = code;
    std::string errorText;
    const int16_t result =
        code.empty() ? static_cast<int16_t>(bookdoc::TreeEmptySource) : BuildView(code, errorText);
    if (result == bookdoc::TreeEmptySource) {
        pendingText_ = "empty code";
        return ReloadFromWorkFile(true, true);
    }
    pendingText_ = "whole code";
    if (result == bookdoc::TreeBad) {
        wxBell();
        pendingText_ += " (" + errorText + ")";
        pendingColour_ = *wxRED;
    }
    ReloadFromWorkFile(false, false);
}

// Gives the code in the view as the book would hold it. For an untouched view the kept text spares
// the code a trip through the page and back. Once edited, the text is read again at each call
// until the next load, and a missing BodyTag element gives empty text.
std::string EditHtmlWbF::GetCodeFromEditor() {
    // An untouched view gives the code it was built from.
    if (editorDoc_.Version() == loadedVersion_) return fragmentCode_;
    html::Element* body = editorDoc_.GetElementById("BodyTag");
    std::string text = body ? body->InnerText() : "";
    html::Document* book = BookDoc();
    // Into the book's code page; the view's no-break spaces become blanks.
    fragmentCode_ = CodeFromViewText(book ? book->FromUtf8(text) : winapi::Utf8ToAnsi(text));
    return fragmentCode_;
}

// Works on the editor's text alone and leaves the book untouched. The check button forces the tree
// on; setting the box from code sends no event, so this is not started a second time. While other
// work is busy the request is dropped, not repeated.
void EditHtmlWbF::RebuildCodeViewFromEditor(bool forceTree) {
    if (closing_ || busy_ > 0) return;
    const BusyScope busy(*this);
    pendingText_.clear();
    pendingColour_ = *wxBLUE;
    const std::string code = GetCodeFromEditor();
    if (forceTree && !ShowTreeB->GetValue()) ShowTreeB->SetValue(true);
    MakeReport(ShowTreeB->GetValue() ? Msg(MsgId::CheckingTagTree) : Msg(MsgId::PreparingFragment));
    std::string errorText;
    const int16_t result = BuildView(code, errorText);
    if (result == bookdoc::TreeEmptySource) {
        pendingText_ = "empty fragment";
        return ReloadFromWorkFile(true, false);
    }
    if (!ShowTreeB->GetValue()) {
        pendingText_ = "done";
    } else if (result == bookdoc::TreeBad) {
        wxBell();
        pendingText_ = errorText;
        pendingColour_ = *wxRED;
    } else {
        pendingText_ = "no tree errors found";
    }
    fragmentCode_ = code;
    // Read before the reload, which replaces the page. It is put back only when no bad tag was
    // found, as otherwise SelectBadTag has already scrolled to the first one.
    const int scrollTop = editorDoc_.Body() ? editorDoc_.Body()->ScrollTop() : 0;
    ReloadFromWorkFile(false, false);
    if (badTagIndex_ < 0 && editorDoc_.Body()) editorDoc_.Body()->SetScrollTop(scrollTop);
}

void EditHtmlWbF::SelectBadTag(bool fromStart) {
    const html::ElementCollection marks = editorDoc_.GetElementsByName("BadTreeStart");
    if (marks.Empty()) {
        badTagIndex_ = -1;
        ShowBadTagsB->Disable();
        return;
    }
    ShowBadTagsB->Enable();
    // Steps through the marks and wraps: with three marks the index goes 0, 1, 2 and back to 0.
    badTagIndex_ = fromStart || badTagIndex_ + 1 >= marks.Length() ? 0 : badTagIndex_ + 1;
    html::TextRange r(&editorDoc_, 0, 0);
    if (r.MoveToElementText(marks.Item(badTagIndex_))) {
        r.Select();
        marks.Item(badTagIndex_)->ScrollIntoView(true);
    }
}

// Shift with the space bar is left to the view. A plain space goes in as a no-break space, which
// HTML does not fold together with its neighbours and which GetCodeFromEditor turns back into a
// blank. With Ctrl the nbsp entity is written out as visible text, so it stays an entity in the
// code.
void EditHtmlWbF::InsertSpaceInCode(html::Event& e) {
    if (e.KeyCode != KeySpace || e.ShiftKey) return;
    e.ReturnValue = false;
    html::TextRange r = html::GetSelection(&editorDoc_).CreateRange();
    if (e.CtrlKey)
        r.PasteHtml("<FONT class=Ent><SPAN>&</SPAN>nbsp;</FONT>");
    else if (MarkSpacesB->GetValue())
        r.PasteHtml("<FONT class=Bc>\xC2\xA0</FONT>");
    else
        r.SetTextUtf8("\xC2\xA0");
    r.Collapse(false);
    r.Select();
}

void EditHtmlWbF::ApplyB_Click() {
    html::Document* book = BookDoc();
    if (!book || closing_) return;
    // Busy work is waited out by posting the click again, so the press is not lost.
    if (busy_ > 0) return CallAfter([this] { ApplyB_Click(); });
    const BusyScope busy(*this);
    ApplyRequest request;
    request.Code = GetCodeFromEditor();
    request.WholeCode = WholeCodeB->GetValue();
    request.FragmentHasTables = fragmentHasTables_;
    request.Shown = shown_;
    ApplyResult result = ApplyCodeToBook(*book, request);
    if (result.Outcome != ApplyOutcome::Applied) return;
    applied_ = result.Applied;
    // The old positions no longer fit the changed book. The new range is selected by AfterApply,
    // at least 100 ms later and once no call waits on the book view.
    shown_.reset();
    saved_.reset();
    if (applied_) selTimer_.StartOnce(SelectAfterApplyMs);
}

// Selects what apply put into the book and makes it the shown range, so a second apply replaces
// the new code even when auto refresh is off. The window may have begun to close while this
// waited, hence the test of closing_.
void EditHtmlWbF::AfterApply() {
    if (!applied_ || closing_) return;
    applied_->Select();
    // The view shows the code that now stands there.
    shown_ = saved_ = ShownFragment{applied_->Start(), applied_->End()};
    applied_.reset();
    if (RefreshAfterApplyB->GetValue()) ShowBookFragment(false, false);
}

// The selection is remembered even when auto refresh is off, so that the next show starts from it.
// Null forgets it, and the show then takes what is selected at that time.
void EditHtmlWbF::FollowBookSelection(const html::TextRange* selection) {
    fragmentHasTables_ = false;
    if (selection)
        saved_ = ShownFragment{selection->Start(), selection->End()};
    else
        saved_.reset();
    if (!RefreshAfterApplyB->GetValue()) return;
    // The release is still being handled: the code follows once the book
    // view is free, and the book keeps the focus.
    WhenBookViewFree(this, [](EditHtmlWbF& e) {
        e.ShowBookFragment(false, false);
        if (core::IMainWindow* w = core::MainWindow()) w->FocusBookView();
    });
}

void EditHtmlWbF::ChooseViewerFont() {
    core::SettingsRecord& s = core::Settings();
    core::FontChoice font{s.HtmlEditFontName, s.HtmlEditFontSize, s.HtmlEditFontBold};
    // The dialog works on a copy, so cancelling leaves the settings alone. On acceptance the body
    // is restyled in place, without rebuilding the page, and edits stay.
    if (!core::AskFont(this, "Change viewer font", font)) return;
    s.HtmlEditFontName = font.Name;
    s.HtmlEditFontSize = font.Size;
    s.HtmlEditFontBold = font.Bold;
    if (html::Element* body = editorDoc_.Body()) {
        html::Style st = body->GetStyle();
        st.Set("font-family", s.HtmlEditFontName);
        st.Set("font-size", std::to_string(static_cast<int>(s.HtmlEditFontSize)));
        st.Set("font-weight", s.HtmlEditFontBold ? "bold" : "normal");
    }
}

// Positions are given in fifteenths of a pixel: a window at y 40 gives 600.
double EditHtmlWbF::WindowTop() {
    return GetPosition().y * 15.0;
}
double EditHtmlWbF::WindowLeft() {
    return GetPosition().x * 15.0;
}
double EditHtmlWbF::ViewTop() {
    return 0;
}
double EditHtmlWbF::ViewLeft() {
    return 0;
}

}  // namespace notes
