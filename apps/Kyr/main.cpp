// Kyr: validates and edits VuviderBook files. A validation from the command
// line ends the program once it has reported.
#include <wx/app.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "kyr/forms/KyrProgramStart.h"
#include "platform/webview/WebsiteData.h"

namespace {

class KyrApp : public wxApp {
  public:
    bool OnInit() override {
        kyr::KyrStartRequest request;
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        request.ProgramFolder = exe.parent_path().string();
        webview::KeepWebsiteDataIn(webview::ProgramWebsiteFolders(exe.string()));
        for (int i = 1; i < argc; ++i) request.Arguments.emplace_back(argv[i].utf8_str());
        const kyr::RunOutcome outcome = kyr::StartKyr(request);
        // Without a window nothing keeps the program alive.
        if (outcome == kyr::RunOutcome::Ended || wxTopLevelWindows.IsEmpty())
            CallAfter([this] { ExitMainLoop(); });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new KyrApp);
    return wxEntry(argc, argv);
}
