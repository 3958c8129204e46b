/*
 * Converts the header of a width table between a record and its packed bytes, works out where a
 * block of widths stands in the file, and loads one block into an array shared by the whole
 * process. HeaderBytes and ParseWidthTableHeader must name the fields in the same order and with
 * the same widths, since the bytes carry no tags or padding between them. A caller that wants
 * widths parses the header, asks WidthBlockPosition for a 1-based position and hands that to
 * ReadWidthTableBytes. Each load overwrites the block loaded before it.
 */
#include "hyphen/WidthTableFile.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "core/StringHelpers.h"

namespace hyphen {

namespace {

template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the file is little-endian, as this host
    out.append(bytes, sizeof(T));
}

template <typename T>
bool Get(const std::string& in, size_t& at, T& value) {
    // On a short input neither `at` nor `value` changes, so a chain of reads can stop at the first
    // false.
    if (at + sizeof(T) > in.size()) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

// The 32 is the sum of the fixed fields in HeaderBytes: 8 bytes before the family name and 24
// after it. A new field there must be added here too. With 29 sizes the length is 32 + 116 = 148
// before the name, which leaves 107 bytes for it.
size_t HeaderLength(size_t familyLength, size_t sizeCount) {
    return 32 + familyLength + 4 * sizeCount;
}

}  // namespace

bool FillWidthTableHeader(const std::string& family, const std::vector<std::string>& sizes,
                          WidthTableRecord& header, std::int16_t codePageCount) {
    // Refusing an empty list also protects front() and back() below, which need at least one size.
    if (sizes.empty() || HeaderLength(family.size(), sizes.size()) > HeaderEnd) return false;
    WidthTableRecord h;
    h.LastSizeIndex = static_cast<std::int16_t>(sizes.size() - 1);
    for (const std::string& size : sizes)
        h.Sizes.push_back(static_cast<float>(core::LeadingNumber(size)));
    h.FontFamily = family;
    // Taken from the ends of the list without sorting, so the sizes must come in ascending order.
    h.SmallestSize = h.Sizes.front();
    h.LargestSize = h.Sizes.back();
    h.CodePageCount = codePageCount;
    header = std::move(h);
    return true;
}

std::string HeaderBytes(const WidthTableRecord& header) {
    std::string out;
    Put<std::int16_t>(out, header.LastSizeIndex);
    Put<std::int32_t>(out, header.FirstBlockPosition);
    Put<std::int16_t>(out, static_cast<std::int16_t>(header.FontFamily.size()));
    out += header.FontFamily;
    Put<float>(out, header.SmallestSize);
    Put<float>(out, header.LargestSize);
    Put<std::int16_t>(out, 1);
    Put<std::int32_t>(out, static_cast<std::int32_t>(header.Sizes.size()));
    Put<std::int32_t>(out, 0);
    for (const float size : header.Sizes) Put<float>(out, size);
    Put<std::int16_t>(out, header.StyleCount);
    Put<std::int16_t>(out, header.CodePageCount);
    Put<std::int16_t>(out, header.BlockLength);
    // The padding puts the first block at byte offset 255. The max keeps a longer header from
    // being cut.
    out.resize(std::max<size_t>(out.size(), HeaderEnd), '\0');
    return out;
}

// The result is built in a local record, so the caller's header stays as it was when parsing
// fails.
bool ParseWidthTableHeader(const std::string& bytes, WidthTableRecord& header) {
    WidthTableRecord h;
    size_t at = 0;
    std::int16_t familyLength = 0, dimensions = 0;
    std::int32_t count = 0, lowerBound = 0;
    // The reads depend on running left to right, as || does. A negative name length is refused
    // before it is cast to an unsigned size, where it would become huge.
    if (!Get(bytes, at, h.LastSizeIndex) || h.LastSizeIndex < 0 ||
        !Get(bytes, at, h.FirstBlockPosition) || !Get(bytes, at, familyLength) ||
        familyLength < 0 || at + static_cast<size_t>(familyLength) > bytes.size())
        return false;
    h.FontFamily = bytes.substr(at, static_cast<size_t>(familyLength));
    at += static_cast<size_t>(familyLength);
    // The count is bounded before the resize below, so a damaged file cannot ask for a huge list.
    // It must also agree with the last index read at the start.
    if (!Get(bytes, at, h.SmallestSize) || !Get(bytes, at, h.LargestSize) ||
        !Get(bytes, at, dimensions) || !Get(bytes, at, count) || !Get(bytes, at, lowerBound) ||
        count < 1 || count > HeaderEnd / 4 || count != h.LastSizeIndex + 1)
        return false;
    h.Sizes.resize(static_cast<size_t>(count));
    for (float& size : h.Sizes) {
        if (!Get(bytes, at, size)) return false;
    }
    if (!Get(bytes, at, h.StyleCount) || !Get(bytes, at, h.CodePageCount) ||
        !Get(bytes, at, h.BlockLength))
        return false;
    if (h.StyleCount <= 0 || h.BlockLength <= 0 || h.FirstBlockPosition < 1) return false;
    header = std::move(h);
    return true;
}

// Blocks run by section, then size, then style. For sizes 8 to 36, section 1, size 12 and style 2,
// the index is 4, the block is (1 x 29 + 4) x 4 + 2 = 134 and the position is 256 + 134 x 257 =
// 34694. The index is a distance from the smallest size, not a lookup, so the sizes must rise by
// one point.
std::int32_t WidthBlockPosition(const WidthTableRecord& header, int section, float size,
                                int style) {
    // In 32 bits: one section of 29 sizes is already 29 x 4 x 257 bytes.
    const std::int32_t index = static_cast<std::int32_t>(std::lround(size)) -
                               static_cast<std::int32_t>(header.SmallestSize);
    const std::int32_t sizes = header.LastSizeIndex + 1;
    const std::int32_t block = (section * sizes + index) * header.StyleCount + style;
    return header.FirstBlockPosition + block * header.BlockLength;
}

WidthBlock& TtfCharWidths() {
    static WidthBlock widths{};
    return widths;
}

void ResetTtfCharWidths() {
    TtfCharWidths().fill(0);
}

void ReadWidthTableBytes(const std::string& path, std::int32_t position) {
    // Cleared first, so a missing file or a position past the end leaves zeros rather than the
    // previous block.
    ResetTtfCharWidths();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = position > 0 ? position - 1 : 0;
    if (size <= from) return;
    in.seekg(from);
    // Near the end of the file only the remaining bytes are read: a file of 300 bytes and position
    // 256 give 45, and the other 212 entries stay 0.
    const std::streamoff length = std::min<std::streamoff>(WidthBlockLength, size - from);
    in.read(reinterpret_cast<char*>(TtfCharWidths().data()), length);
    // A failed read may have filled part of the array, so all of it is cleared again.
    if (!in) ResetTtfCharWidths();
}

}  // namespace hyphen
