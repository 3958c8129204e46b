/*
 * Maps a desktop's load and store calls on runs of the office suite. Loading only checks that the
 * file exists, and the "Hidden" property then picks the road. A hidden document does its work in
 * StoreToUrl, through an Application created for that one store; a visible one is handed to a
 * window at load time, and its later calls give fixed answers. CreateDesktop prefers a registered
 * maker to the installed suite.
 */
#include "platform/office/OfficeDesktop.h"

#include <filesystem>

#include "platform/office/OfficeSuite.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/StringKit.h"

namespace office {
namespace {

namespace fs = std::filesystem;

// Not owned: whoever registers a maker must keep it alive until it is replaced or cleared.
DesktopMaker* TestDesktopMaker = nullptr;

// The first property of that name wins, and a missing one reads as "", so an absent flag counts as
// not "true".
std::string PropertyOf(const std::vector<PropertyValue>& props, const std::string& name) {
    for (const PropertyValue& p : props)
        if (p.Name == name) return p.Value;
    return "";
}

// A document the suite converts when it is stored; its layout is final at
// once, so the page count never grows.
class SuiteDocument : public DesktopDocument {
  public:
    SuiteDocument(std::string path, std::string workFolder)
        : path_(std::move(path)), workFolder_(std::move(workFolder)) {}
    bool Refresh() override { return fs::exists(path_); }
    // The 1 says that the document is there and is not a measured count; -1 reports that its file
    // is gone.
    int32_t PageCount() override { return fs::exists(path_) ? 1 : -1; }
    bool StoreToUrl(const std::string& url, const std::vector<PropertyValue>& props) override {
        const std::string target = FileUrlToFsPath(url);
        // PDF export is the one filter supported; any other is refused before the suite is
        // started.
        if (target.empty() || PropertyOf(props, "FilterName") != "writer_pdf_Export") return false;
        std::unique_ptr<Application> suite = CreateApplication(workFolder_);
        if (!suite || !suite->Open(path_)) return false;
        std::error_code ec;
        // SaveAs returns nothing, so success is read from the target's existence. Removing the old
        // file first keeps it from passing for the new output.
        if (PropertyOf(props, "Overwrite") == "true") fs::remove(target, ec);
        suite->SaveAs(target, FormatPdf);
        return fs::exists(target);
    }
    bool Close(bool) override { return true; }

  private:
    std::string path_;
    std::string workFolder_;
};

// A document shown in the suite's own window: it is the user's.
class ShownDocument : public DesktopDocument {
  public:
    bool Refresh() override { return true; }
    int32_t PageCount() override { return 1; }
    bool StoreToUrl(const std::string&, const std::vector<PropertyValue>&) override {
        return false;
    }
    bool Close(bool) override { return true; }
};

class SuiteDesktop : public Desktop {
  public:
    SuiteDesktop(std::string program, std::string workFolder)
        : program_(std::move(program)), workFolder_(std::move(workFolder)) {}
    std::unique_ptr<DesktopDocument> LoadComponentFromUrl(
        const std::string& url, const std::string&, int32_t,
        const std::vector<PropertyValue>& props) override {
        const std::string path = FileUrlToFsPath(url);
        if (path.empty() || !fs::exists(path)) return nullptr;
        if (PropertyOf(props, "Hidden") == "true")
            return std::make_unique<SuiteDocument>(path, workFolder_);
        // Not waited for: the window stays with the user. A suite without
        // windows would run and end unseen.
        if (!SuiteCanShowWindows()) return nullptr;
        const std::vector<std::string> args = {
            program_, "--norestore", "--infilter=" + PropertyOf(props, "FilterName"), path};
        // A process id of 0 means that the window was not started.
        if (StartSuiteWindow(args) == 0) return nullptr;
        return std::make_unique<ShownDocument>();
    }
    bool Terminate() override { return true; }

  private:
    std::string program_;
    std::string workFolder_;
};

}  // namespace

std::unique_ptr<Desktop> CreateDesktop(const std::string& workFolder) {
    // Asked before the program is looked up, so a registered maker works where no suite is
    // installed.
    if (TestDesktopMaker) return TestDesktopMaker->Make(workFolder);
    const std::string program = SuiteProgram();
    if (program.empty()) return nullptr;
    return std::make_unique<SuiteDesktop>(program, workFolder);
}

void SetDesktopMaker(DesktopMaker* maker) {
    TestDesktopMaker = maker;
}

std::string FileUrlToFsPath(const std::string& url) {
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return "";
    std::string path = winapi::DecodePercentEscapes(url.substr(scheme.size()));
    // "/C|/x" is a drive path of the other platform's form.
    if (path.size() >= 3 && path[0] == '/' && path[2] == '|')
        path = path.substr(1, 1) + ":" + path.substr(3);
    return path;
}

}  // namespace office
