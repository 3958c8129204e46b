#pragma once
// The covers and thumbnails of MS Reader books: the picture keeps its
// proportions and lies centred on a plain canvas of the cover size, framed
// by canvas colour. The layout is a pure function; the makers apply it. The
// cover preview lays a cover out for the LIT export's preview window, keeps
// that layout, and a save from the preview writes exactly what was shown.
// Paths are program paths; the export's values (its cover path, canvas
// colour, Pocket PC option) are passed in.
#include <optional>
#include <string>

#include "pictures/PictureFit.h"

namespace pictures {

// The border is this share of the canvas height.
inline constexpr float LitCoverBorderShare = 0.1f;
inline constexpr float LitThumbnailBorderShare = 0.02f;
// A fixed width typed into the preview is at least this.
inline constexpr float LitSmallestFixedWidth = 20;

// The canvas of a cover or thumbnail, for Pocket PC or the desktop reader.
PictureSize LitCanvasSize(bool thumbnail, bool pocketPc);

struct LitLayoutRequest {
    PictureSize Canvas = {};
    PictureSize Own = {};
    float BorderShare = LitCoverBorderShare;
    // The preview's fixed picture width: no border, no limit.
    bool FixedWidth = false;
    float Width = 0;
};

// The picture's size before rounding and what the canvas adds to it.
struct LitLayout {
    PictureSize Picture = {};
    PictureSize Extra = {};
};

LitLayout LayOutLitCover(const LitLayoutRequest& request);

// "coverPC.png" or "thumbPC.png" in TmpOut and its Pocket PC copy; true when
// the PC file exists afterwards.
bool MakeLitCoverImages(const std::string& picture, PictureSize canvas, const std::string& colour,
                        bool thumbnail);

// The LIT export's cover preview window, as the preview needs it.
class LitCoverPreviewView {
  public:
    virtual ~LitCoverPreviewView() = default;
    // The canvas colour the shown cover has; the window keeps it for the
    // export and the save.
    virtual void SetCanvasColour(const std::string& colour) = 0;
    // Clears the picture box and loads the BMP, which is gone after the call.
    virtual void ShowPreviewPicture(const std::string& bmpPath) = 0;
    virtual void SetCoverWidthText(const std::string& text) = 0;
};

struct LitPreviewRequest {
    std::string Picture = {};
    PictureSize Canvas = {};
    std::string Colour = {};
    bool FixedWidth = false;
    float Width = 0;
};

// Nothing when the picture is missing; otherwise the layout is kept for the
// save.
void ShowLitCoverPreview(const LitPreviewRequest& request, LitCoverPreviewView& view);

// The width box's value for "set width": 20 at least, written back to the box
// when raised.
float LitFixedWidthFromBox(std::string& boxText);

struct LitSaveRequest {
    std::string Picture = {};
    std::string Colour = {};
    bool PocketPc = false;
};

// The kept layout applied again and written to LitCovTmp as "coverPocket.png"
// or "coverPC.png", the other name removed so that the export takes the one
// just saved. Nothing without a picture or a kept layout.
void SaveLitCoverFromPreview(const LitSaveRequest& request);

}  // namespace pictures
