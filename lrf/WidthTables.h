#pragma once
// The character-width tables of the LRS writers: one table per style name,
// taken from the .swt file in use. The header and the book code page's
// section are read once per book; a style change is served from memory.
#include <cstdint>
#include <string>

#include "lrf/LrfState.h"

namespace lrf {

// Reads the header of a width-table file (program path); false when the file
// is missing or its header is damaged (the record is then left as it was).
bool ReadWidthTableHeader(const std::string& path, WidthTableRecord& header);
// Parses a header from the file's first bytes.
using hyphen::ParseWidthTableHeader;
// Reads the code-page section at LrsCodePageBlockOffset into memory.
void CacheCodePageSection();

// The 1-based file position of the regular table of a font size.
int32_t WidthTablePosition(float size);
// Leaves the table of "header", "title", "subtitle", "paragraph" or
// "very simple" in TtfCharWidths.
void LoadWidthTableForStyle(const std::string& style);
// The same for "paragraph", which the fitter asks at every bold or italic tag
// and at the start of every paragraph.
void LoadParagraphWidthTable();
void RememberParagraphBlankWidth();

}  // namespace lrf
