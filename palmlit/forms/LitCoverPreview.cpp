/*
 * Keeps one modeless preview window and lends it to the cover functions as the view they draw
 * into. Show builds the window and has the first cover drawn; DrawLitCover, SetLitCoverWidth and
 * PickLitCanvasColor are each handed the window itself. The canvas size and colour live in the
 * shared Lit() state, not in the window, so that state is opened before the controls are sized
 * from it. A change of canvas size resizes the picture box at once and leaves the drawing to a
 * one-shot timer.
 */
#include "palmlit/forms/LitCoverPreview.h"

#include "core/Paths.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "palmlit/LitCover.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitColorsF.h"
#include "palmlit/forms/LitF.h"
#include "palmlit/forms/LitWindowFit.h"

namespace palmlit {
namespace {

LitCoverPreview* TheLitCoverPreview = nullptr;
constexpr int LitRedrawMs = 20;

}  // namespace

LitCoverPreview* LitCoverPreview::Current() {
    return TheLitCoverPreview;
}

LitCoverPreview* LitCoverPreview::Show(wxWindow* owner) {
    if (!TheLitCoverPreview) {
        TheLitCoverPreview = new LitCoverPreview(owner);
        core::FitWindowToControls(TheLitCoverPreview);
        TheLitCoverPreview->SetPosition(wxPoint(1, 1));
        // The class's static Show(owner) hides the inherited method, so the call has to name
        // wxFrame.
        TheLitCoverPreview->wxFrame::Show();
        // Drawn once the window is up, so that the picture box has its size.
        DrawLitCover(*TheLitCoverPreview);
    }
    TheLitCoverPreview->Raise();
    return TheLitCoverPreview;
}

LitCoverPreview::LitCoverPreview(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " MS Reader cover preview", wxPoint(1, 1), wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SetBackgroundColour(wxColour(0xD3, 0xD3, 0xD3));
    // Comes before BuildControls, whose SizePicture reads the canvas width and height from Lit().
    OpenLitCoverPreview(PocketPc());
    BuildControls();
    TimerShowNew.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        TimerShowNew.Stop();
        DrawLitCover(*this);
    });
    Bind(wxEVT_CLOSE_WINDOW, &LitCoverPreview::OnClose, this);
}

LitCoverPreview::~LitCoverPreview() {
    // OnClose has normally cleared the pointer by now; this covers a window destroyed without a
    // close event. The comparison keeps a late destructor from dropping a newer window.
    if (TheLitCoverPreview == this) TheLitCoverPreview = nullptr;
}

bool LitCoverPreview::PocketPc() const {
    const LitF* lit = LitF::Current();
    // With no MS Reader window open the answer is false, the ordinary canvas.
    return lit && lit->PocketFileB->GetValue();
}

void LitCoverPreview::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    CanvColB = new wxButton(panel, wxID_ANY, "set color");
    auto* label = new wxStaticText(panel, wxID_ANY, "width");
    label->SetForegroundColour(*wxBLUE);
    CovWidthB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1));
    SetWidthB = new wxButton(panel, wxID_ANY, "set width");
    SaveCoverB = new wxButton(panel, wxID_ANY, "save");
    ExitB = new wxButton(panel, wxID_ANY, "exit");
    SetWidthB->Disable();
    SaveCoverB->Disable();
    column->Add(CanvColB, 0, wxEXPAND | wxBOTTOM, 6);
    column->Add(label, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(CovWidthB, 0, wxEXPAND | wxBOTTOM, 6);
    for (wxButton* b : {SetWidthB, SaveCoverB, ExitB}) column->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    row->Add(column, 0, wxALL, 4);
    Pic = new wxStaticBitmap(panel, wxID_ANY, wxNullBitmap);
    row->Add(Pic, 0, wxTOP | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(row);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);
    SizePicture();
    // Skip passes the click on to the text box; without it the box would not place its caret.
    CovWidthB->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        SetWidthB->Enable();
        e.Skip();
    });
    CovWidthB->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        SetWidthB->Enable();
        e.Skip();
    });
    SetWidthB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetWidth(); });
    CanvColB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LitColorsF::Show(this); });
    SaveCoverB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveLitCover(PocketPc()); });
    ExitB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

void LitCoverPreview::SizePicture() {
    const wxSize canvas(Lit().LitCoverWidth, Lit().LitCoverHeight);
    // The old picture goes first, so that it doesn't stand in a box of another size until the
    // redraw.
    Pic->SetBitmap(wxNullBitmap);
    Pic->SetMinSize(canvas);
    Pic->SetSize(canvas);
    FitLitWindow(this, Pic->GetParent(), true);
}

void LitCoverPreview::ChangeCanvasSize(bool pocketPc) {
    ChangeLitCoverCanvas(pocketPc);
    SizePicture();
    // Starting a running timer restarts it, so two changes within 20 ms end in one drawing.
    TimerShowNew.StartOnce(LitRedrawMs);
}

void LitCoverPreview::SetWidth() {
    std::string box = core::WxToAnsi(CovWidthB->GetValue());
    const std::string before = box;
    SetLitCoverWidth(box, *this);
    // SetLitCoverWidth can change `box` and can also write the control through the view. The text
    // is copied back only if the control still holds what was typed: typed "900", returned "600",
    // control still "900" gives "600"; a control that already changed is left alone.
    if (box != before && core::WxToAnsi(CovWidthB->GetValue()) == before)
        CovWidthB->ChangeValue(core::AnsiToWx(box));
    SaveCoverB->Enable();
}

void LitCoverPreview::ApplyCanvasColor(const std::string& color) {
    PickLitCanvasColor(color, core::WxToAnsi(CovWidthB->GetValue()), *this);
    SaveCoverB->Enable();
}

void LitCoverPreview::SetCanvasColour(const std::string& colour) {
    Lit().LitCanvasColor = colour;
}

void LitCoverPreview::ShowPreviewPicture(const std::string& bmpPath) {
    wxImage image;
    // Cleared before loading, so a file that can't be read leaves an empty box and not the
    // previous cover.
    Pic->SetBitmap(wxNullBitmap);
    if (image.LoadFile(wxString::FromUTF8(core::ToFsPath(bmpPath))))
        Pic->SetBitmap(wxBitmap(image));
    Pic->Refresh();
}

void LitCoverPreview::SetCoverWidthText(const std::string& text) {
    CovWidthB->ChangeValue(core::AnsiToWx(text));
}

void LitCoverPreview::OnClose(wxCloseEvent& event) {
    // Stopped first, so that no redraw reaches a window that is waiting to be deleted.
    TimerShowNew.Stop();
    CloseLitCoverPreview();
    if (LitColorsF* colors = LitColorsF::Current()) colors->Destroy();
    if (TheLitCoverPreview == this) TheLitCoverPreview = nullptr;
    // Skip lets the default handler destroy the frame.
    event.Skip();
}

}  // namespace palmlit
