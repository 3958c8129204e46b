/*
 * Builds a whole width table in memory and writes it to disk in one step. MakeWholeWidthTable
 * fills the header, appends one measured block for each code page, size and style, and replaces
 * the file only after the last block has succeeded. The measuring is a function passed in, and
 * FontWidthMeasure supplies the one that asks the font library. A single failed measurement
 * abandons the table before the disk is touched.
 */
#include "hyphen/WidthTableMaker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/fonts/TrueTypeFaces.h"
#include "platform/winapi/SafeWrite.h"

namespace hyphen {

namespace {

constexpr char ReservedCharacters[] = "/\\:*?\"<>|";

// The nesting of the loops is the file layout that WidthBlockPosition computes, so reordering them
// would make readers pick the wrong block. The second bound on the section keeps the index inside
// the list of code pages.
bool ForEachBlock(const WidthTableRecord& header, const WidthTableRequest& request,
                  const WidthBlockMeasure& measure, std::string& out) {
    for (int section = 0; section < header.CodePageCount && section < 3; ++section) {
        for (const float size : header.Sizes) {
            for (int style = 0; style < WidthStyleCount; ++style) {
                WidthBlock block{};
                // Styles 0 to 3 are regular, bold, italic and bold italic, so 1 and 3 are bold, 2
                // and 3 italic.
                if (!measure(WidthTableCodePages[section], size, style == 1 || style == 3,
                             style >= 2, block))
                    return false;
                for (int code = 0; code < request.FirstMeasuredCode && code < 256; ++code)
                    block[static_cast<size_t>(code)] = 0;
                // Line breaks take no width even when the request measures from a code below them.
                block['\n'] = 0;
                block['\r'] = 0;
                out.append(reinterpret_cast<const char*>(block.data()), block.size());
            }
        }
    }
    return true;
}

}  // namespace

// The family is captured by copy, so the returned function may outlive the argument.
WidthBlockMeasure FontWidthMeasure(const std::string& family) {
    return [family](int codePage, float size, bool bold, bool italic, WidthBlock& block) {
        fonts::CodePageWidths widths;
        if (!fonts::MeasureCodePage({family, codePage, size, bold, italic}, widths)) return false;
        // Each width must fit one byte. Without the clamp an advance of 300 would wrap to 44.
        for (size_t code = 0; code < 256; ++code)
            block[code] = static_cast<std::uint8_t>(std::clamp(widths.Chars[code].Advance, 0, 255));
        block[256] = static_cast<std::uint8_t>(std::clamp(widths.Height, 0, 255));
        return true;
    };
}

std::vector<std::string> DefaultWidthTableSizes() {
    std::vector<std::string> sizes;
    for (int size = 8; size <= 36; ++size) sizes.push_back(std::to_string(size));
    return sizes;
}

// "A/B:C" becomes "A_B_C.swt" in the folder.
std::string WidthTablePath(const std::string& folder, const std::string& family) {
    std::string name = family;
    for (char& c : name) {
        // The cast matters where char is signed: bytes of 128 and more in a UTF-8 name would
        // otherwise be negative and be replaced as control characters.
        if (static_cast<unsigned char>(c) < 32 ||
            std::string(ReservedCharacters).find(c) != std::string::npos)
            c = '_';
    }
    if (name == "." || name == "..") name = "_";
    return (std::filesystem::path(folder) / (name + ".swt")).string();
}

WidthTableResult MakeWholeWidthTable(const WidthTableRequest& request,
                                     const WidthBlockMeasure& measure) {
    WidthTableResult result;
    // The fallback name goes into both the header and the file name. The measure is not affected,
    // so the caller must build it for the same family.
    const std::string family = request.Family.empty() ? DefaultWidthTableFamily : request.Family;
    WidthTableRecord header;
    if (!FillWidthTableHeader(family, request.Sizes, header, request.CodePageCount)) {
        result.Error = "font family name too long";
        return result;
    }
    std::string bytes = HeaderBytes(header);
    if (!measure || !ForEachBlock(header, request, measure, bytes)) {
        // TtfWidthTableF::MakeWidthTable compares this text literally to tell a font failure from
        // others, so both places must change together.
        result.Error = "not valid font name";
        return result;
    }
    result.Path = WidthTablePath(request.Folder, family);
    result.Written = winapi::ReplaceFile(result.Path, bytes);
    if (!result.Written) result.Error = "cannot write " + result.Path;
    return result;
}

}  // namespace hyphen
