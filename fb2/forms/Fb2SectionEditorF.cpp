/*
 * Lists the book's titles in a window and turns its buttons into calls on the shared section
 * editor object, which holds the lines. The window registers itself there as the view, and
 * LinesChanged refills the list from that object. Commands pass the selected lines as ascending
 * positions counted from 0, and checks and writing end in a message box. OpenSectionEditor points
 * at the one window from Show until its destructor.
 */
#include "fb2/forms/Fb2SectionEditorF.h"

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "core/Form1Functions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/forms/NarrowButton.h"
#include "fb2/Fb2Messages.h"
#include "fb2/Fb2State.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace fb2 {
namespace {

Fb2SectionEditorF* OpenSectionEditor = nullptr;

// Asked for anew at each command and not kept, so that a command works on the document the host
// gives at that moment.
html::Document* BookDocument() {
    return bookdoc::LiveDocHooks().FileDoc();
}

void ShowMessage(const std::string& message) {
    core::MsgInfo(message);
}

wxButton* AddButton(wxWindow* parent, wxSizer* row, const char* caption, const char* tip) {
    auto* button = new core::NarrowButton(parent, wxID_ANY, wxString::FromUTF8(caption));
    if (tip[0] != '\0') button->SetToolTip(wxString::FromUTF8(tip));
    row->Add(button, 0, wxRIGHT, 2);
    return button;
}

}  // namespace

Fb2SectionEditorF* Fb2SectionEditorF::Current() {
    return OpenSectionEditor;
}

Fb2SectionEditorF* Fb2SectionEditorF::Show(wxWindow* owner) {
    if (!OpenSectionEditor) {
        OpenSectionEditor = new Fb2SectionEditorF(owner);
        OpenSectionEditor->wxFrame::Show();
        // The constructor has already set the view, so the titles read here can reach the list
        // through LinesChanged.
        Fb2SectionEditor().RefreshTitles(BookDocument());
    } else {
        OpenSectionEditor->Raise();
    }
    return OpenSectionEditor;
}

// Without an owner the float style is left out, because wxWidgets requires a parent for it.
Fb2SectionEditorF::Fb2SectionEditorF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::VuviderBookSectionEditor), wxDefaultPosition,
              wxSize(420, 460), wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    core::Form1().SectionEditorShown = true;
    // ResetFb2Export does not empty these tags, so a new editor window starts by clearing them.
    Fb2().SectionCloseTags.clear();
    BuildControls();
    // The smallest size: 2000 x 3000 twips.
    SetMinSize(wxSize(133, 200));
    // The editor object keeps a plain pointer to this window; OnClose takes it back.
    Fb2SectionEditor().SetView(this);
    Bind(wxEVT_CLOSE_WINDOW, &Fb2SectionEditorF::OnClose, this);
}

Fb2SectionEditorF::~Fb2SectionEditorF() {
    if (OpenSectionEditor == this) OpenSectionEditor = nullptr;
}

void Fb2SectionEditorF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Extended selection lets one command act on several lines at once.
    TitlesL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_EXTENDED | wxLB_HSCROLL);
    column->Add(TitlesL, 1, wxEXPAND | wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    RightB =
        AddButton(panel, row, WinCaption(WinText::RightArrow), WinCaption(WinText::RightShift));
    LeftB = AddButton(panel, row, WinCaption(WinText::LeftArrow), WinCaption(WinText::LeftShift));
    SkipLevelsB =
        AddButton(panel, row, WinCaption(WinText::NoLevels), WinCaption(WinText::RemoveLevels));
    RemoveB =
        AddButton(panel, row, WinCaption(WinText::Remove), WinCaption(WinText::RemoveSelectedItem));
    TestB = AddButton(panel, row, WinCaption(WinText::Test), WinCaption(WinText::TestSectionTree));
    ApplyB = AddButton(panel, row, WinCaption(WinText::Apply),
                       WinCaption(WinText::InsertSectionsIntoTheBook));
    HelpB = AddButton(panel, row, WinCaption(WinText::Help), "");
    ShowB = AddButton(panel, row, WinCaption(WinText::Show), "");
    column->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);
    RightB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShiftRight(); });
    LeftB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShiftLeft(); });
    SkipLevelsB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NoLevels(); });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
    TestB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Test(); });
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    ShowB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowMarks(); });
    // "help" has no work.
    TitlesL->Bind(wxEVT_LISTBOX_DCLICK,
                  [this](wxCommandEvent& event) { JumpToTitle(event.GetSelection()); });
}

void Fb2SectionEditorF::LinesChanged() {
    const std::vector<std::string>& lines = Fb2SectionEditor().Lines();
    wxArrayString items;
    // The lines are in the ANSI code page and need converting before they go into a wxString.
    for (const std::string& line : lines) items.Add(wxString::FromUTF8(winapi::AnsiToUtf8(line)));
    // Keep the selection of lines that are still there.
    const std::vector<int> selected = SelectedLines();
    // The scroll position is read before Set as well, since refilling the list loses it. Lines are
    // matched by position, not by text: with 0 and 2 selected and two lines left, only 0 is
    // selected again.
    const int top = TitlesL->GetTopItem();
    TitlesL->Set(items);
    for (int i : selected)
        if (i < static_cast<int>(items.size())) TitlesL->SetSelection(i);
    if (top >= 0 && top < static_cast<int>(items.size())) TitlesL->SetFirstItem(top);
}

std::vector<int> Fb2SectionEditorF::SelectedLines() const {
    wxArrayInt selections;
    TitlesL->GetSelections(selections);
    std::vector<int> lines(selections.begin(), selections.end());
    // Sorted so that front() in NoLevels is the topmost selected line.
    std::sort(lines.begin(), lines.end());
    return lines;
}

void Fb2SectionEditorF::ShiftRight() {
    Fb2SectionEditor().ShiftRight(SelectedLines());
}

void Fb2SectionEditorF::ShiftLeft() {
    Fb2SectionEditor().ShiftLeft(SelectedLines());
}

void Fb2SectionEditorF::NoLevels() {
    const std::vector<int> selected = SelectedLines();
    // Passes -1 when nothing is selected. The result is the line to select afterwards, and a
    // negative one selects none.
    const int select = Fb2SectionEditor().NoLevels(selected.empty() ? -1 : selected.front());
    TitlesL->DeselectAll();
    if (select >= 0) TitlesL->SetSelection(select);
}

void Fb2SectionEditorF::RemoveSelected() {
    const std::vector<int> selected = SelectedLines();
    TitlesL->DeselectAll();
    Fb2SectionEditor().RemoveTitles(BookDocument(), selected);
}

void Fb2SectionEditorF::Test() {
    ShowMessage(SectionEditor::CheckReport(Fb2SectionEditor().CheckSectionTree(false)));
}

// Differs from Test only in the argument given to CheckSectionTree.
void Fb2SectionEditorF::ShowMarks() {
    ShowMessage(SectionEditor::CheckReport(Fb2SectionEditor().CheckSectionTree(true)));
}

void Fb2SectionEditorF::Apply() {
    wxBusyCursor busy;
    ShowMessage(Fb2SectionEditor().Apply(BookDocument()));
}

void Fb2SectionEditorF::JumpToTitle(int line) {
    Fb2SectionEditor().JumpToTitle(BookDocument(), line);
}

void Fb2SectionEditorF::OnClose(wxCloseEvent& event) {
    core::Form1().SectionEditorShown = false;
    // Taken back before Destroy, so that a later change of the lines does not call a window that
    // is going away.
    Fb2SectionEditor().SetView(nullptr);
    event.Skip();
    Destroy();
}

}  // namespace fb2
