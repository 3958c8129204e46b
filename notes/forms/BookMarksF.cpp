/*
 * Shows the state of a NotesWindowModel in lists, fields, counters and a kind chooser, and turns
 * clicks, keys and buttons into calls on it. Control runs in a circle: a handler takes the
 * selection or the typed text into the model, calls a model method, and ShowModel writes the model
 * back into the controls. While that writing lasts, mirroring_ is set, so that the events it
 * causes are not taken for the user's. Button commands and the first build of the lists are put
 * off while the book's view waits, and hold the window by weak reference, as it may be closed by
 * then.
 */
#include "notes/forms/BookMarksF.h"

#include <wx/weakref.h>

#include "bookdoc/LiveDocument.h"
#include "cleaner/DialogPlacement.h"
#include "core/FormPlacement.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/MainFrame.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "mainwin/Commands.h"
#include "notes/forms/AutoAddBmkF.h"
#include "notes/forms/NotesHelpButton.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "readview/ProgressFunctions.h"

namespace notes {
namespace {

// Returned by reference so that the constructor can register the window and the destructor can
// take it out again.
BookMarksF*& BookMarksInstance() {
    static BookMarksF* instance = nullptr;
    return instance;
}

// Asked anew on each use and not kept, as the book may change while the window is open. Null is a
// valid answer: the page height is then 0, texts pass unconverted and the window does not move
// aside.
html::Document* LiveBook() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

// The book view's page: its visible height.
int ViewPageHeight() {
    html::Document* doc = LiveBook();
    html::Element* body = doc ? doc->Body() : nullptr;
    return body ? body->ClientHeight() : 0;
}

core::FormRect ToNotesFormRect(const wxRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

// Bytes that are not valid UTF-8 give an empty string, so text in the book's code page has to go
// through BookText instead.
wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// A text of the book (a row's text, a name): bytes of the book's code page,
// a letter the page lacks kept as its reference.
wxString BookText(const std::string& bytes) {
    html::Document* doc = LiveBook();
    return Utf8(doc ? doc->KeptTextToUtf8(bytes) : bytes);
}

// The way back from BookText: the model holds names and addresses in the book's bytes, so typed
// text is converted before it gets there. Without a book the UTF-8 bytes are kept as they are.
std::string BookBytes(const wxString& text) {
    html::Document* doc = LiveBook();
    const std::string utf8 = text.utf8_string();
    return doc ? doc->FromUtf8(utf8) : utf8;
}

wxTextCtrl* GreyField(wxWindow* parent, long style = 0) {
    auto* t = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, style);
    t->SetBackgroundColour(wxColour(224, 224, 224));
    return t;
}

}  // namespace

BookMarksF* BookMarksF::Current() {
    return BookMarksInstance();
}

BookMarksF* BookMarksF::Show(wxWindow* mainWindow) {
    if (BookMarksF* open = BookMarksInstance()) {
        open->Raise();
        return open;
    }
    auto* w = new BookMarksF(mainWindow);
    // Qualified because the static Show(mainWindow) hides the inherited one.
    w->wxFrame::Show();
    return w;
}

void BookMarksF::FocusCurrent() {
    if (BookMarksF* open = BookMarksInstance()) {
        open->Raise();
        open->BookmarksL->SetFocus();
    }
}

BookMarksF::BookMarksF(wxWindow* mainWindow)
    : wxFrame(mainWindow, wxID_ANY, " Bookmarks and Links", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      model_(std::make_unique<NotesWindowModel>(LiveBook, ViewPageHeight)) {
    BookMarksInstance() = this;
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeAttributeRow(panel), 0, wxEXPAND | wxALL, 4);
    wxButton* noteButtons[3];
    wxButton* linkButtons[3];
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    FrBmark = MakeListGroup(panel, "bookmarks", BookmarksL, noteButtons, TotBookmarksT, BmkSelT);
    FrLink = MakeListGroup(panel, "links", LinksL, linkButtons, TotLinksT, LnkSelT);
    // The two groups share any gained width equally.
    groups->Add(FrBmark, 1, wxEXPAND | wxRIGHT, 2);
    groups->Add(FrLink, 1, wxEXPAND | wxLEFT, 2);
    column->Add(groups, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(MakeBottomRow(panel), 0, wxEXPAND | wxALL, 4);
    // The indexes follow the order of the captions in MakeListGroup: add, remove, remove all. A
    // change there has to be made here too.
    AddBookmarkB = noteButtons[0];
    RemoveBookmarkB = noteButtons[1];
    ClearAllBookmarksB = noteButtons[2];
    AddLinkB = linkButtons[0];
    RemoveLinkB = linkButtons[1];
    ClearAllLinksB = linkButtons[2];
    ClearAllBookmarksB->SetLabel("remove all ");
    panel->SetSizer(column);
    column->SetSizeHints(this);
    // Never smaller than it opened.
    SetMinSize(GetSize());
    // Needs all rows and groups built and the button members assigned, since it binds through
    // their pointers.
    BindEvents();
    // Lets the title and the cursor follow the model while a command is still running; the other
    // controls wait for ShowModel.
    model_->CaptionChanged = [this] { ShowCaption(); };
    PlaceBesideMainWindow(mainWindow);
    ShowOnLoadL->Set(wxArrayString());
    for (const std::string& kind : ListKinds()) ShowOnLoadL->Append(Utf8(kind));
    // The lists are built from the event loop once the view answers: the key
    // that opened the window may still be on its way from the book view, and
    // the window may open inside a wait on the view, which answers no layout
    // question then.
    model_->PageOf = [](int top) { return readview::PageOfPlace(top); };
    CallAfter([this] {
        // The wait may end after the window has been closed; the weak reference is then null and
        // the build is dropped.
        wxWeakRef<BookMarksF> alive(this);
        auto open = [alive] {
            if (!alive) return;
            alive->model_->Open();
            alive->ShowModel();
            alive->opened_ = true;
        };
        // Without a main frame there is no view to wait for, and the lists are built at once.
        if (core::MainFrame* main = core::MainFrameOf(GetParent()))
            main->BookView().AfterWait(open);
        else
            open();
    });
}

bool BookMarksF::Opened() const {
    return opened_;
}

BookMarksF::~BookMarksF() {
    // The model is a member and is destroyed only after this body. Dropping the callback first
    // keeps it from calling ShowCaption on a window that is going away.
    model_->CaptionChanged = nullptr;
    if (BookMarksInstance() == this) BookMarksInstance() = nullptr;
}

wxSizer* BookMarksF::MakeAttributeRow(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    NameT = GreyField(parent, wxTE_PROCESS_ENTER);
    HrefT = GreyField(parent, wxTE_PROCESS_ENTER);
    AnchorTypeT = GreyField(parent, wxTE_READONLY);
    // The number is the sizer's share: name and href split any gained width evenly, type keeps its
    // own.
    for (auto [caption, field, share] : {std::tuple{"name", NameT, 1}, std::tuple{"href", HrefT, 1},
                                         std::tuple{"type", AnchorTypeT, 0}}) {
        row->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 4);
        row->Add(field, share, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    }
    // Enter in the fields applies them; the button itself stays out of sight.
    SetNewAttributesB = new wxButton(parent, wxID_ANY, "set");
    SetNewAttributesB->Hide();
    return row;
}

wxStaticBoxSizer* BookMarksF::MakeListGroup(wxWindow* parent, const char* caption,
                                            wxListCtrl*& list, wxButton* (&buttons)[3],
                                            wxTextCtrl*& total, wxTextCtrl*& selected) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
    // The list, buttons and counters are children of the static box, not of `parent`. ShowList
    // relies on this: it finds the frame whose caption it sets as the list's parent.
    wxWindow* box = group->GetStaticBox();
    list = new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(230, 200), wxLC_REPORT);
    list->AppendColumn("text", wxLIST_FORMAT_LEFT, 170);
    list->AppendColumn("page", wxLIST_FORMAT_RIGHT, 50);
    group->Add(list, 1, wxEXPAND | wxALL, 2);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    const char* captions[] = {"add", "remove", "remove all"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new core::NarrowButton(box, wxID_ANY, captions[i]);
        buttonRow->Add(buttons[i], 0, wxRIGHT, 4);
    }
    group->Add(buttonRow, 0, wxALL, 2);
    auto* counters = new wxBoxSizer(wxHORIZONTAL);
    total = GreyField(box, wxTE_READONLY);
    selected = GreyField(box, wxTE_READONLY);
    for (auto [text, field] : {std::pair{"total", total}, std::pair{"selected", selected}}) {
        counters->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                      4);
        counters->Add(field, 1, wxRIGHT, 6);
    }
    group->Add(counters, 0, wxEXPAND | wxALL, 2);
    return group;
}

