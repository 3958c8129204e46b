#pragma once
// The word that crosses the end of an advanced-style line, split between
// syllables by the letter classes of the hyphenation language: the split
// nearest the edge that still fits wins, with a hyphen, or without one after
// a closing or before an opening mark. With no split the line breaks at its
// last blank.
#include <string>

#include "hyphen/WidthTableFile.h"
#include "lrf/LrsLineFitting.h"

namespace lrf {

void HyphenateLrsWord(const std::string& word, LrsLineCursor& cursor,
                      const hyphen::WidthBlock& widths, int textWidth);

}  // namespace lrf
