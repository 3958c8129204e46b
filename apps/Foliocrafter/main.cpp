// Foliocrafter: the book editor. The main window starts the program.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "platform/webview/WebsiteData.h"
#include "platform/winapi/LargeMemory.h"

namespace {

class FoliocrafterApp : public wxApp {
  public:
    bool OnInit() override {
        mainwin::ProgramStartRequest request;
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        request.ProgramFolder = exe.parent_path().string();
        webview::KeepWebsiteDataIn(webview::ProgramWebsiteFolders(exe.string()));
        for (int i = 1; i < argc; ++i) request.Arguments.emplace_back(argv[i].utf8_str());
        mainwin::StartFoliocrafter(request);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    winapi::KeepBookMemoryForReuse();
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new FoliocrafterApp);
    return wxEntry(argc, argv);
}
