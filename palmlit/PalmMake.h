#pragma once
// "make book" of the Palm window without the window: the font question when
// hyphenation has no Palm font, and the route of the chosen file type.
#include <string>
#include <vector>

#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

using PalmWriter = PalmMakeResult (*)(const PalmMakeOptions&);

// One file type, exactly as the window's list holds it, and its writer.
struct PalmRoute {
    std::string FileType;
    PalmWriter Writer = nullptr;
};
const std::vector<PalmRoute>& PalmRoutes();

// The line width of the Palm fitting: the screen-width box's number when the
// box is shown, else 160.
int PalmLineWidthFrom(bool boxShown, std::string widthText);

struct PalmMakeOutcome {
    bool UntickHyphenate = false;  // the font question was asked
    bool CloseWindow = false;      // the user ended the make at the question
    bool Routed = false;           // a writer ran
    PalmMakeResult Result = {};
    // Where the book goes: a name of its own when the person chose one, ""
    // when the book there already was kept and nothing was made.
    std::string OutputPath = {};
};

// True when hyphenation fits lines to a Palm font: not for "Palm Reader
// Pro" and the Pocket PC, whose soft hyphens need none.
bool NeedsPalmFonts(const PalmMakeOptions& options);

// Asks the font question when hyphenation needs a Palm font and none is
// listed, asks before a book there already is replaced, then hands the
// options to the writer of their file type; a type that is not in the table
// makes nothing.
PalmMakeOutcome RunPalmMakeCommand(PalmMakeOptions options, bool fontsListed,
                                   const std::vector<PalmRoute>& routes = PalmRoutes());

}  // namespace palmlit
