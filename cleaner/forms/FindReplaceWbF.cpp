/*
 * Runs the book's find and replace window, with plain and regular-expression search, two history
 * lists and the boxes' own keys and menus. The searching is done by functions such as
 * RunFindCommand, which share FindState() with the window: the constructor registers the window
 * there and EndFindReplaceWindow takes it out. Button clicks and the boxes' F3 and F4 lead to the
 * Click methods, while Options, AddToHistory and MoveAwayFromSelection serve the engine. The
 * histories are loaded at opening, swapped when the RegExp mode changes and saved at the end. A
 * close during replace all waits until the run returns.
 */
#include "cleaner/forms/FindReplaceWbF.h"

#include <wx/filedlg.h>

#include <cmath>

#include "cleaner/CleanerHelp.h"
#include "cleaner/CleanerMessages.h"
#include "cleaner/DialogPlacement.h"
#include "cleaner/FindReplaceRegExp.h"
#include "cleaner/FindWindowLogic.h"
#include "cleaner/forms/TwipsLayout.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/MainFrame.h"
#include "platform/webview/WebViewSurface.h"

namespace cleaner {
namespace {

// The one open window, or null. Being a reference, it lets the constructor enter the window and
// EndFindReplaceWindow clear it.
FindReplaceWbF*& WbFindSlot() {
    static FindReplaceWbF* instance = nullptr;
    return instance;
}

// The codes HandleFindReplaceKeys works with; the toolkit's WXK_F3 and WXK_F4 have other values.
constexpr uint16_t KeyF3 = 114, KeyF4 = 115;

uint16_t FunctionKeyCode(int wxKey) {
    if (wxKey == WXK_F3) return KeyF3;
    if (wxKey == WXK_F4) return KeyF4;
    return 0;
}

}  // namespace

// ---- history list boxes

std::vector<std::string> ListBoxHistory::Entries() const {
    // The list box itself holds the entries, in the order shown. Without a box the history reads
    // as empty and SetEntries does nothing.
    std::vector<std::string> out;
    if (box_ == nullptr) return out;
    for (unsigned i = 0; i < box_->GetCount(); ++i) out.push_back(Utf8(box_->GetString(i)));
    return out;
}

void ListBoxHistory::SetEntries(const std::vector<std::string>& entries) {
    if (box_ == nullptr) return;
    wxArrayString items;
    for (const std::string& e : entries) items.Add(U(e));
    box_->Set(items);
}

// ---- opening and closing

FindReplaceWbF* FindReplaceWbF::Instance() {
    return WbFindSlot();
}

FindReplaceWbF* FindReplaceWbF::Show(wxWindow* owner, AwayFromFound awayFromFound) {
    if (FindReplaceWbF* open = WbFindSlot()) {
        // A call without a hook keeps the one set before, so merely raising the window does not
        // drop it.
        if (awayFromFound) open->awayFromFound_ = std::move(awayFromFound);
        open->Raise();
        return open;
    }
    auto* w = new FindReplaceWbF(owner);
    w->awayFromFound_ = std::move(awayFromFound);
    w->wxFrame::Show();
    w->FillBoxesFirstTime();
    w->FindCB->SetFocus();
    return w;
}

// The controls come first, as the histories are loaded into the list boxes, and the layout comes
// before PlaceOverOwner, which reads the window's size.
FindReplaceWbF::FindReplaceWbF(wxWindow* owner)
    : FindWindowFrame(owner, WinCaption(WinText::FindReplace)) {
    WbFindSlot() = this;
    MakeControls();
    BindEvents();
    ArrangeControls();
    PlaceOverOwner();

    FindSearchState& st = FindState();
    st.Window = this;
    st.FindWindowOpen = true;
    st.NewSearchFlag = false;
    // False loads the plain histories, in step with the RegExp box, which starts unticked.
    LoadHistoryLists(FindHistory, ReplaceHistory, false);
    ResetSearchRange(false);
    ResetRegExpSearch();
}

// Covers a window deleted without a close event, as when its owner is destroyed. After a completed
// OnClose the call does nothing.
FindReplaceWbF::~FindReplaceWbF() {
    EndFindReplaceWindow();
}

void FindReplaceWbF::OnClose(wxCloseEvent&) {
    // A replace all that is running stops first: the engine still uses the
    // window until it has finished.
    if (running_) {
        FindState().StopRequested = true;
        closeAfterRun_ = true;
        return;
    }
    EndFindReplaceWindow();
    Destroy();
}

// Does its work once, whether the close or the destructor comes first. It must run while the list
// boxes still exist, since the histories are read from them, and with regExpMode_ as last used, so
// that they are saved under the right mode.
void FindReplaceWbF::EndFindReplaceWindow() {
    if (ended_) return;
    ended_ = true;
    FindState().FindWindowOpen = false;
    SaveHistoryLists(FindHistory, ReplaceHistory, regExpMode_);
    ResetRegExpSearch();
    if (FindState().Window == this) FindState().Window = nullptr;
    SetWaitCursor(false);
    // The slot is emptied here and not at deletion, which Destroy puts off, so Show can already
    // make a new window in between. ended_ keeps the old window's destructor from touching the new
    // one's state.
    if (WbFindSlot() == this) WbFindSlot() = nullptr;
}

void FindReplaceWbF::PlaceOverOwner() {
    wxWindow* owner = GetParent();
    if (owner == nullptr) return;
    // Centred on the main window, over its lower edge.
    const wxRect o = owner->GetScreenRect();
    const wxSize s = GetSize();
    // An owner at x 100, y 50, sized 800 by 700, and a window of 400 by 250 give x 300 and y 500:
    // centred, with the lower edges level.
    wxPoint p(o.x + (o.width - s.GetWidth()) / 2, o.y + o.height - s.GetHeight());
    const wxRect screen = wxGetClientDisplayRect();
    // std::clamp needs a lower bound no greater than the upper one. For a window larger than the
    // screen, max makes both equal, which puts it at the screen's left or top edge.
    p.x = std::clamp(p.x, screen.x, std::max(screen.x, screen.GetRight() - s.GetWidth()));
    p.y = std::clamp(p.y, screen.y, std::max(screen.y, screen.GetBottom() - s.GetHeight()));
    Move(p);
}

// A freshly opened window offers the book's short selection, or else the
// last search text, and the last replacement.
void FindReplaceWbF::FillBoxesFirstTime() {
    std::string find = TakeSelectionForFind();
    if (find.empty() && ListF->GetCount() > 0) find = Utf8(ListF->GetString(0));
    FindCB->ChangeValue(U(find));
    if (ListR->GetCount() > 0) ReplaceCB->ChangeValue(ListR->GetString(0));
}

// ---- controls

void FindReplaceWbF::MakeControls() {
    auto* panel = this;
    SearchOF = new wxStaticBox(panel, wxID_ANY, "");
    DirectionOF = new wxStaticBox(panel, wxID_ANY, "");
    Frame1 = new wxStaticBox(panel, wxID_ANY, "");
    FrReport = new wxStaticBox(panel, wxID_ANY, "");
    FindL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Find));
    FindCB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(Px(3255), -1));
    // Decoded as UTF-8 explicitly, so the arrow does not depend on the locale's encoding.
    DropF = new wxButton(panel, wxID_ANY, wxString::FromUTF8(WinCaption(WinText::DropArrow)),
                         wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    ReplaceL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Replace));
    ReplaceCB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(Px(3255), -1));
    DropR = new wxButton(panel, wxID_ANY, wxString::FromUTF8(WinCaption(WinText::DropArrow)),
                         wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    FindB = new wxButton(panel, wxID_ANY, WinCaption(WinText::FindF3));
    ReplaceB = new wxButton(panel, wxID_ANY, WinCaption(WinText::ReplaceF4));
    ReplaceAllB = new wxButton(panel, wxID_ANY, WinCaption(WinText::ReplaceAll));
    UpdateB = new wxButton(panel, wxID_ANY, WinCaption(WinText::NewSearch));
    HelpB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Help));
    WholeWordB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::WholeWord));
    MatchCaseB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::MatchCase));
    MatchCaseB->SetToolTip(WinCaption(WinText::DifferBetweenUpperAndLower));
    RegExpB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::RegExp));
    RegExpB->SetToolTip(WinCaption(WinText::FindReplaceRegularExpressions));
    DownB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::Down), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
    UpB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::Up));
    DownB->SetValue(true);
    SelectionB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Selection));
    AutoFindNextB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::AutoFindNext));
    AutoFindNextB->SetValue(true);
    MarkReplacedB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::MarkReplaced));
    ReplaceAsHtmlB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::ReplaceAsHtml));
    ReportL = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // The lists are left out of the layout: they start hidden, and ToggleList places them over the
    // other controls.
    ListF =
        new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    ListR =
        new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    ListF->Hide();
    ListR->Hide();
    ReplaceB->Disable();
}

