#include "mainwin/MainState.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/Paths.h"

namespace mainwin {

MainWinState& MainWin() {
    static MainWinState state;
    return state;
}

namespace {
// The main window's session is the program's from the start, before any
// routine reads it.
[[maybe_unused]] const bool SessionBound = (core::BindSession(&MainWin().Book), true);
}  // namespace

void ResetMainWin() {
    MainWin() = MainWinState{};
}

void DropPendingLoad(core::BookSession& book) {
    core::EndPendingLoad(book);
    core::EndStartupBookRestore();
}

core::BookOpening OpeningAfterRefusal(const core::BookOpening& opening) {
    using core::OpeningMode;
    const bool guarded =
        opening.Is(OpeningMode::EmptyBook) || opening.Is(OpeningMode::EncodingReload);
    if (!guarded) return core::BookOpening{};
    core::BookOpening kept = opening;
    kept.ProgramNavigation = false;
    return kept;
}

std::string InputCopyFolder() {
    return core::JoinPath(core::InstanceWorkFolder(), "InputCopy");
}

std::string BlankPagePath() {
    return core::JoinPath(core::Core().ProgramFolder, "FoliocrafterBlank.htm");
}

std::string PastePagePath() {
    const std::string& page = core::Globals().ClipEmptyPage;
    return page.empty() ? core::JoinPath(core::Core().ProgramFolder, "FcClipEmpty.htm") : page;
}

}  // namespace mainwin

namespace mainwin {

void MakeBlankPageFile(const std::string& path) {
    const std::string target = path.empty() ? BlankPagePath() : path;
    const bool pastePage =
        core::EqualsNoCase(core::FileOperation(core::FaFileName, target), "FcClipEmpty.htm");
    core::WriteWholeFile(
        target,
        pastePage ? "<HTML><BODY></BODY></HTML>"
                  : "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV></BODY></HTML>");
}

std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

void UseInstanceWorkFolders() {
    core::GlobalDefinitions& g = core::Globals();
    const std::string work = core::InstanceWorkFolder();
    g.UnpackedArchiveFolder = core::JoinPath(work, "UnpackedArchive");
    g.TmpOutFolder = core::JoinPath(work, "TmpOut");
    g.UnpackedHtmlsFolder = core::JoinPath(work, "UnpackedHtmls");
    g.DropbookExe = core::JoinPath(g.TmpOutFolder, "dropbook.exe");
    g.BookImageIniPage = core::JoinPath(g.TmpOutFolder, "BookImageIni.htm");
    g.BookImageIniEmptyPage = core::JoinPath(g.TmpOutFolder, "BookImageIniEmpty.htm");
    g.ILiadHtmlTmpFile = core::JoinPath(g.TmpOutFolder, "iLiadHtmlTmp.htm");
}

}  // namespace mainwin
