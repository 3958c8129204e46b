#include "formshifter/forms/ShifterProgramStart.h"

#include <wx/log.h>

#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ShifterWindow.h"

namespace formshifter {
namespace {

std::string JoinedArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) line += (i ? " " : "") + arguments[i];
    return line;
}

}  // namespace

ShifterWindow* StartFormshifter(const ShifterStartRequest& request) {
    delete wxLog::SetActiveTarget(new wxLogStderr);
    core::SetProgramFolder(request.ProgramFolder);
    core::SetProgramTitle("Formshifter");
    core::InstallWxServices();
    core::InstallWxScreenMetrics();
    ResetShifter();
    ReadSettingsRecord();
    auto* window = new ShifterWindow;
    window->Show();
    if (OpenFromCommandLine(core::FromFsPath(JoinedArguments(request.Arguments))))
        window->ShowState();
    return window;
}

}  // namespace formshifter
