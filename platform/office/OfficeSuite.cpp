#include "platform/office/OfficeSuite.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/office/PdfPrinter.h"
#include "platform/office/SuiteHtml.h"
#include "platform/office/SuiteInput.h"
#include "platform/office/SuiteRtf.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/Printers.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"

extern char** environ;

namespace office {
namespace {

namespace fs = std::filesystem;

const char* const InstalledProgram = "/usr/lib/libreoffice/program/soffice.bin";
// A conversion is ended after the time a real document of its size needs:
// books of some megabytes take seconds, a damaged one could hold the suite
// for minutes.
constexpr int ConversionBaseSeconds = 60;
constexpr int ConversionSecondsPerMb = 20;
constexpr int ConversionMostSeconds = 300;
constexpr float SuiteModelVersion = 9;

ApplicationMaker* TestMaker = nullptr;
std::atomic<int> StoppedAfter{0};

}  // namespace

int LastRunStoppedAfter() {
    return StoppedAfter;
}

namespace {

// Runs the program within the limits for at most `seconds`, as
// RunSuiteProgram says.
int RunLimited(const std::vector<std::string>& args, const winapi::ProcessLimits& limits,
               int seconds) {
    StoppedAfter = 0;
    // The suite cannot load a document while its working folder is gone (a
    // removed current folder); every path it is given is absolute.
    const int32_t pid = winapi::StartLimitedProcess(args, limits, "/");
    if (!pid) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    uint32_t code;
    while ((code = winapi::GetProcessExitCode(pid)) == winapi::StillActive) {
        if (std::chrono::steady_clock::now() > end) {
            // With the programs it started: none lives on after the run.
            winapi::TerminateProcess(pid);
            StoppedAfter = seconds;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return code < 128 ? static_cast<int>(code) : -1;
}

}  // namespace

int RunSuiteProgram(const std::vector<std::string>& args, const std::string& stdoutFile,
                    int seconds) {
    winapi::ProcessLimits limits;
    limits.OutputFile = stdoutFile.empty() ? "/dev/null" : stdoutFile;
    return RunLimited(args, limits, seconds);
}

int ConversionSeconds(uint64_t documentBytes) {
    const uint64_t seconds = ConversionBaseSeconds + (documentBytes >> 20) * ConversionSecondsPerMb;
    return static_cast<int>(std::min<uint64_t>(seconds, ConversionMostSeconds));
}

namespace {

struct RunRequest {
    std::vector<std::string> Args;
    std::string StdoutFile;  // "" : /dev/null
    int TimeoutSeconds = ConversionMostSeconds;
    // The run's own folder: the suite keeps its temporary files there, and
    // they go with the run.
    fs::path RunFolder = {};
};

// The run's temporary folder for the suite. On a desktop that gives no
// folder for the session (no XDG_RUNTIME_DIR) the libraries under the suite
// keep what they have for it (the desktop settings' shared file) in the
// cache folder of the home: there the run's folder stands in for it.
std::vector<std::string> RunFolderSettings(const fs::path& temp) {
    std::vector<std::string> settings = {"TMPDIR=" + temp.string()};
    const char* session = std::getenv("XDG_RUNTIME_DIR");
    if (!session || !*session) settings.push_back("XDG_RUNTIME_DIR=" + temp.string());
    return settings;
}

// Every run of the suite is confined: whatever a document holds (a
// PostScript picture for an outside converter, a web address), the suite
// starts no program and reaches no network while it reads it.
int RunProgram(const RunRequest& request) {
    winapi::ProcessLimits limits;
    limits.OutputFile = request.StdoutFile.empty() ? "/dev/null" : request.StdoutFile;
    limits.Confined = true;
    std::error_code ec;
    const fs::path temp = request.RunFolder.empty() ? fs::path() : request.RunFolder / "tmp";
    if (!temp.empty() && (fs::create_directories(temp, ec), !ec)) {
        fs::permissions(temp, fs::perms::owner_all, ec);
        limits.Environment = RunFolderSettings(temp);
    }
    const int code = RunLimited(request.Args, limits, request.TimeoutSeconds);
    if (!temp.empty()) fs::remove_all(temp, ec);
    return code;
}

// The whole file; "" when it cannot be read or is larger than a book file.
std::string ReadFile(const fs::path& path) {
    std::string bytes, message;
    winapi::ReadInputFile(path.string(), winapi::MaxBookFileBytes, bytes, message);
    return bytes;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    return winapi::ReplaceFile(path.string(), text);
}

std::string QueryVersion(const std::string& program, const std::string& workFolder) {
    std::error_code ec;
    static std::atomic<int> counter{0};
    const fs::path run = fs::path(workFolder) / ("office_version_" + std::to_string(getpid()) +
                                                 "_" + std::to_string(counter++));
    fs::create_directories(run, ec);
    const std::string out = (run / "office_version.txt").string();
    RunProgram({{program, "--version"}, out, 30, run});
    std::istringstream words(ReadFile(out));
    fs::remove_all(run, ec);
    std::string name, version;
    words >> name >> version;
    return version;
}

// "7.4.7.2" -> "7.4": the version a profile records as its last one.
std::string MajorMinor(const std::string& version) {
    const size_t first = version.find('.');
    if (first == std::string::npos) return version;
    return version.substr(0, version.find('.', first + 1));
}

// The root the suite names its configuration under, read from the profile
// its first start wrote (an item path "/<root>.Setup/..."); empty when the
// profile holds no such path.
std::string ConfigRootOf(const std::string& xcu) {
    const std::string key = "oor:path=\"";
    for (size_t at = xcu.find(key); at != std::string::npos; at = xcu.find(key, at + 1)) {
        const size_t start = at + key.size();
        const size_t quote = xcu.find('"', start);
        const size_t setup = xcu.find(".Setup/", start);
        if (quote != std::string::npos && setup < quote)
            return xcu.substr(start, setup - start + 1);
    }
    return "";
}

// Known last version: no first-start work; macros off in every form; a
// picture that a document only links to (a web address, a file anywhere on
// the disk) is not fetched.
std::string TemplateItems(const std::string& root, const std::string& version) {
    auto item = [&root](const char* path, const char* prop, const std::string& value) {
        return "<item oor:path=\"" + root + path + "\"><prop oor:name=\"" + prop +
               "\" oor:op=\"fuse\"><value>" + value + "</value></prop></item>\n";
    };
    return item("Setup/Product", "ooSetupLastVersion", MajorMinor(version)) +
           item("Setup/Office", "ooSetupInstCompleted", "true") +
           item("Office.Common/Security/Scripting", "DisableMacrosExecution", "true") +
           item("Office.Common/Security/Scripting", "MacroSecurityLevel", "3") +
           item("Office.Writer/Filter/Import/VBA", "Load", "false") +
           item("Office.Writer/Filter/Import/VBA", "Executable", "false") +
           item("Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true");
}

// Adds the template's items to the settings file of a profile the suite has
// started once; false when the file is not of the expected form.
bool AddTemplateSettings(const fs::path& xcuPath, const std::string& version) {
    std::string xcu = ReadFile(xcuPath);
    const std::string root = ConfigRootOf(xcu);
    const size_t end = xcu.rfind("</oor:items>");
    if (root.empty() || end == std::string::npos) return false;
    xcu.insert(end, TemplateItems(root, version));
    return WriteFile(xcuPath, xcu);
}

// The profile folder as the suite reads it: a url, so a blank or any other
// byte outside a url's letters is escaped.
std::string ProfileUrl(const fs::path& folder) {
    return "file://" + winapi::EncodePercentEscapes(folder.string());
}

// The file that marks a template seeded with this program's settings.
const char* const TemplateMark = "seeded-2";

// The seeded profile template of the work folder, made once: a profile run
// once to its end starts the next conversions at once. The suite's version
// (a run of the suite of its own) is asked for only to make it, while the
// first start runs: the two starts go side by side.
fs::path EnsureTemplate(const std::string& program, const std::string& workFolder,
                        const std::function<std::string()>& version) {
    const fs::path folder = fs::path(workFolder) / "office_profile";
    if (fs::exists(folder / TemplateMark)) return folder;
    static std::atomic<int> counter{0};
    const fs::path seeding = fs::path(workFolder) / ("office_seeding_" + std::to_string(getpid()) +
                                                     "_" + std::to_string(counter++));
    std::error_code ec;
    fs::create_directories(seeding / "user", ec);
    // The first start writes the profile with the suite's own configuration
    // root; the template's items go in under that root before any document
    // is opened with it.
    std::future<std::string> asked =
        std::async(std::launch::async | std::launch::deferred, version);
    RunProgram({{program, "-env:UserInstallation=" + ProfileUrl(seeding), "--headless",
                 "--norestore", "--terminate_after_init"},
                "",
                120,
                seeding});
    if (!AddTemplateSettings(seeding / "user" / "registrymodifications.xcu", asked.get())) {
        fs::remove_all(seeding, ec);
        return {};
    }
    WriteFile(seeding / TemplateMark, "");
    // A template of an earlier program lacks settings of this one.
    fs::remove_all(folder, ec);
    fs::rename(seeding, folder, ec);
    if (ec) fs::remove_all(seeding, ec);
    return folder;
}

struct FormatFilter {
    std::string Filter;
    std::string Extension;
};

std::string EncodingName(int32_t codePage) {
    if (codePage == winapi::Utf8CodePage) return "UTF8";
    return "MS_" + std::to_string(codePage);
}

FormatFilter FilterOf(int32_t format, int32_t codePage) {
    switch (format) {
        case FormatDocument:
            return {"doc:MS Word 97", "doc"};
        case FormatText:
            return {"txt:Text (encoded):" + EncodingName(codePage) + ",CRLF", "txt"};
        case FormatRtf:
            return {"rtf:Rich Text Format", "rtf"};
        case FormatHtml:
            return {"html:HTML (StarWriter)", "html"};
        case FormatPdf:
            return {"pdf:writer_pdf_Export", "pdf"};
    }
    return {};
}

// The PDF printer of this system, unless the system has a printer of that
// name itself.
bool IsOwnPdfPrinter(const std::string& printer) {
    if (printer != PdfPrinterName) return false;
    for (const std::string& known : winapi::ListPrinters())
        if (known == printer) return false;
    return true;
}

bool IsHtmlInput(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".htm" || ext == ".html" || ext == ".shtml";
}

class SuiteApplication : public Application {
  public:
    SuiteApplication(std::string program, std::string workFolder)
        : program_(std::move(program)), workFolder_(std::move(workFolder)) {}

    bool Open(const std::string& path) override {
        document_ = path;
        return fs::exists(path);
    }
    void SetSaveEncoding(int32_t codePage) override { codePage_ = codePage; }
    void SaveAs(const std::string& path, int32_t format) override;
    void Close() override { document_.clear(); }
    void Quit() override {}
    std::string Version() override {
        if (version_.empty()) version_ = QueryVersion(program_, workFolder_);
        return version_;
    }
    float ModelVersion() override { return Version().empty() ? 0 : SuiteModelVersion; }
    std::string ActivePrinter() override { return printer_; }
    std::string ExecutePrintSetup(const std::string& printer, bool) override {
        for (const std::string& known : SuitePrinters())
            if (known == printer) printer_ = printer;
        return printer_;
    }
    void SetPageSetup(const PageSetupValues& page) override { page_ = page; }
    bool PrintOutToFile(const std::string& path) override;
    bool ShowToUser() override;

  private:
    // A copy of the document with the page set up as its page rule and a web
    // page's references as the suite must read them (WithReferencesTheSuiteReads),
    // in the folder given (the document's own, where its pictures are found).
    fs::path PagedCopy(const fs::path& folder) const;
    fs::path DocumentFolder() const { return fs::path(document_).parent_path(); }
    fs::path MakeRunProfile();
    void Convert(const fs::path& profile, const FormatFilter& filter, const std::string& input);
    bool PrintThroughPdfPrinter(const std::string& path);
    void Deliver(const fs::path& written, const std::string& target, int32_t format);

    std::string program_;
    std::string workFolder_;
    std::string document_;
    std::string version_;
    int32_t codePage_ = 1251;
    std::string printer_;
    std::optional<PageSetupValues> page_;
};

fs::path SuiteApplication::PagedCopy(const fs::path& folder) const {
    const fs::path copy = folder / ("paged_" + fs::path(document_).filename().string());
    std::string html = ReadFile(document_);
    if (IsHtmlInput(document_)) html = WithReferencesTheSuiteReads(html);
    if (page_) {
        std::ostringstream rule;
        rule << "<STYLE>@page{size: " << page_->Width << "pt " << page_->Height
             << "pt; margin: " << page_->TopMargin << "pt " << page_->RightMargin << "pt "
             << page_->BottomMargin << "pt " << page_->LeftMargin << "pt;}</STYLE>";
        html.insert(0, rule.str());
    }
    WriteFile(copy, html);
    return copy;
}

bool SuiteApplication::PrintOutToFile(const std::string& path) {
    if (document_.empty() || printer_.empty()) return false;
    if (IsOwnPdfPrinter(printer_)) return PrintThroughPdfPrinter(path);
    const fs::path profile = MakeRunProfile();
    const fs::path copy = PagedCopy(DocumentFolder());
    std::vector<std::string> args = {program_, "-env:UserInstallation=" + ProfileUrl(profile),
                                     "--headless", "--norestore"};
    if (IsHtmlInput(document_)) args.push_back("--infilter=HTML (StarWriter)");
    args.insert(args.end(), {"--print-to-file", "--printer-name", printer_, "--outdir",
                             (profile / "out").string(), copy.string()});
    RunProgram({args, "", ConversionMostSeconds, profile});
    const fs::path written = profile / "out" / (copy.stem().string() + ".ps");
    std::error_code ec;
    if (fs::exists(written)) fs::copy_file(written, path, fs::copy_options::overwrite_existing, ec);
    const bool printed = !ec && fs::exists(path);
    fs::remove_all(profile, ec);
    fs::remove(copy, ec);
    return printed;
}

// The PDF printer's print file: the suite's PDF of the paged document, as
// PostScript.
bool SuiteApplication::PrintThroughPdfPrinter(const std::string& path) {
    const fs::path profile = MakeRunProfile();
    const fs::path copy = PagedCopy(DocumentFolder());
    Convert(profile, FilterOf(FormatPdf, codePage_), copy.string());
    const fs::path written = profile / "out" / (copy.stem().string() + ".pdf");
    const bool printed = fs::exists(written) && PrintPdfAsPostScript(written.string(), path);
    std::error_code ec;
    fs::remove_all(profile, ec);
    fs::remove(copy, ec);
    return printed;
}

bool SuiteApplication::ShowToUser() {
    // A suite without windows would run and end unseen: that is no showing.
    if (document_.empty() || !SuiteCanShowWindows()) return false;
    const fs::path copy = PagedCopy(DocumentFolder());
    // Not waited for: the window and its print dialog are the user's.
    return StartSuiteWindow(
               {program_, "--norestore", "--infilter=HTML (StarWriter)", copy.string()}) != 0;
}

// A copy of the template per run: two runs on one profile lose output.
fs::path SuiteApplication::MakeRunProfile() {
    static std::atomic<int> counter{0};
    const fs::path source = EnsureTemplate(program_, workFolder_, [this] { return Version(); });
    const fs::path run = fs::path(workFolder_) / ("office_run_" + std::to_string(getpid()) + "_" +
                                                  std::to_string(counter++));
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::copy(source, run, fs::copy_options::recursive, ec);
    return run;
}

void SuiteApplication::Convert(const fs::path& profile, const FormatFilter& filter,
                               const std::string& input) {
    std::vector<std::string> args = {program_, "-env:UserInstallation=" + ProfileUrl(profile),
                                     "--headless", "--norestore"};
    if (IsHtmlInput(input)) args.push_back("--infilter=HTML (StarWriter)");
    args.insert(args.end(),
                {"--convert-to", filter.Filter, "--outdir", (profile / "out").string(), input});
    std::error_code ec;
    const uint64_t size = fs::file_size(input, ec);
    RunProgram({args, "", ConversionSeconds(ec ? 0 : size), profile});
}

void SuiteApplication::Deliver(const fs::path& written, const std::string& target, int32_t format) {
    std::error_code ec;
    if (format == FormatHtml) {
        SuiteHtmlRequest request;
        request.Html = ReadFile(written);
        request.CodePage = codePage_;
        request.SourceFolder = written.parent_path().string();
        request.TargetPath = target;
        request.DocumentFolder = DocumentFolder().string();
        WriteFile(target, AdaptSuiteHtml(request));
        return;
    }
    if (format == FormatRtf) {
        WriteFile(target, AdaptSuiteRtf(ReadFile(written), codePage_));
        return;
    }
    fs::rename(written, target, ec);
    if (ec) fs::copy_file(written, target, fs::copy_options::overwrite_existing, ec);
}

void SuiteApplication::SaveAs(const std::string& path, int32_t format) {
    const FormatFilter filter = FilterOf(format, codePage_);
    if (document_.empty() || filter.Filter.empty()) return;
    const fs::path profile = MakeRunProfile();
    // A page set up goes with the document (a web page keeps it as its rule);
    // a web page goes as the suite must read it.
    const bool copied = page_ || IsHtmlInput(document_);
    const fs::path input = copied ? PagedCopy(DocumentFolder()) : fs::path(document_);
    Convert(profile, filter, input.string());
    const fs::path written = profile / "out" / (input.stem().string() + "." + filter.Extension);
    if (fs::exists(written)) Deliver(written, path, format);
    std::error_code ec;
    fs::remove_all(profile, ec);
    if (copied) fs::remove(input, ec);
}

}  // namespace

std::string SuiteProgram() {
    return access(InstalledProgram, X_OK) == 0 ? InstalledProgram : "";
}

std::unique_ptr<Application> CreateApplication(const std::string& workFolder) {
    if (TestMaker) return TestMaker->Make(workFolder);
    const std::string program = SuiteProgram();
    if (program.empty()) return nullptr;
    return std::make_unique<SuiteApplication>(program, workFolder);
}

namespace {

// The suite draws windows only with one of its window-system plugins; the
// variant without them runs headless alone.
bool SuiteHasWindows() {
    const fs::path folder = fs::path(InstalledProgram).parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("libvclplug_", 0) == 0) return true;
    return false;
}

}  // namespace

bool SuiteCanShowWindows() {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return !SuiteProgram().empty() && display && SuiteHasWindows();
}

bool ShowDocumentWindow(const std::string& path) {
    if (TestMaker) return TestMaker->ShowDocument(path);
    if (!SuiteCanShowWindows()) return false;
    // The suite's own program: its launcher script would start other
    // programs first, which the confinement refuses.
    return StartSuiteWindow({InstalledProgram, "--nologo", "--norestore", path}) != 0;
}

int32_t StartSuiteWindow(const std::vector<std::string>& args) {
    winapi::ProcessLimits limits;
    limits.Confined = true;
    limits.EndsWithCaller = false;
    return winapi::StartLimitedProcess(args, limits);
}

void SetApplicationMaker(ApplicationMaker* maker) {
    TestMaker = maker;
}

}  // namespace office
