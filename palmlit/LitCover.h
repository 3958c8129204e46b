#pragma once
// The MS Reader cover: the panel's thumbnail laid out for a picture, the
// picture accepted as cover, and the cover preview's rules (its canvas by the
// Pocket PC option, the width typed, the canvas colour picked, the save). The
// drawing and the saving are the picture services'; the windows call these.
#include <string>
#include <vector>

#include "pictures/LitCovers.h"
#include "pictures/PaletteGrid.h"

namespace palmlit {

// --- the cover panel (twips) ---

// The panel as the window lays it out before any picture.
struct LitPanelGeometry {
    float ThumbLeft = 60, ThumbTop = 1080, ThumbWidth = 1545, ThumbHeight = 2235;
    float BrowseLeft = 60, RemoveLeft = 840, RemoveWidth = 765;
    float PreviewLeft = 120, PreviewTop = 3330, PreviewWidth = 1425;
    float HintWidth = 1125;
    // From the left of "browse" to the right of "remove".
    float RowWidth() const { return RemoveLeft + RemoveWidth - BrowseLeft; }
};

// Where the panel's parts are now.
struct LitPanelLayout {
    float ThumbLeft = 0, ThumbWidth = 0, ThumbHeight = 0;
    float BrowseLeft = 0, RemoveLeft = 0, HintLeft = 0;
    float PreviewLeft = 0, PreviewTop = 0;
};

// The empty panel: the recorded places, the hint centred over the box.
LitPanelLayout LitPanelAtStart(const LitPanelGeometry& recorded);

// The thumbnail fitted to a picture of the size (twips), starting from the
// height the last layout left: 300 to 1700 wide, proportions kept, centred
// under the button row or carrying the buttons with it; "cover prevew" one
// pixel (`pixelTwipsY`) below it. A picture without a size changes nothing.
void ArrangeLitCoverThumb(const LitPanelGeometry& recorded, LitPanelLayout& layout, float width,
                          float height, float pixelTwipsY);

// True when the picture can be a cover (its format is one the preview
// shows); otherwise the user was told. The preview's BMP copy is gone again.
bool LitCoverPictureAccepted(const std::string& path);

// --- the cover preview ---

// 240 x 300 for Pocket PC, 600 x 800 for the desktop reader.
pictures::PictureSize LitCoverCanvas(bool pocketPc);

// The preview opens: the saved cover discarded, canvas size and colour by
// the option, the preview marked open.
void OpenLitCoverPreview(bool pocketPc);
void CloseLitCoverPreview();
// The option changed while the preview is open: the canvas size follows, the
// colour stays.
void ChangeLitCoverCanvas(bool pocketPc);

// Draws the cover picture on the canvas: the default layout, or the
// picture `width` pixels wide.
void DrawLitCover(pictures::LitCoverPreviewView& view, bool fixedWidth = false, float width = 0);
// "set width": the box's number, 20 at least, written back when raised.
void SetLitCoverWidth(std::string& widthBox, pictures::LitCoverPreviewView& view);
// A colour picked in the canvas colour table: the canvas takes it and the
// cover is drawn at the width of the box (the default layout when the box
// holds no number).
void PickLitCanvasColor(const std::string& color, const std::string& widthBox,
                        pictures::LitCoverPreviewView& view);
// "save": the cover as last drawn into LitCovTmp; the next book takes its
// canvas colour.
void SaveLitCover(bool pocketPc);

// --- the canvas colour table ---

// The grid's cells start at the window's top left corner.
inline constexpr pictures::GridOrigin LitColorsOrigin{0, 0};
// The cell a click at the pixel hits (1 to 204), 0 for an edge or a gap.
int LitColorCellAt(int x, int y);
// The colours of the cells from ColorTable.dat, written first when missing.
std::vector<std::string> LoadLitColorTable();

}  // namespace palmlit
