/*
 * Shows a small tool window in which a table size is picked on a painted grid or typed into two
 * boxes, and inserts the table into the open document. The grid object holds the state: pointer
 * handlers first hand it the typed texts, then the position, and afterwards copy its texts back to
 * the boxes and repaint. Positions are turned from pixels into twips for the grid and back into
 * pixels for drawing. A single slot remembers the open window, so asking for it again raises the
 * same one.
 */
#include "editops/forms/InsertTableF.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "bookdoc/LiveDocument.h"
#include "editops/EditopsMessages.h"

namespace editops {
namespace {

// The window is laid out in twips; at 96 dots per inch a pixel is 15.
constexpr int TwipsPerPixel = 15;
// The grid panel holds the grid and its frame lines.
constexpr int FrameLeft = 30, FrameTop = 0, FrameWidth = 1640, FrameHeight = 1610,
              FrameThickness = 20;

// The slot only points at the window and does not own it; wxWidgets deletes the window after
// Destroy.
InsertTableF*& InstanceSlot() {
    static InsertTableF* instance = nullptr;
    return instance;
}

// The division drops the remainder: the frame width of 1640 gives 109 pixels and the line
// thickness of 20 gives 1.
int Px(int twips) {
    return twips / TwipsPerPixel;
}

wxRect PixelRect(const TwipRect& r) {
    return {Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height)};
}

}  // namespace

InsertTableF* InsertTableF::Instance() {
    return InstanceSlot();
}

// When the window is already open, owner and position are ignored and it stays where it is.
InsertTableF* InsertTableF::Show(wxWindow* owner, const wxPoint& at) {
    InsertTableF* w = InstanceSlot();
    if (!w) w = new InsertTableF(owner, at);
    // The static Show of this class hides the inherited one, so the base has to be named.
    w->wxFrame::Show();
    w->Raise();
    return w;
}

InsertTableF::InsertTableF(wxWindow* owner, const wxPoint& at)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::InsertTable), at, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    InstanceSlot() = this;
    // The boxes must exist before ShowTexts writes to them, and the grid is loaded in between so
    // that they start with its texts.
    MakeControls();
    grid_.Load();
    ShowTexts();
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseInsertTableDialog(); });
}

