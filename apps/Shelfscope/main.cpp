// Shelfscope: the web library browser with its download manager; the whole
// command line is the first address.
#include <wx/app.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "platform/webview/WebsiteData.h"
#include "shelfscope/forms/BrowserF.h"
#include "shelfscope/forms/ShelfscopeStart.h"

namespace {

class ShelfscopeApp : public wxApp {
  public:
    bool OnInit() override {
        // A page script's warning would otherwise open a box.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        core::SetProgramFolder(exe.parent_path().string());
        webview::KeepWebsiteDataIn(webview::ProgramWebsiteFolders(exe.string()));
        core::SetProgramTitle("Shelfscope");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i].utf8_str());
        shelfscope::BrowserF::EndProgramOnClose(true);
        shelfscope::StartShelfscopeBrowser(arguments);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new ShelfscopeApp);
    return wxEntry(argc, argv);
}
