/*
 * Shows a cover picture in one small frame that is reused from preview to preview.
 * MultiShowCoverPreview creates the frame when needed, has ShowPicture load and scale the image,
 * and moves and shows it only if that worked. The size is worked out in twips by CoverPreviewSize
 * and turned back into pixels with the screen's ratios.
 */
#include "multibook/forms/MultiBookCoverF.h"

#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "multibook/TableViews.h"
#include "platform/imaging/Imaging.h"

namespace multibook {
namespace {

MultiBookCoverF* ThePreview = nullptr;
constexpr float FallbackTwipsPerPixel = 15;

float TwipsPerPixel(float value) {
    // Keeps the divisions in ShowPicture from meeting a zero when the screen's ratio has not been
    // set.
    return value > 0 ? value : FallbackTwipsPerPixel;
}

}  // namespace

MultiBookCoverF* MultiBookCoverF::Current() {
    return ThePreview;
}

// A frame's destruction may be delayed, so the pointer is cleared at once and the next preview
// gets a new frame.
void MultiBookCoverF::ClosePreview() {
    if (ThePreview) ThePreview->Destroy();
    ThePreview = nullptr;
}

MultiBookCoverF::MultiBookCoverF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_SIMPLE |
                  wxFRAME_FLOAT_ON_PARENT) {
    PicPrew = new wxStaticBitmap(this, wxID_ANY, wxBitmap(1, 1));
}

MultiBookCoverF::~MultiBookCoverF() {
    if (ThePreview == this) ThePreview = nullptr;
}

MultiBookCoverF* MultiBookCoverF::MultiShowCoverPreview(wxWindow* owner, const std::string& path,
                                                        const wxPoint& at) {
    if (!core::FileExists(path)) return nullptr;
    if (!ThePreview) ThePreview = new MultiBookCoverF(owner);
    if (!ThePreview->ShowPicture(path)) {
        // Closes the frame on failure, so an earlier cover does not stay on screen for this path.
        ClosePreview();
        return nullptr;
    }
    ThePreview->Move(at);
    ThePreview->Show();
    return ThePreview;
}

// Every preview makes its own display copy in this instance's folder and
// removes it: a copy shared with the picture checks may name another picture.
bool MultiBookCoverF::ShowPicture(const std::string& path) {
    imaging::Picture picture;
    if (!picture.LoadBitmap(core::ToFsPath(path))) return false;
    const core::GlobalDefinitions& g = core::Globals();
    const float tx = TwipsPerPixel(g.TwipsPerPixelX), ty = TwipsPerPixel(g.TwipsPerPixelY);
    const PreviewSize twips =
        CoverPreviewSize(picture.PictureWidth(), picture.PictureHeight(), tx, ty);
    // At 15 twips a pixel, 1000 by 1333.3 twips become 67 by 89 pixels.
    const int w = static_cast<int>(std::lround(twips.Width / tx)),
              h = static_cast<int>(std::lround(twips.Height / ty));
    if (w <= 0 || h <= 0 || !picture.ResizePicture(w, h)) return false;
    std::string folder = core::InstanceWorkFolder();
    if (folder.empty()) folder = core::Core().ProgramFolder;
    core::MakeDirWithParents(folder);
    const std::string copy = core::JoinPath(folder, "MultiBookCoverPreview.png");
    picture.SetSaveFormat(imaging::PngSaveFormat);
    const bool saved = picture.SaveBitmap(core::ToFsPath(copy));
    wxImage image;
    const bool loaded =
        saved && image.LoadFile(wxString::FromUTF8(core::ToFsPath(copy)), wxBITMAP_TYPE_PNG);
    // The image is already in memory by now, so the copy can go whether or not loading succeeded.
    core::FileOperation(core::FaDeleteFiles, copy);
    if (!loaded) return false;
    PicPrew->SetBitmap(wxBitmap(image));
    PicPrew->SetSize(0, 0, w, h);
    SetClientSize(w, h);
    return true;
}

}  // namespace multibook
