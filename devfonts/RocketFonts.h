#pragma once
// Rocket eBook bitmap fonts (.rbf): the header, the widths of codes 32 to
// 255 and the glyph pixels of the font read last, for the Rocket output's
// fitting, the Rocket font manager and the Rocket screen preview. A font
// whose header does not hold together with the file is not read at all.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devfonts {

struct RocketFontHeader {
    std::array<uint8_t, 116> Bytes{};
    std::string Name() const;            // trimmed
    int B() const { return Bytes[72]; }  // bytes of one glyph bitmap
    int H() const { return Bytes[80]; }  // glyph height in rows
    uint32_t P() const;                  // the width table
    uint32_t Q() const;                  // the glyph bitmaps
    // The cell width 8 × B / H.
    int CellWidth() const { return H() == 0 ? 0 : 8 * B() / H(); }
};

// Ink of the font strip, columns 0 … 224 × cw, rows 0 … H; glyph i's column
// k stands at i × cw + k + 1, the columns the preview reads.
struct RocketPixelGrid {
    int Columns = 0, Rows = 0;
    std::vector<uint8_t> Ink;
    bool At(int x, int y) const { return Ink[static_cast<size_t>(y) * Columns + x] != 0; }
};

struct RocketFontState {
    RocketFontHeader Header;
    std::array<uint8_t, 256> Widths{};  // codes 0 … 31 stay 0
    RocketPixelGrid Pixels;
};
RocketFontState& RocketFonts();
void ResetRocketFonts();

// True when the file is a whole Rocket font: a glyph height and bitmap size,
// a whole cell width, and the width table and the bitmaps inside the file.
bool IsWholeRocketFont(const std::string& bytes);
// The header, widths and pixels of the font; false, with all three as they
// were, when it is not a whole font.
bool LoadRocketFont(const std::string& path);
// The widths of the selected Rocket font; a missing or broken font leaves
// them as they were.
void LoadSelectedRocketFontWidths();

}  // namespace devfonts
