/*
 * Shows a single floating window with a grid of colours and passes the clicked one to the cover
 * preview. TheLitColors holds the one open window: Show creates or raises it, and closing clears
 * it. A click sets the marked cell, repaints the panel and, if a preview is open, recolours it.
 */
#include "palmlit/forms/LitColorsF.h"

#include <wx/dcbuffer.h>

#include "palmlit/LitCover.h"
#include "palmlit/forms/LitCoverPreview.h"
#include "pictures/ColorTable.h"
#include "pictures/forms/PaletteDraw.h"

namespace palmlit {
namespace {

LitColorsF* TheLitColors = nullptr;
// The grid with a margin below and to the right.
constexpr int LitColorsWidth = 168, LitColorsHeight = 245;

}  // namespace

LitColorsF* LitColorsF::Current() {
    return TheLitColors;
}

LitColorsF* LitColorsF::Show(wxWindow* owner) {
    if (!TheLitColors) TheLitColors = new LitColorsF(owner);
    // The class's static Show hides the inherited one, so the base has to be named.
    TheLitColors->wxFrame::Show();
    TheLitColors->Raise();
    return TheLitColors;
}

LitColorsF::LitColorsF(wxWindow* owner)
    : wxFrame(
          owner, wxID_ANY, "MS Reader canvas color", wxDefaultPosition, wxDefaultSize,
          (wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)) | wxFRAME_FLOAT_ON_PARENT) {
    cellColors_ = LoadLitColorTable();
    panel_ = new wxPanel(this);
    panel_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel_->SetMinSize(wxSize(LitColorsWidth, LitColorsHeight));
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frame);
    panel_->Bind(wxEVT_PAINT, &LitColorsF::OnPaint, this);
    panel_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ClickAt(e.GetX(), e.GetY()); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // Cleared at once, since wxWidgets deletes a closed frame later and Show could otherwise
        // return a dying window. Skip lets the default handler destroy it.
        if (TheLitColors == this) TheLitColors = nullptr;
        e.Skip();
    });
}

LitColorsF::~LitColorsF() {
    if (TheLitColors == this) TheLitColors = nullptr;
}

void LitColorsF::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(panel_);
    dc.SetBackground(wxBrush(panel_->GetBackgroundColour()));
    dc.Clear();
    pictures::DrawPaletteGrid(dc, cellColors_, LitColorsOrigin);
    if (marked_) pictures::DrawPaletteMark(dc, selectedCell_, LitColorsOrigin);
}

void LitColorsF::ClickAt(int x, int y) {
    const int cell = LitColorCellAt(x, y);
    // Cell numbers start at 1, so cell 1 is element 0. Clicks off the grid or beyond a short table
    // change nothing.
    if (cell < 1 || static_cast<size_t>(cell) > cellColors_.size()) return;
    selectedCell_ = cell;
    marked_ = true;
    panel_->Refresh();
    if (LitCoverPreview* preview = LitCoverPreview::Current())
        preview->ApplyCanvasColor(cellColors_[static_cast<size_t>(cell - 1)]);
}

}  // namespace palmlit