void FindReplaceWbF::ArrangeControls() {
    auto* boxes = new wxFlexGridSizer(3, 4, 4);
    boxes->AddGrowableCol(1);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{FindL, FindCB, DropF, ReplaceL, ReplaceCB, DropR})
        boxes->Add(w, 0, wxALIGN_CENTRE_VERTICAL | (w == FindCB || w == ReplaceCB ? wxEXPAND : 0));
    ArrangeFindControls(boxes, {{SearchOF, {WholeWordB, MatchCaseB, RegExpB}},
                                {DirectionOF, {DownB, UpB, SelectionB}},
                                {Frame1, {AutoFindNextB, MarkReplacedB, ReplaceAsHtmlB}}});
}

void FindReplaceWbF::BindEvents() {
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    ReplaceB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
    ReplaceAllB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplaceAll(); });
    UpdateB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickNewSearch(); });
    HelpB->Bind(wxEVT_BUTTON,
                [](wxCommandEvent&) { ShowCleanerHelp(CleanerHelpWindow::FindReplace); });
    core::ShowHelpOnF1(*this, *HelpB);
    BindOptionEvents();
    RegExpB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ToggleRegExp(RegExpB->GetValue()); });
    DropF->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleList(false); });
    DropR->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleList(true); });
    ListF->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { PickListEntry(false, e.GetInt()); });
    ListR->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { PickListEntry(true, e.GetInt()); });
    for (const bool replaceList : {false, true}) {
        wxListBox* list = replaceList ? ListR : ListF;
        list->Bind(wxEVT_RIGHT_UP, [this, replaceList](wxMouseEvent& e) {
            // Kept before the menu opens, since the pointer has moved by the time Remove is
            // chosen.
            historyMenuPoint_ = e.GetPosition();
            PopUpListMenu(replaceList);
        });
        list->Bind(wxEVT_MOTION, [this, replaceList](wxMouseEvent& e) {
            e.Skip();
            PointerMovedInList(replaceList, e.GetX(), e.GetY());
        });
    }
    BindBoxKeys(FindCB, false);
    BindBoxKeys(ReplaceCB, true);
    BindWindowKeys();
    Bind(wxEVT_CLOSE_WINDOW, &FindReplaceWbF::OnClose, this);
}

