#pragma once
// The loaded eBookMan font's 256 glyphs side by side at real size in a strip,
// one glyph picked and drawn in inverse colours there and enlarged in a glyph
// view with its code and size. The pictures are pixel buffers the font
// manager window shows; the window owns the scroll bar and its events.
#include <array>
#include <cstdint>
#include <string>

#include "devfonts/GlyphViewer.h"

namespace devwriters {

struct EbmFontTables;

// The strip's scroll range in twips: its Max and the factor from scroll
// values to pixels.
struct EbmStripRange {
    int Maximum = 0;
    float Factor = 1;
};
EbmStripRange StripScrollRange(int stripWidth, int viewWidth, int lastWidth, float twipsPerPixel);

// The first code whose glyph ends at or after strip column x; -1 beyond the strip.
int GlyphAtStripX(const std::array<int32_t, 257>& stripX, double x);
// The glyph holding the strip's left edge at this offset; 0 when none.
int FirstVisibleGlyph(const std::array<int32_t, 257>& stripX, double offset);
// The scroll value that puts the first visible glyph at the left edge.
int SnappedScrollValue(const std::array<int32_t, 257>& stripX, double offset, int value,
                       float twipsPerPixel, float factor);

class EbmGlyphStrip {
  public:
    static constexpr int StripViewWidth = 546, StripViewHeight = 32;
    static constexpr int GlyphViewWidth = 160, GlyphViewHeight = 160;
    // One cell of the glyph view is this many pixels square.
    static constexpr int CellSize = 5;
    static constexpr uint32_t Ink = 0x000000, Paper = 0xFFFFFF, Magenta = 0x800080;

    explicit EbmGlyphStrip(float twipsPerPixel = 15);

    // After a font is loaded: range, value 0, the whole strip drawn and
    // code 0 picked.
    void ShowLoadedFont(const EbmFontTables& tables);
    // The strip from the scroll offset, the glyph in inverse colours (any
    // earlier highlight gone) and enlarged.
    void HighlightGlyph(int code);
    void DrawEnlargedGlyph(int code);
    // x is a strip column (click position + scroll offset).
    void SelectGlyphAtStripX(double x);
    int GetFirstVisibleGlyph() const;
    void SnapStripToGlyph();
    // The strip from the scroll offset with no highlight.
    void PaintStripView();
    // No font: empty pictures and texts (the scroll bar keeps its handler).
    void Clear();
    bool HasFont() const { return tables_ != nullptr; }
    const EbmFontTables* Tables() const { return tables_; }
    float TwipsPerPixel() const { return k_; }

    devfonts::ScrollBarModel Scroll;
    devfonts::PixelBuffer WholeStrip, StripView, GlyphView;
    std::string SymASCIINum, SymbSize;
    int SelectedCode = -1;
    int RememberedValue = 0;  // the scroll value the scroll handler saw last
    float Factor = 1;
    float ScrollOffset = 0;  // the first visible strip column

  private:
    int StripTop() const;
    const EbmFontTables* tables_ = nullptr;
    float k_;
};

}  // namespace devwriters
