#pragma once
// The glyph viewer of a Palm font: the strip of all its glyphs, one glyph
// selected and shown alone with its code and size, a scroll bar that steps
// glyph by glyph and pages by half a view. Pictures are pixel buffers the
// window shows; the scroll bar is a model that raises its change again,
// synchronously, when the viewer sets its value (the behaviour relies on it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace devfonts {

struct PixelBuffer {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB, row by row
    void Reset(int width, int height, uint32_t colour);
    void Set(int x, int y, uint32_t colour);
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

struct ScrollBarModel {
    int Value = 0, Maximum = 0, SmallChange = 1, LargeChange = 3;
    std::function<void()> OnChange;
    // Sets the value (within 0 … maximum) and raises the change.
    void SetValue(int value);
};

class GlyphViewer {
  public:
    static constexpr int StripViewWidth = 546, StripViewHeight = 32;
    static constexpr int GlyphViewWidth = 39, GlyphViewHeight = 32;
    static constexpr uint32_t White = 0xFFFFFF, Black = 0, DarkBlue = 0x000080, Silver = 0xC0C0C0;

    explicit GlyphViewer(int twipsPerPixel = 15);
    // After a font is loaded: the scroll range, the first glyph current, the
    // strip and the glyph drawn.
    void ShowLoadedFont();

    void SelectGlyphAtPosition(int stripX);
    int FindFirstVisibleGlyph() const;
    void ShowNextGlyph();
    void ShowPreviousGlyph();
    void Click(int x);     // in the strip view
    void ScrollDragged();  // the thumb is being dragged
    void ScrollChanged();  // the value changed

    ScrollBarModel Scroll;
    PixelBuffer Canvas, StripView, GlyphView;
    std::string SymASCIINum, SymbSize, FontChars;
    int CurrentGlyph = -1;
    float StripOffset = 0, Factor = 1;

  private:
    float OffsetOf(int value) const { return static_cast<float>(value) / k_ * Factor; }
    void DrawFontStrip();
    void CopyCanvas();
    void HighlightGlyphInStrip(int code);
    void ShowGlyph(int code);
    void SelectFirstVisibleGlyph();
    void MoveScroll(double by);

    int k_;
    int previousValue_ = 0;
    bool stepFlag_ = false;
};

}  // namespace devfonts
