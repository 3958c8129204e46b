/*
 * Passes the main window's lifecycle work on to the reading view, the edit operations and the
 * corrector, and keeps no state of its own.
 */
#include "apps/Foliocrafter/bindings/WindowEventWork.h"

#include "bookdoc/LiveDocument.h"
#include "corrector/ElementBrowserRefresh.h"
#include "editops/SelectionHtml.h"
#include "readview/PageScroll.h"
#include "readview/TempBookmark.h"

namespace mainwin {

void ProgramWindowEventWork::RefreshScrollBarAndPages() {
    readview::RefreshScrollBarAndPages();
}

void ProgramWindowEventWork::NudgeScroll() {
    readview::NudgeScroll();
}

void ProgramWindowEventWork::StartTempBookmarkTimer() {
    readview::StartTempBookmarkTimer();
}

void ProgramWindowEventWork::ReselectWithoutScrolling(bool) {
    // The flag is ignored, so false reselects as well; without a file document from the hook the
    // call does nothing.
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
        editops::ReselectWithoutScrolling(*doc);
}

void ProgramWindowEventWork::RefreshElementBrowser() {
    corrector::RefreshElementBrowser();
}

}  // namespace mainwin
