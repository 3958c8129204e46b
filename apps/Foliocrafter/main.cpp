// Foliocrafter: the book editor. The main window starts the program.
#include <wx/app.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/forms/MsgForm.h"
#include "mainwin/ServiceBindings.h"
#include "mainwin/StartUp.h"
#include "mainwin/forms/Form1.h"

namespace {

class FoliocrafterApp : public wxApp {
  public:
    bool OnInit() override {
        // Script warnings go to stderr, not into modal boxes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        core::SetProgramFolder(exe.parent_path().string());
        core::InstallWxServices();
        mainwin::BindSuiteServices();

        // The command line as one text, as the program expects it; the file
        // it names becomes a full program path.
        std::string line;
        for (int i = 1; i < argc; ++i) {
            if (i > 1) line += ' ';
            line += std::string(argv[i].utf8_str());
        }
        std::string file = mainwin::FileFromCommandLine(line);
        if (!file.empty()) {
            std::error_code ec;
            auto full = std::filesystem::absolute(file, ec);
            line = core::FromFsPath(ec ? file : full.lexically_normal().string());
        }
        auto* form = new mainwin::Form1;
        form->Show();
        form->StartUpMainWindow(line);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new FoliocrafterApp);
    return wxEntry(argc, argv);
}
