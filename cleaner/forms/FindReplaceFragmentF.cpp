/*
 * Runs a modeless find and replace window over one fragment editor. Show makes the window or
 * raises the open one, and the buttons pass their work to the FragmentSearch in search_, which was
 * given the window and gets the document from it through SearchedDocument. Replace all can be
 * interrupted: while running_ is set, closing only requests a stop, and the window is destroyed
 * after the run has returned.
 */
#include "cleaner/forms/FindReplaceFragmentF.h"

#include "cleaner/CleanerHelp.h"
#include "cleaner/CleanerMessages.h"
#include "cleaner/FindWindowLogic.h"
#include "cleaner/forms/TwipsLayout.h"
#include "core/forms/HelpKey.h"

namespace cleaner {
namespace {

// Holds the one open window, entered by the constructor and cleared by the destructor.
FindReplaceFragmentF*& FragmentFindSlot() {
    static FindReplaceFragmentF* instance = nullptr;
    return instance;
}

}  // namespace

FindReplaceFragmentF* FindReplaceFragmentF::Instance() {
    return FragmentFindSlot();
}

FindReplaceFragmentF* FindReplaceFragmentF::Show(wxWindow* owner, IFragmentEditor& editor) {
    // An open window keeps its editor, find text and scope: editor_ is a reference fixed at
    // construction, and the selection is taken here only for a new window.
    if (FindReplaceFragmentF* open = FragmentFindSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new FindReplaceFragmentF(owner, editor);
    // The static Show of this class hides the toolkit's, so the base has to be named.
    w->wxFrame::Show();
    w->TakeSelectionForFind();
    w->FindCB->SetFocus();
    return w;
}

// search_ gets the window while it still has no controls. Its first use, ResetSearchRange,
// therefore waits until they are made.
FindReplaceFragmentF::FindReplaceFragmentF(wxWindow* owner, IFragmentEditor& editor)
    : FindWindowFrame(owner, WinCaption(WinText::HTMLFragmentEditorFindReplace)),
      editor_(editor),
      search_(std::make_unique<FragmentSearch>(*this)) {
    FragmentFindSlot() = this;
    MakeControls();
    ArrangeControls();
    BindEvents();
    search_->ResetSearchRange(false);
}

FindReplaceFragmentF::~FindReplaceFragmentF() {
    if (FragmentFindSlot() == this) FragmentFindSlot() = nullptr;
}

void FindReplaceFragmentF::OnClose(wxCloseEvent&) {
    // A running replace all stops first: it still uses the window.
    if (running_) {
        search_->RequestStop();
        // Destroying the window now would pull it from under ReplaceAll; with this flag
        // ClickReplaceAll closes it again once the run is over.
        closeAfterRun_ = true;
        return;
    }
    Destroy();
}

void FindReplaceFragmentF::MakeControls() {
    auto* panel = this;
    SearchOF = new wxStaticBox(panel, wxID_ANY, "");
    DirectionOF = new wxStaticBox(panel, wxID_ANY, "");
    Frame1 = new wxStaticBox(panel, wxID_ANY, "");
    FrReport = new wxStaticBox(panel, wxID_ANY, "");
    FindL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Find));
    FindCB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(Px(4040), -1));
    ReplaceL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Replace));
    ReplaceCB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(Px(4040), -1));
    FindB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Find));
    ReplaceB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Replace));
    ReplaceAllB = new wxButton(panel, wxID_ANY, WinCaption(WinText::ReplaceAll));
    UpdateB = new wxButton(panel, wxID_ANY, WinCaption(WinText::NewSearch));
    HelpB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Help));
    WholeWordB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::WholeWord));
    MatchCaseB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::MatchCase));
    MatchCaseB->SetToolTip(WinCaption(WinText::DifferBetweenUpperAndLower));
    // wxRB_GROUP starts a new group that UpB joins, so choosing one direction clears the other.
    DownB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::Down), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
    UpB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::Up));
    DownB->SetValue(true);
    SelectionB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Selection));
    AutoFindNextB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::AutoFindNext));
    AutoFindNextB->SetValue(true);
    ReportL = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    ReplaceB->Disable();
}

void FindReplaceFragmentF::ArrangeControls() {
    auto* boxes = new wxFlexGridSizer(2, 4, 4);
    // The second column holds the two boxes and takes the spare width; the labels keep theirs.
    boxes->AddGrowableCol(1);
    for (wxWindow* w : std::initializer_list<wxWindow*>{FindL, FindCB, ReplaceL, ReplaceCB})
        boxes->Add(w, 0, wxALIGN_CENTRE_VERTICAL | (w == FindCB || w == ReplaceCB ? wxEXPAND : 0));
    ArrangeFindControls(boxes, {{SearchOF, {WholeWordB, MatchCaseB}},
                                {DirectionOF, {DownB, UpB, SelectionB}},
                                {Frame1, {AutoFindNextB}}});
}

