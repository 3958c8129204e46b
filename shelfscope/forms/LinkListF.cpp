/*
 * Keeps a list of named links in entries_ and mirrors it row by row in ListNames, for two windows
 * that differ by their LinkListKind and config_. LoadStep reads the list file, the edits change
 * entries_ in memory, and FillLinkLists shows the result. The file is written by "done", by
 * "default" before it loads the other list, and by opening a library; closing alone writes
 * nothing. Load fills one slot per kind, which OnClose or the destructor empties again.
 */
#include "shelfscope/forms/LinkListF.h"

#include <wx/font.h>

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "navhelp/forms/HelpForm.h"
#include "shelfscope/BrowserState.h"
#include "shelfscope/forms/BrowserF.h"

namespace shelfscope {
namespace {

// Returns the slot itself by reference, so that Load, OnClose and the destructor can assign
// through it. One window of each kind can be open at a time.
LinkListF*& Instance(LinkListKind kind) {
    static LinkListF* libraries = nullptr;
    static LinkListF* search = nullptr;
    return kind == LinkListKind::Libraries ? libraries : search;
}

struct ListLook {
    wxColour background, text;
    wxSize listSize;
};

// The two kinds swap their colours; the sizes are device-independent and pass through FromDIP in
// MakeControls.
ListLook LookOf(LinkListKind kind) {
    const wxColour blue(0, 0, 255), yellow(255, 255, 0);
    if (kind == LinkListKind::Libraries) return {blue, yellow, wxSize(234, 409)};
    return {yellow, blue, wxSize(232, 334)};
}

std::string ProgramFile(const char* name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

}  // namespace

LinkListF* LinkListF::Load(LinkListKind kind) {
    if (!Instance(kind)) Instance(kind) = new LinkListF(kind);
    return Instance(kind);
}

LinkListF* LinkListF::Current(LinkListKind kind) {
    return Instance(kind);
}

void LinkListF::Exit(LinkListKind kind) {
    if (LinkListF* w = Instance(kind)) w->Close(true);
}

LinkListF::LinkListF(LinkListKind kind)
    : wxFrame(BrowserF::Current(), wxID_ANY, wxString::FromUTF8(ConfigOf(kind).caption),
              wxDefaultPosition, wxDefaultSize,
              (wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX) | wxFRAME_TOOL_WINDOW |
                  (kind == LinkListKind::Libraries ? wxSTAY_ON_TOP : 0)),
      config_(ConfigOf(kind)) {
    MakeControls();
    LoadStep();
    // Fit comes after the controls exist, because the fitted size becomes both the least width and
    // the fixed height set below.
    Fit();
    designHeight_ = GetSize().y;
    // The height stays; the width is free.
    SetSizeHints(GetSize().x, designHeight_, -1, designHeight_);
    Bind(wxEVT_CLOSE_WINDOW, &LinkListF::OnClose, this);
}

LinkListF::~LinkListF() {
    // The slot may already hold a newer window: OnClose empties it and Destroy deletes a frame
    // later, so Load can run in between. Only the window's own entry is cleared.
    if (Instance(Kind()) == this) Instance(Kind()) = nullptr;
}

std::string LinkListF::ListPath() const {
    return ProgramFile(config_.listFile);
}

void LinkListF::MakeControls() {
    auto* panel = new wxPanel(this);
    const ListLook look = LookOf(Kind());
    ListNames = new wxListBox(panel, wxID_ANY, wxDefaultPosition, FromDIP(look.listSize), 0,
                              nullptr, wxLB_SINGLE);
    ListNames->SetBackgroundColour(look.background);
    ListNames->SetForegroundColour(look.text);
    wxFont font(wxFontInfo(9).FaceName("Times New Roman").Bold());
    ListNames->SetFont(font);
    Text1 =
        new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    Text1->SetFont(font);
    Text1->Hide();
    auto button = [panel](const char* caption, const char* tip) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        if (*tip) b->SetToolTip(tip);
        return b;
    };
    remove1 = button("remove", "remove selected link");
    rename1 = button("rename", "rename selected link");
    done1 = button("done", "save list and exit");
    default1 = button("default", "set default list");
    HelpB = button("help", "");
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {remove1, rename1, done1}) column->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    column->AddSpacer(10);
    column->Add(default1, 0, wxEXPAND);
    column->AddStretchSpacer();
    column->Add(HelpB, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(ListNames, 1, wxEXPAND | wxALL, 4);
    row->Add(column, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 4);
    panel->SetSizer(row);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);

