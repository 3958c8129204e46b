/*
 * Shows the special-characters palette and sends what is pressed to the corrector's insert
 * functions. The grid is built from the PaletteButtons table, and each button carries its own
 * table entry into its click handler; the code field below takes a typed list instead. The book
 * document is looked up at each press and not kept, so the window can stay open while books
 * change. One slot holds the open window, filled by the constructor and emptied by the destructor.
 */
#include "corrector/forms/SpecialCharactersF.h"

#include "bookdoc/LiveDocument.h"
#include "core/FormPlacement.h"
#include "core/StringHelpers.h"
#include "core/forms/WindowFit.h"
#include "corrector/SpecialCharacters.h"

namespace corrector {
namespace {

// Handed out by reference so that the constructor and destructor can assign it; null while no
// palette exists.
SpecialCharactersF*& SpecialCharactersSlot() {
    static SpecialCharactersF* instance = nullptr;
    return instance;
}

core::FormRect ToFormRect(const wxRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

void RunButton(const PaletteButton& b) {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    // An entry with a non-empty Key is inserted by that key, one with an empty Key by its single
    // character Code. Key must not be null, as its first character is read here.
    if (*b.Key)
        CorrectorInsertSpecialCharacters(doc, b.Key, "");
    else
        CorrectorInsertSpecialSingleCharacter(doc, b.Code);
}

}  // namespace

SpecialCharactersF* SpecialCharactersF::Instance() {
    return SpecialCharactersSlot();
}

SpecialCharactersF* SpecialCharactersF::Show(wxWindow* mainWindow) {
    if (SpecialCharactersF* open = SpecialCharactersSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new SpecialCharactersF(mainWindow);
    // Qualified because the static Show(wxWindow*) of this class hides the frame's own Show.
    w->wxFrame::Show();
    return w;
}

SpecialCharactersF::SpecialCharactersF(wxWindow* mainWindow)
    : wxFrame(
          mainWindow, wxID_ANY, " special symbols", wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    SpecialCharactersSlot() = this;
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    MakeGrid(panel, column);
    Label1 = new wxStaticText(panel, wxID_ANY, "ANSI (33 - 255, separated by space)");
    AsciiCodeT = new wxTextCtrl(panel, wxID_ANY);
    InsertAsciiB = new wxButton(panel, wxID_ANY, "insert from ANSI fied");
    column->Add(Label1, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    column->Add(AsciiCodeT, 0, wxEXPAND | wxALL, 4);
    column->Add(InsertAsciiB, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
    InsertAsciiB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickInsertAscii(); });
    panel->SetSizer(column);
    // Fits the frame to its contents and makes that the smallest size. It must come before the
    // placement, which reads the frame's size.
    column->SetSizeHints(this);
    PlaceBesideMainWindow(mainWindow);
}

SpecialCharactersF::~SpecialCharactersF() {
    // Compared first, so that a window which no longer holds the slot cannot empty it for another.
    if (SpecialCharactersSlot() == this) SpecialCharactersSlot() = nullptr;
}

void SpecialCharactersF::MakeGrid(wxWindow* parent, wxSizer* column) {
    // Five columns with gaps of 2 pixels; the rows follow from the number of table entries, so 25
    // buttons make five.
    auto* grid = new wxGridSizer(5, 2, 2);
    for (const PaletteButton& b : PaletteButtons()) {
        auto* button = new wxButton(parent, wxID_ANY, wxString::FromUTF8(PaletteCaption(b)),
                                    wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // A click must leave the focus and the selection in the book.
        button->SetCanFocus(false);
        wxFont font = button->GetFont();
        // Every caption is bold except that of the entry named "Nbsp", which keeps the normal
        // weight.
        if (std::string(b.Name) != "Nbsp") font.SetWeight(wxFONTWEIGHT_BOLD);
        button->SetFont(font);
        // The entry is captured by copy, so the handler does not depend on the loop's reference.
        button->Bind(wxEVT_BUTTON, [b](wxCommandEvent&) { RunButton(b); });
        buttons_[b.Name] = button;
        grid->Add(button, 0, wxEXPAND);
    }
    column->Add(grid, 0, wxEXPAND | wxALL, 4);
}

// Gives null for a name that is not in the grid, and adds no entry for it as operator[] would.
wxButton* SpecialCharactersF::Button(const std::string& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void SpecialCharactersF::PlaceBesideMainWindow(wxWindow* mainWindow) {
    if (!mainWindow) return;
    core::FormRect own = ToFormRect(GetRect());
    // GetBottomRight names the last pixel inside the area, so one is added to get the edge: an
    // area from 0 to 1919 gives 1920.
    const wxPoint screen = core::PlacementArea(this).GetBottomRight() + wxPoint(1, 1);
    // Writes the found place into own; when it reports false, the window stays where the system
    // put it.
    if (!core::PlaceFormRelative(ToFormRect(mainWindow->GetRect()), own, core::LeftToRightTopToTop,
                                 0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)))
        return;
    Move(static_cast<int>(own.Left), static_cast<int>(own.Top));
}

void SpecialCharactersF::ClickInsertAscii() {
    // A field with nothing but blanks counts as empty and inserts nothing.
    const std::string codes = core::TrimBlanks(std::string(AsciiCodeT->GetValue().utf8_str()));
    if (codes.empty()) return;
    CorrectorInsertSpecialCharacters(bookdoc::LiveDocHooks().FileDoc(), "UserAscii", codes);
}

}  // namespace corrector