void FindReplaceWbF::BindBoxKeys(wxTextCtrl* box, bool replaceBox) {
    box->Bind(wxEVT_KEY_DOWN, [this, box](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;  // a box holds one line
        if (e.ControlDown() && (key == 'V' || key == WXK_DELETE)) {
            if (key == 'V')
                PasteIntoBox(box, false);
            else
                box->Clear();
            return;
        }
        if (e.ShiftDown() && key == WXK_INSERT) return PasteIntoBox(box, false);
        if (const uint16_t code = FunctionKeyCode(key)) {
            boxKeyPressed_ = code;  // acted on at the release
            return;
        }
        e.Skip();
    });
    box->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
        const uint16_t code = FunctionKeyCode(e.GetKeyCode());
        if (code == 0) return e.Skip();
        // Both boxes share boxKeyPressed_. A release runs the command only after a press in a box,
        // so an F3 pressed on a button is not run again if the focus reaches a box before the key
        // comes up. A key held down gives one command, not a series.
        const bool pressedHere = code == boxKeyPressed_;
        boxKeyPressed_ = 0;
        if (!pressedHere) return;
        if (code == KeyF3) return ClickFind();
        if (code == KeyF4) return ClickReplace();
    });
    box->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        HideLists();
        e.Skip();
    });
    // A double click selects the whole line, not the word.
    box->Bind(wxEVT_LEFT_DCLICK, [box](wxMouseEvent&) { box->SelectAll(); });
    // The press is the box's own: the toolkit's menu of a text box would come
    // up with it, under the window's menu of the release.
    box->Bind(wxEVT_RIGHT_DOWN, [box](wxMouseEvent&) { box->SetFocus(); });
    box->Bind(wxEVT_RIGHT_UP,
              [this, box, replaceBox](wxMouseEvent&) { PopUpBoxMenu(box, replaceBox); });
}

