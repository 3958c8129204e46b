/*
 * Keeps the state shared by the iLiad output and the hooks through which it makes pictures and
 * opens files. Both are statics built on first use and handed out by reference, and a reset
 * assigns new values to the same object, so references held elsewhere stay valid.
 */
#include "iliad/IliadState.h"

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "pictures/DevicePictures.h"
#include "platform/winapi/ShellOpen.h"

namespace iliad {

IliadOutputState& IliadOutput() {
    static IliadOutputState state;
    return state;
}

void ResetIliadOutput() {
    IliadOutput() = IliadOutputState{};
}

std::string WorkHtmlPath() {
    // A path set in the state takes precedence over the global work file.
    const std::string& path = IliadOutput().IliadWorkHtmlPath;
    return path.empty() ? core::Globals().ILiadHtmlTmpFile : path;
}

namespace {
IliadHooks DefaultHooks() {
    IliadHooks h;
    h.MakePicture = &pictures::MakeILiadPicture;
    h.MakeCoverImage = &pictures::MakeILiadCoverImage;
    h.OpenFile = [](const std::string& path) {
        return winapi::ShellOpenFile(core::ToFsPath(path));
    };
    return h;
}
}  // namespace

IliadHooks& Hooks() {
    static IliadHooks hooks = DefaultHooks();
    return hooks;
}

void ResetHooks() {
    Hooks() = DefaultHooks();
}

}  // namespace iliad
