/*
 * Keeps one window that lists the sections of the open book and acts on them. MakeSectionsTree
 * reads the document into rows_ and fills the list in the same order, so a list row number is also
 * an index into rows_. Jumping and removing rely on that match, and removing rebuilds both. The
 * document is fetched anew for these actions rather than kept, and may be null.
 */
#include "navhelp/forms/SectionNavigatorF.h"

#include "bookdoc/LiveDocument.h"
#include "core/ColorOperation.h"
#include "platform/html/Dom.h"

namespace navhelp {
namespace {

SectionNavigatorF* TheNavigator = nullptr;

html::Document* NavigatorBook() {
    return bookdoc::LiveDocHooks().FileDoc();
}

// The low byte is red: a value of 0x804020 gives red 32, green 64 and blue 128.
wxColour RowColour(const std::string& html) {
    const int32_t rgb = core::HtmlColorToRgbValue(html);
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

wxTextCtrl* CountText(wxWindow* parent) {
    auto* box = new wxTextCtrl(parent, wxID_ANY, "0");
    box->SetEditable(false);
    box->SetMinSize(wxSize(box->GetTextExtent("00000").x + 12, -1));
    return box;
}

}  // namespace

SectionNavigatorF* SectionNavigatorF::Current() {
    return TheNavigator;
}

SectionNavigatorF* SectionNavigatorF::Show(wxWindow* owner) {
    // An open navigator is only raised, and the owner passed in is then ignored.
    if (TheNavigator) {
        TheNavigator->Raise();
        return TheNavigator;
    }
    TheNavigator = new SectionNavigatorF(owner);
    // Qualified because the static Show(owner) hides the inherited one.
    TheNavigator->wxFrame::Show();
    return TheNavigator;
}

// Floating on the parent needs a parent, so the style is left out when owner is null.
SectionNavigatorF::SectionNavigatorF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Section Navigator", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    BuildControls();
    Bind(wxEVT_CLOSE_WINDOW, &SectionNavigatorF::OnClose, this);
    MakeSectionsTree();
}

SectionNavigatorF::~SectionNavigatorF() {
    if (TheNavigator == this) TheNavigator = nullptr;
}

void SectionNavigatorF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    SectionsL = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 300), wxLC_REPORT);
    SectionsL->InsertColumn(0, "section tree", wxLIST_FORMAT_LEFT, 150);
    SectionsL->InsertColumn(1, "level", wxLIST_FORMAT_LEFT, 53);
    column->Add(SectionsL, 1, wxEXPAND | wxALL, 2);
    auto* counts = new wxStaticBoxSizer(wxHORIZONTAL, panel, "");
    StSecT = CountText(counts->GetStaticBox());
    EndSecT = CountText(counts->GetStaticBox());
    counts->Add(StSecT, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    counts->Add(new wxStaticText(counts->GetStaticBox(), wxID_ANY, "<section>"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    counts->Add(EndSecT, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    counts->Add(new wxStaticText(counts->GetStaticBox(), wxID_ANY, "</section>"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    column->Add(counts, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    RefreshB = new wxButton(panel, wxID_ANY, "refresh");
    RemoveB = new wxButton(panel, wxID_ANY, "remove");
    buttons->Add(RefreshB, 0, wxALL, 2);
    buttons->Add(RemoveB, 0, wxALL, 2);
    column->Add(buttons, 0, wxALIGN_CENTER);
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
    RefreshB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Refresh(); });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedSections(); });
    SectionsL->Bind(wxEVT_LIST_ITEM_SELECTED,
                    [this](wxListEvent& e) { clickedRow_ = static_cast<int>(e.GetIndex()); });
    // Uses the row of the last selection event. A rebuild does not reset clickedRow_, which may
    // then lie past the new end, so GoToSection checks the range.
    SectionsL->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { GoToSection(clickedRow_); });
}

void SectionNavigatorF::MakeSectionsTree() {
    SectionsL->DeleteAllItems();
    rows_.clear();
    html::Document* doc = NavigatorBook();
    // Qualified to reach the free function, which the member of the same name hides. Without a
    // book an empty tree clears the list.
    const SectionTree tree = doc ? navhelp::MakeSectionsTree(*doc) : SectionTree{};
    rows_ = tree.Rows;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const long at = SectionsL->InsertItem(static_cast<long>(i), rows_[i].Text);
        SectionsL->SetItem(at, 1, rows_[i].LevelCell);
        SectionsL->SetItemTextColour(at, RowColour(rows_[i].Colour));
    }
    StSecT->ChangeValue(wxString::Format("%d", tree.Starts));
    EndSecT->ChangeValue(wxString::Format("%d", tree.Ends));
}

void SectionNavigatorF::Refresh() {
    bookdoc::ShowHideSections("show");
    MakeSectionsTree();
}

std::vector<int> SectionNavigatorF::SelectedRows() const {
    std::vector<int> rows;
    // Starting from -1 includes row 0, and the rows come out in ascending order.
    for (long i = SectionsL->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = SectionsL->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(i));
    return rows;
}

void SectionNavigatorF::RemoveSelectedSections() {
    html::Document* doc = NavigatorBook();
    if (!doc || rows_.empty()) return;
    navhelp::RemoveSelectedSections(*doc, rows_, SelectedRows());
    // rows_ still describes the document as it was before the removal, so it must be read again
    // before the next action uses it.
    MakeSectionsTree();
}

void SectionNavigatorF::GoToSection(int row) {
    html::Document* doc = NavigatorBook();
    if (!doc || row < 0 || row >= static_cast<int>(rows_.size())) return;
    navhelp::GoToSection(*doc, rows_[static_cast<size_t>(row)].SourceIndex);
}

void SectionNavigatorF::OnClose(wxCloseEvent& event) {
    // Destroy on a frame puts off the deletion, so the pointer is cleared first and a Show in
    // between makes a new window. The destructor compares before clearing for the same reason: by
    // then TheNavigator may point to that new window.
    if (TheNavigator == this) TheNavigator = nullptr;
    event.Skip();
    Destroy();
}

}  // namespace navhelp
