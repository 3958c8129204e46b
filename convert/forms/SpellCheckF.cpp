/*
 * Puts a spell-check session into a window of which one at most is registered at a time. A
 * button's click copies the two text boxes into the session's panel, runs one session step and
 * paints the panel back, so the session decides what is shown and the window holds little state of
 * its own. Book text is bytes in the book's code page on the session's side and Unicode in the
 * controls; the conversion happens here, in both directions. Editing the dictionary swaps the list
 * and most buttons for a second set in the same frame.
 */
#include "convert/forms/SpellCheckF.h"

#include <wx/dcclient.h>

#include "bookdoc/LiveDocument.h"
#include "convert/ConvertMessages.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "platform/winapi/CodePages.h"

namespace convert {
namespace {

// Returned by reference so that the constructor, OnClose and the destructor can write it; null
// while no window is registered.
SpellCheckF*& SpellCheckSlot() {
    static SpellCheckF* instance = nullptr;
    return instance;
}

}  // namespace

SpellCheckF* SpellCheckF::Instance() {
    return SpellCheckSlot();
}

// With a window already open, `owner` is ignored and the running session is kept.
SpellCheckF* SpellCheckF::Show(wxWindow* owner) {
    if (SpellCheckF* open = SpellCheckSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new SpellCheckF(owner);
    // The static Show(owner) of this class hides the inherited one, hence the qualified call.
    w->wxFrame::Show();
    return w;
}

SpellCheckF::SpellCheckF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxSize(460, 330),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SpellCheckSlot() = this;
    MakeControls();
    BindHandlers();
    // Comes after MakeControls, because ShowPanelNow writes to the controls, and before it, so
    // that the first painting has the loaded values.
    session_.Load();
    ShowPanelNow(session_.Panel);
    // The size given is the least: a desktop's taller title bar takes its
    // room from the window, not from the buttons.
    core::FitWindowToControls(this);
}

SpellCheckF::~SpellCheckF() {
    // wxWidgets counts busy cursors: a begin left without its end would keep the hourglass for the
    // whole program.
    if (busy_) wxEndBusyCursor();
    // OnClose may have emptied the slot and a newer window may have taken it since; that one must
    // stay registered.
    if (SpellCheckSlot() == this) SpellCheckSlot() = nullptr;
}

void SpellCheckF::MakeControls() {
    // Has to be the frame's first child: the layout calls further down reach it as
    // GetChildren().front().
    auto* panel = new wxPanel(this);
    lblWord = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::FoundWord));
    txtWord = new wxTextCtrl(panel, wxID_ANY);
    lblReplaceWith = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::ReplaceBy));
    txtReplaceWith = new wxTextCtrl(panel, wxID_ANY);
    lstWords = new wxListBox(panel, wxID_ANY);
    CustWords =
        new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    CustWords->Hide();
    ReportL = new wxStaticText(panel, wxID_ANY, "");
    // Room for the longest report, the four bold lines at the check's end.
    wxClientDC dc(ReportL);
    dc.SetFont(ReportL->GetFont().Bold());
    ReportL->SetMinSize(wxSize(-1, dc.GetMultiLineTextExtent("0\n1\n2\n3").y + 2));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(lblWord, 0, wxBOTTOM, 2);
    left->Add(txtWord, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(lblReplaceWith, 0, wxBOTTOM, 2);
    left->Add(txtReplaceWith, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(lstWords, 1, wxEXPAND | wxBOTTOM, 4);
    // Both lists have proportion 1, and a sizer gives a hidden control no room, so whichever is
    // shown fills the space.
    left->Add(CustWords, 1, wxEXPAND | wxBOTTOM, 4);
    left->Add(ReportL, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxALL, 6);
    row->Add(MakeButtonColumn(panel), 0, wxALL, 6);
    panel->SetSizer(row);
}

wxSizer* SpellCheckF::MakeButtonColumn(wxWindow* parent) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto button = [&](wxButton*& b, const char* caption) {
        b = new wxButton(parent, wxID_ANY, caption);
        column->Add(b, 0, wxEXPAND | wxBOTTOM, 3);
    };
    // "start" comes and goes with the check; the buttons below it keep their
    // places, where the person's clicks go.
    button(StartB, WinCaption(WinText::Start));
    // SetFlag replaces all flags, so the old ones are joined in to keep the button's expansion and
    // bottom border.
    column->GetItem(StartB)->SetFlag(column->GetItem(StartB)->GetFlag() |
                                     wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    button(ReplaceB, WinCaption(WinText::Replace));
    button(Ignore, WinCaption(WinText::Ignore));
    button(Cancel, WinCaption(WinText::Cancel));
    button(Add, WinCaption(WinText::Add));
    button(Edit, WinCaption(WinText::Edit));
    button(SelIniB, WinCaption(WinText::SelIni));
    button(Help, WinCaption(WinText::Help));
    button(remove, WinCaption(WinText::Remove));
    button(ClearAll, WinCaption(WinText::ClearAll));
    button(Done, WinCaption(WinText::Done));
    button(Cancel1, WinCaption(WinText::Cancel));
    // These four belong to dictionary mode and start hidden without reserved space, so the column
    // shows no gap for them.
    for (wxButton* b : {remove, ClearAll, Done, Cancel1}) b->Hide();
    return column;
}

void SpellCheckF::BindHandlers() {
    // For buttons whose whole work is one session step; those that also switch mode or refill a
    // list are bound by hand below.
    auto on = [this](wxButton* b, void (SpellCheckSession::*step)()) {
        b->Bind(wxEVT_BUTTON, [this, step](wxCommandEvent&) { Run(step); });
    };
    on(StartB, &SpellCheckSession::Start);
    on(ReplaceB, &SpellCheckSession::Replace);
    on(Ignore, &SpellCheckSession::Ignore);
    on(Cancel, &SpellCheckSession::Cancel);
    on(Add, &SpellCheckSession::Add);
    on(SelIniB, &SpellCheckSession::SelIni);
    on(Help, &SpellCheckSession::Help);
    core::ShowHelpOnF1(*this, *Help);
    Edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The session goes first, since ShowDictionaryMode lists the dictionary's lines as they
        // stand by then.
        session_.EditDictionary();
        ShowDictionaryMode(true);
    });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxArrayInt selected;
        CustWords->GetSelections(selected);
        // The selected indexes count in the order of Dictionary.Lines(), because the list is
        // filled from it unsorted. Sorting the control would pass the wrong lines here.
        session_.Dictionary.Remove(std::vector<int32_t>(selected.begin(), selected.end()));
        ShowDictionaryLines();
    });
    ClearAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        session_.Dictionary.ClearAll();
        ShowDictionaryLines();
    });
    // `leave` is captured by value, so each handler remembers its own button: Done passes true,
    // Cancel1 false.
    for (wxButton* leave : {Done, Cancel1})
        leave->Bind(wxEVT_BUTTON, [this, leave](wxCommandEvent&) {
            session_.EndDictionaryMode(leave == Done);
            ShowDictionaryMode(false);
        });
    lstWords->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        session_.PickSuggestion(e.GetSelection());
        ShowPanelNow(session_.Panel);
    });
    lstWords->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        // As in Run, what was typed must reach the panel before the step, or the repaint would
        // overwrite it.
        ReadTypedBoxes();
        session_.ReplaceBySuggestion(e.GetSelection());
        ShowPanelNow(session_.Panel);
    });
    Bind(wxEVT_ACTIVATE, &SpellCheckF::OnActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &SpellCheckF::OnClose, this);
}