    ListNames->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ListNames_Click(); });
    ListNames->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ListNames_DblClick(); });
    // The press is handled after the event, once the list box has updated its selection; read at
    // once, GetSelection could still give the row selected before. Skip lets the list box do its
    // own work.
    ListNames->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        CallAfter([this] { ListNames_MouseDown(); });
    });
    ListNames->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        e.Skip();
        ListNames_MouseMove(e.GetY());
    });
    ListNames->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        e.Skip();
        ListNames_MouseUp();
    });
    remove1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { remove1_Click(); });
    rename1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { rename1_Click(); });
    done1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { done1_Click(); });
    default1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { default1_Click(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { HelpB_Click(); });
    // Enter and the loss of focus both commit the new name, so CommitRename has to stand being
    // called twice for one edit.
    Text1->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CommitRename(); });
    Text1->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        CommitRename();
    });
}

// Replaces entries_ with the contents of the file, so edits not saved are lost, and forgets a drag
// in progress. The remembered library row is selected only if the list still has it: with 5 rows,
// row 4 is selected and row 5 is ignored.
void LinkListF::LoadStep() {
    entries_ = LoadLinkList(ListPath(), Kind());
    FillLinkLists();
    drag_.Reset();
    const int row = Browser().selectedLibraryRow;
    if (Kind() == LinkListKind::Libraries && row >= 0 &&
        row < static_cast<int>(ListNames->GetCount()))
        ListNames->SetSelection(row);
}

// Must follow each change in the number or order of entries_, since the other methods use a
// ListNames row directly as an index into it. Without an argument no row stays selected.
void LinkListF::FillLinkLists(int selected) {
    ListNames->Clear();
    for (const LinkEntry& e : entries_) ListNames->Append(wxString::FromUTF8(e.name));
    if (selected != wxNOT_FOUND) ListNames->SetSelection(selected);
}

bool LinkListF::AddLinkFromBrowser(const std::string& title, const std::string& url) {
    if (!AcceptableLink(title, url)) return false;
    Show();
    Raise();
    // The search engines are read again: edits not saved are dropped.
    if (Kind() == LinkListKind::SearchEngines) LoadStep();
    // The link joins the list in memory only and is selected as the last row: with 4 entries
    // before, it becomes row 4.
    entries_.push_back({title, url});
    FillLinkLists(static_cast<int>(entries_.size()) - 1);
    return true;
}

void LinkListF::ListNames_Click() {
    Text1->Hide();
    int row = ListNames->GetSelection();
    // No selection is tested before indexing; it gives an empty tooltip.
    std::string tip = row == wxNOT_FOUND ? "" : entries_[static_cast<size_t>(row)].url;
    ListNames->SetToolTip(wxString::FromUTF8(tip));
}

void LinkListF::ListNames_DblClick() {
    int row = ListNames->GetSelection();
    if (row == wxNOT_FOUND) return;
    const LinkEntry entry = entries_[static_cast<size_t>(row)];
    // A row without an address opens nothing: it is deselected and the window stays open.
    if (entry.url.empty()) {
        ListNames->Deselect(row);
        return;
    }
    BrowserF* browser = BrowserF::Current();
    // Opening a library also saves the list with its edits. Opening a search engine does not, so
    // edits not saved go with the window.
    if (Kind() == LinkListKind::Libraries) {
        if (browser) browser->OpenLibrary(entry.url, row);
        SaveLinkList(ListPath(), entries_, Kind());
    } else if (browser) {
        browser->OpenSearchEngine(entry.url);
    }
    Close(true);
}

void LinkListF::remove1_Click() {
    int row = ListNames->GetSelection();
    if (row == wxNOT_FOUND) return;
    entries_.erase(entries_.begin() + row);
    // With trimNames set, a removal also trims the names and addresses of the entries that remain,
    // not just the neighbours of the removed one.
    if (config_.trimNames)
        for (LinkEntry& e : entries_) e = {core::TrimBlanks(e.name), core::TrimBlanks(e.url)};
    FillLinkLists();
}

