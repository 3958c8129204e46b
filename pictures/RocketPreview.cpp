/*
 * Lays out the preview window and makes the black and white bitmap it shows. LayOutRocketPreview
 * is pure arithmetic on the request and the measured window, while MakeRocketPreviewBitmap works
 * on files and writes the shown size back into the request. Run before the layout, it supplies the
 * picture's own size where the request gave none.
 */
#include "pictures/RocketPreview.h"

#include <algorithm>

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

constexpr int PreReductionLevel = 4;
// The strips reach beyond the screen area by the window's frame.
constexpr int StripLength = 498;
constexpr int RightStripLeft = 332;
// Room below the status bar and the frame's own width around the screen.
constexpr int BelowStatus = 22;
constexpr int RightInset = 5;
constexpr int CentreShift = 3;

// Halves to the even neighbour, as the window's positions are taken.
int WholePixels(float value) {
    return RoundPixels(value);
}

// The alignment counts only when the frame fits both ways. Too wide, it starts at the left margin;
// too high only, it is centred across.
PixelRect FramePlace(const RocketPreviewRequest& r, const RocketWindowMetrics& m, PixelRect frame,
                     bool fitsWidth, bool fitsHeight, bool& centred) {
    const int top = r.VSpace + RocketPreviewMargin;
    const int left = r.HSpace + RocketPreviewMargin;
    // With a client width of 340, a frame of 100 and HSpace 10 this is 120 - 3 + 10 = 127.
    const int centre =
        WholePixels(static_cast<float>(m.ClientWidth - frame.Width) / 2 - CentreShift + r.HSpace);
    centred = false;
    if (!fitsWidth) return {left, top, frame.Width, frame.Height};
    if (!fitsHeight) return {centre, top, frame.Width, frame.Height};
    const std::string alignment = core::LowerAnsi(r.Alignment);
    if (alignment == "left") return {left, top, frame.Width, frame.Height};
    if (alignment == "right")
        return {m.ClientWidth - frame.Width - RightInset - RocketPreviewMargin, top, frame.Width,
                frame.Height};
    // Set only for this last case, not for a centred frame that is too high; the layout then moves
    // the picture one pixel right inside its frame.
    centred = true;
    return {centre, top, frame.Width, frame.Height};
}

std::string StatusText(const RocketPreviewRequest& r, float width, float height) {
    return "size=" + std::to_string(WholePixels(width)) + "x" +
           std::to_string(WholePixels(height)) + " border=" + std::to_string(r.Border) +
           " hspace=" + std::to_string(r.HSpace) + " vspace=" + std::to_string(r.VSpace);
}

// Only the bottom strip depends on the measured window, as it follows the status bar.
void PlaceStrips(RocketLayout& l, const RocketWindowMetrics& m) {
    const int margin = RocketPreviewMargin;
    l.LeftStrip = {-1, 0, margin, StripLength};
    l.TopStrip = {0, -1, RocketPreviewWidth, margin};
    l.RightStrip = {RightStripLeft, 0, margin, StripLength};
    l.BottomStrip = {0, m.StatusTop - margin + 2, RocketPreviewWidth, margin};
}

}  // namespace

// Both sides must be above 1. A request of 200 x 0 gives the picture's own size, not a height
// worked out from 200.
PictureSize RocketShownSize(float width, float height, PictureSize own) {
    if (width <= 1 || height <= 1) return own;
    return {width, height};
}

bool RocketPreReduction(const std::string& picture) {
    return core::LowerExtension(picture) != "png";
}

int RocketPreviewHeight(int statusBarHeight) {
    return 2 * RocketPreviewMargin + RocketScreenHeight + statusBarHeight + BelowStatus;
}

RocketLayout LayOutRocketPreview(const RocketPreviewRequest& r, const RocketWindowMetrics& m) {
    RocketLayout l;
    l.WindowWidth = RocketPreviewWidth;
    PlaceStrips(l, m);
    // Raised to the smallest side before anything else is derived, so the status text, warnings,
    // frame and picture agree on one size.
    l.Width = std::max(r.Width, static_cast<float>(RocketSmallestSide));
    l.Height = std::max(r.Height, static_cast<float>(RocketSmallestSide));
    l.StatusText = StatusText(r, l.Width, l.Height);
    l.Text1Left = WholePixels(static_cast<float>(m.ClientWidth - m.Text1Width) / 2 - 1);
    l.Text2Left = WholePixels(static_cast<float>(m.ClientWidth - m.Text2Width) / 2 - 1);
    // The border counts on both sides, the spacing once: border 2, width 300 and HSpace 10 make
    // 314. A total equal to the screen gives no warning.
    const float totalWidth = 2.0f * r.Border + l.Width + r.HSpace;
    const float totalHeight = 2.0f * r.Border + l.Height + r.VSpace;
    l.WidthWarning = totalWidth > RocketScreenWidth;
    l.HeightWarning = totalHeight > RocketScreenHeight;
    // The spacing is left out here because FramePlace puts it into the position.
    const PixelRect frame{0, 0, WholePixels(l.Width) + 2 * r.Border,
                          WholePixels(l.Height) + 2 * r.Border};
    bool centred = false;
    l.Frame = FramePlace(r, m, frame, !l.WidthWarning, !l.HeightWarning, centred);
    l.Pic = {l.Frame.Left + r.Border + (centred ? 1 : 0), l.Frame.Top + r.Border,
             WholePixels(l.Width), WholePixels(l.Height)};
    return l;
}

std::string MakeRocketPreviewBitmap(RocketPreviewRequest& request) {
    const std::string work = core::JoinPath(core::Globals().TmpOutFolder, "00_PngPrevTmp.bmp");
    // Deleted first so that the file test at the end can only find this call's bitmap.
    core::DeleteFiles(work);
    if (!core::FileExists(request.Picture)) return "";
    imaging::Picture picture;
    const bool loaded = picture.LoadBitmap(core::ToFsPath(request.Picture));
    const PictureSize own{static_cast<float>(picture.PictureWidth()),
                          static_cast<float>(picture.PictureHeight())};
    const PictureSize shown = RocketShownSize(request.Width, request.Height, own);
    // Written back before the load is judged, so the request changes even when "" is returned for
    // an unreadable picture.
    request.Width = shown.Width;
    request.Height = shown.Height;
    if (!loaded) return "";
    if (RocketPreReduction(request.Picture)) picture.PreReductionStep(PreReductionLevel);
    picture.ResizePicture(WholePixels(shown.Width), WholePixels(shown.Height));
    // The colours are reduced after the resize, since scaling a picture already reduced to black
    // and white would spoil its dots.
    picture.ChangeColorDepth(BlackAndWhite.Count, BlackAndWhite.Dither, BlackAndWhite.Grey);
    picture.SetSaveFormat(imaging::BmpSaveFormat);
    picture.SaveBitmap(core::ToFsPath(work));
    return core::FileExists(work) ? work : "";
}

}  // namespace pictures
