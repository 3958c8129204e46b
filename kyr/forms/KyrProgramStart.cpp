#include "kyr/forms/KyrProgramStart.h"

#include <wx/log.h>

#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "kyr/EditorPages.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/PreviewF.h"

namespace kyr {
namespace {

void BindKyrWindows() {
    Hooks().ShowActionReport = [](const std::string& text, const std::string& caption, bool modal,
                                  bool topmost) {
        CommLineInfoF::Get()->ShowActionReport(text, caption, modal, topmost);
    };
    Hooks().UnloadActionReport = [] { CommLineInfoF::Unload(); };
    Hooks().ShowMainWindow = [] { Form1::Get()->Show(); };
    Hooks().ShowInPreview = [](const std::string& caption, const std::string& file) {
        PreviewF::ShowPage(caption, file);
    };
    BindEditorHooks();
}

}  // namespace

std::string KyrCommandLineOfArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += ' ';
        line += arguments[i];
    }
    return line;
}

RunOutcome StartKyr(const KyrStartRequest& request) {
    // Toolkit warnings go to stderr, not into modal boxes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    core::SetProgramFolder(request.ProgramFolder);
    core::SetProgramTitle("Kyr");
    core::InstallWxServices();
    core::InstallWxScreenMetrics();
    BindKyrWindows();
    const std::string line = core::FromFsPath(KyrCommandLineOfArguments(request.Arguments));
    return KyrMain(core::Core().ProgramFolder, line);
}

}  // namespace kyr
