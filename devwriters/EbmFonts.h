#pragma once
// The eBookMan's bitmap fonts: the device's .fnt and .seb files and our own
// single-font .fns file read into a font directory, one font's glyph tables
// loaded, one font written back as .fns. The files come from other people's
// devices: every position and length read from them is checked against the
// file before it is used, and a damaged font is refused whole.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devwriters {

enum class EbmFontKind { Fnt, Seb, Fns };

struct EbmFontEntry {
    int32_t Size = 0, Style = 0, TableRef = 0;
    int32_t WidthTablePos = 0, BitmapPos = 0, Code1OffsetPos = 0;
};

struct EbmFontTables {
    // BitmapPos through Code1OffsetPos inclusive, as in the file.
    std::vector<uint8_t> BitmapBlock;
    std::array<int32_t, 256> RawOffsets{}, Offsets{};
    std::array<uint8_t, 256> RawWidths{}, Widths{};
    int16_t GlyphHeight = 0;
    // One flag per bit of the block but its last byte, most significant first.
    std::vector<uint8_t> Bits;
    // The glyph strip: codes 0 to 255 left to right without gaps.
    std::array<int32_t, 257> StripX{};
    int32_t StripWidth = 0;
    float StripWidthTwips = 0;
    std::vector<uint8_t> StripBitmap;  // StripWidth columns by GlyphHeight rows
    bool StripInk(int x, int y) const {
        return x >= 0 && x < StripWidth && y >= 0 && y < GlyphHeight &&
               StripBitmap[static_cast<size_t>(y) * StripWidth + x] != 0;
    }
    bool Loaded() const { return GlyphHeight > 0; }
};

struct EbmFontState {
    std::string ChosenFontFile;
    std::vector<EbmFontEntry> Directory;  // entry number n at index n - 1
    EbmFontTables Tables;
    int16_t ExportFontStyle = 0;  // the style of the Franklin export's font
};
EbmFontState& EbmFonts();
void ResetEbmFonts();
// Forgets what the font manager showed; the widths stay for the hyphenation.
void DiscardEbmFontTables();

// The font manager's installed-font list rebuilt (its argument as the
// manager's own routine takes it); set by the manager window, none: nothing.
void SetEbmInstalledFontsRebuild(std::function<void(bool)> rebuild);

// ---- Parsing of file bytes (no state, no messages) ----

// Why a file was refused; empty for success.
struct EbmDirectoryRead {
    std::vector<EbmFontEntry> Entries;
    bool SignatureFound = false;
    bool Damaged = false;
};
EbmDirectoryRead ParseEbmFontDirectory(std::string_view bytes, EbmFontKind kind);
// The tables of one entry, or nothing when any table or glyph lies outside
// the file or the bitmap block.
std::optional<EbmFontTables> ParseEbmFontTables(std::string_view bytes, const EbmFontEntry& entry);
// The bytes of an .fns file holding the font with these tables.
std::string MakeFnsBytes(const EbmFontEntry& entry, const EbmFontTables& tables);

int GetGlyphHeightReduction(int size, int style);
std::string EbmStyleName(int style);
// Fills StripX, StripWidth and StripBitmap from the glyph tables.
void BuildGlyphStrip(EbmFontTables& tables, float twipsPerPixel);

// ---- The operations the windows and the export call ----

// Reads the directory of the chosen font file; false (with "Cannot get the
// fonts" unless quiet) when it cannot. A refused file leaves the state as it
// was, except that a bad .fns clears the chosen file.
bool ReadFranklinFontDirectory(int quiet);
// The font list's lines: "Normal 9 pt".
std::vector<std::string> FillExtractedFontNames();
// Loads the tables of entry n (1-based) and builds the strip; false when the
// font cannot be read (the tables stay as they were).
bool LoadFranklinFontGlyphs(int entry, float twipsPerPixel = 15);
// Writes entry n (whose tables are the loaded ones) as an .fns file.
bool SaveSelectedFontAsFns(const std::string& target, int entry);
// The widths of the export's chosen .fns font (the setting FranklinFont) for
// the hyphenation; `style` gets the font's style.
bool LoadFranklinExportFontWidths(int16_t& style);

}  // namespace devwriters
