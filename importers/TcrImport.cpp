/*
 * Turns a TCR book into an html0 book in two stages, an outside tool that unpacks it to text and
 * the plain-text engine that reads this text. The tool works in the shared temporary folder under
 * fixed file names, and its text then moves to the book folder. An empty path passed back from
 * either stage means failure, which the entry function alone reports and cleans up after.
 */
#include "importers/TcrImport.h"

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "importers/ImportersMessages.h"
#include "importers/OutsideTools.h"
#include "importers/TxtConversion.h"
#include "textlib/HtmlTextState.h"

namespace importers {
namespace {

const std::string TcrToolName = "TCR.exe";

// The tool's text in the book folder, or "" when it wrote none (with why, when
// a limit stopped it or the tool said, in `stopped`).
std::string UnpackedText(const std::string& inputPath, const std::string& tool,
                         const std::string& bookFolder, std::string& stopped) {
    const std::string& work = core::Globals().TmpOutFolder;
    RemakeFolder(work);
    core::FileOperation(core::FaCopyFiles, inputPath, core::JoinPath(work, "tmp.tcr"));
    CopyTool(tool, core::JoinPath(work, TcrToolName));
    // The command names the tool and the book without a path, so the work folder has to be current
    // before the run.
    MakeCurrent(work);
    const std::string errors = ToolErrorFile(work);
    if (!RunBookTool(TcrToolName + " -d tmp.tcr", inputPath, stopped, errors)) return "";
    const std::string unpacked = core::JoinPath(work, "tmp.txt");
    // A run that went through is not enough: the text file itself decides, and without it the
    // tool's error output becomes the reason.
    if (!core::FileExists(unpacked)) {
        stopped = ToolSaid(errors);
        return "";
    }
    // The text takes the input's name back: story.tcr, unpacked as tmp.txt, becomes story.txt.
    const std::string text = core::JoinPath(
        bookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".txt");
    core::FileOperation(core::FaMoveFiles, unpacked, text);
    return core::FileExists(text) ? text : "";
}

std::string ConvertUnpacked(core::BookSession& book, const std::string& inputPath,
                            const std::string& tool, std::string& stopped) {
    const std::string& bookFolder = book.BookFolder;
    PrepareBookFolder(book);
    core::ShowStatusBusy(StatusText(ImportStatus::TcrConverting));
    const std::string text = UnpackedText(inputPath, tool, bookFolder, stopped);
    if (text.empty()) return "";
    TxtImportRequest request;
    request.SourcePath = text;
    request.InputExtension = "tcr";
    request.Book = &book;
    const std::string result = ConvertTxtToHtml0(request);
    // The text is only an intermediate and goes whether or not a book came of it.
    core::DeleteFiles(text);
    return !result.empty() && core::FileExists(result) ? result : "";
}

}  // namespace

std::string ConvertTcrToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed) {
    failed = false;
    std::string result, stopped;
    const std::string tool = FindProgramTool(TcrToolName);
    if (!tool.empty()) result = ConvertUnpacked(book, inputPath, tool, stopped);
    // A missing tool also ends here, with `stopped` still empty.
    if (result.empty()) {
        ShowImportFailure(inputPath, ImportMsg::CannotConvertTcr, stopped);
        failed = true;
        core::FileOperation(core::FaDeleteFolderTree, book.BookFolder);
    }
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    MakeCurrent(core::Core().ProgramFolder);
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace importers
