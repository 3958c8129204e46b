#pragma once
// The line routines of the plain-text converters, and the values they share
// with the converters: the lines last read, the subtitle line after an
// author/title block and the contents placeholder flag.
#include <cstdint>
#include <string>

#include "textlib/TextStructure.h"

namespace importers {

struct TxtLineState {
    // The last line read by ReadTxtTextLine and the author/title detection
    // ("current line A"), and by ReadTxtNextTextLine ("current line B").
    std::string CurrentLine;
    std::string NextLine;
    // A line in parentheses found after an author/title block.
    std::string SubtitleLine;
    // Set when an author or a title was taken.
    bool AuthorTitleFound = false;
    // Set when a plain-text import wrote the contents placeholder; cleared at
    // the start of every plain-text and VuviderBook import.
    bool ContentsPlaceholderWritten = false;
};
TxtLineState& TxtLines();
void ResetTxtLines();

}  // namespace importers
