/*
 * Answers the live document's questions and requests by passing each to the state, window or
 * command that deals with it, and keeps no state of its own.
 */
#include "apps/Foliocrafter/start/LiveDocumentSupport.h"

#include "cleaner/FindReplace.h"
#include "core/BookSession.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuFunctions.h"
#include "navhelp/forms/SectionNavigatorF.h"
#include "readview/TempBookmark.h"

namespace mainwin {

bool LiveDocumentSupport::FindWindowOpen() {
    return cleaner::FindState().FindWindowOpen;
}

bool LiveDocumentSupport::SectionNavigatorOpen() {
    return navhelp::SectionNavigatorF::Current() != nullptr;
}

void LiveDocumentSupport::MakeSectionsTree() {
    // The tree is rebuilt only while the navigator is open; otherwise the call does nothing.
    if (navhelp::SectionNavigatorF* w = navhelp::SectionNavigatorF::Current())
        w->MakeSectionsTree();
}

void LiveDocumentSupport::EnableSectionMenus() {
    // Qualified to reach the free function; the bare name would call this method again.
    mainwin::EnableSectionMenus();
}

void LiveDocumentSupport::SetTempBookmark(bool& /*flag*/) {
    readview::SetTempBookmark();
}

void LiveDocumentSupport::StartTempBookmarkTimer() {
    readview::StartTempBookmarkTimer();
}

// The corrector's command, with its own progress text.
void LiveDocumentSupport::RemoveAllPageBreaks() {
    RunCommand({"RemoveAllPageBreaks"});
}

void LiveDocumentSupport::SetBookSavedFlag(bool saved) {
    core::Session().BookSaved = saved;
}

}  // namespace mainwin