// After a close the slot may already hold a newer window, which the late deletion of this one must
// not erase.
InsertTableF::~InsertTableF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void InsertTableF::MakeControls() {
    panel_ = new wxPanel(this);
    gridPanel_ = new wxPanel(panel_, wxID_ANY, wxDefaultPosition,
                             wxSize(Px(FrameLeft + FrameWidth + FrameThickness),
                                    Px(FrameTop + FrameHeight + FrameThickness)));
    // Tells wxWidgets not to erase the background itself; OnPaintGrid clears the whole panel,
    // which avoids flicker.
    gridPanel_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    gridPanel_->Bind(wxEVT_PAINT, &InsertTableF::OnPaintGrid, this);
    gridPanel_->Bind(wxEVT_MOTION, &InsertTableF::OnGridMouse, this);
    gridPanel_->Bind(wxEVT_LEAVE_WINDOW, &InsertTableF::OnWindowMouse, this);
    gridPanel_->Bind(wxEVT_LEFT_UP, &InsertTableF::OnGridUp, this);
    panel_->Bind(wxEVT_MOTION, &InsertTableF::OnWindowMouse, this);
    ColumnsT = new wxTextCtrl(panel_, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1));
    RowsT = new wxTextCtrl(panel_, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1));
    ApplayB = new wxButton(panel_, wxID_ANY, WinCaption(WinText::Apply));
    CloseB = new wxButton(panel_, wxID_ANY, WinCaption(WinText::Close));
    for (wxTextCtrl* box : {ColumnsT, RowsT})
        box->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
            // TakeTexts and ShowTexts are not called here, so the pointer crossing a box leaves
            // its typed text alone.
            grid_.ClearTableGrid();
            gridPanel_->Refresh();
            e.Skip();
        });
    ApplayB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(true); });
    CloseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseInsertTableDialog(); });

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(ColumnsT, 1, wxRIGHT, 4);
    boxes->Add(RowsT, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ApplayB, 1, wxRIGHT, 4);
    buttons->Add(CloseB, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(gridPanel_, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(boxes, 0, wxEXPAND | wxALL, 4);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel_->SetSizer(column);
    column->SetSizeHints(this);
}

wxPoint InsertTableF::CellPoint(int index) const {
    const wxRect r = PixelRect(InsertTableGrid::CellRect(index));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void InsertTableF::OnPaintGrid(wxPaintEvent&) {
    wxPaintDC dc(gridPanel_);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    dc.SetBackground(wxBrush(gridPanel_->GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION)));
    const int t = Px(FrameThickness);
    dc.DrawRectangle(Px(FrameLeft), Px(FrameTop), Px(FrameWidth), t);
    dc.DrawRectangle(Px(FrameLeft), Px(FrameTop + FrameHeight), Px(FrameWidth), t);
    dc.DrawRectangle(Px(FrameLeft), Px(FrameTop), t, Px(FrameHeight));
    // The extra thickness fills the lower right corner: the bottom line ends at pixel 111, just
    // where this one starts.
    dc.DrawRectangle(Px(FrameLeft + FrameWidth), Px(FrameTop), t, Px(FrameHeight) + t);
    for (int i = 0; i < InsertTableGrid::GridCellCount; ++i) {
        dc.SetBrush(wxBrush(grid_.Blue(i) ? *wxBLUE : window));
        dc.DrawRectangle(PixelRect(InsertTableGrid::CellRect(i)));
    }
}

void InsertTableF::OnGridMouse(wxMouseEvent& e) {
    const int x = e.GetX() * TwipsPerPixel, y = e.GetY() * TwipsPerPixel;
    const int cell = InsertTableGrid::CellAt(x, y);
    // The typed texts go in before the move, so the grid works from what the boxes show now and
    // not from older values.
    TakeTexts();
    if (cell >= 0)
        grid_.MouseMoveOnCell(cell);
    else
        grid_.MouseMoveOnWindow(x, y);
    ShowTexts();
    gridPanel_->Refresh();
}

// The pointer on the window outside the grid's panel (or leaving it).
void InsertTableF::OnWindowMouse(wxMouseEvent& e) {
    e.Skip();
    // The event comes from either panel and its coordinates belong to the sender, so the pointer
    // is read from the screen and converted to the grid panel.
    const wxPoint p = gridPanel_->ScreenToClient(wxGetMousePosition());
    TakeTexts();
    grid_.MouseMoveOnWindow(p.x * TwipsPerPixel, p.y * TwipsPerPixel);
    ShowTexts();
    gridPanel_->Refresh();
}

// A release on the frame or between cells inserts nothing.
void InsertTableF::OnGridUp(wxMouseEvent& e) {
    if (InsertTableGrid::CellAt(e.GetX() * TwipsPerPixel, e.GetY() * TwipsPerPixel) >= 0)
        Insert(false);
}

void InsertTableF::ShowTexts() {
    // ChangeValue sends no text event, and a box whose text is already right is not touched, which
    // keeps its caret.
    if (ColumnsT->GetValue() != grid_.ColumnsText()) ColumnsT->ChangeValue(grid_.ColumnsText());
    if (RowsT->GetValue() != grid_.RowsText()) RowsT->ChangeValue(grid_.RowsText());
}

void InsertTableF::TakeTexts() {
    grid_.SetColumnsText(std::string(ColumnsT->GetValue().utf8_str()));
    grid_.SetRowsText(std::string(RowsT->GetValue().utf8_str()));
}

// With no document open the texts are still exchanged but nothing is inserted.
void InsertTableF::Insert(bool apply) {
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
    TakeTexts();
    if (doc) {
        if (apply)
            grid_.Apply(*doc);
        else
            grid_.MouseUpOnCell(*doc);
    }
    ShowTexts();
}

void InsertTableF::CloseInsertTableDialog() {
    // Destroy deletes a frame later, so the slot is emptied at once and the next Show makes a new
    // window.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
    Destroy();
}

}  // namespace editops
