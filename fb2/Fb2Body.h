#pragma once
// The prepared book text (html0 body without line ends, links and pictures
// already escaped markup) turned into VuviderBook body markup: titles,
// subtitles, paragraphs, poems, epigraphs, cites, text authors, empty lines,
// inline strong, emphasis, sup, sub and strikethrough, and the section
// editor's sections.
#include <string>

#include "fb2/Fb2Options.h"

namespace fb2 {

// Reads "multi empty lines" from the boxes; sets the state's
// HasSectionMarks.
void ValidateFB2FileWhole(std::string& text, const OptionBoxes& boxes);

// Removes every open and close mark when their numbers differ.
void HtmlFb2_RemoveBadTags(std::string& text, const std::string& openMark,
                           const std::string& closeMark);

}  // namespace fb2
