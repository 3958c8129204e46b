#include "mainwin/MainState.h"

#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "core/Instances.h"
#include "core/Paths.h"

namespace mainwin {

MainWinState& MainWin() {
    static MainWinState state;
    return state;
}

void ResetMainWin() { MainWin() = MainWinState{}; }

void ClearLoadFlags() {
    MainWinState& m = MainWin();
    m.EncodingReload = m.EmptyBookPending = m.ProgramNavigation = m.NewFileOpening = false;
    m.RestoringLastBook = m.ReloadingBook = m.OpeningFromRecentList = m.ReimportFromRecentList = false;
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

std::string InputCopyFolder() { return core::JoinPath(core::InstanceWorkFolder(), "InputCopy"); }

std::string BlankPagePath() { return core::JoinPath(core::Core().ProgramFolder, "FoliocrafterBlank.htm"); }

}  // namespace mainwin
