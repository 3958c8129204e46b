/*
 * Paints one icon on a panel of fixed size: ShowPicture replaces the bitmap and OnPaint draws
 * whichever one is held.
 */
#include "shelfscope/forms/Mouth.h"

#include <wx/dcbuffer.h>

#include "core/CoreState.h"
#include "core/Paths.h"

namespace shelfscope {

constexpr int MouthWidth = 42, MouthHeight = 26;

MouthPanel::MouthPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(MouthWidth, MouthHeight)) {
    // wxAutoBufferedPaintDC needs this style, as OnPaint draws the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(MouthWidth, MouthHeight));
    ShowPicture("mouth.bmp");
    Bind(wxEVT_PAINT, &MouthPanel::OnPaint, this);
}

void MouthPanel::ShowPicture(const std::string& fileName) {
    const std::string path =
        core::ToFsPath(core::JoinPath(core::Core().ProgramFolder, "icons\\" + fileName));
    wxImage image;
    // Tested first, since loading a missing file would log an error.
    if (wxFileExists(wxString::FromUTF8(path)) &&
        image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP))
        picture_ = wxBitmap(image);
    else
        picture_ = wxBitmap();
    Refresh();
    // Paints at once instead of waiting for the event loop.
    Update();
}

void MouthPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (picture_.IsOk()) dc.DrawBitmap(picture_, 0, 0, true);
}

}  // namespace shelfscope
