#include "multibook/JobRun.h"

#include <algorithm>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/FcFileMaker.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "mainwin/MakerWindows.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/OutputTypes.h"

namespace multibook {

namespace {

constexpr size_t MaxOutputNameBytes = 200;
const std::string RunLogCrLf = "\r\n";

// Every message of the run lands in the log, answered by its first button:
// nobody sits at the window while a job runs.
class RunLogMsgBox : public core::IMsgBoxHost {
  public:
    explicit RunLogMsgBox(std::string& log) : log_(log), previous_(core::MsgBoxHost()) {
        core::SetMsgBoxHost(this);
    }
    ~RunLogMsgBox() override { core::SetMsgBoxHost(previous_); }
    RunLogMsgBox(const RunLogMsgBox&) = delete;
    RunLogMsgBox& operator=(const RunLogMsgBox&) = delete;
    core::PixelSize MeasureLine(const std::string& line) override {
        return {static_cast<int>(line.size()) * 7, 13};
    }
    int CheckBoxHeight() override { return 17; }
    void Beep() override {}
    void ShowModalBox(const core::MsgBoxRequest& request, const core::MsgBoxLayout&,
                      std::string& answer, int16_t& checkState) override {
        log_ += "   message: " + core::AnsiText(request.Message) + RunLogCrLf;
        answer = "yes";
        checkState = 0;
    }
    void ShowTextWindow(const std::string& text, const std::string&, float, float, bool,
                        bool) override {
        log_ += "   message: " + core::AnsiText(text) + RunLogCrLf;
    }

