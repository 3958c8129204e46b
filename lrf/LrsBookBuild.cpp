#include "lrf/LrsBookBuild.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "lrf/BookInformation.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/ObjectFragments.h"
#include "lrf/StyleSection.h"
#include "mainwin/Commands.h"
#include "pictures/PictureUtilities.h"
#include "platform/winapi/SafeWrite.h"
#include "textlib/CodePageConversions.h"

namespace lrf {
namespace {

namespace fs = std::filesystem;

// The compiler that is run, and what lrs2lrf needs beside the document so
// that the LRS editor can compile a failed book again.
const char* const ReaderTools[] = {"Typemill", "Typemill.exe"};
const char* const VarnelTools[] = {"lrs2lrf", "lrs2lrf.exe", "libZentelParser.so"};
// What a run leaves in the work folder, the very simple style's files included.
const char* const WorkFiles[] = {"Typemill",    "Typemill.exe", "makelrf",        "makelrf.exe",
                                 "msvcr71.dll", "info.xml",     LrfThumbnailFile, "lrf.txt",
                                 "tmp.lrf",     "tmp.lrs"};

fs::path WorkFolder() {
    return fs::path(core::ToFsPath(core::Globals().TmpOutFolder));
}

void CopyTools(const std::string& fromFolder, const auto& names) {
    const fs::path from(core::ToFsPath(fromFolder));
    for (const char* name : names) {
        std::error_code ec;
        if (!fs::exists(from / name, ec)) continue;
        fs::copy_file(from / name, WorkFolder() / name, fs::copy_options::overwrite_existing, ec);
        if (ec) core::WriteErrorLog(std::string("cannot copy ") + name + ": " + ec.message());
    }
}

// The run's current folder is the work folder, as Typemill expects; the
// caller's folder comes back when the run is over.
class WorkFolderCurrent {
  public:
    WorkFolderCurrent() {
        before_ = fs::current_path(ec_);
        fs::current_path(WorkFolder(), ec_);
    }
    ~WorkFolderCurrent() {
        std::error_code ec;
        if (!before_.empty()) fs::current_path(before_, ec);
    }

  private:
    std::error_code ec_;
    fs::path before_;
};

// A compiler's run on tmp.lrs in the work folder: whether it made tmp.lrf,
// and else why not, for the person.
struct CompilerRun {
    bool Made = false, Cancelled = false;
    std::string Why;
};

// The last lines a compiler wrote, where it says why it made nothing.
std::string LastWords(const std::string& said) {
    constexpr size_t Lines = 3, LineLength = 300;
    std::vector<std::string> last;
    size_t from = 0;
    while (from < said.size()) {
        size_t end = said.find('\n', from);
        if (end == std::string::npos) end = said.size();
        std::string line = core::TrimBlanks(said.substr(from, end - from));
        if (!line.empty()) last.push_back(line.substr(0, LineLength));
        if (last.size() > Lines) last.erase(last.begin());
        from = end + 1;
    }
    std::string words;
    for (const std::string& line : last) words += (words.empty() ? "" : "; ") + line;
    return words;
}

CompilerRun RunCompiler(const std::string& program) {
    const fs::path said = WorkFolder() / (program + ".txt");
    core::ToolLimits limits;
    limits.OutputFile = core::FromFsPath(said.string());
    std::error_code ec;
    fs::remove(WorkFolder() / "tmp.lrf", ec);
    const core::ToolEnd end = core::RunArgumentsWithinLimits({program, "tmp.lrs", "tmp.lrf"},
                                                             core::Globals().TmpOutFolder, limits);
    const auto size = fs::file_size(WorkFolder() / "tmp.lrf", ec);
    CompilerRun run;
    run.Made = !ec && size > 0;
    run.Cancelled = end == core::ToolEnd::Cancelled;
    if (run.Made) return run;
    const std::string words = LastWords(core::ReadWholeFile(limits.OutputFile));
    if (end != core::ToolEnd::Ended)
        run.Why = core::ToolEndMessage(program, end, limits);
    else if (words.empty())
        run.Why = Msg(MsgId::CompilerSaidNothing, program);
    else
        run.Why = Msg(MsgId::CompilerMadeNoBook, program, words);
    return run;
}

// Typemill compiles the book; a book it cannot make (one of more objects
// than its table holds) goes to lrs2lrf beside it, unless the person
// cancelled the run. The reasons of the compilers that made nothing, one a
// line.
bool CompileBook(std::string& why) {
    WorkFolderCurrent inWorkFolder;
    const auto present = [](const std::string& program) {
        std::error_code ec;
        return fs::exists(WorkFolder() / program, ec) ||
               fs::exists(WorkFolder() / (program + ".exe"), ec);
    };
    for (const std::string program : {"Typemill", "lrs2lrf"}) {
        if (program != "Typemill" && !present(program)) break;
        const CompilerRun run = RunCompiler(program);
        if (run.Made) return true;
        why += "\n" + run.Why;
        if (run.Cancelled) break;
    }
    return false;
}

// Replaces the output file through a file beside it, so that a failed copy
// leaves the older book as it was.
bool DeliverBook(const std::string& outputFile) {
    if (outputFile.empty()) return false;
    const fs::path target(core::ToFsPath(outputFile));
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directory(target.parent_path(), ec);
    fs::path part = target;
    part += ".part~";
    ec.clear();
    fs::copy_file(WorkFolder() / "tmp.lrf", part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (!ec) return true;
    core::WriteErrorLog("cannot copy the LRF book to " + outputFile + ": " + ec.message());
    fs::remove(part, ec);
    return false;
}

void AfterMadeBook(LrsBookStyle style, const LrfExportRequest& request) {
    const bool test = request.TestBook;
    const bool autoLoad = core::Settings().LrfAutoLoadBook == 1;
    const bool open = style == LrsBookStyle::Simple ? autoLoad || test : autoLoad && !test;
    if (open) HandOverMadeBook(request.OutputFile);
    pictures::TellLeftOutPictures(request.OutputFile);
    core::PlaySoundFile(
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), "gunshot.wav"), false);
}

void RemoveWorkFolder() {
    std::error_code ec;
    for (const char* name : WorkFiles) fs::remove(WorkFolder() / name, ec);
    fs::remove_all(WorkFolder(), ec);
}

void EndRun() {
    core::ShowStatusDone(MadeBookStatus(), true, true);
    std::error_code ec;
    fs::current_path(fs::path(core::ToFsPath(core::Core().ProgramFolder)), ec);
}

// The body in UTF-16, its lines broken on the way when the request asks.
bool WriteBody(const LrsBuildRequest& request, const std::function<bool(std::string_view)>& sink) {
    const int32_t codePage = BookServices()->CurrentCodePage();
    bool going = true;
    const auto convert = [&](std::string_view text) {
        textlib::CodePageToUtf16Pieces(text, codePage, [&](std::string_view piece) {
            going = sink(piece);
            return going;
        });
        return going;
    };
    if (!request.BreakLines) return convert(request.Body);
    if (!convert(request.BeforeBody)) return false;
    constexpr size_t Piece = 64 << 10;
    LrsLineBreaker breaker;
    std::string broken;
    const std::string_view body(request.Body);
    for (size_t from = 0; from < body.size() && going;) {
        const size_t end = textlib::PieceEndBeforeTag(body, from, Piece);
        broken.clear();
        breaker.Break(body.substr(from, end - from), broken);
        convert(broken);
        from = end;
    }
    return going && convert(request.AfterBody);
}

// Hands the work files of a failed build to the LRS editor, which opens on
// the build's tmp.lrs and checks it at once; the editor's window registers
// the command when the main window starts.
void OpenLrsInValidator() {
    if (!mainwin::RunCommand({"OpenLrsInValidator"}))
        core::WriteErrorLog("no LRS editor to open the failed tmp.lrs in");
}

}  // namespace

