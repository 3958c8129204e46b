#pragma once
// The character-width table file (.swt) of the first reader model: a header
// naming the font family and its point sizes, then one 257-byte block per
// code page, size and style (256 advance widths and the line height), and the
// one process-wide array a block is loaded into.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hyphen {

constexpr int WidthBlockLength = 257;
constexpr int WidthStyleCount = 4;                     // regular, bold, italic, bold italic
constexpr std::int32_t FirstWidthBlockPosition = 256;  // 1-based: byte 255
constexpr int HeaderEnd = FirstWidthBlockPosition - 1;

using WidthBlock = std::array<std::uint8_t, WidthBlockLength>;

struct WidthTableRecord {
    std::int16_t LastSizeIndex = 0;
    std::int32_t FirstBlockPosition = FirstWidthBlockPosition;
    std::string FontFamily = {};
    float SmallestSize = 0;
    float LargestSize = 0;
    std::vector<float> Sizes = {};
    std::int16_t StyleCount = WidthStyleCount;
    std::int16_t CodePageCount = 0;
    std::int16_t BlockLength = WidthBlockLength;
};

// The code pages of the sections, in file order.
constexpr int WidthTableCodePages[] = {1251, 1252, 1250};

// The header for a family and its sizes given as texts (each read by its
// leading number). Nothing when the header would reach the first block.
bool FillWidthTableHeader(const std::string& family, const std::vector<std::string>& sizes,
                          WidthTableRecord& header, std::int16_t codePageCount);
// The header as it stands in the file, padded with zeros to the first block.
std::string HeaderBytes(const WidthTableRecord& header);
// The header read from the start of a file's bytes; false when it is cut
// short or does not describe blocks of this layout.
bool ParseWidthTableHeader(const std::string& bytes, WidthTableRecord& header);

// The 1-based file position of the block of a section (0 for 1251, 1 for
// 1252, 2 for 1250), a size and a style.
std::int32_t WidthBlockPosition(const WidthTableRecord& header, int section, float size, int style);

// The loaded block: the current text style's widths, read by the LRS fitting.
WidthBlock& TtfCharWidths();
void ResetTtfCharWidths();
// Loads 257 bytes from the 1-based position (from the start for 0 or less);
// what the file does not hold reads as 0.
void ReadWidthTableBytes(const std::string& path, std::int32_t position);

}  // namespace hyphen
