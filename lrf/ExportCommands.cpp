#include "lrf/ExportCommands.h"

#include <exception>

#include "bookdoc/CoverFrame.h"
#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "lrf/LrfState.h"
#include "platform/winapi/EventLoop.h"

namespace lrf {
namespace {

// The name of the writer of a style, for the log of a make without writers.
const char* WriterName(const std::string& style) {
    if (style == "very simple") return "ILrfWriters.MakeVerySimpleLrf";
    if (style == "simple") return "ILrfWriters.MakeSimpleLrf";
    return "ILrfWriters.MakeAdvancedLrf";
}

void Write(const std::string& style, LrfExportRequest& request) {
    ILrfWriters& writers = *LrfWriters();
    if (style == "very simple")
        writers.MakeVerySimpleLrf(request);
    else if (style == "simple")
        writers.MakeSimpleLrf(request);
    else
        writers.MakeAdvancedLrf(request);
}

// The export's request: the values of the window's boxes that the writers read.
LrfExportRequest RequestFromWindow(const LrfExportControls& c,
                                   const std::string& coverPicturePath) {
    LrfExportRequest b;
    b.Title = c.BookTitleB.Text;
    b.Author = c.BookAuthorB.Text;
    b.Genre = c.GenreC.Text;
    b.BookId = c.BookIdT.Text;
    b.OutputFile = c.FileSavedB.Text;
    b.ParagraphIndent = static_cast<int32_t>(core::LeadingNumber(c.ParIndB.Text));
    b.CoverPicturePath = coverPicturePath;
    b.PageHeaders = c.PageNumbersB.On;
    return b;
}

void RunWriter(const std::string& style, LrfExportRequest& request) {
    const core::ExportRun run;
    try {
        Write(style, request);
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("LRF book not made: ") + e.what());
    }
}

bool SourcepressInWorkFolder(const std::string& workFolder) {
    return core::FileExists(core::JoinPath(workFolder, "Sourcepress.exe")) ||
           core::FileExists(core::JoinPath(workFolder, "Sourcepress"));
}

}  // namespace

LrfExportState& LrfExport() {
    static LrfExportState state;
    return state;
}

void ResetLrfExport() {
    LrfExport() = LrfExportState{};
}

core::PassedIn<ILrfWriters>& LrfWriters() {
    static core::PassedIn<ILrfWriters> holder{"ILrfWriters", "lrf"};
    return holder;
}

namespace {
[[maybe_unused]] const bool LrfWritersListed = core::ListSlotsAtStart(&LrfWriters);
}  // namespace

MakeResult MakeLrfBook(bool test, LrfExportControls& c, std::string& coverPicturePath) {
    MakeResult result;
    const std::string& style = c.BookStyleC.Text;
    result.Style = style == "very simple" || style == "simple" ? style : "advanced";
    if (core::ExportRunning()) {
        result.Outcome = MakeOutcome::Busy;
        return result;
    }
    Lrf().MadeBookNotice.clear();
    StoreLrfSettingsFromControls(c);
    LrfExportRequest request = RequestFromWindow(c, coverPicturePath);
    request.TestBook = test;
    if (!LrfWriters().IsPassedIn()) {
        core::WriteErrorLog(std::string("no writer for the LRF book: ") + WriterName(result.Style));
        result.Outcome = MakeOutcome::NotAvailable;
        return result;
    }
    // The styles (and books of the same title) share one name: a book made
    // before stays unless the person says otherwise.
    request.OutputFile = core::PathToWriteBook(request.OutputFile);
    if (request.OutputFile.empty()) {
        result.Outcome = MakeOutcome::Kept;
        return result;
    }
    c.FileSavedB.Text = request.OutputFile;
    RunWriter(result.Style, request);
    coverPicturePath = request.CoverPicturePath;
    return result;
}

void LeaveCoverOutOfBody(std::string& html, const std::string& coverPicturePath) {
    const std::string& tag = LrfExport().LrfCoverImageTag;
    if (!tag.empty()) bookdoc::IsCoverImageTag(html, coverPicturePath, tag, true);
}

void CleanVarnelFolder() {
    core::DeleteOutputFolder(core::Globals().OutFolderVarnel);
}

std::string LrfTickerText(uint32_t elapsedMs, const std::string& workFolder) {
    const std::string seconds = std::to_string(elapsedMs / 1000);
    std::string text = "...creating lrf...may take several minutes...";
    if (!SourcepressInWorkFolder(workFolder)) text += "ZentelParser is very slow, be patient...";
    return text + seconds + " sec";
}

std::string LrfTickerTextNow() {
    const uint32_t start = static_cast<uint32_t>(core::ShellWait().ToolRunStartTime);
    return LrfTickerText(winapi::TimeGetTime() - start, core::Globals().TmpOutFolder);
}

}  // namespace lrf
