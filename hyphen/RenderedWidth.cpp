/*
 * Turns codes into characters, steps through them, and measures a drawn character by walking one
 * pixel row until the background colour shows. Measured widths come back in as a table:
 * WidthTableBytes cuts them to one byte and WidthListing prints those same bytes, so the two files
 * that SaveWidthTableFiles writes agree. Nothing but the code page maps outlives a call.
 */
#include "hyphen/RenderedWidth.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "platform/winapi/CodePages.h"

namespace hyphen {
namespace {

constexpr int32_t FirstTableCode = 32, LastByteCode = 255, FirstListedCode = 30;
constexpr int32_t ShortestScanMs = 100;

// A page without a table yields the identity map, since each code then reads as 0.
CodePageMap BuildMap(int codePage) {
    CodePageMap map{};
    const char32_t* table = winapi::SingleByteTable(codePage);
    for (int32_t code = 0; code < 256; ++code) {
        const char32_t cp = table ? table[code] : 0;
        // Unassigned: the code stands for the code point of the same number.
        map[static_cast<size_t>(code)] = cp == 0 || cp == 0xFFFD ? static_cast<char32_t>(code) : cp;
    }
    return map;
}

}  // namespace

const CodePageMap* CodePageMapOf(const std::string& codePage) {
    // All three maps are built on the first call, whatever page is asked for, and live until the
    // program ends, so callers may keep the pointer.
    static const CodePageMap Cp1250 = BuildMap(1250), Cp1251 = BuildMap(1251),
                             Cp1252 = BuildMap(1252);
    if (codePage == "1250") return &Cp1250;
    if (codePage == "1251") return &Cp1251;
    if (codePage == "1252") return &Cp1252;
    return nullptr;
}

std::string CodeToCharacter(const std::string& codePage, int32_t code) {
    std::string out;
    if (code < 0) return out;
    if (code < 128 || code > LastByteCode) {
        winapi::AppendUtf8(out, static_cast<char32_t>(code));
        return out;
    }
    if (const CodePageMap* map = CodePageMapOf(codePage))
        winapi::AppendUtf8(out, (*map)[static_cast<size_t>(code)]);
    return out;
}

int32_t StepCode(int32_t code, const std::string& direction, bool keepPosition, bool advance) {
    if (advance) return code + 1;
    if (keepPosition) return code;
    return direction == "back" ? std::max(code - 1, 0) : code + 1;
}

double LeadingNumber(const std::string& text) {
    // Text after the number is ignored, so "12pt" gives 12; an overflow to infinity or a "nan"
    // gives 0.
    const double v = std::strtod(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

int32_t ScanDelayMs(const std::string& text) {
    const double v = std::nearbyint(LeadingNumber(text));
    // A value too large for 16 bits falls back to the shortest interval, not to the longest:
    // "40000" gives 100, while "250.5" gives 250.
    if (v <= ShortestScanMs || v > std::numeric_limits<int16_t>::max()) return ShortestScanMs;
    return static_cast<int32_t>(v);
}

int32_t SizeBoxValue(double size) {
    return static_cast<int32_t>(std::nearbyint(size));
}

int32_t ScanDrawnWidth(const std::function<PixelColor(int32_t x, int32_t y)>& pixelAt,
                       PixelColor background) {
    // Column 0 is not looked at: with the first background pixel at x = 8 the width is 7, and at x
    // = 1 it is 0.
    for (int32_t x = 1; x <= WidestMeasure; ++x)
        if (pixelAt(x, ScanRow) == background) return x - 1;
    return WidestMeasure;
}

std::string WidthTableBytes(const RenderedWidthTable& widths) {
    // The zero fill supplies the entries the loop skips, 0-31 and 256; a width of 300 is stored as
    // 44.
    std::string bytes(WidthTableSize, '\0');
    for (int32_t code = FirstTableCode; code <= LastByteCode; ++code)
        bytes[static_cast<size_t>(code)] =
            static_cast<char>(widths[static_cast<size_t>(code)] & 0xFF);
    return bytes;
}

std::string WidthListing(const RenderedWidthTable& widths) {
    const std::string bytes = WidthTableBytes(widths);
    std::string text;
    for (int32_t code = FirstListedCode; code <= LastByteCode; ++code)
        text += std::to_string(code) + "  " + static_cast<char>(code) + "  " +
                std::to_string(static_cast<uint8_t>(bytes[static_cast<size_t>(code)])) + "\r\n";
    return text;
}

bool SaveWidthTableFiles(const std::string& folder, const RenderedWidthTable& widths,
                         std::string& error) {
    error.clear();
    const std::string table = core::JoinPath(folder, WidthTableFileName);
    const std::string listing = core::JoinPath(folder, WidthListingFileName);
    for (const auto& [path, text] :
         {std::pair{table, WidthTableBytes(widths)}, std::pair{listing, WidthListing(widths)}}) {
        if (core::WriteWholeFile(path, text)) continue;
        error = core::Msg("cannot write ", "не удаётся записать ") +
                core::Utf8Text(core::ShownPath(path));
        // The table goes first, so a failed listing leaves the new table file on disk.
        return false;
    }
    return true;
}

}  // namespace hyphen
