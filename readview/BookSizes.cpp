/*
 * Turns preset names into outer window sizes and back. InitBookSizeTables fills one shared set of
 * tables from the fixed presets and the screen measures; BookSizeFor and BookSizeNameOf only read
 * it, so it has to be filled before them and again when the measures change.
 */
#include "readview/BookSizes.h"

#include "core/GlobalDefinitions.h"

namespace readview {

namespace {

struct Preset {
    const char* Name;
    int Width, Height;
};
// Row 0 takes the screen's size.
constexpr Preset Presets[BookSizeCount] = {
    {"full screen", 0, 0},        {"standard book", 430, 650},  {"pocket book", 320, 500},
    {"Palm (160x160)", 160, 160}, {"Palm (320x320)", 320, 320}, {"Palm (320x480)", 320, 480},
    {"Franklin", 200, 240},       {"PPC (240x320)", 240, 320},  {"REB 1200", 480, 640},
};

}  // namespace

BookSizeTables& BookSizes() {
    static BookSizeTables tables;
    return tables;
}

ScreenFrame ProgramScreenFrame() {
    const core::GlobalDefinitions& g = core::Globals();
    // The values go in by position and must keep the order of the fields in ScreenFrame.
    return {g.ScreenWidthPixels, g.ScreenHeightPixels, g.EdgeWidth,    g.EdgeHeight,
            g.FrameWidth,        g.FrameHeight,        g.CaptionHeight};
}

void InitBookSizeTables(const ScreenFrame& f) {
    BookSizeTables& t = BookSizes();
    // Edge and frame count on both sides, the caption once. With edge 2, frame 4 and caption 20,
    // the 430 by 650 book needs a window of 442 by 682.
    const double fx = 2 * (f.EdgeWidth + f.FrameWidth);
    const double fy = 2 * (f.EdgeHeight + f.FrameHeight) + f.CaptionHeight;
    for (int i = 0; i < BookSizeCount; ++i) {
        t.Names[i] = Presets[i].Name;
        const bool screen = i == 0;
        t.Widths[i] = screen ? static_cast<int>(f.ScreenWidth) : Presets[i].Width;
        t.Heights[i] = screen ? static_cast<int>(f.ScreenHeight) : Presets[i].Height;
        t.WindowWidths[i] = screen ? f.ScreenWidth : t.Widths[i] + fx;
        t.WindowHeights[i] = screen ? f.ScreenHeight : t.Heights[i] + fy;
    }
}

void InitBookSizeTables() {
    InitBookSizeTables(ProgramScreenFrame());
}

BookSizeChange BookSizeFor(const std::string& name) {
    const BookSizeTables& t = BookSizes();
    for (int i = 0; i < BookSizeCount; ++i) {
        if (t.Names[i] != name) continue;
        // Row 0 is maximised, so its sizes are not used here.
        if (i == 0) return {BookSizeChange::Maximise};
        return {BookSizeChange::Resize, static_cast<int>(t.WindowWidths[i]),
                static_cast<int>(t.WindowHeights[i])};
    }
    return {};
}

std::string BookSizeNameOf(bool maximised, int outerWidth, int outerHeight) {
    if (maximised) return "full screen";
    const BookSizeTables& t = BookSizes();
    // Starts at row 1: a normal window as large as the screen is not "full screen". Both outer
    // measures must match exactly; one pixel off gives "user".
    for (int i = 1; i < BookSizeCount; ++i)
        if (t.WindowWidths[i] == outerWidth && t.WindowHeights[i] == outerHeight) return t.Names[i];
    return "user";
}

}  // namespace readview
