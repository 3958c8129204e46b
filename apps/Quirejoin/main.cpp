// Quirejoin: joins PNG page images into an IMP book. It takes no command line.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "core/CoreState.h"
#include "core/MsgBox.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxScreenMetrics.h"
#include "quirejoin/forms/QuirejoinF.h"

namespace {

class QuirejoinApp : public wxApp {
  public:
    bool OnInit() override {
        const std::filesystem::path exe(wxStandardPaths::Get().GetExecutablePath().utf8_string());
        core::SetProgramFolder(exe.parent_path().string());
        core::StartErrorLog();
        core::SetProgramTitle("Quirejoin");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        quirejoin::StartQuirejoin();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new QuirejoinApp);
    return wxEntry(argc, argv);
}