// F3 and F4 on the window's other controls, whatever modifiers are held.
void FindReplaceWbF::BindWindowKeys() {
    for (wxWindow* c : std::vector<wxWindow*>{FindB, ReplaceB, ReplaceAllB, UpdateB, WholeWordB,
                                              MatchCaseB, RegExpB, DownB, UpB, SelectionB,
                                              AutoFindNextB, MarkReplacedB, ReportL})
        c->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& e) {
            const uint16_t code = FunctionKeyCode(e.GetKeyCode());
            // The modifiers are passed as not held. A key that is not taken goes on to the
            // control.
            if (code == 0 || !HandleFindReplaceKeys(code, false, false, false)) e.Skip();
        });
}

// ---- commands

void FindReplaceWbF::ClickFind() {
    HideLists();
    RunFindCommand();
}

void FindReplaceWbF::ClickReplace() {
    HideLists();
    // F4 in a box comes here without the button, so its state has to be tested. The command is
    // held back in one case, a disabled button while a match is selected; with no match selected
    // it runs even if the button is disabled.
    if (ReplaceB->IsEnabled() || !FindState().MatchSelected) RunReplaceCommand();
}

void FindReplaceWbF::ClickReplaceAll() {
    // The caption tells whether a run is going on: any other text makes the click a stop request,
    // left in FindState().
    if (ReplaceAllB->GetLabel() != WinCaption(WinText::ReplaceAll)) {
        FindState().StopRequested = true;
        return;
    }
    // Cleared before the run, or a request left from an earlier one would still stand at the
    // start.
    FindState().StopRequested = false;
    running_ = true;
    RunReplaceAllCommand();
    running_ = false;
    if (closeAfterRun_) Close();
}

// With no text to take from the selection the old find text stays; the range starts afresh either
// way.
void FindReplaceWbF::ClickNewSearch() {
    ResetSearchRange(false);
    const std::string text = TakeSelectionForFind();
    if (!text.empty()) FindCB->ChangeValue(U(text));
}

// The regular-expression mode searches down only, without whole words, and
// has histories of its own.
void FindReplaceWbF::ToggleRegExp(bool on) {
    // Brings the box in line when the call does not come from it. Setting the value sends no
    // event, so this does not call itself again.
    RegExpB->SetValue(on);
    ResetRegExpSearch();
    if (on == regExpMode_) return;
    // Saved under the old mode and loaded under the new one. Changing regExpMode_ any earlier
    // would save the plain entries as RegExp ones, or the reverse.
    SaveHistoryLists(FindHistory, ReplaceHistory, regExpMode_);
    regExpMode_ = on;
    LoadHistoryLists(FindHistory, ReplaceHistory, regExpMode_);
    WholeWordB->Enable(!on);
    UpB->Enable(!on);
    // Turning the direction down restarts the search as choosing "down"
    // does; the scope set up for "up" ends at the caret.
    if (on && UpB->GetValue()) ChooseDirection(false);
}

// ---- history lists

bool FindReplaceWbF::ListShown(bool replaceList) const {
    return (replaceList ? ListR : ListF)->IsShown();
}

// Clears both pointer flags, whichever list goes. With refocus the caret goes to the find box,
// even when it is the replace list that closes.
void FindReplaceWbF::HideList(bool replaceList, bool refocus) {
    pointerInFindList_ = pointerInReplaceList_ = false;
    (replaceList ? ListR : ListF)->Hide();
    if (refocus) FindCB->SetFocus();
}