// Asked anew at each use, since the live document can differ from one call to the next; without
// one the system's ANSI code page serves.
int32_t SpellCheckF::BookCodePage() const {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    return doc ? doc->CodePage() : winapi::AnsiCodePage;
}

void SpellCheckF::ReadTypedBoxes() {
    const int32_t codePage = BookCodePage();
    session_.Panel.Word = office::Utf8ToBookText(txtWord->GetValue().utf8_string(), codePage);
    session_.Panel.ReplaceWith =
        office::Utf8ToBookText(txtReplaceWith->GetValue().utf8_string(), codePage);
}

// The order matters: typed text in, step, result out, and closing last, so that the step's final
// state is painted before OnClose runs.
void SpellCheckF::Run(void (SpellCheckSession::*step)()) {
    ReadTypedBoxes();
    (session_.*step)();
    ShowPanelNow(session_.Panel);
    if (session_.Panel.CloseRequested) Close();
}

void SpellCheckF::ShowPanelNow(const SpellPanel& panel) {
    const int32_t codePage = BookCodePage();
    auto text = [codePage](const std::string& bytes) {
        return wxString::FromUTF8(office::BookTextToUtf8(bytes, codePage));
    };
    SetTitle(wxString::FromUTF8(panel.Caption));
    // ChangeValue, unlike SetValue, sends no text event, so painting is not mistaken for typing.
    txtWord->ChangeValue(text(panel.Word));
    txtReplaceWith->ChangeValue(text(panel.ReplaceWith));
    wxArrayString lines;
    for (const std::string& s : panel.Suggestions) lines.Add(text(s));
    lstWords->Set(lines);
    // With three suggestions only 0 to 2 pass; -1 or an index past the end leaves the fresh list
    // without a selection.
    if (panel.SelectedSuggestion >= 0 &&
        panel.SelectedSuggestion < static_cast<int32_t>(lstWords->GetCount()))
        lstWords->SetSelection(panel.SelectedSuggestion);
    wxFont font = ReportL->GetFont();
    font.SetWeight(panel.ReportBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    ReportL->SetFont(font);
    ReportL->SetLabel(wxString::FromUTF8(panel.Report));
    StartB->Show(panel.StartShown);
    // Acts on a change only: two paintings in a row with Busy set begin the cursor once, which
    // keeps begins and ends paired.
    if (panel.Busy != busy_) {
        busy_ ? wxEndBusyCursor() : wxBeginBusyCursor();
        busy_ = panel.Busy;
    }
    // The panel holds the controls: its sizer places them anew.
    GetChildren().front()->Layout();
    // Paints now instead of waiting for the event loop to get its turn.
    Update();
}

void SpellCheckF::ShowDictionaryMode(bool on) {
    lstWords->Show(!on);
    CustWords->Show(on);
    // StartB is left out, as ShowPanelNow sets it from the panel's StartShown.
    for (wxButton* b : {ReplaceB, Ignore, Cancel, Add, Edit, SelIniB, Help}) b->Show(!on);
    for (wxButton* b : {remove, ClearAll, Done, Cancel1}) b->Show(on);
    if (on) ShowDictionaryLines();
    ShowPanelNow(session_.Panel);
    GetChildren().front()->Layout();
}

void SpellCheckF::ShowDictionaryLines() {
    wxArrayString lines;
    for (const std::string& w : session_.Dictionary.Lines())
        lines.Add(wxString::FromUTF8(office::BookTextToUtf8(w, BookCodePage())));
    // Replaces the whole list, so its indexes match the dictionary again after a removal.
    CustWords->Set(lines);
}

void SpellCheckF::OnActivate(wxActivateEvent& event) {
    // Lets the frame's default handling of activation go on as well.
    event.Skip();
    // The same event arrives when the window loses activation, which the session is not told of.
    if (!event.GetActive()) return;
    session_.Activate();
    ShowPanelNow(session_.Panel);
}

void SpellCheckF::OnClose(wxCloseEvent&) {
    session_.QueryUnload();
    ShowPanelNow(session_.Panel);
    // Destroy defers the deletion of a frame, so the slot is emptied first; a Show in between then
    // makes a new window instead of raising the dying one.
    if (SpellCheckSlot() == this) SpellCheckSlot() = nullptr;
    Destroy();
}

}  // namespace convert
