#include "pictures/forms/RocketPicPreviewF.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "core/FileOperations.h"
#include "core/Paths.h"

namespace pictures {
namespace {

constexpr int WarningTop = 40;
constexpr int WarningGap = 30;
const wxColour StripColour(128, 128, 128);
const wxColour BorderColour(0, 0, 0);
const wxColour ScreenColour(255, 255, 255);

RocketPicPreviewF*& InstanceSlot() {
    static RocketPicPreviewF* instance = nullptr;
    return instance;
}

void Place(wxWindow* control, const PixelRect& r) {
    control->SetSize(r.Left, r.Top, r.Width, r.Height);
}

wxPanel* Strip(wxWindow* parent, const wxColour& colour) {
    auto* strip = new wxPanel(parent, wxID_ANY);
    strip->SetBackgroundColour(colour);
    return strip;
}

wxTextCtrl* Warning(wxWindow* parent, const char* text, int top) {
    auto* box = new wxTextCtrl(parent, wxID_ANY, text, wxPoint(0, top), wxDefaultSize,
                               wxTE_READONLY | wxTE_CENTRE);
    box->SetSize(box->GetTextExtent(text).x + 16, -1);
    box->Hide();
    return box;
}

}  // namespace

RocketPicPreviewF* RocketPicPreviewF::Instance() {
    return InstanceSlot();
}

RocketPicPreviewF* RocketPicPreviewF::Open(wxWindow* owner) {
    if (!InstanceSlot()) new RocketPicPreviewF(owner);
    return InstanceSlot();
}

void RocketPicPreviewF::CloseIfOpen() {
    if (RocketPicPreviewF* w = InstanceSlot()) w->Destroy();
}

RocketPicPreviewF::RocketPicPreviewF(wxWindow* owner)
    : wxFrame(
          owner, wxID_ANY, " Foliocrafter \"rb-picture preview\"", wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    InstanceSlot() = this;
    MakeControls();
}

RocketPicPreviewF::~RocketPicPreviewF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void RocketPicPreviewF::MakeControls() {
    client_ = new wxPanel(this, wxID_ANY);
    client_->SetBackgroundColour(ScreenColour);
    // The frame first, so that the picture lies over it.
    Frame1 = Strip(client_, BorderColour);
    Pic = new wxStaticBitmap(client_, wxID_ANY, wxBitmap());
    Fvleft = Strip(client_, StripColour);
    Fhtop = Strip(client_, StripColour);
    Fvright = Strip(client_, StripColour);
    Fhbotom = Strip(client_, StripColour);
    Text1 = Warning(client_, "picture width exceeds eBook width=315", WarningTop);
    Text2 = Warning(client_, "picture height exceeds eBook height=475", WarningTop + WarningGap);
    CreateStatusBar(1);
}

RocketWindowMetrics RocketPicPreviewF::Metrics() const {
    const wxSize client = GetClientSize();
    // The status bar lies below the client area.
    return {client.x, client.y, Text1->GetSize().x, Text2->GetSize().x};
}

void RocketPicPreviewF::ApplyLayout(const RocketLayout& layout) {
    Place(Fvleft, layout.LeftStrip);
    Place(Fhtop, layout.TopStrip);
    Place(Fvright, layout.RightStrip);
    Place(Fhbotom, layout.BottomStrip);
    Place(Frame1, layout.Frame);
    Place(Pic, layout.Pic);
    SetStatusText(wxString::FromUTF8(layout.StatusText.c_str()));
    Text1->Move(layout.Text1Left, Text1->GetPosition().y);
    Text2->Move(layout.Text2Left, Text2->GetPosition().y);
    Text1->Show(layout.WidthWarning);
    Text2->Show(layout.HeightWarning);
    Text1->Raise();
    Text2->Raise();
}

void RocketPicPreviewF::LoadPicture(const std::string& bitmap) {
    // The box keeps the size of the layout, which may exceed the picture's.
    const wxSize box = Pic->GetSize();
    Pic->SetBitmap(wxBitmap());
    wxImage image;
    if (!bitmap.empty() &&
        image.LoadFile(wxString::FromUTF8(core::ToFsPath(bitmap).c_str()), wxBITMAP_TYPE_BMP))
        Pic->SetBitmap(wxBitmap(image));
    Pic->SetSize(box);
}

void ShowRocketPicturePreview(wxWindow* owner, const std::string& picture, float& width,
                              float& height, const std::string& alignment, int16_t border,
                              int16_t hspace, int16_t vspace) {
    if (!core::FileExists(picture)) return;
    RocketPreviewRequest request{picture, width, height, alignment, border, hspace, vspace};
    const std::string bitmap = MakeRocketPreviewBitmap(request);
    RocketPicPreviewF* window = RocketPicPreviewF::Open(owner);
    const int statusHeight = window->GetStatusBar()->GetSize().y;
    window->SetSize(RocketPreviewWidth, RocketPreviewHeight(statusHeight));
    const RocketLayout layout = LayOutRocketPreview(request, window->Metrics());
    window->ApplyLayout(layout);
    width = layout.Width;
    height = layout.Height;
    window->Show();
    window->LoadPicture(bitmap);
    if (!bitmap.empty()) core::DeleteFiles(bitmap);
}

}  // namespace pictures
