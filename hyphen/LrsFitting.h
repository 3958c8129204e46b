#pragma once
// Line fitting for the two plain LRF book styles: the book becomes plain
// lines, each fitted to the page with the width table of the LRS text style,
// hyphenated, justified with blanks (and a Space element in the simple
// style), titles centred, and a centred credit block at the end.

#include <string>

#include "hyphen/SyllableSplit.h"

namespace hyphen {

// What the fitting needs of the LRS writer, which owns the style tables.
class LrsWriterServices {
  public:
    virtual ~LrsWriterServices() = default;
    // Loads the style's block of the width table into TtfCharWidths().
    virtual void LoadWidthTableForStyle(const std::string& style) = 0;
    virtual void ResetLrsTagStacks() = 0;
    virtual float LrsTitleWidthFactor() const = 0;
};

// The LRF export dialog's values.
struct LrsFitOptions {
    int PageWidth = 0;
    int Margin = 0;  // left and right, in pixels
    int IndentCount = 0;
    bool Hyphenate = true;
    bool VerySimple = false;
    std::string LinePrefix = {};
    std::string CreditDate = {};  // empty: now, in the system's form
    bool Quiet = true;
};

// One fitting run: the widths in force and the fitting width.
struct LrsFitting {
    LrsFitOptions Options = {};
    LrsWriterServices* Writer = nullptr;
    WidthTable Widths = {};
    int LineWidth = 0;
};
// Sets up the run as the book fitting does (the "paragraph" table in the
// simple style, the table already loaded in the very simple one).
LrsFitting StartLrsFitting(const LrsFitOptions& options, LrsWriterServices& writer);

std::string FitLrsParagraph(LrsFitting& fitting, const std::string& paragraph);
void JustifyLrsLine(const LrsFitting& fitting, std::string& line, int width, int lineNumber);
std::string CenterLrsParagraph(LrsFitting& fitting, const std::string& text, bool breakBefore,
                               bool breakAfter);

// The whole book as plain fitted lines; a book without paragraphs comes back
// only prepared.
std::string HyphenateForLrs(const std::string& html, const LrsFitOptions& options,
                            LrsWriterServices& writer);

}  // namespace hyphen
