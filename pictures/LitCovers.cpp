/*
 * Fits a picture onto a plain canvas of a set size and writes the result as PNG covers for the
 * export or as a passing BMP for the preview. Both the makers and the preview load the picture,
 * ask LayOutLitCover for the sizes, let ApplyLayout resize and pad, then save. The preview stores
 * its layout in Pictures().LitCoverLayout, and SaveLitCoverFromPreview reuses that instead of
 * working one out, so a save needs an earlier preview that succeeded.
 */
#include "pictures/LitCovers.h"

#include "core/ColorOperation.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "pictures/PicturePieces.h"
#include "pictures/PictureUtilities.h"
#include "pictures/PicturesState.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

constexpr int CentrePosition = 4;
// A picture is enlarged at most this many times.
constexpr float LargestGrowth = 2.5f;

uint32_t CanvasColourValue(const std::string& colour) {
    return static_cast<uint32_t>(core::HtmlColorToRgbValue(colour));
}

// The layout applied: the picture resized, then centred on its canvas.
void ApplyLayout(imaging::Picture& picture, const LitLayout& layout, const std::string& colour) {
    // Resizing must come first: the canvas size below is the resized picture's own size, read
    // back, plus the rounded extra.
    picture.ResizePicture(RoundPixels(layout.Picture.Width), RoundPixels(layout.Picture.Height));
    picture.EnlargeCanvas(picture.PictureWidth() + RoundPixels(layout.Extra.Width),
                          picture.PictureHeight() + RoundPixels(layout.Extra.Height),
                          CentrePosition, CanvasColourValue(colour));
}

bool LoadPicture(imaging::Picture& picture, const std::string& path) {
    // LayOutLitCover divides by the height and then by the width-to-height ratio, so a picture
    // with a zero side must stop here.
    return LoadBookPicture(picture, path) && picture.PictureWidth() > 0 &&
           picture.PictureHeight() > 0;
}

void MakeFolder(const std::string& folder) {
    if (!core::FolderExists(folder)) core::MakeDir(folder);
}

}  // namespace

PictureSize LitCanvasSize(bool thumbnail, bool pocketPc) {
    if (thumbnail) return pocketPc ? PictureSize{48, 48} : PictureSize{48, 64};
    return pocketPc ? PictureSize{240, 300} : PictureSize{600, 800};
}

LitLayout LayOutLitCover(const LitLayoutRequest& request) {
    const PictureSize canvas = request.Canvas;
    const float ratio = request.Own.Width / request.Own.Height;
    // The side borders also come from the canvas height. A 400 x 600 picture on 600 x 800 with
    // share 0.1 has border 80 and width 440; its height of 660 plus 160 exceeds 800, so it becomes
    // about 427 x 640.
    float border = request.BorderShare * canvas.Height;
    float width = canvas.Width - 2 * border;
    if (request.FixedWidth) {
        width = request.Width;
        // Without a border the height test below has the whole canvas height to use. That test
        // still holds for a fixed width: 500 at ratio 0.5 would be 1000 high on an 800 canvas, so
        // it comes back as 400.
        border = 0;
    } else if (width > LargestGrowth * request.Own.Width) {
        width = LargestGrowth * request.Own.Width;
    }
    float height = width / ratio;
    if (2 * border + height > canvas.Height) {
        height = canvas.Height - 2 * border;
        width = height * ratio;
    }
    return {{width, height}, {canvas.Width - width, canvas.Height - height}};
}

bool MakeLitCoverImages(const std::string& picturePath, PictureSize canvas,
                        const std::string& colour, bool thumbnail) {
    if (!core::FileExists(picturePath)) return false;
    const std::string folder = core::Globals().TmpOutFolder;
    MakeFolder(folder);
    const std::string pcFile = core::JoinPath(folder, thumbnail ? "thumbPC.png" : "coverPC.png");
    const std::string pocketFile =
        core::JoinPath(folder, thumbnail ? "thumbPocket.png" : "coverPocket.png");
    // The export judges by the PC file: one left by an earlier book must not
    // stand for a picture that could not be read.
    core::DeleteFiles(pcFile);
    core::DeleteFiles(pocketFile);
    imaging::Picture picture;
    if (LoadPicture(picture, picturePath)) {
        const float share = thumbnail ? LitThumbnailBorderShare : LitCoverBorderShare;
        ApplyLayout(picture, LayOutLitCover({canvas, OwnSize(picture), share}), colour);
        picture.SetSaveFormat(imaging::PngSaveFormat);
        picture.SaveBitmap(core::ToFsPath(pcFile));
    }
    // The result of SaveBitmap is not looked at; the file on disk decides, which also covers a
    // picture that did not load.
    if (!core::FileExists(pcFile)) return false;
    core::FileOperation(core::FaCopyFiles, pcFile, pocketFile);
    return true;
}

void ShowLitCoverPreview(const LitPreviewRequest& request, LitCoverPreviewView& view) {
    if (!core::FileExists(request.Picture)) return;
    // Set before loading, so the window gets the colour even when the picture then cannot be read.
    view.SetCanvasColour(request.Colour);
    imaging::Picture picture;
    if (!LoadPicture(picture, request.Picture)) return;
    const LitLayout layout = LayOutLitCover(
        {request.Canvas, OwnSize(picture), LitCoverBorderShare, request.FixedWidth, request.Width});
    ApplyLayout(picture, layout, request.Colour);
    const std::string preview = core::Globals().PreviewBitmapFile;
    picture.SetSaveFormat(imaging::BmpSaveFormat);
    picture.SaveBitmap(core::ToFsPath(preview));
    view.ShowPreviewPicture(preview);
    core::DeleteFiles(preview);
    // Kept unrounded, and only once the picture has been shown; the early returns above leave the
    // layout of the previous preview in place.
    Pictures().LitCoverLayout = layout;
    // The width reached after the limits, which may be smaller than the one requested.
    view.SetCoverWidthText(std::to_string(RoundPixels(layout.Picture.Width)));
}

float LitFixedWidthFromBox(std::string& boxText) {
    std::string text = boxText;
    // Parsing works on a copy, so the box keeps what was typed unless the value is 20 or less:
    // "35" stays, "12" becomes "20".
    const float width = core::ParseLooseSingle(text);
    if (width > LitSmallestFixedWidth) return width;
    boxText = "20";
    return LitSmallestFixedWidth;
}

void SaveLitCoverFromPreview(const LitSaveRequest& request) {
    const std::optional<LitLayout>& layout = Pictures().LitCoverLayout;
    if (!core::FileExists(request.Picture) || !layout) return;
    const std::string folder = core::Globals().LitCoverTmpFolder;
    MakeFolder(folder);
    imaging::Picture picture;
    if (!LoadPicture(picture, request.Picture)) return;
    ApplyLayout(picture, *layout, request.Colour);
    const std::string pocket = core::JoinPath(folder, "coverPocket.png");
    const std::string pc = core::JoinPath(folder, "coverPC.png");
    picture.SetSaveFormat(imaging::PngSaveFormat);
    // The other name is removed only after a successful save, so a failed one does not cost the
    // cover saved earlier.
    if (picture.SaveBitmap(core::ToFsPath(request.PocketPc ? pocket : pc)))
        core::DeleteFiles(request.PocketPc ? pc : pocket);
}

}  // namespace pictures
