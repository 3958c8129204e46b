/*
 * Runs the single book information window: a page of facts about the book, a searchable list of
 * its elements with their pages, and two kinds of statistics. Show creates the window, writes and
 * loads the facts page, then fills the lists. The search result is kept in listed_, whose rows
 * match the list box by position, so a click can be traced back to an element of the live book.
 * Facts and statistics reach their panes as page files, which are deleted when the window closes.
 */
#include "navhelp/forms/BookInfoF.h"

#include <wx/filesys.h>

#include "bookdoc/LiveDocument.h"
#include "convert/forms/SpellInfoF.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/MainFrame.h"
#include "core/forms/WindowFit.h"
#include "navhelp/BookStatistics.h"
#include "navhelp/NavhelpHelp.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace navhelp {
namespace {

// Set by Show and cleared at closing; while it is set, Show raises that window instead of making a
// second one.
BookInfoF* TheBookInfo = nullptr;

html::Document* InfoBook() {
    return bookdoc::LiveDocHooks().FileDoc();
}

// A first recent entry whose path is the word "Empty" counts as no book, just like an empty list.
bool NoBookOpenedYet() {
    const core::SettingsState& s = core::Settings();
    return s.Recent.empty() || s.Recent[0].InputPath == "Empty";
}

void LoadPageFile(wxWebView* pane, const std::string& path) {
    pane->LoadURL(
        wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(core::ToFsPath(path)))));
}

// The wait window of a long scan, painted once before it.
class ScanWait {
  public:
    // The destructor undoes both steps, so the wait window and the busy cursor also go away when
    // the scan returns early.
    ScanWait(wxWindow* over, const char* step) {
        wxBeginBusyCursor();
        convert::SpellInfoF::Show(over, "Foliocrafter",
                                  std::string("\r\n") + step + "\r\nwait please");
    }
    ~ScanWait() {
        convert::SpellInfoF::Unload();
        wxEndBusyCursor();
    }
};

wxWebView* MakeInfoPane(wxWindow* parent, const wxSize& size) {
    wxWebView* pane = wxWebView::New(parent, wxID_ANY);
    pane->SetMinSize(size);
    pane->EnableContextMenu(false);
    return pane;
}

}  // namespace

BookInfoF* BookInfoF::Current() {
    return TheBookInfo;
}

// Returns null when no book was opened yet, so callers must check the result. A window already
// open is raised as it is, without a new search.
BookInfoF* BookInfoF::Show(wxWindow* owner) {
    if (TheBookInfo) {
        TheBookInfo->Raise();
        return TheBookInfo;
    }
    if (NoBookOpenedYet()) return nullptr;
    TheBookInfo = new BookInfoF(owner);
    TheBookInfo->wxFrame::Show();
    TheBookInfo->MakeBookInfoPage();
    TheBookInfo->FindBookElements();
    // The statistics pane starts with an empty page; counting waits for one of the two buttons.
    TheBookInfo->StatisticsInfoL->SetPage(wxString::FromUTF8(EmptyStatisticsPage()), "");
    return TheBookInfo;
}

void BookInfoF::CloseBookInfo() {
    // Goes through OnClose, so the page files are deleted here too; the forced close cannot be
    // refused.
    if (TheBookInfo) TheBookInfo->Close(true);
}

BookInfoF::BookInfoF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Foliocrafter \"Book Info\"", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    // The order matters: the handlers bind to controls that must exist, and the placement needs
    // the size that fitting the sizer gives.
    BuildControls();
    BindHandlers();
    PlaceOverOwner(owner);
}

BookInfoF::~BookInfoF() {
    // The check matters because a closed frame is deleted later, when a newer window may already
    // hold the pointer.
    if (TheBookInfo == this) TheBookInfo = nullptr;
}

void BookInfoF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    BookInfoL = MakeInfoPane(panel, wxSize(380, 153));
    column->Add(BookInfoL, 1, wxEXPAND | wxALL, 2);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(BuildStatisticsColumn(panel), 0, wxEXPAND | wxALL, 2);
    lower->Add(BuildListColumns(panel), 1, wxEXPAND | wxALL, 2);
    lower->Add(BuildFindColumn(panel), 0, wxEXPAND | wxALL, 2);
    column->Add(lower, 0, wxEXPAND);
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
}

