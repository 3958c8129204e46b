#include "apps/Foliocrafter/start/ProgramStart.h"

#include <wx/app.h>
#include <wx/log.h>

#include <filesystem>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/FrameBindings.h"
#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxClipboard.h"
#include "core/forms/WxCursorPosition.h"
#include "core/forms/WxScreenMetrics.h"
#include "mainwin/StartUp.h"
#include "mainwin/forms/DialogHosts.h"
#include "mainwin/forms/Form1.h"

namespace mainwin {

std::string CommandLineOfArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += ' ';
        line += arguments[i];
    }
    const std::string file = FileFromCommandLine(line);
    if (file.empty()) return line;
    std::error_code ec;
    const auto full = std::filesystem::absolute(file, ec);
    return core::FromFsPath(ec ? file : full.lexically_normal().string());
}

Form1* StartFoliocrafter(const ProgramStartRequest& request) {
    // Script warnings go to stderr, not into modal boxes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    core::SetProgramFolder(request.ProgramFolder);
    core::InstallWxServices();
    InstallDialogHosts();
    // Cut, copy and paste reach the system clipboard, not a private one.
    core::InstallWxClipboard();
    core::InstallWxCursorPosition();
    core::InstallWxScreenMetrics();
    BindSuiteServices();
    BindFrameServices();
    const std::string line = CommandLineOfArguments(request.Arguments);
    auto* form = new Form1;
    form->Show();
    // The window is on the screen before a start-up box can come, so that the
    // box does not end up below it.
    wxTheApp->SafeYield(nullptr, true);
    form->StartUpMainWindow(line);
    return form;
}

}  // namespace mainwin