void LinkListF::rename1_Click() {
    int row = ListNames->GetSelection();
    if (row == wxNOT_FOUND) return;
    const wxRect list = ListNames->GetRect();
    // The list's x goes into the calculation, so place.left is already a panel position, while
    // place.top counts from the top of the list and needs list.y added below.
    BoxPlace place =
        RenameBoxPlace(row, ListNames->GetTopItem(), static_cast<int>(ListNames->GetCount()),
                       list.x, list.width, list.height, Rows());
    Text1->SetSize(place.left, list.y + place.top, place.width, Text1->GetBestSize().y);
    Text1->ChangeValue(wxString::FromUTF8(entries_[static_cast<size_t>(row)].name));
    // The row is remembered because the selection can change before the name is committed.
    editedRow_ = row;
    Text1->Show();
    Text1->Raise();
    Text1->SetFocus();
}

void LinkListF::CommitRename() {
    // A hidden box means there is no edit to commit. The range test covers a list that has become
    // shorter since the edit began.
    if (!Text1->IsShown() || editedRow_ < 0 || editedRow_ >= static_cast<int>(entries_.size()))
        return;
    // Hidden before the name is stored: hiding can take the focus away and call this method again,
    // which then returns at the test above.
    Text1->Hide();
    entries_[static_cast<size_t>(editedRow_)].name = Text1->GetValue().utf8_string();
    ListNames->SetString(static_cast<unsigned>(editedRow_), Text1->GetValue());
}

void LinkListF::done1_Click() {
    if (Kind() == LinkListKind::SearchEngines)
        if (BrowserF* browser = BrowserF::Current()) browser->ReleaseSearchTool();
    // Saved before Close, because OnClose writes nothing.
    SaveLinkList(ListPath(), entries_, Kind());
    Close(true);
}

void LinkListF::default1_Click() {
    // The present list goes to its own file first, then the default list replaces it in memory.
    // Closing without "done" therefore keeps the earlier list in the file.
    SaveLinkList(ListPath(), entries_, Kind());
    entries_ = LoadLinkList(ProgramFile(config_.defaultFile), Kind());
    FillLinkLists();
}

void LinkListF::HelpB_Click() {
    const core::QuickHelp& pages = ShelfscopeHelpOf(config_.help);
    navhelp::HelpForm::ShowCurrentHelp({ProgramFile(("help\\" + pages.Russian).c_str()),
                                        ProgramFile(("help\\" + pages.English).c_str()),
                                        pages.Caption});
}

// The list's own rows, measured where the toolkit can tell them.
RowGeometry LinkListF::Rows() const {
    RowGeometry g;
    const int top = ListNames->GetTopItem();
    // Two rows from the top one on are needed to measure a height; with fewer, the default
    // geometry is returned.
    if (ListNames->GetCount() < static_cast<unsigned>(top) + 2) return g;
    int first = -1;
    // Goes down the list pixel by pixel near its left edge. If the top row is first hit at y = 2
    // and the next one at y = 20, the result is a height of 18 and an offset of 2. If the second
    // row is never hit, the default geometry is returned.
    for (int y = 0; y < ListNames->GetClientSize().y; ++y) {
        int hit = ListNames->HitTest(wxPoint(5, y));
        if (hit == top && first < 0) first = y;
        if (hit == top + 1 && first >= 0) return {static_cast<double>(y - first), first + 0.0};
    }
    return g;
}

void LinkListF::ListNames_MouseDown() {
    int row = ListNames->GetSelection();
    drag_.Press(row, row != wxNOT_FOUND && ListNames->IsSelected(row));
}

void LinkListF::ListNames_MouseMove(int y) {
    drag_.Move(y);
}

void LinkListF::ListNames_MouseUp() {
    // Release gives the old and the new row, or nothing when no entry is to move; a plain click
    // then keeps its selection, as the list is not refilled.
    auto move =
        drag_.Release(ListNames->GetTopItem(), static_cast<int>(ListNames->GetCount()), Rows());
    if (!move) return;
    MoveLinkEntry(entries_, move->first, move->second);
    FillLinkLists(move->second);
    ListNames->EnsureVisible(move->second);
    // The moved row is scrolled into view but left unselected.
    ListNames->Deselect(move->second);
}

void LinkListF::OnClose(wxCloseEvent&) {
    if (Kind() == LinkListKind::Libraries) {
        navhelp::HelpForm::CloseHelpWindow();
    } else if (BrowserF* browser = BrowserF::Current()) {
        browser->ReleaseSearchTool();
    }
    // Emptied before Destroy, which deletes the frame later, so that a Load in the meantime makes
    // a new window instead of returning this one.
    if (Instance(Kind()) == this) Instance(Kind()) = nullptr;
    Destroy();
}

}  // namespace shelfscope
