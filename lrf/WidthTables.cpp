#include "lrf/WidthTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Paths.h"
#include "core/SettingsStore.h"

namespace lrf {
namespace {

// The header never reaches the first table, which the maker puts at byte 255.
constexpr size_t HeaderBytes = 255;

std::string ReadFileRange(const std::string& path, int64_t offset, size_t length) {
    std::ifstream in(core::ToFsPath(path), std::ios::binary);
    if (!in) return {};
    ++Lrf().WidthTableFileReads;
    in.seekg(offset);
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The 257 bytes at a 1-based file position, from memory when the cached
// header or section holds them.
void FillWidthsAt(int32_t position) {
    LrfState& s = Lrf();
    hyphen::TtfCharWidths().fill(0);
    int64_t offset = position > 0 ? position - 1 : 0;
    int64_t sectionStart = s.CachedSectionPosition - 1;
    const std::vector<uint8_t>* cache = nullptr;
    int64_t from = 0;
    if (!s.CachedSection.empty() && offset >= sectionStart &&
        offset < sectionStart + static_cast<int64_t>(s.CachedSection.size())) {
        cache = &s.CachedSection;
        from = offset - sectionStart;
    } else if (offset < static_cast<int64_t>(s.CachedHeaderBytes.size())) {
        cache = &s.CachedHeaderBytes;
        from = offset;
    }
    if (cache) {
        // Bold switches within a paragraph load a block each time: one copy.
        const int64_t count =
            std::min<int64_t>(WidthArrayLength, static_cast<int64_t>(cache->size()) - from);
        if (count > 0)
            std::memcpy(hyphen::TtfCharWidths().data(), cache->data() + from,
                        static_cast<size_t>(count));
        return;
    }
    std::string bytes = ReadFileRange(s.LrsActiveWidthTable, offset, WidthArrayLength);
    std::memcpy(hyphen::TtfCharWidths().data(), bytes.data(), bytes.size());
}

}  // namespace

bool ReadWidthTableHeader(const std::string& path, WidthTableRecord& header) {
    LrfState& s = Lrf();
    std::string bytes = ReadFileRange(path, 0, HeaderBytes);
    if (!ParseWidthTableHeader(bytes, header)) return false;
    s.CachedHeaderBytes.assign(bytes.begin(), bytes.end());
    s.CachedSection.clear();
    return true;
}

void CacheCodePageSection() {
    LrfState& s = Lrf();
    const WidthTableRecord& h = s.LrsWidthTableHeader;
    int64_t length = int64_t{h.LastSizeIndex + 1} * h.StyleCount * h.BlockLength;
    s.CachedSectionPosition = h.FirstBlockPosition + s.LrsCodePageBlockOffset;
    std::string bytes = ReadFileRange(s.LrsActiveWidthTable, s.CachedSectionPosition - 1,
                                      static_cast<size_t>(length > 0 ? length : 0));
    s.CachedSection.assign(bytes.begin(), bytes.end());
}

int32_t WidthTablePosition(float size) {
    const LrfState& s = Lrf();
    const WidthTableRecord& h = s.LrsWidthTableHeader;
    double whole = std::nearbyint(static_cast<double>(size));
    double position = (whole - h.SmallestSize) * h.StyleCount * h.BlockLength +
                      h.FirstBlockPosition + s.LrsCodePageBlockOffset;
    return RoundEven(position);
}

namespace {

int32_t ParagraphTablePosition() {
    const LrfState& s = Lrf();
    const int32_t bold = s.LrsBoldDepth > 0 ? s.LrsWidthTableHeader.BlockLength : 0;
    return WidthTablePosition(core::Settings().LrfTextSize) + bold;
}

int32_t StylePosition(const std::string& style) {
    const auto& settings = core::Settings();
    int32_t bold = Lrf().LrsWidthTableHeader.BlockLength;
    if (style == "header") return WidthTablePosition(settings.LrfHeaderSize) + bold;
    if (style == "title" || style == "subtitle")
        return WidthTablePosition(settings.LrfTextSize) + bold;
    if (style == "paragraph") return ParagraphTablePosition();
    if (style == "very simple") return WidthTablePosition(17.0f);
    return 0;
}

void LoadWidthTableAtPosition(int32_t position, bool ownBlank) {
    LrfState& s = Lrf();
    if (position == s.LrsLoadedTablePosition) return;
    FillWidthsAt(position);
    s.LrsLoadedTablePosition = position;
    // Header and very simple lines are measured with their own blank.
    if (!ownBlank) hyphen::TtfCharWidths()[32] = s.LrsParagraphBlankWidth;
}

}  // namespace

void LoadWidthTableForStyle(const std::string& style) {
    LoadWidthTableAtPosition(StylePosition(style), style == "header" || style == "very simple");
}

void LoadParagraphWidthTable() {
    LoadWidthTableAtPosition(ParagraphTablePosition(), false);
}

void RememberParagraphBlankWidth() {
    LrfState& s = Lrf();
    auto kept = hyphen::TtfCharWidths();
    FillWidthsAt(WidthTablePosition(core::Settings().LrfTextSize));
    s.LrsParagraphBlankWidth = hyphen::TtfCharWidths()[32];
    // The loaded position stays; so must the array that it names.
    if (s.LrsLoadedTablePosition != -1) hyphen::TtfCharWidths() = kept;
}

}  // namespace lrf
