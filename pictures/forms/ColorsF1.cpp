/*
 * Shows the colour table as a painted grid in a single modeless window and applies the clicked
 * colour to the target named in the list. Show creates the window or brings the existing one
 * forward. MakeControls places the list first, since the grid's origin and the window's size
 * follow from it. A press is turned into a cell number through that same origin, marked, and
 * passed on with the book, the citation document and the target text.
 */
#include "pictures/forms/ColorsF1.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/panel.h>

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "pictures/ColorPicker.h"
#include "pictures/ColorTable.h"
#include "pictures/PicturesHelp.h"
#include "pictures/PicturesMessages.h"
#include "pictures/forms/PaletteDraw.h"

namespace pictures {
namespace {

// The list's place and size, the help button's, and the room right of and
// below the grid (pixels).
constexpr int ListLeft = 2, ListWidth = 121, Margin = 2;
constexpr int GridRightEdge = 168;

// Holds the one open window, or null. Show, OnClose and the destructor share it.
ColorsF1*& ColorsSlot() {
    static ColorsF1* instance = nullptr;
    return instance;
}

}  // namespace

ColorsF1* ColorsF1::Instance() {
    return ColorsSlot();
}

ColorsF1* ColorsF1::Show(wxWindow* owner) {
    ColorsF1* w = ColorsSlot();
    // The owner matters only for a new window; an open one keeps its parent and place.
    if (!w) {
        w = new ColorsF1(owner);
        w->PlaceBeside(owner);
    }
    // The class's own static Show hides the inherited one, so the base must be named.
    w->wxFrame::Show();
    w->Raise();
    return w;
}

ColorsF1::ColorsF1(wxWindow* owner)
    : wxFrame(
          owner, wxID_ANY, WinCaption(WinText::SetColors), wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    ColorsSlot() = this;
    MakeControls();
    tableColors_ = LoadColorTable(ColorTablePath());
    Bind(wxEVT_CLOSE_WINDOW, &ColorsF1::OnClose, this);
}

ColorsF1::~ColorsF1() {
    // Covers a window destroyed with its owner, without OnClose. After OnClose the slot may
    // already hold a newer window, which must stay.
    if (ColorsSlot() == this) ColorsSlot() = nullptr;
}

void ColorsF1::MakeControls() {
    panel_ = new wxPanel(this);
    panel_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Read once, here: a later change of mode does not alter the list of an open window.
    const ColorPickerFlags& flags = PickerFlags();
    const std::vector<std::string> names =
        PickerTargetNames(core::Settings().EditorModeFlag, flags.CitesColorMode);
    wxArrayString choices;
    for (const std::string& n : names) choices.Add(core::Utf8ToWx(n));
    SetColorForB = new wxComboBox(panel_, wxID_ANY, "", wxPoint(ListLeft, 0), wxSize(ListWidth, -1),
                                  choices, wxCB_DROPDOWN);
    SetTargetText(FirstPickerTarget(names, flags.ProgressColorMode));
    // The list is at least as wide as its longest target.
    core::WidenToItems(SetColorForB);
    SetColorForB->SetSize(SetColorForB->GetEffectiveMinSize());
    const int listWidth = SetColorForB->GetSize().x;
    HelpB = new wxButton(panel_, wxID_ANY, WinCaption(WinText::Help));
    // GetBottom is the last row inside the list, hence the 1. A list 23 high at 0 has its bottom
    // at 22, so listBottom is 23 and the grid starts at 25.
    const int listBottom = SetColorForB->GetRect().GetBottom() + 1;
    // The grid starts just below the list.
    origin_ = {0, listBottom + Margin};
    // The grid's width, or more when the list and the button need it.
    const int width = std::max(GridRightEdge + Margin * 3,
                               ListLeft + listWidth + HelpB->GetSize().x + Margin * 2);
    // With a list 121 wide and a button 75 wide, the width is the larger of 174 and 202. The
    // button then starts at 125, clear of the list's end at 123.
    HelpB->Move(width - HelpB->GetSize().x - Margin, 0);
    // The last cell's lower edge sets the window's height.
    const CellRect last = PaletteCellRect(PaletteCells, origin_);
    SetClientSize(width, last.Bottom + Margin);
    panel_->Bind(wxEVT_PAINT, &ColorsF1::OnPaint, this);
    panel_->Bind(wxEVT_LEFT_DOWN, &ColorsF1::OnMouseDown, this);
    HelpB->Bind(wxEVT_BUTTON,
                [](wxCommandEvent&) { ShowPicturesHelp(PicturesHelpWindow::Colors); });
    core::ShowHelpOnF1(*this, *HelpB);
}

// Right beside the owner when that keeps the window on the screen.
void ColorsF1::PlaceBeside(wxWindow* owner) {
    if (!owner) return;
    const wxRect o = owner->GetScreenRect();
    const int display = wxDisplay::GetFromWindow(owner);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry();
    // An owner at 100 that is 800 wide and a window of 200 need 1100, which fits a 1920 screen
    // starting at 0, so the window moves to 900. Otherwise it keeps its default place.
    if (o.GetLeft() + o.GetWidth() + GetSize().x < screen.GetRight() + 1)
        Move(o.GetLeft() + o.GetWidth(), o.GetTop());
}

std::string ColorsF1::TargetText() const {
    return std::string(SetColorForB->GetValue().utf8_str());
}

void ColorsF1::SetTargetText(const std::string& text) {
    SetColorForB->SetValue(core::Utf8ToWx(text));
}

void ColorsF1::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(panel_);
    dc.SetBackground(wxBrush(panel_->GetBackgroundColour()));
    dc.Clear();
    DrawPaletteGrid(dc, tableColors_, origin_);
    // selectedCell_ starts at 1, so marked_ is what keeps a mark off the grid before the first
    // press.
    if (marked_) DrawPaletteMark(dc, selectedCell_, origin_);
}

void ColorsF1::OnMouseDown(wxMouseEvent& e) {
    const int32_t cell = PaletteHitTest(e.GetX(), e.GetY(), origin_);
    // Cell numbers start at 1; anything lower is a press outside the cells and changes nothing.
    if (cell < 1) return;
    selectedCell_ = cell;
    marked_ = true;
    panel_->Refresh();
    ApplyColorRequest request;
    request.Book = bookdoc::LiveDocHooks().FileDoc();
    request.Cites = PickerFlags().CitesDocument;
    request.Color = tableColors_[static_cast<size_t>(cell - 1)];
    // The list's text is read at each press, so a target chosen or typed since the last one
    // counts.
    request.Target = TargetText();
    ApplySelectedColor(request);
}

void ColorsF1::OnClose(wxCloseEvent&) {
    ClosePicker();
    core::HelpWindow()->CloseHelpWindow();
    // Destroy may delete the window only later. With the slot already empty, a Show in between
    // makes a new window and does not return this dying one.
    if (ColorsSlot() == this) ColorsSlot() = nullptr;
    Destroy();
}

}  // namespace pictures
