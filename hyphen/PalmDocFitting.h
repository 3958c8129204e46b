#pragma once
// Plain-text line fitting for PalmDOC readers: the book becomes plain text of
// fitted, hyphenated and widened paragraphs, headings and centred paragraphs
// broken into centred lines, ending with four credit lines.

#include <string>

#include "hyphen/DeviceFitting.h"

namespace hyphen {

struct PalmDocFitting {
    DeviceFitOptions Options = {};
    const WidthTable* Widths = nullptr;
    int LineWidth = 0;
};
PalmDocFitting StartPalmDocFitting(const DeviceFitOptions& options);

// One paragraph as plain text: its lines joined by blanks.
std::string FitSimplePalmParagraph(const PalmDocFitting& fitting, const std::string& element);
// The text broken into centred lines.
std::string CenterSimplePalmParagraph(const PalmDocFitting& fitting, const std::string& element,
                                      bool lineEndBefore, bool lineEndAfter);

// Replaces the book html with the finished plain text. A pass that fails
// leaves the book as it was and returns false.
bool HyphenateForSimplePalm(std::string& html, const DeviceFitOptions& options);

}  // namespace hyphen