void PrepareLrsWorkFolder() {
    Lrf().TmpOutFolder = WorkFolder().string();
    std::error_code ec;
    fs::remove_all(WorkFolder(), ec);
    fs::create_directories(WorkFolder(), ec);
    if (ec) core::WriteErrorLog("cannot make dir: " + core::Globals().TmpOutFolder);
    CopyTools(core::Globals().ReaderToolsFolder, ReaderTools);
    CopyTools(core::Globals().VarnelToolsFolder, VarnelTools);
}

void WriteLrsDocument(const LrsBuildRequest& request,
                      const std::function<bool(std::string_view)>& sink) {
    // The styles come before the head, which reads what they leave in the
    // state; the objects section goes out in UTF-16 a piece at a time, never
    // held whole beside the body.
    const std::string styles = WriteLrsStyleSection(false);
    const std::string head = WriteLrsBookInformation(
        {request.CoverPicturePath, request.CoverPage, request.FrontPage, false, request.Export});
    if (!sink(head) || !WriteBody(request, sink)) return;
    if (sink(styles) && WriteLrsObjectsSection(Lrf().LrsObjectsText, 1252, sink))
        sink(textlib::CodePageToUtf16("</NyraZentel>", 1252, false));
}

std::string JoinLrsDocument(const LrsBuildRequest& request) {
    std::string document;
    document.reserve(request.Body.size() * 2 + (64 << 10));
    WriteLrsDocument(request, [&document](std::string_view piece) {
        document += piece;
        return true;
    });
    return document;
}

std::string LrsBuildFailedMessage(LrsBookStyle style) {
    if (style == LrsBookStyle::Simple)
        return core::Msg("failed to make lrf-file", "lrf файл не создан");
    return core::Msg("failed to make Kavo Varnel file", "Kavo Varnel файл не создан");
}

bool BuildLrsBook(const LrsBuildRequest& request) {
    // Written as it is made: the book's UTF-16 text is never held whole.
    winapi::FileReplacement file(
        core::ToFsPath(core::JoinPath(core::Globals().TmpOutFolder, "tmp.lrs")));
    WriteLrsDocument(request, [&file](std::string_view piece) { return file.Write(piece); });
    if (!file.Commit())
        core::WriteErrorLog("cannot write tmp.lrs in " + core::Globals().TmpOutFolder);
    core::ShowStatusBusy(Msg(MsgId::CreatingLrfLead), true, true);
    std::string why;
    const bool compiled = CompileBook(why);
    const bool delivered = compiled && DeliverBook(request.Export.OutputFile);
    if (compiled && !delivered)
        why = "\n" + Msg(MsgId::FileSaveFailed) + ": " + request.Export.OutputFile;
    if (!delivered) core::MsgInfo(LrsBuildFailedMessage(request.Style) + why);
    if (!compiled && core::Settings().LrfValidateFailed == 1) OpenLrsInValidator();
    if (delivered) AfterMadeBook(request.Style, request.Export);
    if (request.Style == LrsBookStyle::Simple) RemoveWorkFolder();
    EndRun();
    return delivered;
}

}  // namespace lrf
