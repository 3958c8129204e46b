#include "cleaner/forms/FindReplaceFragmentF.h"

#include "cleaner/FindWindowLogic.h"
#include "cleaner/forms/TwipsLayout.h"

namespace cleaner {
namespace {

FindReplaceFragmentF*& InstanceSlot() {
    static FindReplaceFragmentF* instance = nullptr;
    return instance;
}

}  // namespace

FindReplaceFragmentF* FindReplaceFragmentF::Instance() {
    return InstanceSlot();
}

FindReplaceFragmentF* FindReplaceFragmentF::Show(wxWindow* owner, IFragmentEditor& editor) {
    if (FindReplaceFragmentF* open = InstanceSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new FindReplaceFragmentF(owner, editor);
    w->wxFrame::Show();
    w->TakeSelectionForFind();
    w->FindCB->SetFocus();
    return w;
}

FindReplaceFragmentF::FindReplaceFragmentF(wxWindow* owner, IFragmentEditor& editor)
    : FindWindowFrame(owner, " HTML Fragment Editor \"Find/Replace\""),
      editor_(editor),
      search_(std::make_unique<FragmentSearch>(*this)) {
    InstanceSlot() = this;
    MakeControls();
    BindEvents();
    SetClientSize(Sized(5760, 1920));
    RememberLayout({FindB, ReplaceB, ReplaceAllB, UpdateB, HelpB},
                   {FindCB, ReplaceCB, FrReport, ReportL});
    search_->ResetSearchRange(false);
}

FindReplaceFragmentF::~FindReplaceFragmentF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void FindReplaceFragmentF::OnClose(wxCloseEvent&) {
    // A running replace all stops first: it still uses the window.
    if (running_) {
        search_->RequestStop();
        closeAfterRun_ = true;
        return;
    }
    Destroy();
}

void FindReplaceFragmentF::MakeControls() {
    auto* panel = this;
    SearchOF = new wxStaticBox(panel, wxID_ANY, "", At(30, 600), Sized(1500, 945));
    DirectionOF = new wxStaticBox(panel, wxID_ANY, "", At(1590, 600), Sized(1500, 945));
    Frame1 = new wxStaticBox(panel, wxID_ANY, "", At(3150, 600), Sized(1500, 945));
    FrReport = new wxStaticBox(panel, wxID_ANY, "", At(30, 1470), Sized(5710, 435));
    FindL = new wxStaticText(panel, wxID_ANY, "find", At(40, 60), Sized(915, 285));
    FindCB = new wxTextCtrl(panel, wxID_ANY, "", At(600, 0), Sized(4040, 315));
    ReplaceL = new wxStaticText(panel, wxID_ANY, "replace", At(40, 360), Sized(915, 285));
    ReplaceCB = new wxTextCtrl(panel, wxID_ANY, "", At(600, 330), Sized(4040, 315));
    FindB = new wxButton(panel, wxID_ANY, "find", At(4690, 0), Sized(1065, 300));
    ReplaceB = new wxButton(panel, wxID_ANY, "replace", At(4690, 300), Sized(1065, 300));
    ReplaceAllB = new wxButton(panel, wxID_ANY, "replace all", At(4690, 600), Sized(1065, 300));
    UpdateB = new wxButton(panel, wxID_ANY, "new search", At(4690, 930), Sized(1065, 300));
    HelpB = new wxButton(panel, wxID_ANY, "help", At(4690, 1230), Sized(1065, 300));
    WholeWordB = new wxCheckBox(panel, wxID_ANY, "whole word", At(100, 720), Sized(1185, 255));
    MatchCaseB = new wxCheckBox(panel, wxID_ANY, "match case", At(100, 990), Sized(1185, 255));
    MatchCaseB->SetToolTip("differ between upper and lower case");
    DownB = new wxRadioButton(panel, wxID_ANY, "down", At(1680, 750), Sized(975, 195), wxRB_GROUP);
    UpB = new wxRadioButton(panel, wxID_ANY, "up", At(1680, 990), Sized(975, 195));
    DownB->SetValue(true);
    SelectionB = new wxCheckBox(panel, wxID_ANY, "selection", At(1680, 1230), Sized(975, 255));
    AutoFindNextB =
        new wxCheckBox(panel, wxID_ANY, "auto-find next", At(3230, 720), Sized(1305, 255));
    AutoFindNextB->SetValue(true);
    ReportL = new wxTextCtrl(panel, wxID_ANY, "", At(90, 1600), Sized(5590, 255), wxTE_READONLY);
    ReplaceB->Disable();
}

void FindReplaceFragmentF::BindEvents() {
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    ReplaceB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
    ReplaceAllB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplaceAll(); });
    UpdateB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickNewSearch(); });
    BindOptionEvents();
    BindBoxKeys(FindCB);
    BindBoxKeys(ReplaceCB);
    Bind(wxEVT_CLOSE_WINDOW, &FindReplaceFragmentF::OnClose, this);
}

// A box holds one line; Ctrl+V and Shift+Insert paste plain text, Ctrl+Del
// empties the whole box.
void FindReplaceFragmentF::BindBoxKeys(wxTextCtrl* box) {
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
    if (ReplaceAllB->GetLabel() != "replace all") return search_->RequestStop();
    running_ = true;
    search_->ReplaceAll();
    running_ = false;
    if (closeAfterRun_) Close();
}

void FindReplaceFragmentF::ClickNewSearch() {
    search_->ResetSearchRange(false);
    TakeSelectionForFind();
}

void FindReplaceFragmentF::TakeSelectionForFind() {
    html::Document* doc = editor_.Document();
    if (doc == nullptr) return;
    const html::TextRange sel = html::GetSelection(doc).CreateRange();
    const FragmentPick pick =
        PickFragmentSelection(sel.IsCollapsed() ? 0 : sel.BoundingWidth(), doc->ToUtf8(sel.Text()));
    if (pick.Scope) {
        SelectionB->SetValue(true);
        search_->ResetSearchRange(false);
    } else if (!pick.Text.empty()) {
        FindCB->ChangeValue(U(pick.Text));
    }
}

void FindReplaceFragmentF::PasteIntoBox(wxTextCtrl* box, const std::string& text) {
    box->WriteText(U(PastedBoxText(text, text.empty() ? ClipboardText() : "", 0)));
}

// ---- the engine's view of the window

html::Document* FindReplaceFragmentF::SearchedDocument() {
    return editor_.Document();
}

void FindReplaceFragmentF::MoveAwayFromSelection() {
    html::Document* doc = editor_.Document();
    if (doc == nullptr) return;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const wxRect r = GetScreenRect();
    FragmentPlacement m;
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
    if (const std::optional<double> top = FragmentDialogTop(m))
        Move(GetPosition().x, static_cast<int>(*top / ty));
}

}  // namespace cleaner