wxSizer* BookMarksF::MakeBottomRow(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, "show"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Not read-only, so a kind can be typed as well as picked; BindEvents treats the two
    // differently.
    ShowOnLoadL = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxSize(130, -1));
    row->Add(ShowOnLoadL, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    RefreshB = new wxButton(parent, wxID_ANY, "refresh");
    AutoAddB = new wxButton(parent, wxID_ANY, "auto add");
    Help = new wxButton(parent, wxID_ANY, "help");
    row->Add(RefreshB, 0, wxRIGHT, 4);
    row->Add(AutoAddB, 0, wxRIGHT, 4);
    row->AddStretchSpacer();
    row->Add(Help, 0);
    // Without the help window's folder there is no help to show.
    Help->Enable(NotesHelpAvailable());
    return row;
}

void BookMarksF::BindEvents() {
    // Both events are needed for the model to follow each change. Moving the selection from one
    // row to another can raise both, so the click handling may run twice for one click.
    BookmarksL->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { NotesListClicked(); });
    BookmarksL->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { NotesListClicked(); });
    LinksL->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { LinksListClicked(); });
    LinksL->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { LinksListClicked(); });
    BookmarksL->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { NotesListActivated(); });
    LinksL->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { LinksListActivated(); });
    BookmarksL->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
        if (e.GetKeyCode() == WXK_DELETE) Run(&NotesWindowModel::RemoveChosenNotes);
    });
    // Sends each button through Run, so the name and href fields are taken in before any command,
    // not only before the one that sets attributes.
    auto button = [this](wxButton* b, void (NotesWindowModel::*command)()) {
        b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { Run(command); });
    };
    button(AddBookmarkB, &NotesWindowModel::AddNote);
    button(RemoveBookmarkB, &NotesWindowModel::RemoveChosenNotes);
    button(ClearAllBookmarksB, &NotesWindowModel::RemoveAllNotes);
    button(AddLinkB, &NotesWindowModel::AddLinkToNote);
    button(RemoveLinkB, &NotesWindowModel::RemoveChosenLinks);
    button(ClearAllLinksB, &NotesWindowModel::RemoveAllLinks);
    button(SetNewAttributesB, &NotesWindowModel::ChangeChosenAnchorAttributes);
    button(RefreshB, &NotesWindowModel::RebuildListsByKind);
    for (wxTextCtrl* field : {NameT, HrefT})
        field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
            Run(&NotesWindowModel::ChangeChosenAnchorAttributes);
        });
    ShowOnLoadL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        model_->ChooseKind(std::string(ShowOnLoadL->GetValue().utf8_str()));
        ShowModel();
    });
    // A typed kind builds nothing until refresh.
    ShowOnLoadL->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // Text that ShowModel writes into the chooser is not taken for typing.
        if (!mirroring_) model_->ChooserText = std::string(ShowOnLoadL->GetValue().utf8_str());
    });
    AutoAddB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { AutoAddBmkF::Show(); });
    Help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
    core::ShowHelpOnF1(*this, *Help);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The kind setting is stored before Skip passes the event on to the default handling,
        // which destroys the frame. Without Skip the window would stay open.
        model_->Close();
        e.Skip();
    });
}

