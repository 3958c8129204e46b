/*
 * Finds Palm bitmap fonts in record databases, resource databases and single font files, and turns
 * them into work files, viewer tables and glyph widths. Extraction empties the work folder, cuts
 * the source into candidates at the offsets of its entry list and writes out those whose location
 * table passes Locations. Viewing and measuring parse that table again and fill the state shared
 * through DeviceFonts(). The manager window is told of results through FontView(), which may be
 * null. MobiType widths have a record layout of their own and do not pass through Locations.
 */
#include "devfonts/PalmFonts.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devfonts/DeviceFontHelpers.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/MobiTypeFonts.h"

namespace devfonts {
namespace {

constexpr size_t PalmHeaderBytes = 26;

// Big-endian: the bytes 01 20 give 288. The caller must know that at + 1 lies inside the bytes.
uint32_t Be16(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) << 8 |
                                 static_cast<uint8_t>(b[at + 1]));
}

// Copies 26 bytes without a length check, so callers establish the size first.
PalmFontHeader PalmHeaderOf(std::string_view bytes) {
    PalmFontHeader h;
    std::memcpy(h.Bytes.data(), bytes.data(), PalmHeaderBytes);
    return h;
}

// Rows are counted in 16-bit words, hence the 2: 10 words a row and 11 rows take 220 bytes.
size_t StripBytes(const PalmFontHeader& h) {
    return static_cast<size_t>(h.RowWords()) * 2 * h.Height();
}

// The location table's entries from the second one on (codes firstChar + 1
// to lastChar + 2), or empty when the font does not hold together.
std::vector<uint32_t> Locations(std::string_view bytes) {
    if (bytes.size() < PalmHeaderBytes) return {};
    const PalmFontHeader h = PalmHeaderOf(bytes);
    const int first = h.FirstChar(), last = h.LastChar();
    if (last < first) return {};
    const size_t table = PalmHeaderBytes + StripBytes(h);
    // Codes 32 to 126 give 97 entries, 96 of them returned: a right edge for each character and
    // one for the extra glyph that Palm fonts keep after the last character for missing ones.
    const size_t entries = static_cast<size_t>(last - first + 3);
    if (table + 2 * entries > bytes.size()) return {};
    const uint32_t stripWidth = static_cast<uint32_t>(h.RowWords()) * 16;
    std::vector<uint32_t> out;
    uint32_t previous = 0;
    for (size_t k = 1; k < entries; ++k) {
        const uint32_t at = Be16(bytes, table + 2 * k);
        // A falling location would make a negative width and one beyond the strip would point
        // outside the bitmap, so either refuses the whole font. Equal neighbours pass as a glyph
        // of zero width.
        if (at < previous || at > stripWidth) return {};
        out.push_back(at);
        previous = at;
    }
    return out;
}

void EmptyWorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(core::ToFsPath(FontWorkFolder()), ec);
    std::filesystem::create_directories(core::ToFsPath(FontWorkFolder()), ec);
    DeviceFonts().ExtractedFonts.clear();
}

// Keeps one candidate when it is a whole font that reaches the minimum.
void KeepCandidate(std::string_view bytes) {
    if (!IsWholePalmFont(bytes)) return;
    // The shared header is replaced even if the next line refuses the candidate, so after an
    // extraction it need not belong to a kept font.
    DeviceFonts().Header = PalmHeaderOf(bytes);
    if (DeviceFonts().Header.LastChar() < DeviceFonts().MinSymbolCount) return;
    std::vector<std::string>& kept = DeviceFonts().ExtractedFonts;
    const std::string path =
        core::JoinPath(FontWorkFolder(), "font" + std::to_string(kept.size()) + ".pft");
    // The number in the name is the count kept so far: refused candidates leave no gaps, and a
    // failed write leaves its number to the next font.
    if (core::WriteWholeFile(path, std::string(bytes))) kept.push_back(path);
}

