// Leafsprout: turns the pages of a PDF into page pictures cropped to the
// user's boxes and packs them as a book for a reading device.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "leafsprout/forms/ToolsF.h"

namespace {

class LeafsproutApp : public wxApp {
  public:
    bool OnInit() override {
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        core::SetProgramFolder(exe.parent_path().string());
        core::StartErrorLog();
        core::SetProgramTitle("Leafsprout");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i].utf8_str());
        leafsprout::StartLeafsprout(arguments);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new LeafsproutApp);
    return wxEntry(argc, argv);
}
