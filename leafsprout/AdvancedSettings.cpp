/*
 * Lets the user try brightness, contrast, equalize and colours on a bitmap of the selection before
 * they count for the book. The capture is written to a work file, each preview reads that file
 * afresh, and taking the settings copies the tried values to the shared settings and the tools
 * window. Closing deletes the file, so a preview needs a new capture after that.
 */
#include "leafsprout/AdvancedSettings.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/WindowPorts.h"
#include "platform/imaging/Imaging.h"

namespace leafsprout {

namespace {

constexpr float LargestCaptureTwips = 3300;

bool LoadBitmapFile(imaging::Picture& picture) {
    return picture.LoadBitmap(core::ToFsPath(Leaf().Defs.PageBitmapPath));
}

bool ToPageImage(const imaging::Picture& picture, PageImage& image) {
    image.Width = picture.PictureWidth();
    image.Height = picture.PictureHeight();
    return picture.ToRgb(image.Rgb);
}

}  // namespace

bool CaptureSelectionBitmap() {
    const std::string& path = Leaf().Defs.PageBitmapPath;
    // The old capture goes first, so a failure further down cannot leave it behind to be previewed
    // as the new selection.
    core::FileOperation(core::FaDeleteFiles, path);
    IPdfDocument* document = CurrentDocument();
    if (!document) return false;
    BoxRect lines = Leaf().Boxes.Lines;
    const ViewGeometry& g = Leaf().Geometry;
    // Works on a copy, so the box on the page keeps its size. The two line thicknesses come on top
    // of the limit: with lines of 15 twips the width is cut at 3330.
    lines.Width = std::min(lines.Width, LargestCaptureTwips + 2 * g.LineThicknessX);
    lines.Height = std::min(lines.Height, LargestCaptureTwips + 2 * g.LineThicknessY);
    const CaptureArea area =
        CaptureAreaOf({lines.Left, lines.Top, lines.Width, lines.Height, Leaf().View.CurrentZoom,
                       Leaf().View.CurrentVerticalOffset});
    PageImage image;
    if (!document->Render(Leaf().View.CurrentPageIndex, area.Zoom, area.Left, area.Top, area.Width,
                          area.Height, image))
        return false;
    imaging::Picture picture;
    picture.SetSaveFormat(imaging::BmpSaveFormat);
    return picture.FromRgb(image.Width, image.Height, image.Rgb) &&
           picture.SaveBitmap(core::ToFsPath(path)) && core::FileExists(path);
}

AdvancedChoice ToolsChoice() {
    return {ToolsText("ScreenL"), ToolsText("GrayScaleB") == "1", ToolsText("EqualizeB") == "1"};
}

bool DrawAdvancedPreview(const AdvancedChoice& choice, PageImage& adjusted) {
    imaging::Picture picture;
    // Starting from the file keeps the adjustments from adding up from one preview to the next.
    if (!LoadBitmapFile(picture)) return false;
    // Fills the advanced colour reduction alone; the one used for making the book stays as it was.
    SetColourReduction(true, choice.Colours, choice.Grey ? 1 : 0);
    const ViewState& v = Leaf().View;
    // Same order as for a book page, with the colour depth last, so the preview matches what the
    // book gets.
    picture.AdjustBrightness(v.TriedBrightness);
    picture.AdjustContrast(v.TriedContrast);
    if (choice.Equalize) picture.Equalize();
    const ColourReduction& r = Leaf().AdvancedColourReduction;
    picture.ChangeColorDepth(r.Colours, r.Second, r.Grey);
    return ToPageImage(picture, adjusted);
}

bool LoadCapturedSelection(PageImage& captured) {
    imaging::Picture picture;
    return LoadBitmapFile(picture) && ToPageImage(picture, captured);
}

bool SkipsRedraw(int contrast, bool force) {
    const ViewState& v = Leaf().View;
    // With a tried brightness of 0 nothing is skipped, even when the contrast is unchanged.
    return !force && v.TriedBrightness != 0 && contrast == v.TriedContrast;
}

void TakeAdvancedSettings(const AdvancedChoice& choice) {
    SettingsRecord& s = Leaf().Settings;
    s.Brightness = Leaf().View.TriedBrightness;
    s.Contrast = Leaf().View.TriedContrast;
    SetToolsText("ScreenL", choice.Colours);
    SetToolsText("GrayScaleB", choice.Grey ? "1" : "0");
    SetToolsText("EqualizeB", choice.Equalize ? "1" : "0");
}

void CloseAdvancedSettings() {
    Leaf().View.AdvancedWindowShown = false;
    core::FileOperation(core::FaDeleteFiles, Leaf().Defs.PageBitmapPath);
}

}  // namespace leafsprout
