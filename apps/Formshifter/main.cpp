// Formshifter: shows documents and texts as Windows-1251 text and converts
// them from other Cyrillic code pages.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "formshifter/forms/ShifterProgramStart.h"
#include "platform/webview/WebsiteData.h"

namespace {

class FormshifterApp : public wxApp {
  public:
    bool OnInit() override {
        formshifter::ShifterStartRequest request;
        const std::filesystem::path exe(
            std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str()));
        request.ProgramFolder = exe.parent_path().string();
        webview::KeepWebsiteDataIn(webview::ProgramWebsiteFolders(exe.string()));
        for (int i = 1; i < argc; ++i) request.Arguments.emplace_back(argv[i].utf8_str());
        formshifter::StartFormshifter(request);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // wx does not set the locale; narrow texts are UTF-8.
    setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new FormshifterApp);
    return wxEntry(argc, argv);
}