  private:
    std::string& log_;
    core::IMsgBoxHost* previous_;
};

std::string LogStamp() {
    const core::DateTime t = core::Today();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return "Date: " + core::ShortDateText() + ". Time: " + time;
}

bool SamePath(const std::string& a, const std::string& b) {
    return core::LowerAnsi(a) == core::LowerAnsi(b);
}

std::string WithoutExtension(const std::string& path) {
    return core::FileOperation(core::FaFolderPart, path) +
           core::FileOperation(core::FaFileNameNoExtension, path);
}

// Without an extension the maker picks its own (Palm, page images), which
// may be the input's: the name part alone then counts.
bool IsInputOfJob(const std::string& path, bool extensionKnown, const MultiBookJobState& job) {
    for (int32_t n = 1; n <= job.JobRowCount; ++n) {
        const std::string& input = job.JobRows[n].InputFile;
        if (SamePath(path, extensionKnown ? input : WithoutExtension(input))) return true;
    }
    return false;
}

std::string CleanNameCharacters(const std::string& name) {
    std::string cut = name;
    const size_t slash = cut.find_last_of("\\/");
    if (slash != std::string::npos) cut = cut.substr(slash + 1);
    cut = core::ReplaceText(cut, "..", "");
    for (char& c : cut)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    cut = core::TrimBlanks(cut);
    if (cut.size() > MaxOutputNameBytes) cut.resize(MaxOutputNameBytes);
    while (!cut.empty() && (cut.back() == '.' || cut.back() == ' ')) cut.pop_back();
    return cut.empty() ? "untitled" : cut;
}

std::string WithExtension(const std::string& folder, const std::string& name,
                          const std::string& ext) {
    return core::JoinPath(folder, ext.empty() ? name : name + "." + ext);
}

// The book file the editor holds after opening the row's input, or "".
std::string OpenRowBook(const std::string& input) {
    const std::string before = core::CurrentBookFile();
    MultiBookWork()->OpenBookForJob(input);
    const std::string now = core::CurrentBookFile();
    return now != before && core::FileExists(now) ? now : "";
}

struct RowRun {
    const JobRow* Row = nullptr;
    std::string Extension, Folder;
    const mainwin::MakerBatchEntry* Entry = nullptr;
};

void KeepWorkingHtml0(const std::string& bookFile, const RowRun& run, const std::string& name,
                      const MultiBookJobState& job) {
    if (run.Extension == "html0") return;  // the output is the working file's own kind
    const std::string kept = SafeOutputName(name + "_html0", run.Folder, "html0", job);
    core::FileOperation(core::FaCopyFiles, bookFile, WithExtension(run.Folder, kept, "html0"));
}

mainwin::BatchOutcome MakeRow(const RowRun& run, const std::string& name) {
    const JobRow& r = *run.Row;
    return (*run.Entry)({r.Author, r.Title, r.Genre, r.Serie, r.Cover, run.Folder, name});
}

// One row: opened, made, logged. True when its book was made.
bool RunRow(const RowRun& run, const MultiBookJobState& job, bool keepHtml0, std::string& log,
            std::string& output) {
    const JobRow& r = *run.Row;
    log += "input file: " + r.InputFile + RunLogCrLf + "title: " + r.Title +
           "; author: " + r.Author + "; genre: " + r.Genre + RunLogCrLf;
    const std::string name =
        SafeOutputName(r.OutputFile.empty() ? ShortName(r.InputFile) : r.OutputFile, run.Folder,
                       run.Extension, job);
    const std::string bookFile = core::FileExists(r.InputFile) ? OpenRowBook(r.InputFile) : "";
    if (bookFile.empty()) {
        log += "failed: the input file cannot be opened" + RunLogCrLf;
        return false;
    }
    const mainwin::BatchOutcome made = MakeRow(run, name);
    if (keepHtml0) KeepWorkingHtml0(bookFile, run, name, job);
    if (!made.Made) {
        log += "failed: " + made.Failure + RunLogCrLf;
        return false;
    }
    output = made.OutputPath;
    log += "output file: " + output + RunLogCrLf + "done" + RunLogCrLf;
    return true;
}

mainwin::BatchOutcome MakeOwnBookFile(const mainwin::BatchBookValues& v) {
    bookdoc::FcFileMaker maker;
    maker.Open();
    maker.B.AuthBox = v.Author;
    maker.B.TitBox = v.Title;
    maker.B.GenreBox = v.Genre;
    if (!v.Serie.empty()) maker.B.SubTitBox = v.Serie;
    maker.B.FileSavedB = v.OutputName;
    maker.OutputFolder = v.OutputFolder;
    const bool made = maker.SaveFcFile();
    maker.Close();
    if (!made) return {false, "", "the own book file could not be written"};
    return {true, maker.OutputName, ""};
}

}  // namespace

bool JobRunAvailable(const MultiBookJobState& job, const std::string& outputType) {
    mainwin::MakerKind kind{};
    return job.JobRowCount > 0 && OutputKindForType(outputType, kind) &&
           mainwin::MakerBatchEntryFor(kind);
}

std::string SafeOutputName(const std::string& name, const std::string& folder,
                           const std::string& extension, const MultiBookJobState& job) {
    const std::string clean = CleanNameCharacters(name);
    std::string candidate = clean;
    for (int n = 1;
         IsInputOfJob(WithExtension(folder, candidate, extension), !extension.empty(), job); ++n)
        candidate = clean + "_" + std::to_string(n);
    return candidate;
}

JobRunResult RunJob(MultiBookJobState& job, const JobRunRequest& request,
                    IJobRunProgress* progress) {
    JobRunResult result;
    mainwin::MakerKind kind{};
    if (!OutputKindForType(request.OutputType, kind)) return result;
    RowRun run;
    run.Entry = mainwin::MakerBatchEntryFor(kind);
    if (!run.Entry || job.JobRowCount <= 0) return result;
    run.Extension = OutputExtensionForType(request.OutputType);
    run.Folder = request.OutputFolder;
    core::MakeDirWithParents(run.Folder);

    const std::string logPath = core::Globals().MultiBookLogFile;
    core::MakeDir(core::Globals().MultiBookFolder);
    std::string log = "     MultiBook log file" + RunLogCrLf + "     " + LogStamp() + RunLogCrLf +
                      "     output type: " + request.OutputType + RunLogCrLf;
    const std::string before = core::CurrentBookFile();
    {
        RunLogMsgBox quiet(log);
        if (progress) progress->SetRowRange(job.JobRowCount);
        for (int32_t n = 1; n <= job.JobRowCount; ++n) {
            run.Row = &job.JobRows[n];
            if (progress) progress->ShowRow(n, run.Row->InputFile);
            std::string output;
            if (RunRow(run, job, request.KeepHtml0, log, output)) {
                ++result.Made;
                result.Outputs.push_back(output);
            } else {
                ++result.Failed;
            }
            core::WriteWholeFile(logPath, log);
            if (progress) progress->SetRowsDone(n);
        }
        if (!before.empty() && core::FileExists(before)) MultiBookWork()->OpenBookForJob(before);
    }
    log += "     all finished. " + LogStamp() + RunLogCrLf;
    core::WriteWholeFile(logPath, log);
    return result;
}

void RegisterOwnBookBatchEntry() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::FcFile, MakeOwnBookFile);
}

}  // namespace multibook
