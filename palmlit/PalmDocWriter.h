#pragma once
// The PalmDOC (Simple prc-file) route: the book's html0 text becomes plain
// text in palm.txt, makedoc8 makes palm.prc of it, the real title goes into
// the made file and the book is placed at the output path.
#include <string>

#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

// The PalmDOC indent: the box's text to the nearest whole number held within
// 0..6; a text that is no number leaves 2.
int PalmDocParagraphIndent(const std::string& indentText);

// The whole palm.txt text of the book html. Sets the ParagraphIndent setting.
std::string MakePalmDocText(std::string html, const PalmMakeOptions& options);

// The whole route on the current book file. Nothing happens while another
// export runs.
PalmMakeResult MakeSimplePalmFile(const PalmMakeOptions& options);

}  // namespace palmlit
