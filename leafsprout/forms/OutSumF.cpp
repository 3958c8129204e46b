/*
 * Lists the pages by the kind of box they use and lets the user jump to them or remove entries.
 * Load keeps one current window; RefreshSummary fills all three lists from a single ComputeSummary
 * call, so they agree with each other. The lists are only copies: a removal deletes the row here
 * and changes the page's state through a separate call. With auto refresh on, activating the
 * window or removing an entry computes everything again.
 */
#include "leafsprout/forms/OutSumF.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/OutputSummary.h"

namespace leafsprout {

namespace {

OutSumF* theSummary = nullptr;

void Fill(wxListBox* list, const std::vector<int>& pages) {
    // Cleared first, so a refresh replaces the rows instead of adding to them.
    list->Clear();
    for (int p : pages) list->Append(std::to_string(p));
}

}  // namespace

OutSumF* OutSumF::Load() {
    if (!theSummary) {
        theSummary = new OutSumF();
        theSummary->Move(1, 1);
        theSummary->RefreshSummary();
    }
    theSummary->Show();
    theSummary->Raise();
    return theSummary;
}

OutSumF* OutSumF::Current() {
    return theSummary;
}

OutSumF::OutSumF() : wxFrame(nullptr, wxID_ANY, "Output Summary") {
    // The controls come first because the activation handler reads the auto refresh box.
    BuildControls();
    Leaf().View.SummaryWindowShown = true;
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive() && AutoRefresh()) RefreshSummary();
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        Leaf().View.SummaryWindowShown = false;
        // The frame is destroyed only after this handler. Clearing the pointer now makes the next
        // Load build a new window instead of showing the dying one.
        theSummary = nullptr;
        event.Skip();
    });
}

OutSumF::~OutSumF() {
    // After a close the pointer may already name a newer window, which must stay registered.
    if (theSummary == this) theSummary = nullptr;
}

