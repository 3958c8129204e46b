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
};

// Asks the font question when hyphenation is asked for and no font is
// listed, then hands the options to the writer of their file type; a type
// that is not in the table makes nothing.
PalmMakeOutcome RunPalmMakeCommand(PalmMakeOptions options, bool fontsListed,
                                   const std::vector<PalmRoute>& routes = PalmRoutes());

}  // namespace palmlit
