/*
 * Reads Rocket font files into one shared state. A file's bytes are first checked by
 * IsWholeRocketFont, and the helpers that cut out header, widths and pixels index without checks
 * of their own, so they must run after it.
 */
#include "devfonts/RocketFonts.h"

#include <algorithm>
#include <cstring>

#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devfonts/DeviceFontHelpers.h"

namespace devfonts {
namespace {

constexpr size_t RocketHeaderBytes = 116;
constexpr int Glyphs = 224;

uint32_t Le32(const std::array<uint8_t, 116>& b, size_t at) {
    // Lowest byte first: 116, 1, 0, 0 gives 372. The top byte is widened to unsigned before
    // shifting, to keep it out of the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

RocketFontHeader RocketHeaderOf(const std::string& bytes) {
    RocketFontHeader h;
    std::memcpy(h.Bytes.data(), bytes.data(), RocketHeaderBytes);
    return h;
}

std::array<uint8_t, 256> WidthsOf(const std::string& bytes, const RocketFontHeader& h) {
    std::array<uint8_t, 256> widths{};
    for (int c = 32; c < 256; ++c)
        widths[static_cast<size_t>(c)] = static_cast<uint8_t>(bytes[h.P() + c - 32]);
    return widths;
}

RocketPixelGrid PixelsOf(const std::string& bytes, const RocketFontHeader& h) {
    const int cw = h.CellWidth(), height = h.H();
    RocketPixelGrid grid{Glyphs * cw + 1, height + 1, {}};
    grid.Ink.assign(static_cast<size_t>(grid.Columns) * grid.Rows, 0);
    const auto bit = [&](size_t n) {
        return (static_cast<uint8_t>(bytes[h.Q() + n / 8]) >> (n % 8)) & 1;
    };
    for (int i = 0; i < Glyphs; ++i)
        for (int r = 0; r < height; ++r)
            for (int k = 0; k < cw; ++k) {
                // Bits run on without padding between rows or glyphs, lowest bit first. With cell
                // width 8 and height 16, glyph 1, row 2, column 3 is bit 147: byte 18, bit 3,
                // stored in grid column 12.
                const size_t n = (static_cast<size_t>(i) * height + r) * cw + k;
                grid.Ink[static_cast<size_t>(r) * grid.Columns + i * cw + k + 1] = bit(n);
            }
    return grid;
}

}  // namespace

std::string RocketFontHeader::Name() const {
    std::string name(reinterpret_cast<const char*>(Bytes.data()) + 8, 64);
    name.resize(std::min(name.find('\0'), name.size()));  // a name padded with NULs ends there
    return core::TrimBlanks(name);
}
uint32_t RocketFontHeader::P() const {
    return Le32(Bytes, 100);
}
uint32_t RocketFontHeader::Q() const {
    return Le32(Bytes, 104);
}

RocketFontState& RocketFonts() {
    static RocketFontState state;
    return state;
}

void ResetRocketFonts() {
    RocketFonts() = RocketFontState();
}

bool IsWholeRocketFont(const std::string& bytes) {
    if (bytes.size() < RocketHeaderBytes) return false;
    const RocketFontHeader h = RocketHeaderOf(bytes);
    // The zero test must precede the remainder. B = 32 and H = 16 give a whole cell width of 16.
    if (h.H() == 0 || h.B() == 0 || 8 * h.B() % h.H() != 0) return false;
    const uint64_t size = bytes.size();
    // Summed in 64 bits, so a large offset cannot wrap round and pass.
    return uint64_t{h.P()} + Glyphs <= size &&
           uint64_t{h.Q()} + uint64_t{Glyphs} * static_cast<uint64_t>(h.B()) <= size;
}

bool LoadRocketFont(const std::string& path) {
    const std::string bytes = ReadFontFile(path);
    if (!IsWholeRocketFont(bytes)) return false;
    RocketFontState& s = RocketFonts();
    s.Header = RocketHeaderOf(bytes);
    s.Widths = WidthsOf(bytes, s.Header);
    s.Pixels = PixelsOf(bytes, s.Header);
    return true;
}

// Pixels are not refreshed here; they stay as LoadRocketFont left them.
void LoadSelectedRocketFontWidths() {
    const std::string bytes = ReadFontFile(core::Settings().RbFont);
    if (!IsWholeRocketFont(bytes)) return;
    RocketFontState& s = RocketFonts();
    s.Header = RocketHeaderOf(bytes);
    s.Widths = WidthsOf(bytes, s.Header);
}

}  // namespace devfonts
