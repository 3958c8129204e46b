/*
 * Lays out the cover panel of the MS Reader export and drives the cover preview. Canvas size,
 * colour and the open flag live in the shared state behind Lit(): opening the preview or changing
 * the canvas writes them, and DrawLitCover builds its request from them, so the canvas must be set
 * before a drawing. Saving uses the same source path and colour as the drawing.
 */
#include "palmlit/LitCover.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "palmlit/LitState.h"
#include "pictures/ColorTable.h"
#include "pictures/PictureUtilities.h"
#include "pictures/PicturesState.h"

namespace palmlit {
namespace {

constexpr float LitThumbNarrowest = 300;
constexpr float LitThumbWidest = 1700;
constexpr const char* LitDesktopCanvasColor = "#FFD48E";

float LitCentredIn(float left, float outer, float inner) {
    return left + (outer - inner) / 2;
}

bool LitBoxHasNumber(const std::string& text) {
    const std::string t = core::TrimBlanks(text);
    const size_t digit = t.find_first_of("0123456789");
    // Signs and points may stand before the first digit, nothing else: -.5 and 12abc count, a5
    // does not.
    return digit != std::string::npos && t.find_first_not_of("+-.") >= digit;
}

}  // namespace

LitPanelLayout LitPanelAtStart(const LitPanelGeometry& g) {
    LitPanelLayout l;
    l.ThumbLeft = g.ThumbLeft;
    l.ThumbWidth = g.ThumbWidth;
    l.ThumbHeight = g.ThumbHeight;
    l.BrowseLeft = g.BrowseLeft;
    l.RemoveLeft = g.RemoveLeft;
    l.HintLeft = LitCentredIn(g.ThumbLeft, g.ThumbWidth, g.HintWidth);
    l.PreviewLeft = g.PreviewLeft;
    l.PreviewTop = g.PreviewTop;
    return l;
}

void ArrangeLitCoverThumb(const LitPanelGeometry& g, LitPanelLayout& l, float width, float height,
                          float pixelTwipsY) {
    // Both sizes are divisors below, so a picture without a size leaves the layout as it was.
    if (width <= 0 || height <= 0) return;
    // The layout's height is kept and the width follows the picture's proportions; at a limit the
    // width is fixed and the height follows. From a height of 1500, a 600 by 800 picture gets 1125
    // by 1500; a 1200 by 400 one would be 4500 wide, so it gets 1700 by about 567. A layout
    // arranged before brings its altered height with it.
    l.ThumbWidth = l.ThumbHeight * width / height;
    if (l.ThumbWidth < LitThumbNarrowest) {
        l.ThumbWidth = LitThumbNarrowest;
        l.ThumbHeight = height * LitThumbNarrowest / width;
    }
    if (l.ThumbWidth > LitThumbWidest) {
        l.ThumbWidth = LitThumbWidest;
        l.ThumbHeight = height * LitThumbWidest / width;
    }
    if (g.RowWidth() > l.ThumbWidth) {
        l.BrowseLeft = g.BrowseLeft;
        l.RemoveLeft = g.RemoveLeft;
        l.ThumbLeft = LitCentredIn(g.BrowseLeft, g.RowWidth(), l.ThumbWidth);
    } else {
        // The thumb is at least as wide as the button row, so the buttons go to its two edges.
        l.BrowseLeft = l.ThumbLeft;
        l.RemoveLeft = l.ThumbLeft + l.ThumbWidth - g.RemoveWidth;
    }
    l.HintLeft = LitCentredIn(l.ThumbLeft, l.ThumbWidth, g.HintWidth);
    l.PreviewLeft = LitCentredIn(l.ThumbLeft, l.ThumbWidth, g.PreviewWidth);
    l.PreviewTop = g.ThumbTop + l.ThumbHeight + pixelTwipsY;
}

bool LitCoverPictureAccepted(const std::string& path) {
    const bool accepted = pictures::CheckPictureForPreview(path) != "error";
    std::string& copy = pictures::Pictures().PreviewCopyPath;
    // A copy noted by the check is deleted whether or not the picture was accepted.
    if (!copy.empty()) core::DeleteFiles(copy);
    copy.clear();
    return accepted;
}

pictures::PictureSize LitCoverCanvas(bool pocketPc) {
    return pictures::LitCanvasSize(false, pocketPc);
}

void OpenLitCoverPreview(bool pocketPc) {
    // A cover saved earlier but not yet taken into a book is dropped here.
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().LitCoverTmpFolder);
    ChangeLitCoverCanvas(pocketPc);
    Lit().LitCanvasColor = pocketPc ? DefaultLitCanvasColor : LitDesktopCanvasColor;
    Lit().LitCoverPreviewOpen = true;
}

void CloseLitCoverPreview() {
    Lit().LitCoverPreviewOpen = false;
}

void ChangeLitCoverCanvas(bool pocketPc) {
    const pictures::PictureSize canvas = LitCoverCanvas(pocketPc);
    Lit().LitCoverWidth = static_cast<int>(canvas.Width);
    Lit().LitCoverHeight = static_cast<int>(canvas.Height);
}

void DrawLitCover(pictures::LitCoverPreviewView& view, bool fixedWidth, float width) {
    const LitExportState& s = Lit();
    pictures::LitPreviewRequest request;
    request.Picture = s.LitCoverSourcePath;
    request.Canvas = {static_cast<float>(s.LitCoverWidth), static_cast<float>(s.LitCoverHeight)};
    request.Colour = s.LitCanvasColor;
    request.FixedWidth = fixedWidth;
    request.Width = width;
    pictures::ShowLitCoverPreview(request, view);
}

void SetLitCoverWidth(std::string& widthBox, pictures::LitCoverPreviewView& view) {
    DrawLitCover(view, true, pictures::LitFixedWidthFromBox(widthBox));
}

void PickLitCanvasColor(const std::string& color, const std::string& widthBox,
                        pictures::LitCoverPreviewView& view) {
    Lit().LitCanvasColor = color;
    // An empty box, or one such as abc, gets the default drawing and not a width read from it.
    if (!LitBoxHasNumber(widthBox)) return DrawLitCover(view);
    DrawLitCover(view, true, static_cast<float>(core::LeadingNumber(core::TrimBlanks(widthBox))));
}

void SaveLitCover(bool pocketPc) {
    Lit().LitSavedCanvasColor = Lit().LitCanvasColor;
    pictures::SaveLitCoverFromPreview({Lit().LitCoverSourcePath, Lit().LitCanvasColor, pocketPc});
}

int LitColorCellAt(int x, int y) {
    return pictures::PaletteHitTest(x, y, LitColorsOrigin);
}

std::vector<std::string> LoadLitColorTable() {
    return pictures::LoadColorTable(pictures::ColorTablePath());
}

}  // namespace palmlit
