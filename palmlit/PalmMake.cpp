#include "palmlit/PalmMake.h"

#include <algorithm>

#include "bookdoc/BookMetadata.h"
#include "core/BookReplace.h"
#include "core/BookSession.h"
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

bool NeedsPalmFonts(const PalmMakeOptions& options) {
    return options.FileType != FileTypePalmReaderPro && options.DeviceType != DevicePocketPc;
}

PalmMakeOutcome RunPalmMakeCommand(PalmMakeOptions options, bool fontsListed,
                                   const std::vector<PalmRoute>& routes) {
    PalmMakeOutcome outcome;
    if (options.Hyphenate && !fontsListed && NeedsPalmFonts(options)) {
        outcome.UntickHyphenate = true;
        options.Hyphenate = false;
        if (!GoOnWithoutPalmFonts()) {
            outcome.CloseWindow = true;
            return outcome;
        }
    }
    const auto route = std::find_if(routes.begin(), routes.end(), [&](const PalmRoute& r) {
        return r.FileType == options.FileType;
    });
    if (route == routes.end()) return outcome;
    // The types share one folder and one name: a book of another type, or
    // one made before, stays unless the person says otherwise.
    if (!options.OutputPath.empty()) {
        const std::string path = core::PathToWriteBook(options.OutputPath);
        if (path.empty()) return outcome;
        outcome.OutputPath = options.OutputPath = path;
    }
    // The book names its author (an eReader book in its own metadata), so
    // that it opens again with its author and title in their places.
    if (options.BookAuthor.empty()) {
        std::string author = core::Session().BookAuthor;
        options.BookAuthor = bookdoc::GetBookAuthor(author);
    }
    outcome.Routed = true;
    outcome.Result = route->Writer(options);
    return outcome;
}

}  // namespace palmlit
