#pragma once
// One paragraph of the book as the Rocket eBook screen shows it in the
// selected device font: laid out by the device previews' line fitting with
// the Rocket widths, drawn glyph by glyph into a pixel buffer and saved as
// the screen bitmap that the Rocket font manager shows and scrolls.
#include <cstdint>
#include <string>
#include <vector>

#include "devfonts/PreviewLayout.h"
#include "devfonts/RocketManager.h"

namespace rocket {

inline constexpr int RocketScreenWidth = 320;
inline constexpr int RocketScreenHeight = 199;
inline constexpr int RocketTopMargin = 0;
inline constexpr int RocketBottomMargin = 2;
inline constexpr int RocketTextHeight = RocketScreenHeight - RocketTopMargin - RocketBottomMargin;
inline constexpr int RocketLineWidth = 314;
inline constexpr int RocketLeftMargin = 3;  // (320 - 314) / 2
// The screen area of the font manager is one pixel wider than the device.
inline constexpr int RocketPictureWidth = 321;

// The drawn paragraph, three bytes per pixel, row by row.
struct RocketScreenPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;
    void Create(int width, int height);
    void Paint(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    bool IsInk(int x, int y) const;  // anything but white
};

struct RocketPreviewState {
    std::string RocketPreviewText;
    int RocketPreviewHeight = 0;
    int RocketPreviewPageHeight = 0;
    RocketScreenPicture Picture;
};
RocketPreviewState& RocketPreview();
void ResetRocketPreview();

// The missing-glyph width of a glyph height: half of it, halves to even,
// at least 5.
int RocketMissingGlyphWidth(int glyphHeight);
// The line fitting's widths from the loaded Rocket font.
devfonts::PreviewLayout RocketPreviewLayout();

struct RocketParagraph {
    std::string Text;  // laid out: lines separated by character 13
    bool HasNext = false, Found = false, HasPrevious = false;
};
// Finds paragraph n of the device preview source (moving on past empty
// ones, written back) and lays it out; nothing found without a font.
RocketParagraph LayoutRocketParagraph(int32_t& paragraph);

// Draws the laid-out text: glyph ink black, a code the font lacks as the red
// box; the picture is the screen's width and (lines + 1) lines high.
void DrawRocketText(const std::string& laidOut, RocketScreenPicture& picture);
void DrawMissingGlyphBox(RocketScreenPicture& picture, int height, int x, int y);

using RocketPreviewScroll = devfonts::RocketScreenScroll;
RocketPreviewScroll SetRocketPreviewScroll(int previewHeight, int glyphHeight,
                                           double twipsPerPixel);

// Lays out and draws the paragraph and saves the screen bitmap; the
// argument and the shown paragraph follow what was shown. False, with the
// picture and the state as they were, when there is no such paragraph.
bool UpdateRocketPreview(int32_t& paragraph, RocketParagraph& shown);

}  // namespace rocket