void FindReplaceWbF::HideLists() {
    HideList(false, false);
    HideList(true, false);
}

void FindReplaceWbF::ToggleList(bool replaceList) {
    wxListBox* list = replaceList ? ListR : ListF;
    // One list shows at a time. This also clears the pointer flags, so a list just opened does not
    // close before the pointer has been in it.
    HideList(!replaceList, false);
    if (list->IsShown()) return HideList(replaceList, true);
    // Under its box, as wide as the box and its drop button, down to just
    // above the report line's bottom.
    wxTextCtrl* box = replaceList ? ReplaceCB : FindCB;
    wxButton* drop = replaceList ? DropR : DropF;
    // Positions are relative to the window. A box at y 10 and 24 high gives top 34; a report line
    // ending at 202 leaves 168 less Px(10) for the list. In a very low window the height is still
    // 20.
    const int top = box->GetPosition().y + box->GetSize().GetHeight();
    const int bottom = ReportL->GetPosition().y + ReportL->GetSize().GetHeight();
    list->SetSize(box->GetPosition().x, top,
                  box->GetSize().GetWidth() + drop->GetSize().GetWidth() + 4,
                  std::max(20, bottom - top - Px(10)));
    list->Show();
    list->Raise();
}

// An index out of range, such as wxNOT_FOUND, or an empty entry leaves the box unchanged; the list
// closes in any case.
void FindReplaceWbF::PickListEntry(bool replaceList, int index) {
    wxListBox* list = replaceList ? ListR : ListF;
    if (index >= 0 && index < static_cast<int>(list->GetCount()) && !list->GetString(index).empty())
        (replaceList ? ReplaceCB : FindCB)->ChangeValue(list->GetString(index));
    list->Hide();
}

// The coordinates are the list's own. A first event at y 0 only sets the flag; a later one at x 0
// or y 0 closes the list and puts the focus in the find box.
void FindReplaceWbF::PointerMovedInList(bool replaceList, int x, int y) {
    bool& pointerIn = replaceList ? pointerInReplaceList_ : pointerInFindList_;
    // Leaving across the top (back into the box) or the left edge closes it;
    // the first movement only marks the pointer as having arrived.
    if (pointerIn && (x < 1 || y < 1)) HideList(replaceList, true);
    pointerIn = true;
}

// The point is in the list's own coordinates, as HitTest expects. Off the entries HitTest gives
// wxNOT_FOUND, which is handed on.
void FindReplaceWbF::RemoveHistoryEntryAt(bool replaceList, const wxPoint& point) {
    wxListBox* list = replaceList ? ListR : ListF;
    RemoveHistoryEntry(replaceList ? static_cast<HistoryList&>(ReplaceHistory) : FindHistory,
                       list->HitTest(point));
}

