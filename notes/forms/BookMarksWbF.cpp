/*
 * Ties a small floating window to one model: six embedded views show the model's pages, while
 * buttons and clicks run its commands. The model hands over a page through a callback, and
 * ShowPage loads it into its view, fits it and reports back that it has loaded. After a command or
 * a row choice, ShowState copies captions and visibility from the model into the controls. Row
 * clicks are queued until no view waits, so they act after their event has ended. Once closing_ is
 * set, page loads, state updates and scroll following return at once.
 */
#include "notes/forms/BookMarksWbF.h"

#include <cstdlib>

#include "bookdoc/LiveDocument.h"
#include "core/GlobalDefinitions.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "mainwin/Commands.h"
#include "notes/forms/NotesHelpButton.h"
#include "notes/forms/NotesWaitBox.h"
#include "platform/webview/WebViewSurface.h"

namespace notes {
namespace {

BookMarksWbF*& BookMarksWbInstance() {
    static BookMarksWbF* instance = nullptr;
    return instance;
}

// The page a column is given holds a line break before each row (the
// document's own way of writing blocks); inside the page's PRE each would
// stand as an empty line, and the rows would slip below their names.
constexpr const char* ColumnRowsStyle =
    "(function(){var s=document.createElement('style');s.textContent='pre{white-space:normal}';"
    "document.head.appendChild(s);return 'ok';})()";
// How much wider than the list the widest name is.
constexpr const char* CutWidthScript =
    "String(document.documentElement.scrollWidth-document.documentElement.clientWidth)";

// Design sizes of the lists and entry fields, in pixels.
const wxSize ColumnSize(33, 147), ListSize(213, 147), EntrySize(409, 23);

// Passed to the model as a function, so the book is looked up at each call rather than held from
// the start. Null is an ordinary answer, and BookmarksPageHeight then gives 0.
html::Document* BookmarksBook() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

// The book view's page: its visible height.
int BookmarksPageHeight() {
    html::Document* doc = BookmarksBook();
    html::Element* body = doc ? doc->Body() : nullptr;
    return body ? body->ClientHeight() : 0;
}

}  // namespace

BookMarksWbF* BookMarksWbF::Current() {
    return BookMarksWbInstance();
}

BookMarksWbF* BookMarksWbF::Show(wxWindow* mainWindow) {
    if (BookMarksWbF* open = BookMarksWbInstance()) {
        open->Raise();
        return open;
    }
    auto* w = new BookMarksWbF(mainWindow);
    // The static Show of this class hides the inherited one, so the base must be named here.
    w->wxFrame::Show();
    // The lists are built once the window and its views stand.
    w->CallAfter([w] {
        w->model_.BuildBookmarkList(false);
        w->ShowState();
    });
    return w;
}

BookMarksWbF::BookMarksWbF(wxWindow* mainWindow)
    : wxFrame(mainWindow, wxID_ANY, " Foliocrafter \"Bookmarks\" (MultiLanguage)",
              wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      model_(BookmarksBook, BookmarksPageHeight) {
    BookMarksWbInstance() = this;
    panel_ = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    Label5 = new wxStaticText(panel_, wxID_ANY, "click on bookmark name to see its links");
    Label5->SetForegroundColour(*wxBLUE);
    Label5->SetCursor(wxCursor(wxCURSOR_HAND));
    column->Add(Label5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    column->Add(MakeLists(panel_), 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    entry_ = MakeEntry(panel_);
    column->Add(entry_, 0, wxEXPAND | wxALL, 6);
    buttons_ = MakeButtons(panel_);
    column->Add(buttons_, 0, wxEXPAND | wxALL, 6);
    panel_->SetSizer(column);
    // Hidden before the fit below, so the frame's first and smallest size leaves no room for the
    // entry fields.
    column->Show(entry_, false);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frame);
    SetMinSize(GetSize());
    model_.PageGiven = [this](WbPage page) { ShowPage(page); };
    model_.ShowWaitBox = [this](const std::string& caption, const std::string& text) {
        wait_.reset();
        wait_ = std::make_unique<NotesWaitBox>(GetParent() ? GetParent() : this, caption, text);
    };
    model_.CloseWaitBox = [this] { wait_.reset(); };
    BindEvents();
}

BookMarksWbF::~BookMarksWbF() {
    model_.PageGiven = nullptr;
    model_.ShowWaitBox = nullptr;
    model_.CloseWaitBox = nullptr;
    wait_.reset();
    // The views are declared after the model and so die before it; each of the six pages must let
    // go of its view here, or it would keep a dangling surface.
    for (int i = 0; i < 6; ++i) model_.Page(static_cast<WbPage>(i)).SetSurface(nullptr);
    // A window opened after this one began to close may already hold the slot, so it is cleared
    // only while it still points here.
    if (BookMarksWbInstance() == this) BookMarksWbInstance() = nullptr;
}

// Makes the view for one page, ties the page to it and keeps it in views_ under the page's number.
// MakeLists and MakeEntry together must fill all six slots, since View and the close handler use
// them without a null test.
webview::WebViewSurface* BookMarksWbF::MakeView(wxWindow* parent, WbPage page, const wxSize& size) {
    auto& slot = views_[static_cast<int>(page)];
    slot = std::make_unique<webview::WebViewSurface>(parent);
    slot->View()->SetMinSize(size);
    model_.Page(page).SetSurface(slot.get());
    return slot.get();
}

// Items fill the four-column grid row by row: the captions go in first and make row 0, then the
// views make row 1, so both groups must keep the same order. Only row 1 and the list columns 1 and
// 3 grow; the page columns keep their width.
wxSizer* BookMarksWbF::MakeLists(wxWindow* parent) {
    auto* grid = new wxFlexGridSizer(2, 4, 2, 0);
    Label2 = new wxStaticText(parent, wxID_ANY, "page");
    Label1 = new wxStaticText(parent, wxID_ANY, "bookmark name");
    Label3 = new wxStaticText(parent, wxID_ANY, "page");
    Label4 = new wxStaticText(parent, wxID_ANY, BookmarkLinksCaption);
    // A page column's heading stands apart from its list's.
    for (wxStaticText* l : {Label2, Label1, Label3, Label4})
        grid->Add(l, 0, wxALIGN_BOTTOM | wxRIGHT, l == Label2 || l == Label3 ? 4 : 0);
    grid->Add(MakeView(parent, WbPage::BookmarkColumn, ColumnSize)->View(), 1, wxEXPAND);
    grid->Add(MakeView(parent, WbPage::Bookmarks, ListSize)->View(), 1, wxEXPAND | wxRIGHT, 8);
    grid->Add(MakeView(parent, WbPage::LinkColumn, ColumnSize)->View(), 1, wxEXPAND);
    grid->Add(MakeView(parent, WbPage::Links, ListSize)->View(), 1, wxEXPAND);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    return grid;
}

wxSizer* BookMarksWbF::MakeEntry(wxWindow* parent) {
    auto* entry = new wxFlexGridSizer(2, 3, 2, 4);
    nameL = new wxStaticText(parent, wxID_ANY, "name");
    urlL = new wxStaticText(parent, wxID_ANY, "URL");
    doneLink = new wxButton(parent, wxID_ANY, "done");
    CancelLink = new wxButton(parent, wxID_ANY, "cancel");
    entry->Add(nameL, 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(MakeView(parent, WbPage::NameEntry, EntrySize)->View(), 1, wxEXPAND);
    entry->Add(doneLink);
    entry->Add(urlL, 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(MakeView(parent, WbPage::UrlEntry, EntrySize)->View(), 1, wxEXPAND);
    entry->Add(CancelLink);
    entry->AddGrowableCol(1);
    return entry;
}

wxSizer* BookMarksWbF::MakeButtons(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    help = new wxButton(parent, wxID_ANY, "help");
    Add = new wxButton(parent, wxID_ANY, "add");
    Remove = new wxButton(parent, wxID_ANY, "remove");
    ClearAll = new wxButton(parent, wxID_ANY, "clear all");
    AddRef = new wxButton(parent, wxID_ANY, "add");
    RemoveRef = new wxButton(parent, wxID_ANY, "remove");
    ClearAllRef = new wxButton(parent, wxID_ANY, "clear all");
    help->Enable(NotesHelpAvailable());
    for (wxButton* b : {help, Add, Remove, ClearAll}) row->Add(b, 0, wxRIGHT, 4);
    row->AddStretchSpacer();
    for (wxButton* b : {AddRef, RemoveRef, ClearAllRef}) row->Add(b, 0, wxLEFT, 4);
    return row;
}

void BookMarksWbF::BindEvents() {
    const std::pair<wxButton*, void (BookmarksWbModel::*)()> commands[] = {
        {Add, &BookmarksWbModel::Add},
        {Remove, &BookmarksWbModel::RemoveChosenBookmarks},
        {ClearAll, &BookmarksWbModel::RemoveAllBookmarks},
        {AddRef, &BookmarksWbModel::AddRef},
        {RemoveRef, &BookmarksWbModel::RemoveChosenLink},
        {ClearAllRef, &BookmarksWbModel::RemoveAllListedLinks},
        {doneLink, &BookmarksWbModel::DoneLink},
        {CancelLink, &BookmarksWbModel::CancelLink}};
    // The command is copied into the capture by name because a C++17 lambda cannot capture a
    // structured binding directly. The table is local, but each handler holds its own copy of the
    // member pointer.
    for (const auto& [button, command] : commands)
        button->Bind(wxEVT_BUTTON, [this, command = command](wxCommandEvent&) { Run(command); });
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
    core::ShowHelpOnF1(*this, *help);
    Label5->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Run(&BookmarksWbModel::HintClicked); });
    BindListClicks(WbPage::Bookmarks);
    BindListClicks(WbPage::Links);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        FollowScroll();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // wxWidgets deletes the frame some time after this event. Clearing the slot now lets Show
        // build a new window in the meantime, and Skip lets the default handler carry out the
        // destruction.
        closing_ = true;
        for (auto& v : views_) v->SetClosing(true);
        if (BookMarksWbInstance() == this) BookMarksWbInstance() = nullptr;
        e.Skip();
    });
}

// The pointer events of a list page reach its document; the choice runs
// after the view's dispatch has returned, since it loads other views.
void BookMarksWbF::BindListClicks(WbPage page) {
    html::Document& doc = model_.Page(page);
    auto handler = [this, page](html::Event& e, bool go) {
        e.ReturnValue = false;
        if (e.Button != 1 && !go) return;
        const int x = e.ClientX, y = e.ClientY;
        const bool ctrl = e.CtrlKey;
        wxWeakRef<BookMarksWbF> self(this);
        // The row is read from its page and the book moved in its view: the
        // choice waits until no view is waiting on an answer.
        CallAfter([self, page, x, y, ctrl, go] {
            webview::WebViewSurface::WhenNoViewWaits(
                [self, page, x, y, ctrl, go] { ChooseRow(self, page, x, y, ctrl, go); });
        });
    };
    doc.On("mousedown", [handler](html::Event& e) { handler(e, false); });
    doc.On("dblclick", [handler](html::Event& e) { handler(e, true); });
}

// Static with a weak reference, because the window may be gone by the time the queued call runs.
void BookMarksWbF::ChooseRow(wxWeakRef<BookMarksWbF> self, WbPage page, int x, int y, bool ctrl,
                             bool go) {
    if (!self || self->closing_) return;
    if (page == WbPage::Bookmarks)
        self->model_.ChooseBookmarkRow(x, y, ctrl, go);
    else
        self->model_.ChooseLinkRow(x, y, go);
    self->ShowState();
    // The focus leaves the clicked list for its page column.
    const WbPage column = page == WbPage::Bookmarks ? WbPage::BookmarkColumn : WbPage::LinkColumn;
    if (self) self->View(column).View()->SetFocus();
}

// Called by the model when it has a page ready. The document goes into the view first, since the
// fitting scripts run against the loaded page, and the model is told last.
void BookMarksWbF::ShowPage(WbPage page) {
    if (closing_) return;
    webview::WebViewSurface& view = View(page);
    view.ShowDocument(model_.Page(page), "");
    ++pagesShown_;
    FitPageRows(page);
    model_.PageLoaded(page);
    if (page == WbPage::NameEntry) view.View()->SetFocus();
}

// A page column's rows stand beside the names one to a line, and a list
// shows its names whole as far as the screen allows.
void BookMarksWbF::FitPageRows(WbPage page) {
    // Columns only get a style, the two lists are measured, and the entry pages are left alone.
    // With a page 260 wide in a view 205 wide the script answers 55, so a list 213 wide gets a
    // minimum of 268. An answer that is no number reads as 0 through atoi and changes nothing.
    webview::WebViewSurface& view = View(page);
    if (page == WbPage::BookmarkColumn || page == WbPage::LinkColumn) {
        view.Script(ColumnRowsStyle);
        return;
    }
    if (page != WbPage::Bookmarks && page != WbPage::Links) return;
    std::string answer;
    if (!view.Script(CutWidthScript, &answer)) return;
    const int cut = std::atoi(answer.c_str());
    if (cut <= 0) return;
    wxWindow* list = view.View();
    list->SetMinSize(
        wxSize(std::max(list->GetMinSize().x, list->GetSize().x + cut), list->GetMinSize().y));
    // The list's new minimum must be set before this, as the fitting size is computed from it. The
    // width asked for is at least the old width plus the cut, while the height stays.
    const wxSize need = GetSizer()->ComputeFittingWindowSize(this);
    SetMinSize(need);
    SetSize(std::max(need.x, GetSize().x + cut), GetSize().y);
    core::KeepOnScreen(this);
    Layout();
}

void BookMarksWbF::Run(void (BookmarksWbModel::*command)()) {
    // Removing bookmarks may take a while; the others are quick.
    const bool removing = command == &BookmarksWbModel::RemoveAllBookmarks ||
                          (command == &BookmarksWbModel::RemoveChosenBookmarks &&
                           model_.GetChosenBookmarkIndex() >= 0);
    // The wait box lives only inside this block, so it is gone before ShowState updates the
    // controls. With no bookmark chosen the index is below 0 and a busy cursor is enough.
    if (removing) {
        NotesWaitBox wait(GetParent() ? GetParent() : this, "Foliocrafter",
                          "\r\n...removing bookmarks...\r\nwait please");
        (model_.*command)();
    } else {
        wxBusyCursor busy;
        (model_.*command)();
    }
    ShowState();
}

void BookMarksWbF::ShowState() {
    if (closing_) return;
    Label4->SetLabel(wxString::FromUTF8(model_.Label4));
    Label5->SetLabel(wxString::FromUTF8(model_.HintText()));
    Label5->Show(model_.HintShown);
    const bool entry = model_.EntryShown;
    // The entry fields and the list commands take turns: while the entry is shown the six buttons
    // are hidden, so no list command can start from them.
    panel_->GetSizer()->Show(entry_, entry);
    for (wxButton* b : {Add, Remove, ClearAll, AddRef, RemoveRef, ClearAllRef}) b->Show(!entry);
    Label2->Show(!entry);
    panel_->Layout();
}

// The page columns follow the scrolling of their lists.
void BookMarksWbF::FollowScroll() {
    if (closing_) return;
    auto follow = [this](WbPage list, WbPage column, int& last) {
        // While the column's view is waiting, the new position is not noted, so a later idle pass
        // sees the difference again. A list moved from 0 to 40 during a wait keeps last at 0 and
        // is followed on the first idle pass after it.
        const int top = View(list).LastScrollTop();
        if (top == last || View(column).Waiting()) return;
        last = top;
        model_.ListScrolled(list, top);
    };
    follow(WbPage::Bookmarks, WbPage::BookmarkColumn, namesScroll_);
    follow(WbPage::Links, WbPage::LinkColumn, linksScroll_);
}

void BookMarksWbF::ShowHelp() {
    ShowNotesHelp(NotesHelpWindow::Bookmarks);
}

}  // namespace notes