// The candidates between rising starts; a start past the end or below the
// one before ends that candidate (and no font is taken from it).
void KeepCandidates(std::string_view bytes, const std::vector<uint32_t>& starts) {
    // Starts 100, 50, 300 in a 400-byte file: the first is skipped since 100 >= 50, then 50 to 300
    // and 300 to 400 are tried. Surplus bytes behind a font's location table do not refuse it.
    for (size_t i = 0; i < starts.size(); ++i) {
        const uint32_t start = starts[i];
        const uint32_t end =
            i + 1 < starts.size() ? starts[i + 1] : static_cast<uint32_t>(bytes.size());
        if (start >= end || end > bytes.size()) continue;
        KeepCandidate(bytes.substr(start, end - start));
    }
}

void Listed() {
    if (FontManagerView* view = FontView()) view->MakeExtractedFontsList();
}

// The entry list of a database: count at 76, entries from 78; empty when
// the list does not fit the file.
size_t EntryCount(std::string_view bytes, size_t entrySize) {
    if (bytes.size() < 78) return 0;
    const size_t count = Be16(bytes, 76);
    // Three 8-byte entries need 78 + 24 = 102 bytes. A shorter file counts as having none, so
    // callers read entries without further checks.
    return 78 + count * entrySize <= bytes.size() ? count : 0;
}

// Location k is the right edge of character first + k, and p is the edge before it. Edges 5, 9, 9
// from code 32 on give widths 5, 4 and 0. Widths are kept modulo 256.
void FillWidths(const std::vector<uint32_t>& locations, int first) {
    DeviceFontState& s = DeviceFonts();
    s.GlyphWidthTable.fill(0);
    uint32_t p = 0;
    for (size_t k = 0; k < locations.size(); ++k) {
        s.GlyphWidthTable[static_cast<size_t>(first) + k] =
            static_cast<uint8_t>((locations[k] - p) % 256);
        p = locations[k];
    }
}

}  // namespace

std::string FontWorkFolder() {
    return core::Globals().FontsTmpFolder;
}

void ReadPalmFontHeader(const std::string& path) {
    const std::string start = core::ReadFileStart(path, static_cast<int32_t>(PalmHeaderBytes));
    if (start.size() == PalmHeaderBytes) DeviceFonts().Header = PalmHeaderOf(start);
}

bool IsWholePalmFont(std::string_view bytes) {
    return !Locations(bytes).empty();
}

void ExtractFontsFromPdb(const std::string& path) {
    EmptyWorkFolder();
    // Must follow the emptying: the check writes the split fonts into the work folder, and
    // clearing it afterwards would delete them.
    if (CheckMobiTypeFontDatabase(path) == "Mobi") return;
    const std::string bytes = ReadFontFile(path);
    const size_t count = EntryCount(bytes, 8);
    std::vector<uint32_t> starts;
    for (size_t i = 0; i < count; ++i) starts.push_back(Be32(bytes, 78 + 8 * i));
    KeepCandidates(bytes, starts);
    Listed();
}

void ExtractFontsFromPrc(const std::string& path) {
    EmptyWorkFolder();
    const std::string bytes = ReadFontFile(path);
    const size_t count = EntryCount(bytes, 10);
    std::vector<uint32_t> starts;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view type = std::string_view(bytes).substr(78 + 10 * i, 4);
        // A resource entry is 10 bytes with its type first and its offset at byte 6: entry 2 has
        // its type at 98 and its offset at 104.
        if (type == "font" || type == "nFNT") starts.push_back(Be32(bytes, 78 + 10 * i + 6));
    }
    KeepCandidates(bytes, starts);
    Listed();
    if (FontManagerView* view = FontView())
        view->SetNewFontsCaption(DeviceFonts().ExtractedFonts.empty() ? "no fonts found"
                                                                      : "new fonts found");
}

