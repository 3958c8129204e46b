/*
 * Runs the outside tools that unpack books and reports why a run failed. An importer prepares its
 * folders, copies the tool, makes the work folder current and calls RunBookTool, which derives the
 * time limit from the book's size. ToolSaid can then quote the tool's error file. The current
 * folder and the BookTools() settings belong to the whole process.
 */
#include "importers/OutsideTools.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTextState.h"

namespace importers {

std::string FindProgramTool(const std::string& windowsName) {
    const std::string& program = core::Core().ProgramFolder;
    const std::string named = core::JoinPath(program, windowsName);
    if (core::FileExists(named)) return named;
    // The second try drops the ending, so "clit.exe" is also found as "clit".
    std::string bare = windowsName;
    if (bare.size() > 4 && core::EqualsNoCase(bare.substr(bare.size() - 4), ".exe"))
        bare.resize(bare.size() - 4);
    const std::string plain = core::JoinPath(program, bare);
    return core::FileExists(plain) ? plain : "";
}

void CopyTool(const std::string& tool, const std::string& copy) {
    core::FileOperation(core::FaCopyFiles, tool, copy);
    std::error_code ec;
    const auto perms = std::filesystem::status(core::ToFsPath(tool), ec).permissions();
    // When the tool's status cannot be read, the copy keeps the permissions it has.
    if (!ec) std::filesystem::permissions(core::ToFsPath(copy), perms, ec);
}

void MakeCurrent(const std::string& folder) {
    std::error_code ec;
    // An error is swallowed and the current folder then stays as it was.
    std::filesystem::current_path(core::ToFsPath(folder), ec);
}

void RemakeFolder(const std::string& folder) {
    // Everything in the folder is lost, so pass only folders whose content can be made again.
    core::FileOperation(core::FaDeleteFolderTree, folder);
    core::MakeDir(folder);
}

void PrepareBookFolder(const core::BookSession& book) {
    const std::string& bookFolder = book.BookFolder;
    // A reload empties the folder; otherwise an existing one keeps its files.
    if (book.ImportsAgainIntoItsFolder()) RemakeFolder(bookFolder);
    if (!core::FolderExists(bookFolder)) core::MakeDir(bookFolder);
}

BookToolState& BookTools() {
    static BookToolState state;
    return state;
}

core::ToolLimits BookToolLimits(uint64_t bookBytes) {
    core::ToolLimits limits = BookTools().BaseLimits;
    // Whole megabytes, rounded down and capped at 10000 to bound the added time. With the default
    // settings a book of 5.5 MB counts as 5 and gets 60 + 150 = 210 seconds.
    const uint64_t megabytes = std::min<uint64_t>(bookBytes >> 20, 10000);
    limits.Seconds +=
        static_cast<int32_t>(megabytes * static_cast<uint64_t>(BookTools().SecondsPerMegabyte));
    return limits;
}

namespace {

// The status line says, while the tool runs, that Esc cancels it.
core::ToolEnd RunTellingHowToCancel(const std::string& command, const core::ToolLimits& limits) {
    core::IMainWindow* w = core::MainWindow();
    // The old text is kept to be put back after the run. Without a main window the tool runs all
    // the same.
    const std::string status = w ? w->StatusPanelText("msg") : "";
    if (w) w->SetStatusPanelText("msg", status + core::Msg("  (Esc cancels)", "  (Esc - отмена)"));
    const core::ToolEnd end = core::RunToolWithinLimits(command, limits);
    if (w) w->SetStatusPanelText("msg", status);
    return end;
}

}  // namespace

bool RunBookTool(const std::string& command, const std::string& bookPath, std::string& stopped,
                 const std::string& errorFile) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(core::ToFsPath(bookPath), ec);
    // When the size cannot be read, the base limits apply, because file_size returns a huge number
    // on error.
    core::ToolLimits limits = BookToolLimits(ec ? 0 : size);
    limits.ErrorFile = errorFile;
    const core::ToolEnd end = RunTellingHowToCancel(command, limits);
    if (end == core::ToolEnd::Ended) return true;
    // The message names the tool by the command's first word without ".exe", so the command has to
    // start with a tool name that holds no blank.
    std::string tool = command.substr(0, command.find(' '));
    if (tool.size() > 4 && core::EqualsNoCase(tool.substr(tool.size() - 4), ".exe"))
        tool.resize(tool.size() - 4);
    stopped = core::ToolEndMessage(tool, end, limits);
    return false;
}

std::string ToolErrorFile(const std::string& workFolder) {
    return core::JoinPath(workFolder, "tool errors.txt");
}

namespace {

// A tool names itself and the file before its words: "name: ".
bool LeadsWithName(const std::string& line, size_t& after) {
    const size_t colon = line.find(": ");
    // A blank before the colon means the words have begun: "record 2: bad" has no leading name.
    if (colon == std::string::npos || colon == 0 || line.find(' ') < colon) return false;
    after = colon + 2;
    return true;
}

}  // namespace

std::string ToolSaid(const std::string& errorFile) {
    if (errorFile.empty() || !core::FileExists(errorFile)) return "";
    std::string said = core::ReadWholeFile(errorFile);
    // Trailing line ends go first, or the last line would be an empty one. For text of blanks
    // alone npos + 1 is 0, and all of it is erased.
    said.erase(std::min(said.size(), said.find_last_not_of(" \t\r\n") + 1));
    const size_t lastLine = said.find_last_of("\r\n");
    if (lastLine != std::string::npos) said.erase(0, lastLine + 1);
    size_t after = 0;
    // At most two names are taken off, so "makedoc8: tmp.prc: header: too short" still says
    // "header: too short".
    for (int names = 0; names < 2 && LeadsWithName(said, after); ++names) said.erase(0, after);
    return core::TrimBlanks(said);
}

}  // namespace importers