// Returns the chosen path, or an empty string on cancel. The filter must end with a bar, as its
// last character is cut off: "Text|*.txt|" becomes "Text|*.txt".
std::string FindReplaceWbF::ChooseHistoryFile(bool save, const std::string& filter) {
    const std::string folder = BookView().HistoryFolder();
    core::MakeDir(folder);
    // The toolkit's filter has no closing bar.
    wxFileDialog dialog(this, save ? "Save history to file" : "Load history from file",
                        U(core::ToFsPath(folder)), "", U(filter.substr(0, filter.size() - 1)),
                        save ? wxFD_SAVE : wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return "";
    return core::FromFsPath(Utf8(dialog.GetPath()));
}

// A given path skips the dialog. An empty list is dealt with before a file is asked for, and a
// cancelled dialog writes nothing.
void FindReplaceWbF::SaveHistoryAs(bool replaceList, const std::optional<std::string>& chosen) {
    const HistoryFileKind kind = HistoryKind(replaceList, regExpMode_);
    HistoryItems items;
    ReadHistoryList(replaceList ? static_cast<HistoryList&>(ReplaceHistory) : FindHistory, items);
    if (items.Count() < 1) {
        SaveHistoryToChosenFile(items, kind, "");  // says the list is empty
        return HideLists();
    }
    const std::string path = chosen ? *chosen : ChooseHistoryFile(true, kind.Filter);
    if (!path.empty()) SaveHistoryToChosenFile(items, kind, path);
    HideLists();
}

void FindReplaceWbF::LoadHistoryFrom(bool replaceList, const std::optional<std::string>& chosen) {
    const HistoryFileKind kind = HistoryKind(replaceList, regExpMode_);
    const std::string path = chosen ? *chosen : ChooseHistoryFile(false, kind.Filter);
    LoadHistoryFromFile(replaceList ? static_cast<HistoryList&>(ReplaceHistory) : FindHistory,
                        path);
    HideLists();
}

void FindReplaceWbF::AddToHistory(bool replaceList, const std::string& rawText) {
    AddToHistoryList(replaceList ? static_cast<HistoryList&>(ReplaceHistory) : FindHistory,
                     rawText);
}

// ---- boxes

void FindReplaceWbF::PasteIntoBox(wxTextCtrl* box, bool clearFirst, const std::string& text) {
    const std::string pasted = PastedBoxText(text, text.empty() ? ClipboardText() : "");
    if (clearFirst)
        box->ChangeValue(U(pasted));
    else
        box->WriteText(U(pasted));
}

void FindReplaceWbF::PasteBookSelection(wxTextCtrl* box) {
    html::Document* doc = FindBook();
    // Without a book the selection counts as empty, and BookSelectionForBox decides what that
    // means. It answers with a message, shown in place of pasting, or with the text to insert.
    const std::string selected =
        doc ? doc->ToUtf8(html::GetSelection(doc).CreateRange().Text()) : "";
    const BoxTextPick pick = BookSelectionForBox(selected);
    if (!pick.Message.empty()) {
        wxMessageBox(U(pick.Message), wxTheApp->GetAppDisplayName(), wxOK, this);
        return;
    }
    box->WriteText(U(pick.Text));
}

// The ids are made for this one menu. Closing it without a choice matches none of them, so nothing
// happens.
void FindReplaceWbF::PopUpBoxMenu(wxTextCtrl* box, bool replaceBox) {
    wxMenu menu;
    const int paste = wxWindow::NewControlId(), selected = wxWindow::NewControlId(),
              hex = wxWindow::NewControlId(), clearPaste = wxWindow::NewControlId(),
              clear = wxWindow::NewControlId(), del = wxWindow::NewControlId(),
              add = wxWindow::NewControlId();
    menu.Append(paste, replaceBox ? WinCaption(WinText::PasteCtrlVShiftIns)
                                  : WinCaption(WinText::PasteCtrlVShiftIns2));
    menu.Append(selected, WinCaption(WinText::PasteSelected));
    if (!replaceBox) {
        menu.Append(hex, WinCaption(WinText::PasteAsRegExpHex));
        // In the find box's menu only, and enabled only in RegExp mode, where such escapes have a
        // meaning.
        menu.Enable(hex, regExpMode_);
        menu.AppendSeparator();
    }
    menu.Append(clearPaste, WinCaption(WinText::ClearAndPaste));
    menu.Append(clear, WinCaption(WinText::ClearCtrlDel));
    menu.Append(del, WinCaption(WinText::DeleteDel));
    menu.AppendSeparator();
    menu.Append(add, WinCaption(WinText::AddToHistory));
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == paste) PasteIntoBox(box, false);
    if (chosen == selected) PasteBookSelection(box);
    if (chosen == hex) {
        // Empty escapes must not go to PasteIntoBox, which takes an empty text as the order to
        // read the clipboard.
        const std::string escapes = SelectionToRegExpEscapes();
        if (!escapes.empty()) PasteIntoBox(box, false, escapes);
    }
    if (chosen == clearPaste) PasteIntoBox(box, true);
    if (chosen == clear) box->Clear();
    if (chosen == del) box->RemoveSelection();
    if (chosen == add) AddToHistory(replaceBox, Utf8(box->GetValue()));
}