void BookMarksF::PlaceBesideMainWindow(wxWindow* mainWindow) {
    // GetBottomRight is the last pixel inside the area, so one is added to get the edge: an area
    // of 1920 by 1040 at the origin gives (1920, 1040).
    const wxPoint screen = core::PlacementArea(this).GetBottomRight() + wxPoint(1, 1);
    core::FormRect own = ToNotesFormRect(GetRect());
    const bool placed =
        mainWindow && core::PlaceFormRelative(
                          ToNotesFormRect(mainWindow->GetRect()), own, core::LeftToRightTopToTop, 0,
                          0, static_cast<float>(screen.x), static_cast<float>(screen.y));
    // With no main window, or no room beside it, the window goes to the lower left corner. With
    // the edge at 1040 and a height of 500 its top is 1040 - 500 - 1 = 539.
    if (!placed) {
        own.Left = 1;
        own.Top = static_cast<float>(screen.y) - own.Height - 1;
    }
    Move(static_cast<int>(own.Left), static_cast<int>(own.Top));
}

void BookMarksF::Run(void (NotesWindowModel::*command)()) {
    // A click may come inside a wait on the book's view, where the view
    // answers nothing (the rows would get no page): the command runs once no
    // view waits.
    wxWeakRef<BookMarksF> self(this);
    webview::WebViewSurface::WhenNoViewWaits([self, command] {
        if (!self) return;
        NotesWindowModel& model = *self->model_;
        // Read when the command runs, not at the click, so text typed during a wait counts. The
        // list selection is not read here: the model already has it from the last list event.
        model.Fields.NameT = BookBytes(self->NameT->GetValue());
        model.Fields.HrefT = BookBytes(self->HrefT->GetValue());
        (model.*command)();
        self->ShowModel();
    });
}

