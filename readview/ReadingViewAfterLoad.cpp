#include "readview/ReadingViewAfterLoad.h"

#include "readview/PageCovers.h"
#include "readview/PositionAfterLoad.h"
#include "readview/PositionHistory.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderMode.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingViewState.h"
#include "readview/TempBookmark.h"

namespace readview {

void ReadingViewAfterLoad::ResetScrollToTop(bool forceEngineScroll) {
    readview::ResetScrollToTop(forceEngineScroll);
}

void ReadingViewAfterLoad::RestoreReadingPosition() {
    readview::RestoreReadingPosition();
}

void ReadingViewAfterLoad::UpdateProgressBarForPosition(double target) {
    readview::UpdateProgressBarForPosition(target);
}

// The loaded book's own look is the editor's: in reader mode the reader's
// look goes over it and the book's comes back in the editor mode.
void ReadingViewAfterLoad::StoreLoadedBookLook() {
    readview::StoreLoadedBookLook();
}

// Later the book shows the current mode's look: read back into the reader's
// set, the reader's look would become the editor's.
void ReadingViewAfterLoad::StoreBookFontSettings() {
    readview::StoreBookFontSettings();
}

void ReadingViewAfterLoad::RememberReadingPosition(bool force, bool restart) {
    readview::RememberReadingPosition(force, restart);
}

void ReadingViewAfterLoad::UpdatePageCovers() {
    readview::UpdatePageCovers();
}

bool ReadingViewAfterLoad::HorizontalBarShown() {
    return ReadingView().HorizontalScrollBarShown;
}

// The bookmark of a resize keeps the place; the flag is the caller's.
void ReadingViewAfterLoad::SetTempBookmark(bool) {
    readview::SetTempBookmark();
}

void ReadingViewAfterLoad::ArrangeBookScreen(bool keepPosition, bool unused, bool skipStyle) {
    readview::ArrangeBookScreen(keepPosition, unused, skipStyle);
}

}  // namespace readview
