/*
 * Supplies the About window with one shared set of addresses, two paths below the program folder
 * and an update line taken from a file's write date.
 */
#include "navhelp/AboutInfo.h"

#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace navhelp {

AboutState& About() {
    static AboutState state;
    return state;
}

void ResetAbout() {
    // Assigns into the one shared object, so references obtained from About() stay valid and see
    // the defaults again.
    About() = {};
}

std::string ProgramFilePath() {
    return core::JoinPath(core::Core().ProgramFolder, "Foliocrafter");
}

std::string AboutLogoPath() {
    return core::JoinPath(core::Core().ProgramFolder, "icons\\FClogo.jpg");
}

std::string AboutUpdateLine(const std::string& programFile) {
    const core::DateTime day = core::GetFileModifiedDate(programFile);
    if (day.IsZero()) return "last update:";
    return "last update: " + core::FormatDateTime(day, core::Clock().ShortDatePattern);
}

}  // namespace navhelp