void BookMarksF::ReadSelection(wxListCtrl* list, NotesList& rows) {
    // Control and model may differ in length, so only rows that both have are read. With 5 rows
    // shown and 3 in the model, rows 0 to 2 are taken and a focus on row 4 becomes -1. Selected
    // must have an entry for each of the model's rows.
    const int n = std::min(list->GetItemCount(), rows.Count());
    for (int i = 0; i < n; ++i)
        rows.Selected[i] = list->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    rows.Current = focused >= 0 && focused < n ? static_cast<int>(focused) : -1;
    // Remembered so that ShowList can scroll back to about the same place after a rebuild.
    rows.Top = static_cast<int>(std::max(0L, list->GetTopItem()));
}

void BookMarksF::NotesListClicked() {
    // Setting a row's state in ShowList raises the same events as a click. Without this guard a
    // half-written selection would be read back and ShowModel would start again inside itself.
    if (mirroring_) return;
    ReadSelection(BookmarksL, model_->Notes);
    model_->NotesClick();
    ShowModel();
}

void BookMarksF::LinksListClicked() {
    if (mirroring_) return;
    ReadSelection(LinksL, model_->Links);
    model_->LinksClick();
    ShowModel();
}

void BookMarksF::NotesListActivated() {
    // No mirroring check is needed, since writing the controls activates no row. The selection is
    // read first because the model goes to the row it holds as chosen.
    ReadSelection(BookmarksL, model_->Notes);
    if (model_->GoToChosenNote()) MoveAwayFromSelection();
    // NotesClick is not run on this path, so the counters are brought up to date here.
    model_->UpdateSelectionCounters();
    ShowModel();
}

void BookMarksF::LinksListActivated() {
    ReadSelection(LinksL, model_->Links);
    // The window moves aside only when there was an element to go to.
    if (model_->GoToChosenLink()) MoveAwayFromSelection();
    model_->UpdateSelectionCounters();
    ShowModel();
}

void BookMarksF::ShowList(wxListCtrl* list, const NotesList& rows, uint64_t& shownVersion) {
    // Rows are rewritten only after a new build or when the counts differ; otherwise just
    // selection and focus are brought in line and the scroll position stays. `shownVersion` is the
    // caller's counter for this list. It starts at 0 like the model's, so a list never filled
    // causes no work.
    if (shownVersion != rows.Version || list->GetItemCount() != rows.Count()) {
        list->DeleteAllItems();
        for (int i = 0; i < rows.Count(); ++i) {
            list->InsertItem(i, BookText(rows.Rows[i].Text));
            list->SetItem(i, 1, Utf8(rows.Rows[i].Page));
        }
        shownVersion = rows.Version;
        FitColumns(list);
        // The refilled list stands at its top, so making the last row of the wanted page visible
        // scrolls Top to the first line. With Top 20 and 10 rows a page, row 29 is asked for and
        // 20 to 29 show; with only 25 rows the target is capped at 24.
        if (rows.Count() > 0)
            list->EnsureVisible(std::min(rows.Top + list->GetCountPerPage() - 1, rows.Count() - 1));
    }
    for (int i = 0; i < rows.Count(); ++i) {
        // The third argument of SetItemState limits the change to the selection bit, so the focus
        // is untouched. Rows already in the wanted state are skipped, which spares their events.
        const long want = rows.Selected[i] ? wxLIST_STATE_SELECTED : 0;
        if ((list->GetItemState(i, wxLIST_STATE_SELECTED) != 0) != rows.Selected[i])
            list->SetItemState(i, want, wxLIST_STATE_SELECTED);
    }
    // A Current of -1, or one past the end, leaves the focus where the control has it.
    if (rows.Current >= 0 && rows.Current < rows.Count())
        list->SetItemState(rows.Current, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    auto* frame = dynamic_cast<wxStaticBox*>(list->GetParent());
    if (frame) {
        frame->SetLabel(Utf8(rows.Kind));
        frame->SetForegroundColour(rows.CaptionRed ? *wxRED : *wxBLACK);
    }
}

// The names column is as wide as its longest name and the list shows both
// columns whole: the window grows when they need more room.
void BookMarksF::FitColumns(wxListCtrl* list) {
    // Starts from the present width, so the column only ever widens. With 170 now and a longest
    // name of 200 pixels plus 12 of margin, it becomes 212.
    int names = list->GetColumnWidth(0);
    for (int i = 0; i < list->GetItemCount(); ++i)
        names = std::max(names, list->GetTextExtent(list->GetItemText(i, 0)).x + FromDIP(12));
    list->SetColumnWidth(0, names);
    // GetMetric answers -1 where the system has no such value; that counts as 0.
    const int scrollbar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list), 0);
    const int need = names + list->GetColumnWidth(1) + scrollbar + 4;
    // With names at 212, pages at 50 and a scrollbar of 17, the need is 283. A list whose minimum
    // is 230 gets 283 as its new minimum and the window grows; one that already has the room is
    // left alone.
    if (need <= list->GetMinSize().x) return;
    list->SetMinSize(wxSize(need, list->GetMinSize().y));
    core::GrowToControls(this);
}

