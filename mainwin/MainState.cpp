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

void ResetMainWin() {
    MainWin() = MainWinState{};
}

void ClearLoadFlags() {
    MainWinState& m = MainWin();
    m.EncodingReload = m.EmptyBookPending = m.ProgramNavigation = m.NewFileOpening = false;
    m.RestoringLastBook = m.ReloadingBook = m.OpeningFromRecentList = m.ReimportFromRecentList =
        false;
    m.FirstRunSample = false;
    core::ClearLoadFlags();
    core::Form1().StartupLoadPending = core::Form1().FirstRunBookPending = false;
    core::Form1().EmptyBookPending = false;
}

void PublishLoadFlagsToCore() {
    const MainWinState& m = MainWin();
    core::Form1State& f = core::Form1();
    f.StartupLoadPending = m.FirstLoadAfterStart && !m.FirstRunSample && m.RestoringLastBook;
    f.FirstRunBookPending = m.FirstRunActions;
    f.FirstRunBookOpen = m.FirstRunSample;
    f.EmptyBookPending = m.NewEmptyBook;
    f.NewFileOpen = m.NewFileOpening;
    f.RecentFileOpen = m.OpeningFromRecentList;
    f.BookReloadOpen = m.ReloadingBook;
    f.ReencodeOpen = m.EncodingReload;
    f.LastBookOpen = m.RestoringLastBook;
    f.LoadedDocumentUrl = m.LoadedUrl;
}

std::string InputCopyFolder() {
    return core::JoinPath(core::InstanceWorkFolder(), "InputCopy");
}

std::string BlankPagePath() {
    return core::JoinPath(core::Core().ProgramFolder, "FoliocrafterBlank.htm");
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

void UseInstanceWorkFolders() {
    core::GlobalDefinitions& g = core::Globals();
    const std::string work = core::InstanceWorkFolder();
    g.UnpackedArchiveFolder = core::JoinPath(work, "UnpackedArchive");
    g.TmpOutFolder = core::JoinPath(work, "TmpOut");
    g.DropbookExe = core::JoinPath(g.TmpOutFolder, "dropbook.exe");
    g.BookImageIniPage = core::JoinPath(g.TmpOutFolder, "BookImageIni.htm");
    g.BookImageIniEmptyPage = core::JoinPath(g.TmpOutFolder, "BookImageIniEmpty.htm");
    g.ILiadHtmlTmpFile = core::JoinPath(g.TmpOutFolder, "iLiadHtmlTmp.htm");
}

}  // namespace mainwin
