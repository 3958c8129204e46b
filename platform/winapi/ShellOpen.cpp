#include "platform/winapi/ShellOpen.h"

#include "platform/winapi/Process.h"

namespace winapi {
namespace {

// The desktop's own opener picks the program registered for the file type.
const char* const DesktopOpener = "xdg-open";

}  // namespace

bool ShellOpenFile(const std::string& fsPath) {
    if (fsPath.empty()) return false;
    return StartProcess({DesktopOpener, fsPath}, SwNormal) != 0;
}

}  // namespace winapi