wxSizer* BookInfoF::BuildStatisticsColumn(wxWindow* panel) {
    auto* c = new wxBoxSizer(wxVERTICAL);
    c->Add(new wxStaticText(panel, wxID_ANY, "statistics info"), 0, wxALIGN_CENTER | wxBOTTOM, 2);
    StatisticsInfoL = MakeInfoPane(panel, wxSize(141, 145));
    c->Add(StatisticsInfoL, 1, wxEXPAND);
    StatBookB = new wxButton(panel, wxID_ANY, "book statistics");
    StatTextB = new wxButton(panel, wxID_ANY, "symbol statistics");
    c->Add(StatBookB, 0, wxEXPAND | wxTOP, 2);
    c->Add(StatTextB, 0, wxEXPAND | wxTOP, 2);
    return c;
}

wxSizer* BookInfoF::BuildListColumns(wxWindow* panel) {
    auto* lists = new wxFlexGridSizer(2, 2, 2, 2);
    // The captions keep their height and the lists take the spare room, with widths growing two to
    // one in favour of the names.
    lists->AddGrowableRow(1);
    lists->AddGrowableCol(0, 2);
    lists->AddGrowableCol(1, 1);
    lists->Add(new wxStaticText(panel, wxID_ANY, "found objects"), 0, wxALIGN_CENTER);
    lists->Add(new wxStaticText(panel, wxID_ANY, "page"), 0, wxALIGN_CENTER);
    BookmarksNamesL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(92, 180));
    BookmarksNamesL->SetToolTip("click to go to the element");
    BookMarksPosL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(54, 180));
    lists->Add(BookmarksNamesL, 1, wxEXPAND);
    lists->Add(BookMarksPosL, 1, wxEXPAND);
    return lists;
}

wxSizer* BookInfoF::BuildFindColumn(wxWindow* panel) {
    auto* c = new wxBoxSizer(wxVERTICAL);
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, panel, "find");
    wxWindow* box = frame->GetStaticBox();
    // Boxes and captions are paired by position, so a new kind needs an entry at the same place in
    // both arrays, and one in TickedKinds.
    wxCheckBox** boxes[] = {&FindHeadesB, &FindTitlesB, &FindSubtitlesB,
                            &FindEpigB,   &FindVersesB, &FindTxtAutB,
                            &FindEmphB,   &FindBoldB,   &FindPicturesB};
    const char* captions[] = {"headers",     "titles", "subtitles", "epigraphs", "verses",
                              "text author", "italic", "bold",      "pictures"};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        *boxes[i] = new wxCheckBox(box, wxID_ANY, captions[i]);
        frame->Add(*boxes[i], 0, wxALL, 1);
    }
    c->Add(frame, 1, wxEXPAND);
    FindElementsB = new wxButton(panel, wxID_ANY, "find");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    c->Add(FindElementsB, 0, wxEXPAND | wxTOP, 2);
    c->Add(HelpB, 0, wxEXPAND | wxTOP, 2);
    return c;
}

// Centred across the main window, 54 pixels below its top edge.
void BookInfoF::PlaceOverOwner(wxWindow* owner) {
    if (!owner) {
        Centre();
        return;
    }
    const wxRect main = owner->GetScreenRect();
    const wxRect screen = core::PlacementArea(this);
    // A main window at x 1400 and 800 wide, with this one 600 wide, gives 1400 + 100 = 1500. On a
    // screen from 0 to 1919 that is drawn back to 1919 - 600 = 1319.
    wxPoint at(main.x + (main.width - GetSize().x) / 2, main.y + 54);
    // The left and top limits are applied last, so a window larger than the screen keeps its
    // top-left corner in view.
    at.x = std::max(screen.x, std::min(at.x, screen.GetRight() - GetSize().x));
    at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() - GetSize().y));
    Move(at);
}

void BookInfoF::BindHandlers() {
    FindElementsB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The facts are gathered again with each search, as the book may have changed since the
        // window opened.
        MakeBookInfoPage();
        FindBookElements();
    });
    BookmarksNamesL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        FollowElementList();
        ShowChosenElement();
    });
    BookmarksNamesL->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        e.Skip();
        // Put off until the list has handled the wheel itself; read at once, its top row would
        // still be the old one.
        CallAfter([this] { FollowElementList(); });
    });
    StatBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowBookStatistics(); });
    StatTextB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSymbolStatistics(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const core::QuickHelp& pages = NavhelpHelpOf(NavhelpHelpWindow::BookInfo);
        HelpForm::ShowCurrentHelp({pages.Russian, pages.English, pages.Caption});
    });
    Bind(wxEVT_CLOSE_WINDOW, &BookInfoF::OnClose, this);
}

