#include "readview/ReadingServices.h"

#include "convert/SpellCheck.h"
#include "core/Form1Functions.h"
#include "corrector/FontWindow.h"
#include "mainwin/BookEvents.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/WindowEvents.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/PositionAfterLoad.h"
#include "readview/ReadingViewState.h"

namespace readview {

namespace {

enum PageKey { KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35, KeyHome = 36, KeyUp = 38, KeyDown = 40 };

void BindScrollState() {
    convert::SpellCheckHooks().ApplyScrollType = ApplyScrollType;
    corrector::FontWindowServices& font = corrector::FontWindowHooks();
    font.MeasureBookViewHeight = MeasureBookViewHeight;
    font.UpdatePageNumbers = UpdatePageNumbers;
    font.SetScrollBarRange = SetScrollBarRange;
    mainwin::ToolbarHooks().RefreshScrollTypeButton = RefreshScrollTypeButton;
    mainwin::WindowServices& window = mainwin::WindowHooks();
    window.NudgeScroll = NudgeScroll;
    window.RefreshScrollBarAndPages = RefreshScrollBarAndPages;
}

void BindAfterLoad() {
    core::PostLoadServices& post = core::PostLoad();
    post.UpdatePageCovers = UpdatePageCovers;
    post.RestoreReadingPosition = RestoreReadingPosition;
    post.ResetScrollToTop = ResetScrollToTop;
}

}  // namespace

void AfterMove() {
    UpdatePageCovers();
    UpdatePageNumbers();
}

void ScrollPageKey(int keyCode) {
    switch (keyCode) {
        case KeyPageUp: ScrollPageUp(); break;
        case KeyPageDown: ScrollPageDown(); break;
        case KeyEnd: GoToLastPage(); break;
        case KeyHome: GoToFirstPage(); break;
        case KeyUp: ScrollLineUp(); break;
        case KeyDown: ScrollLineDown(); break;
        default: return;
    }
    AfterMove();
}

void BindReadingViewServices() {
    BindScrollState();
    BindAfterLoad();
    mainwin::BookEventHooks().ScrollPageKey = ScrollPageKey;
    mainwin::ContextMenuHooks().AutoScrollRunning = [] { return ReadingView().AutoScrollRunning; };
}

}  // namespace readview