void FindReplaceFragmentF::BindEvents() {
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    ReplaceB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
    ReplaceAllB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplaceAll(); });
    UpdateB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickNewSearch(); });
    HelpB->Bind(wxEVT_BUTTON,
                [](wxCommandEvent&) { ShowCleanerHelp(CleanerHelpWindow::FragmentFindReplace); });
    core::ShowHelpOnF1(*this, *HelpB);
    BindOptionEvents();
    BindBoxKeys(FindCB);
    BindBoxKeys(ReplaceCB);
    Bind(wxEVT_CLOSE_WINDOW, &FindReplaceFragmentF::OnClose, this);
}

// A box holds one line; Ctrl+V and Shift+Insert paste plain text, Ctrl+Del
// empties the whole box.
void FindReplaceFragmentF::BindBoxKeys(wxTextCtrl* box) {
    // A key handled here returns without Skip, so the control does not act on it too; otherwise
    // Ctrl+V would paste a second time.
    box->Bind(wxEVT_KEY_DOWN, [this, box](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;
        if (e.ControlDown() && key == 'V') return PasteIntoBox(box);
        if (e.ControlDown() && key == WXK_DELETE) return box->Clear();
        if (e.ShiftDown() && key == WXK_INSERT) return PasteIntoBox(box);
        e.Skip();
    });
}

// ---- commands

void FindReplaceFragmentF::ClickFind() {
    search_->Find();
}

void FindReplaceFragmentF::ClickReplace() {
    search_->Replace();
    FindB->SetFocus();
}

void FindReplaceFragmentF::ClickReplaceAll() {
    // A label other than the usual caption is taken as a run in progress, and the click asks it to
    // stop instead of starting another.
    if (ReplaceAllB->GetLabel() != WinCaption(WinText::ReplaceAll)) return search_->RequestStop();
    running_ = true;
    search_->ReplaceAll();
    running_ = false;
    // OnClose put off a close asked for during the run; with running_ false again it now goes
    // through.
    if (closeAfterRun_) Close();
}

// If the selection then becomes the scope, TakeSelectionForFind ticks SelectionB and resets the
// range once more.
void FindReplaceFragmentF::ClickNewSearch() {
    search_->ResetSearchRange(false);
    TakeSelectionForFind();
}

// A collapsed selection counts as width 0. PickFragmentSelection answers with a scope, a find text
// or neither; with neither, box and range stay as they are.
void FindReplaceFragmentF::TakeSelectionForFind() {
    html::Document* doc = editor_.Document();
    if (doc == nullptr) return;
    const html::TextRange sel = html::GetSelection(doc).CreateRange();
    const FragmentPick pick =
        PickFragmentSelection(sel.IsCollapsed() ? 0 : sel.BoundingWidth(), doc->ToUtf8(sel.Text()));
    if (pick.Scope) {
        // SetValue sends no checkbox event, so the range must be reset by hand to take up the new
        // scope.
        SelectionB->SetValue(true);
        search_->ResetSearchRange(false);
    } else if (!pick.Text.empty()) {
        FindCB->ChangeValue(U(pick.Text));
    }
}

// The clipboard is read only when no text is given. WriteText inserts at the caret and keeps the
// rest of the box.
void FindReplaceFragmentF::PasteIntoBox(wxTextCtrl* box, const std::string& text) {
    box->WriteText(U(PastedBoxText(text, text.empty() ? ClipboardText() : "", 0)));
}

// ---- the engine's view of the window

html::Document* FindReplaceFragmentF::SearchedDocument() {
    return editor_.Document();
}

// Gathers the positions of the window, the editor and the selected text, and moves the window up
// or down when FragmentDialogTop returns a new top. Without a result it stays, and the left edge
// is kept in both cases.
void FindReplaceFragmentF::MoveAwayFromSelection() {
    html::Document* doc = editor_.Document();
    if (doc == nullptr) return;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const wxRect r = GetScreenRect();
    FragmentPlacement m;
    // The order is top, left, height, width, in twips. A window at x 100, y 200, 300 wide and 150
    // high gives 3000, 1500, 2250, 4500 at 15 twips per pixel.
    m.Dialog = {r.y * ty, r.x * tx, r.height * ty, r.width * tx};
    m.EditorTop = editor_.WindowTop();
    m.EditorLeft = editor_.WindowLeft();
    m.ViewTop = editor_.ViewTop();
    m.ViewLeft = editor_.ViewLeft();
    m.EdgeAndCaption = core::Globals().EdgeHeight + core::Globals().CaptionHeight;
    m.TwipsPerPixelX = tx;
    m.TwipsPerPixelY = ty;
    const html::Rect box = html::GetSelection(doc).CreateRange().GetBoundingClientRect();
    m.RangeOffsetTop = box.Top;
    m.RangeHeight = box.Height;
    m.RangeLeft = box.Left;
    m.RangeWidth = box.Width;
    // Back to pixels, dropping the fraction: 3010 at 15 twips per pixel gives 200.
    if (const std::optional<double> top = FragmentDialogTop(m))
        Move(GetPosition().x, static_cast<int>(*top / ty));
}

}  // namespace cleaner