void BookInfoF::MakeBookInfoPage() {
    BookInfoFacts facts;
    // When the facts cannot be gathered or the page cannot be written, the pane keeps what it
    // shows.
    if (!GatherBookInfoFacts(facts)) return;
    const std::string path = BookInfoPagePath();
    if (!WriteInfoPage(path, navhelp::MakeBookInfoPage(facts))) return;
    LoadPageFile(BookInfoL, path);
}

std::vector<InfoKind> BookInfoF::TickedKinds() const {
    // Each box is tied to its kind here, so this order need not match that of the boxes on screen.
    // The kinds come out in table order, and with no box ticked the list is empty, as in the
    // search Show makes.
    const std::pair<wxCheckBox*, InfoKind> boxes[] = {{FindHeadesB, InfoKind::Headers},
                                                      {FindTitlesB, InfoKind::Titles},
                                                      {FindSubtitlesB, InfoKind::Subtitles},
                                                      {FindEpigB, InfoKind::Epigraphs},
                                                      {FindVersesB, InfoKind::Verses},
                                                      {FindTxtAutB, InfoKind::TextAuthors},
                                                      {FindPicturesB, InfoKind::Pictures},
                                                      {FindEmphB, InfoKind::Italic},
                                                      {FindBoldB, InfoKind::Bold}};
    std::vector<InfoKind> kinds;
    for (const auto& [box, kind] : boxes)
        if (box->GetValue()) kinds.push_back(kind);
    return kinds;
}

void BookInfoF::FindBookElements() {
    // Both lists and the stored result are emptied before the book is asked for, so without a book
    // no old row is left to click.
    BookmarksNamesL->Clear();
    BookMarksPosL->Clear();
    listed_ = {};
    ScanWait wait(GetParent() ? GetParent() : this, "...getting elements...");
    html::Document* doc = InfoBook();
    if (!doc) return;
    const html::Element* body = doc->Body();
    // Stored before the lists are filled, because ShowChosenElement looks up the clicked row
    // number in it. A book without a body passes a height of 0.
    listed_ = navhelp::FindBookElements(*doc, TickedKinds(), body ? body->ClientHeight() : 0);
    wxArrayString rows, pages;
    for (const std::string& r : listed_.Rows) rows.Add(r);
    for (const std::string& p : listed_.Pages) pages.Add(p);
    BookmarksNamesL->Set(rows);
    BookMarksPosL->Set(pages);
}

void BookInfoF::ShowChosenElement() {
    const int row = BookmarksNamesL->GetSelection();
    html::Document* doc = InfoBook();
    if (!doc) return;
    // The element is looked up again in the live book at each click; if none is found, the
    // selection stays as it was.
    html::Element* e = LiveListedElement(*doc, listed_, row);
    if (!e || !navhelp::ShowChosenElement(*doc, e)) return;
    // The book view shows the selection the model now has.
    if (core::MainFrame* main = core::MainFrameOf(GetParent()))
        main->BookView().ShowModelSelection();
}

// The page list shows the rows beside the element list's.
void BookInfoF::FollowElementList() {
    const int top = BookmarksNamesL->GetTopItem();
    // The top row may be negative or lie past the end of the page list; then the page list stays
    // where it is.
    if (top >= 0 && top < static_cast<int>(BookMarksPosL->GetCount()))
        BookMarksPosL->SetFirstItem(top);
}

void BookInfoF::ShowStatisticsPage(const std::string& page) {
    // Both kinds of statistics use this one file and pane, so the later page replaces the earlier.
    const std::string path = BookStatPagePath();
    WriteInfoPage(path, page);
    LoadPageFile(StatisticsInfoL, path);
}

void BookInfoF::ShowSymbolStatistics() {
    // Starts at zero, so without a book the page shows zero counts.
    SymbolCounts counts{};
    {
        // The inner block ends the wait before the page is loaded.
        ScanWait wait(GetParent() ? GetParent() : this, "...getting statistics...");
        if (html::Document* doc = InfoBook()) counts = CountSymbols(BookBodyText(*doc));
    }
    ShowStatisticsPage(SymbolStatisticsPage(counts, core::UseRussian()));
}

void BookInfoF::ShowBookStatistics() {
    BookCounts counts;
    if (html::Document* doc = InfoBook()) counts = CountBookElements(*doc);
    ShowStatisticsPage(BookStatisticsPage(counts, core::UseRussian()));
}

void BookInfoF::OnClose(wxCloseEvent& event) {
    DeleteBookInfoPages();
    listed_ = {};
    // Cleared here and not left to the destructor, since Destroy puts off the deletion of a frame;
    // a Show in between then makes a new window instead of raising the closing one.
    if (TheBookInfo == this) TheBookInfo = nullptr;
    event.Skip();
    Destroy();
}

}  // namespace navhelp