void TakeSingleFontFile(const std::string& path) {
    EmptyWorkFolder();
    const std::string bytes = ReadFontFile(path);
    // The minimum symbol count is not applied here; LoadPickedFont and AddFont test it later.
    if (IsWholePalmFont(bytes)) {
        const std::string copy =
            core::JoinPath(FontWorkFolder(), core::FileOperation(core::FaFileName, path));
        if (core::WriteWholeFile(copy, bytes)) DeviceFonts().ExtractedFonts.push_back(copy);
    }
    if (FontManagerView* view = FontView()) view->SetFontFileBox(path);
    Listed();
}

bool LoadPalmFontBitmap(const std::string& path, int& stripWidth, int& height, int& bitmapBytes) {
    const std::string bytes = ReadFontFile(path);
    const std::vector<uint32_t> locations = Locations(bytes);
    if (locations.empty()) return false;
    DeviceFontState& s = DeviceFonts();
    s.Header = PalmHeaderOf(bytes);
    const int first = s.Header.FirstChar();
    stripWidth = s.Header.RowWords() * 16;
    height = s.Header.Height();
    bitmapBytes = stripWidth * height / 8;
    // Character c spans slot c to slot c + 1. The slot of the first character keeps the 0 of this
    // fill as its left edge.
    s.GlyphLocationTable.fill(0);
    for (size_t k = 0; k < locations.size(); ++k)
        s.GlyphLocationTable[static_cast<size_t>(first) + 1 + k] =
            static_cast<int32_t>(locations[k]);
    FillWidths(locations, first);
    s.Pixels = {stripWidth, height, std::vector<uint8_t>(static_cast<size_t>(bitmapBytes) * 8)};
    // One byte of Ink a pixel, the top bit of each strip byte being leftmost: bit 10 is read from
    // strip byte 1, shifted right by 5.
    for (size_t bit = 0; bit < s.Pixels.Ink.size(); ++bit)
        s.Pixels.Ink[bit] =
            (static_cast<uint8_t>(bytes[PalmHeaderBytes + bit / 8]) >> (7 - bit % 8)) & 1;
    if (FontManagerView* view = FontView()) view->FontLoadedForViewing();
    return true;
}

void LoadSelectedPalmFontWidths() {
    const std::string& file = core::Settings().PalmFont;
    if (!core::FileExists(file)) return;
    const std::string bytes = ReadFontFile(file);
    // The header is renewed along with the widths because MeasureLineWidth takes its code range
    // from it.
    ReadPalmFontHeader(file);
    DeviceFonts().GlyphWidthTable.fill(0);
    const std::vector<uint32_t> locations = Locations(bytes);
    if (!locations.empty()) FillWidths(locations, PalmHeaderOf(bytes).FirstChar());
}

void LoadSelectedMobiFontWidths() {
    DeviceFontState& s = DeviceFonts();
    s.GlyphWidthTable.fill(0);
    const std::string bytes = ReadFontFile(core::Settings().PalmFont);
    if (bytes.size() < 81) return;
    const uint32_t first = Be16(bytes, 73), count = Be16(bytes, 75);
    if (81 + 12 * static_cast<size_t>(count) > bytes.size()) return;  // not a whole font
    // Stops at code 255, the last a single byte can hold: first 250 with count 10 fills 250 to
    // 255.
    for (uint32_t i = 0; i < count && first + i <= 255; ++i) {
        const size_t at = 81 + 12 * static_cast<size_t>(i);
        const auto metric = [&](size_t k) {
            const int v = static_cast<uint8_t>(bytes[at + k]);
            return v == 255 ? -1 : v;
        };
        // The outer two bytes can be -1, stored as 255; the middle one is taken as it is. Bytes
        // 255, 7, 1 give -1 + 7 + 1 = 7. Adding 256 before the second remainder keeps a negative
        // sum in byte range.
        const int a = metric(4), b = static_cast<uint8_t>(bytes[at + 5]), c = metric(6);
        s.GlyphWidthTable[first + i] = static_cast<uint8_t>(((a + b + c) % 256 + 256) % 256);
    }
}

}  // namespace devfonts
