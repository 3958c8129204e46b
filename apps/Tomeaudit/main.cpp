// Tomeaudit: lists the book files of the library folders whose names hold a
// word; the whole command line is the word.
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
#include "tomeaudit/forms/TomeauditStart.h"

namespace {

class TomeauditApp : public wxApp {
  public:
    bool OnInit() override {
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        core::SetProgramFolder(exe.parent_path().string());
        core::SetProgramTitle("Tomeaudit");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i].utf8_str());
        tomeaudit::StartTomeaudit(arguments);
        return true;
    }
    int OnExit() override {
        tomeaudit::StopListening();
        return wxApp::OnExit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new TomeauditApp);
    return wxEntry(argc, argv);
}