void BookMarksF::ShowModel() {
    // A plain flag, not a counter: a nested call would clear it too early, so nothing called from
    // here may call ShowModel.
    mirroring_ = true;
    ShowList(BookmarksL, model_->Notes, notesShown_);
    ShowList(LinksL, model_->Links, linksShown_);
    const NotesFields& f = model_->Fields;
    // ChangeValue, unlike SetValue, sends no text event. The fields are overwritten with the
    // model's values, so a handler must take typed text in beforehand if it is to survive.
    NameT->ChangeValue(BookText(f.NameT));
    HrefT->ChangeValue(BookText(f.HrefT));
    AnchorTypeT->ChangeValue(Utf8(f.AnchorTypeT));
    TotBookmarksT->ChangeValue(Utf8(f.TotBookmarksT));
    TotLinksT->ChangeValue(Utf8(f.TotLinksT));
    BmkSelT->ChangeValue(Utf8(f.BmkSelT));
    LnkSelT->ChangeValue(Utf8(f.LnkSelT));
    // Written only when it differs, so the caret is not disturbed without need.
    if (ShowOnLoadL->GetValue().utf8_string() != model_->ChooserText)
        ShowOnLoadL->ChangeValue(Utf8(model_->ChooserText));
    ShowCaption();
    mirroring_ = false;
}

void BookMarksF::ShowCaption() {
    SetTitle(Utf8(model_->Caption));
    // The null cursor gives the window its default cursor back.
    SetCursor(model_->Busy ? *wxHOURGLASS_CURSOR : wxNullCursor);
}

void BookMarksF::MoveAwayFromSelection() {
    core::MainFrame* main = core::MainFrameOf(GetParent());
    html::Document* doc = LiveBook();
    if (!main || !doc) return;
    main->BookView().SyncToView();
    main->BookView().ShowModelSelection();
    // Factors from pixels to twips: 1440 twips to the inch over 96 pixels make 15.
    const double tx = 15, ty = 15;
    auto box = [&](const wxRect& r) {
        // The order is top, left, height, width, unlike wxRect's. A window at x 100, y 40 gives
        // top 600 and left 1500.
        return cleaner::TwipsBox{r.y * ty, r.x * tx, r.height * ty, r.width * tx};
    };
    cleaner::PlacementMetrics m;
    m.Dialog = box(GetScreenRect());
    m.Main = box(main->Frame().GetScreenRect());
    const wxPoint client = main->BookView().View()->ClientToScreen(wxPoint(0, 0));
    m.ViewTop = client.y * ty;
    m.ViewLeft = client.x * tx;
    m.MenuBarShown = false;
    m.ScreenHeight = wxGetDisplaySize().GetHeight() * ty;
    // Measured after the view has been told to show the selection. These four values go in as the
    // range gives them, without the factor used for the screen boxes.
    const html::Rect r = html::GetSelection(doc).CreateRange().GetBoundingClientRect();
    m.RangeOffsetTop = r.Top;
    m.RangeHeight = r.Height;
    m.RangeLeft = r.Left;
    m.RangeWidth = r.Width;
    // No value means the window stays where it is. Otherwise only the top changes, turned back
    // into pixels: 9000 twips become 600.
    if (const std::optional<double> top = cleaner::DialogTopAwayFromSelection(m))
        Move(GetPosition().x, static_cast<int>(*top / ty));
}

void BookMarksF::ShowHelp() {
    ShowNotesHelp(NotesHelpWindow::NotesAndLinks);
}

}  // namespace notes