void FindReplaceWbF::PopUpListMenu(bool replaceList) {
    HistoryList& history = replaceList ? static_cast<HistoryList&>(ReplaceHistory) : FindHistory;
    wxMenu menu;
    const int remove = wxWindow::NewControlId(), removeAll = wxWindow::NewControlId(),
              saveAs = wxWindow::NewControlId(), load = wxWindow::NewControlId();
    menu.Append(remove, WinCaption(WinText::Remove));
    menu.Append(removeAll, WinCaption(WinText::RemoveAll));
    menu.AppendSeparator();
    menu.Append(saveAs, WinCaption(WinText::SaveAs));
    menu.Append(load, WinCaption(WinText::LoadFromFile));
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == remove) RemoveHistoryEntryAt(replaceList, historyMenuPoint_);
    // Empties the list box at once; the next SaveHistoryLists then gets the empty list.
    if (chosen == removeAll) history.SetEntries({});
    if (chosen == saveAs) SaveHistoryAs(replaceList);
    if (chosen == load) LoadHistoryFrom(replaceList);
}

// ---- the engine's view of the window

FindOptions FindReplaceWbF::Options() {
    // The base class supplies the common options; the three boxes of this window are added to
    // them.
    FindOptions o = FindWindowFrame::Options();
    o.RegExp = RegExpB->GetValue();
    o.MarkReplaced = MarkReplacedB->GetValue();
    o.ReplaceAsHtml = ReplaceAsHtmlB->GetValue();
    return o;
}

void FindReplaceWbF::ShowBookSelection() {
    // Does nothing when the owner leads to no main frame. The view is synced first, so that the
    // selection is shown on the text as the model has it now.
    if (core::MainFrame* main = core::MainFrameOf(GetParent()); main && SearchesTheBook()) {
        main->BookView().SyncToView();
        main->BookView().ShowModelSelection();
    }
}

void FindReplaceWbF::GiveKeysToBook() {
    core::MainFrame* main = core::MainFrameOf(GetParent());
    if (!main || !SearchesTheBook()) return;
    // The window stays in front of its owner; the owner's page takes the
    // keys and shows the book's selection (the last text replaced) again.
    main->Frame().Raise();
    webview::WebViewSurface& view = main->BookView();
    view.FocusPage(true);
    view.ShowModelSelection();
}

// A hook given to Show takes over the placing. Otherwise the positions of window, owner and
// selection decide, and the window moves only up or down. Without an owner or a book it stays.
void FindReplaceWbF::MoveAwayFromSelection() {
    // The match is shown selected in the book, also after the window closed.
    ShowBookSelection();
    if (awayFromFound_) return awayFromFound_(*this);
    wxWindow* owner = GetParent();
    html::Document* doc = FindBook();
    if (owner == nullptr || doc == nullptr) return;
    const float tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // Turns a pixel rectangle into top, left, height and width in twips: y 40 at 15 twips per
    // pixel gives a top of 600.
    auto box = [&](const wxRect& r) {
        return TwipsBox{r.y * ty * 1.0, r.x * tx * 1.0, r.height * ty * 1.0, r.width * tx * 1.0};
    };
    PlacementMetrics m;
    m.Dialog = box(GetScreenRect());
    m.Main = box(owner->GetScreenRect());
    const wxPoint client = owner->ClientToScreen(wxPoint(0, 0));
    m.ViewTop = client.y * ty;
    m.ViewLeft = client.x * tx;
    m.MenuBarShown = false;
    m.ScreenHeight = wxGetDisplaySize().GetHeight() * ty;
    m.TwipsPerPixelX = tx;
    m.TwipsPerPixelY = ty;
    const html::Rect r = html::GetSelection(doc).CreateRange().GetBoundingClientRect();
    m.RangeOffsetTop = r.Top;
    m.RangeHeight = r.Height;
    m.RangeLeft = r.Left;
    m.RangeWidth = r.Width;
    // No value leaves the window where it is. A new top is in twips: 4500 at 15 per pixel is 300
    // pixels.
    if (const std::optional<double> top = DialogTopAwayFromSelection(m))
        Move(GetPosition().x, static_cast<int>(*top / ty));
}

}  // namespace cleaner
