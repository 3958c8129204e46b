/*
 * Turns one paragraph of the book into a picture of the device screen. UpdateRocketPreview runs
 * the chain: LayoutRocketParagraph finds the paragraph and breaks it into lines, DrawRocketText
 * paints them into the shared state's pixel buffer, and SaveRocketScreenBitmap writes that buffer
 * to disk. Measuring and drawing both read the widths in devfonts::RocketFonts(), so the same font
 * must be loaded for both steps, or lines would miss the width they were fitted to.
 * SetRocketPreviewScroll stands apart and works only from the numbers it is given.
 */
#include "rocket/RocketPreview.h"

#include <algorithm>
#include <cmath>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "platform/imaging/Imaging.h"

namespace rocket {
namespace {

constexpr int MaxIndentBlanks = 8;
constexpr double MaxScrollTwips = 32000;

// 0 stands for "no font"; LayoutRocketParagraph tests for it before anything is measured or
// divided by the height.
int GlyphHeight() {
    return devfonts::RocketFonts().Header.H();
}

// Only the ink goes through the imaging layer: the background is white.
bool SaveRocketScreenBitmap(const RocketScreenPicture& picture, const std::string& path) {
    // At least one pixel each way, so that an empty picture still asks for a valid bitmap size.
    imaging::Picture out;
    if (!out.Create(std::max(picture.Width, 1), std::max(picture.Height, 1), {255, 255, 255}))
        return false;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            if (!picture.IsInk(x, y)) continue;
            const uint8_t* p = &picture.Rgb[(static_cast<size_t>(y) * picture.Width + x) * 3];
            out.SetPixel(x, y, {p[0], p[1], p[2]});
        }
    core::DeleteFiles(path);
    return out.Save(core::ToFsPath(path), "BMP");
}

// The glyphs lie side by side in one strip of equal cells, beginning with code 32, so the code
// must be 32 to 255. With cells 20 wide, "A" (65) starts at (65 - 32) * 20 = 660, and its columns
// are read from 661 on, because k counts from 1.
void DrawGlyph(RocketScreenPicture& picture, int code, int x, int y) {
    const devfonts::RocketFontState& f = devfonts::RocketFonts();
    const int width = f.Widths[static_cast<size_t>(code)];
    const int cellStart = (code - 32) * f.Header.CellWidth();
    for (int r = 0; r < f.Header.H() && r < f.Pixels.Rows; ++r)
        for (int k = 1; k <= width && cellStart + k < f.Pixels.Columns; ++k)
            if (f.Pixels.At(cellStart + k, r)) picture.Paint(x + k, y + r, 0, 0, 0);
}

}  // namespace

void RocketScreenPicture::Create(int width, int height) {
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    // Refills the whole buffer with white, so nothing of the paragraph drawn before shows through.
    Rgb.assign(static_cast<size_t>(Width) * Height * 3, 255);
}

void RocketScreenPicture::Paint(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // Pixels outside are dropped, which lets the glyph and box drawing run over an edge without
    // checks of its own.
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
    p[0] = r, p[1] = g, p[2] = b;
}

bool RocketScreenPicture::IsInk(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
    const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
}

RocketPreviewState& RocketPreview() {
    static RocketPreviewState state;
    return state;
}

void ResetRocketPreview() {
    // Assigns into the one static object, so references taken earlier stay valid and see the
    // cleared values.
    RocketPreview() = RocketPreviewState();
}

int RocketMissingGlyphWidth(int glyphHeight) {
    // Height 13 gives 6.5 and so 6, height 15 gives 7.5 and so 8, and height 8 gives 4, raised to
    // 5.
    return std::max(5, static_cast<int>(std::nearbyint(glyphHeight / 2.0)));
}

devfonts::PreviewLayout RocketPreviewLayout() {
    const auto& widths = devfonts::RocketFonts().Widths;
    const int missing = RocketMissingGlyphWidth(GlyphHeight());
    devfonts::PreviewLayout l;
    for (int c = 0; c < 256; ++c) {
        // Codes below 32 get the box's width, the same step DrawRocketText advances by for them.
        const bool in = c >= 32;
        l.Font.InFont[static_cast<size_t>(c)] = in;
        l.Font.Widths[static_cast<size_t>(c)] = in ? widths[static_cast<size_t>(c)] : missing;
    }
    l.Font.SpaceWidth = widths[' '];
    l.Font.HyphenWidth = widths['-'];
    l.LineWidth = RocketLineWidth;
    const int indent = std::clamp<int>(core::Settings().ParIndent, 0, MaxIndentBlanks);
    l.Indent = std::string(static_cast<size_t>(indent), ' ');
    return l;
}

