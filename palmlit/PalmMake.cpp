#include "palmlit/PalmMake.h"

#include "core/CoreState.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "palmlit/MobiPublish.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PalmMessages.h"
#include "palmlit/PmlWriter.h"

namespace palmlit {
namespace {

// True when the user goes on without hyphenation; the first button ("no")
// answers "yes" and ends the make.
bool GoOnWithoutPalmFonts() {
    core::Sounds()->Beep();
    core::MsgBoxResult().MsgBoxAnswer.clear();
    core::MsgAsk(MsgPalmFontsNotFound(), "", MsgNo(), MsgYes());
    return core::MsgBoxResult().MsgBoxAnswer != "yes";
}

}  // namespace

const std::vector<PalmRoute>& PalmRoutes() {
    static const std::vector<PalmRoute> routes = {
        {FileTypeMobiPocket, MakeMobiFileWithPublishComponents},
        {FileTypePalmReader, MakePalmReaderFile},
        {FileTypePalmReaderPro, MakePalmReaderFile},
        {FileTypeSimplePrc, MakeSimplePalmFile},
    };
    return routes;
}

int PalmLineWidthFrom(bool boxShown, std::string widthText) {
    return boxShown ? core::ParseLooseInteger(widthText) : 160;
}

PalmMakeOutcome RunPalmMakeCommand(PalmMakeOptions options, bool fontsListed,
                                   const std::vector<PalmRoute>& routes) {
    PalmMakeOutcome outcome;
    if (options.Hyphenate && !fontsListed) {
        outcome.UntickHyphenate = true;
        options.Hyphenate = false;
        if (!GoOnWithoutPalmFonts()) {
            outcome.CloseWindow = true;
            return outcome;
        }
    }
    for (const PalmRoute& route : routes) {
        if (route.FileType != options.FileType) continue;
        outcome.Routed = true;
        outcome.Result = route.Writer(options);
        break;
    }
    return outcome;
}

}  // namespace palmlit
