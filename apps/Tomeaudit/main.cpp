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
#include "platform/winapi/CommandArguments.h"
#include "tomeaudit/forms/TomeauditStart.h"

namespace {

// The word as the user typed it, in the user's locale, read before the
// program sets its own.
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

class TomeauditApp : public wxApp {
  public:
    bool OnInit() override {
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        core::SetProgramFolder(exe.parent_path().string());
        core::SetProgramTitle("Tomeaudit");
        core::InstallWxServices();
        core::InstallWxScreenMetrics();
        tomeaudit::StartTomeaudit(Arguments());
        return true;
    }
    int OnExit() override {
        tomeaudit::StopListening();
        return wxApp::OnExit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    Arguments() = winapi::ArgumentsToUtf8(argc, argv, winapi::UserLocaleCharset());
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new TomeauditApp);
    return wxEntry(argc, argv);
}