void OutSumF::BuildControls() {
    auto* p = new wxPanel(this);
    auto list = [&] { return new wxListBox(p, wxID_ANY, wxDefaultPosition, wxSize(90, 160)); };
    auto button = [&](const char* caption) { return new wxButton(p, wxID_ANY, caption); };
    regular_ = list();
    particular_ = list();
    excluded_ = list();
    partRemove_ = button("remove");
    partClear_ = button("clear all");
    excGoTo_ = button("go to");
    excRemove_ = button("remove");
    excClear_ = button("clear all");
    // Stacks a caption, a list that takes the spare height and the buttons; the button list may be
    // empty, as for the regular box.
    auto column = [&](const char* caption, wxListBox* l, std::initializer_list<wxButton*> buttons) {
        auto* c = new wxBoxSizer(wxVERTICAL);
        c->Add(new wxStaticText(p, wxID_ANY, caption), 0, wxBOTTOM, 2);
        c->Add(l, 1, wxEXPAND);
        for (wxButton* b : buttons) c->Add(b, 0, wxEXPAND | wxTOP, 2);
        return c;
    };
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(column("regular box", regular_, {}), 1, wxEXPAND | wxALL, 4);
    lists->Add(column("particular boxes", particular_, {partRemove_, partClear_}), 1,
               wxEXPAND | wxALL, 4);
    lists->Add(column("excluded pages", excluded_, {excGoTo_, excRemove_, excClear_}), 1,
               wxEXPAND | wxALL, 4);
    oddState_ = new wxTextCtrl(p, wxID_ANY, "no", wxDefaultPosition, wxSize(40, -1), wxTE_READONLY);
    evenState_ =
        new wxTextCtrl(p, wxID_ANY, "no", wxDefaultPosition, wxSize(40, -1), wxTE_READONLY);
    showOdd_ = button("show");
    showEven_ = button("show");
    auto* sides = new wxFlexGridSizer(3, 4, 6);
    sides->Add(new wxStaticText(p, wxID_ANY, "box for odd pages"), 0, wxALIGN_CENTER_VERTICAL);
    sides->Add(oddState_);
    sides->Add(showOdd_);
    sides->Add(new wxStaticText(p, wxID_ANY, "box for even pages"), 0, wxALIGN_CENTER_VERTICAL);
    sides->Add(evenState_);
    sides->Add(showEven_);
    autoRefresh_ = new wxCheckBox(p, wxID_ANY, "auto refresh");
    autoRefresh_->SetValue(true);
    auto* refresh = button("refresh");
    auto* close = button("close");
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(autoRefresh_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->Add(refresh, 0, wxRIGHT, 4);
    bottom->Add(close);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(lists, 1, wxEXPAND);
    all->Add(sides, 0, wxALL, 4);
    all->Add(bottom, 0, wxALL, 4);
    p->SetSizer(all);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(p, 1, wxEXPAND);
    SetSizerAndFit(frame);

    for (wxListBox* l : {regular_, particular_, excluded_})
        l->Bind(wxEVT_LISTBOX, [l](wxCommandEvent&) {
            if (const int page = SelectedPage(l)) GoToPage(page);
        });
    excGoTo_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (const int page = SelectedPage(excluded_)) GoToPage(page);
    });
    excRemove_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedExcluded(); });
    excClear_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        excluded_->Clear();
        ClearExcludedPages();
    });
    partRemove_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedParticular(); });
    partClear_->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ClearParticularBoxes(); });
    showOdd_->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        // A result of 0 goes nowhere; RefreshSummary also disables the button while no odd box is
        // set.
        if (const int page = FirstBoxPage(true)) GoToPage(page);
    });
    showEven_->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        if (const int page = FirstBoxPage(false)) GoToPage(page);
    });
    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RefreshSummary(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

// Gives the page of the selected row, or of the first row when none is selected; 0 stands for an
// empty list. With rows 3 and 8 and no selection it gives 3. Rows must hold plain numbers, as Fill
// writes them, because std::stoi throws on other text.
int OutSumF::SelectedPage(wxListBox* list) {
    if (list->IsEmpty()) return 0;
    const int selected = list->GetSelection();
    return std::stoi(
        std::string(list->GetString(selected == wxNOT_FOUND ? 0 : selected).utf8_str()));
}

// Refilling the lists drops their selection, so a remove without a new click takes the first row.
// UpdateListButtons goes last because it looks at the filled lists.
void OutSumF::RefreshSummary() {
    const SummaryLists s = ComputeSummary();
    Fill(regular_, s.Regular);
    Fill(particular_, s.Particular);
    Fill(excluded_, s.Excluded);
    oddState_->ChangeValue(s.OddSet ? "yes" : "no");
    evenState_->ChangeValue(s.EvenSet ? "yes" : "no");
    showOdd_->Enable(s.OddSet);
    showEven_->Enable(s.EvenSet);
    UpdateListButtons();
}

// What counts is whether a list has rows, not whether one is selected, as SelectedPage falls back
// to the first row.
void OutSumF::UpdateListButtons() {
    excRemove_->Enable(!excluded_->IsEmpty());
    excClear_->Enable(!excluded_->IsEmpty());
    partRemove_->Enable(!particular_->IsEmpty());
    partClear_->Enable(!particular_->IsEmpty());
}

void OutSumF::RemoveSelectedExcluded() {
    const int page = SelectedPage(excluded_);
    if (page == 0) return;
    RemoveExcludedPage(page);
    // FindString compares whole rows, so page 1 does not find row 12.
    const int at = excluded_->FindString(std::to_string(page));
    if (at != wxNOT_FOUND) excluded_->Delete(at);
    // With auto refresh off only this row goes; the other lists stay as they were until the next
    // refresh.
    if (AutoRefresh()) RefreshSummary();
}

void OutSumF::RemoveSelectedParticular() {
    const int page = SelectedPage(particular_);
    if (page == 0) return;
    const int at = particular_->FindString(std::to_string(page));
    if (at != wxNOT_FOUND) particular_->Delete(at);
    // The row has to go first, because the second argument tells whether the list is now empty.
    // Removing 8 from a list holding only 8 passes true; from 3 and 8 it passes false.
    RemoveParticularBox(page, particular_->IsEmpty());
    if (AutoRefresh()) RefreshSummary();
}

}  // namespace leafsprout
