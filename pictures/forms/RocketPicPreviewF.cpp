/*
 * Shows one picture in a single reusable window. ShowRocketPicturePreview has the bitmap file
 * made, opens the window, passes its metrics to the layout, then hands over layout and bitmap.
 * Painting reads just Shown and Picture, so both setters end by refreshing the screen panel. The
 * window enters itself in a static slot when constructed and leaves it when destroyed.
 */
#include "pictures/forms/RocketPicPreviewF.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/WindowFit.h"
#include "pictures/PicturesMessages.h"

namespace pictures {
namespace {

const wxColour StripColour(128, 128, 128);
const wxColour BorderColour(0, 0, 0);
const wxColour ScreenColour(255, 255, 255);
// The device's screen with its margins.
const wxSize ScreenArea(RocketPreviewWidth, 2 * RocketPreviewMargin + RocketScreenHeight);

// Returned by reference, so the constructor and destructor can write the slot through it.
RocketPicPreviewF*& RocketPreviewSlot() {
    static RocketPicPreviewF* instance = nullptr;
    return instance;
}

void Fill(wxDC& dc, const wxColour& colour, const PixelRect& r) {
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(r.Left, r.Top, r.Width, r.Height);
}

// Made hidden, but already widened to its text, so that Metrics can report its width before it is
// ever shown.
wxTextCtrl* Warning(wxWindow* parent, const char* text) {
    auto* box = new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY | wxTE_CENTRE);
    core::WidenToText(box, text);
    box->Hide();
    return box;
}

}  // namespace

RocketPicPreviewF* RocketPicPreviewF::Instance() {
    return RocketPreviewSlot();
}

RocketPicPreviewF* RocketPicPreviewF::Open(wxWindow* owner) {
    // The constructor fills the slot itself, so the result of new is not kept. With a window
    // already open, owner is ignored.
    if (!RocketPreviewSlot()) new RocketPicPreviewF(owner);
    return RocketPreviewSlot();
}

void RocketPicPreviewF::CloseIfOpen() {
    // Destroy deletes a frame later, from the event loop; the slot stays filled until the
    // destructor runs.
    if (RocketPicPreviewF* w = RocketPreviewSlot()) w->Destroy();
}

RocketPicPreviewF::RocketPicPreviewF(wxWindow* owner)
    : wxFrame(
          owner, wxID_ANY, WinCaption(WinText::FoliocrafterRbPicturePreview), wxDefaultPosition,
          wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    RocketPreviewSlot() = this;
    MakeControls();
}

RocketPicPreviewF::~RocketPicPreviewF() {
    if (RocketPreviewSlot() == this) RocketPreviewSlot() = nullptr;
}

// The screen is one drawing (the picture may run over its edges and under
// the margin strips, as on the device); the warnings stand below it.
void RocketPicPreviewF::MakeControls() {
    auto* panel = new wxPanel(this, wxID_ANY);
    screen_ = new wxPanel(panel, wxID_ANY, wxDefaultPosition, ScreenArea);
    screen_->SetMinSize(ScreenArea);
    screen_->SetBackgroundColour(ScreenColour);
    screen_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintScreen(); });
    Text1 = Warning(panel, WinCaption(WinText::PictureWidthExceedsEBookWidth));
    Text2 = Warning(panel, WinCaption(WinText::PictureHeightExceedsEBookHeight));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(screen_, 0);
    column->Add(Text1, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
    column->Add(Text2, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 4);
    panel->SetSizer(column);
    CreateStatusBar(1);
}

// The strips are drawn last: they lie over a picture that runs into them.
void RocketPicPreviewF::PaintScreen() {
    wxPaintDC dc(screen_);
    dc.SetBackground(wxBrush(ScreenColour));
    dc.Clear();
    // The frame is a filled rectangle; painting the picture's box white over it leaves just the
    // border visible. Without a loaded picture the box stays white.
    Fill(dc, BorderColour, Shown.Frame);
    Fill(dc, ScreenColour, Shown.Pic);
    // DrawBitmap does not scale, so the bitmap must already have the size of Shown.Pic.
    if (Picture.IsOk()) dc.DrawBitmap(Picture, Shown.Pic.Left, Shown.Pic.Top);
    for (const PixelRect& strip :
         {Shown.LeftStrip, Shown.TopStrip, Shown.RightStrip, Shown.BottomStrip})
        Fill(dc, StripColour, strip);
}

RocketWindowMetrics RocketPicPreviewF::Metrics() const {
    // Minimum widths are used because they also hold for a warning that is hidden at the moment.
    return {ScreenArea.x, ScreenArea.y, Text1->GetMinSize().x, Text2->GetMinSize().x};
}

void RocketPicPreviewF::ApplyLayout(const RocketLayout& layout) {
    Shown = layout;
    SetStatusText(wxString::FromUTF8(layout.StatusText.c_str()));
    Text1->Show(layout.WidthWarning);
    Text2->Show(layout.HeightWarning);
    // The first child is the panel, which MakeControls creates before the status bar. Its sizer
    // skips hidden items, so the warnings must be shown or hidden before the frame is fitted to
    // it.
    GetChildren().front()->GetSizer()->SetSizeHints(this);
    screen_->Refresh();
}

void RocketPicPreviewF::LoadPicture(const std::string& bitmap) {
    // Cleared first, so that an empty name or a failed load does not leave the previous picture on
    // the screen.
    Picture = wxBitmap();
    wxImage image;
    if (!bitmap.empty() &&
        image.LoadFile(wxString::FromUTF8(core::ToFsPath(bitmap).c_str()), wxBITMAP_TYPE_BMP))
        Picture = wxBitmap(image);
    screen_->Refresh();
}

void ShowRocketPicturePreview(wxWindow* owner, const std::string& picture, float& width,
                              float& height, const std::string& alignment, int16_t border,
                              int16_t hspace, int16_t vspace) {
    // On this return the caller's width and height stay as they were.
    if (!core::FileExists(picture)) return;
    RocketPreviewRequest request{picture, width, height, alignment, border, hspace, vspace};
    const std::string bitmap = MakeRocketPreviewBitmap(request);
    RocketPicPreviewF* window = RocketPicPreviewF::Open(owner);
    // The window has to exist by now, since the layout needs the widths of its controls.
    const RocketLayout layout = LayOutRocketPreview(request, window->Metrics());
    window->ApplyLayout(layout);
    width = layout.Width;
    height = layout.Height;
    window->Show();
    window->LoadPicture(bitmap);
    // Picture holds the pixels by now, so the file is no longer needed.
    if (!bitmap.empty()) core::DeleteFiles(bitmap);
}

}  // namespace pictures
