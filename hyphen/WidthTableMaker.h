#pragma once
// Making a character-width table file: the header, then for every code page,
// size and style one block of measured widths.

#include <functional>
#include <string>
#include <vector>

#include "hyphen/WidthTableFile.h"

namespace hyphen {

// The widths of codes 0 to 255 of a code page's characters drawn in the
// family at a point size and style, and (at 256) the line height; nothing
// when the font cannot be had.
using WidthBlockMeasureSignature = bool(int codePage, float size, bool bold, bool italic,
                                        WidthBlock& block);
using WidthBlockMeasure = std::function<WidthBlockMeasureSignature>;  // an argument, not a hook

struct WidthTableRequest {
    std::string Folder = {};  // the table is written into it
    std::string Family = {};
    std::vector<std::string> Sizes = {};
    std::int16_t CodePageCount = 3;
    int FirstMeasuredCode = 32;
};

struct WidthTableResult {
    bool Written = false;
    std::string Path = {};
    std::string Error = {};  // why nothing was written
};

// Measures with the installed family's faces (or a font file registered for
// this run): hinted advances at 96 dpi, at most 255, and the text height.
WidthBlockMeasure FontWidthMeasure(const std::string& family);

// The sizes of the first reader model's table: every whole point from 8 to 36.
std::vector<std::string> DefaultWidthTableSizes();
constexpr char DefaultWidthTableFamily[] = "Vellumin-Th";

// The table file's path: folder + family + ".swt", the family's separators
// and reserved characters replaced so that the file stays in the folder.
std::string WidthTablePath(const std::string& folder, const std::string& family);

// Writes the whole table through a temporary file; an existing table of the
// same name is replaced only when the new one is complete.
WidthTableResult MakeWholeWidthTable(const WidthTableRequest& request,
                                     const WidthBlockMeasure& measure);

}  // namespace hyphen