RocketParagraph LayoutRocketParagraph(int32_t& paragraph) {
    RocketParagraph r;
    // Without a font there is nothing to measure or draw.
    if (GlyphHeight() == 0) return r;
    const devfonts::PreviewParagraph found = devfonts::FindPreviewParagraph(paragraph);
    // The neighbours are copied before the test, so the caller learns of them even when no
    // paragraph was found.
    r.HasNext = found.HasNext;
    r.HasPrevious = found.HasPrevious;
    r.Found = found.HasCurrent;
    if (!r.Found) return r;
    std::string text = found.LaidOut;
    // Character 1 marks the dialogue dashes while a line is justified.
    std::erase(text, '\x01');
    r.Text = devfonts::LayoutPreviewParagraph(text, RocketPreviewLayout());
    return r;
}

void DrawMissingGlyphBox(RocketScreenPicture& picture, int height, int x, int y) {
    const int m = RocketMissingGlyphWidth(height);
    // For height 16 the box is 8 wide: its sides stand at x + 1 and x + 6, its top at y + 2 and
    // its bottom at y + 14. Under height 4 the bottom moves to the full height, so that it does
    // not rise above the top row.
    const int bottom = height - 2 < 2 ? height : height - 2;
    for (int row = 2; row <= bottom; ++row) {
        picture.Paint(x + 1, y + row, 128, 0, 0);
        picture.Paint(x + m - 2, y + row, 128, 0, 0);
    }
    for (int column = 2; column <= m - 2; ++column) {
        picture.Paint(x + column, y + 2, 128, 0, 0);
        picture.Paint(x + column, y + bottom, 128, 0, 0);
    }
}

void DrawRocketText(const std::string& laidOut, RocketScreenPicture& picture) {
    const int h = GlyphHeight();
    const int lines = static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\r')) + 1;
    picture.Create(RocketPictureWidth, h * (lines + 1));
    const auto& widths = devfonts::RocketFonts().Widths;
    int x = RocketLeftMargin, y = RocketTopMargin;
    for (const char ch : laidOut) {
        // Through unsigned char, as codes above 127 could otherwise become negative indexes.
        const int code = static_cast<unsigned char>(ch);
        // Tested before the range below, or each line break would be drawn as a missing glyph.
        // Lines break only here; nothing wraps at the picture's edge.
        if (code == 13) {
            x = RocketLeftMargin;
            y += h;
        } else if (code >= 32) {
            DrawGlyph(picture, code, x, y);
            x += widths[static_cast<size_t>(code)];
        } else {
            DrawMissingGlyphBox(picture, h, x, y);
            x += RocketMissingGlyphWidth(h);
        }
    }
}

RocketPreviewScroll SetRocketPreviewScroll(int previewHeight, int glyphHeight,
                                           double twipsPerPixel) {
    RocketPreviewScroll s;
    // The test on the glyph height also protects the division further down.
    if (previewHeight < RocketTextHeight || glyphHeight <= 0) return s;
    s.Enabled = true;
    const double range = static_cast<double>(previewHeight - RocketTextHeight) * twipsPerPixel;
    s.Maximum = range > MaxScrollTwips ? static_cast<int>(MaxScrollTwips)
                                       : static_cast<int>(std::nearbyint(range));
    // A long range is squeezed into the limit and the steps shrink with it. At 15 twips per pixel
    // and glyph height 16, a height of 3000 gives (3000 - 197) * 15 = 42045, so Maximum is 32000,
    // Scale about 1.314 and SmallChange 240 / 1.314, about 183.
    s.Scale = range > MaxScrollTwips ? range / MaxScrollTwips : 1;
    const int linesPerScreen = RocketTextHeight / glyphHeight;
    s.SmallChange = static_cast<int>(std::nearbyint(glyphHeight * twipsPerPixel / s.Scale));
    s.LargeChange =
        static_cast<int>(std::nearbyint(linesPerScreen * glyphHeight * twipsPerPixel / s.Scale));
    return s;
}

bool UpdateRocketPreview(int32_t& paragraph, RocketParagraph& shown) {
    shown = LayoutRocketParagraph(paragraph);
    if (!shown.Found) return false;
    RocketPreviewState& s = RocketPreview();
    // Set only after a paragraph was found, so a failed step leaves the shared position alone.
    devfonts::PalmPreview().Paragraph = paragraph;
    s.RocketPreviewText = shown.Text;
    const int h = GlyphHeight();
    DrawRocketText(shown.Text, s.Picture);
    s.RocketPreviewHeight = s.Picture.Height;
    // Whole lines only: at height 16 it is 197 / 16 * 16 = 192. A found paragraph implies that h
    // is not 0.
    s.RocketPreviewPageHeight = RocketTextHeight / h * h;
    SaveRocketScreenBitmap(s.Picture, core::Globals().RocketScreenBitmap);
    return true;
}

}  // namespace rocket
