// Pagestrewer: takes a Rocket eBook book or font apart and shows its
// components; a book or font named on the command line opens at once.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "pagestrewer/forms/PagestrewerForms.h"
#include "platform/webview/WebsiteData.h"

namespace {

class PagestrewerApp : public wxApp {
  public:
    bool OnInit() override {
        const std::filesystem::path exe(wxStandardPaths::Get().GetExecutablePath().utf8_string());
        core::SetProgramFolder(exe.parent_path().string());
        webview::KeepWebsiteDataIn(webview::ProgramWebsiteFolders(exe.string()));
        core::SetProgramTitle("Pagestrewer");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i].utf8_str());
        pagestrewer::StartPagestrewerWindow(arguments);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new PagestrewerApp);
    return wxEntry(argc, argv);
}
