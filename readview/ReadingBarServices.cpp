/*
 * Connects the progress bar and the temporary bookmark to the hook tables and to the colour
 * picker, so that code which knows only those slots can reach them. BindReadingBarServices fills
 * the slots; an entry of Hooks() still empty is passed over by CallHook. The picker's class holds
 * no data and passes each call on.
 */
#include "readview/ReadingBarServices.h"

#include "bookdoc/LiveDocument.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderPreferences.h"
#include "readview/ReadingWindow.h"
#include "readview/TempBookmark.h"

namespace readview {

bool PickerProgressBar::ProgressBarShown() {
    // The namespace is spelled out because the bare name would find this method itself and recurse
    // without end.
    return readview::ProgressBarShown();
}

void PickerProgressBar::ShowProgressBar() {
    ShowProgressBarAgain();
}

void PickerProgressBar::SetProgressColor(bool left, int32_t rgb) {
    readview::SetProgressColor(left, rgb);
}

namespace {

// The bar's controls without the alarm sign, shown or hidden with the
// reader's other decorations.
void ShowProgressBarParts(bool shown) {
    // Without bar controls there is nothing to show or hide, and the call does nothing.
    if (ProgressBarControls* c = BarControls())
        for (BarPart p :
             {BarPart::Filled, BarPart::Empty, BarPart::Time, BarPart::Pages, BarPart::Marker})
            c->Show(p, shown);
}

void BindProgressBar() {
    ReadingViewHooks& view = Hooks();
    view.UpdateReadingProgressBar = UpdateReadingProgressBar;
    view.ShowTotalPageCount = ShowTotalPages;
    view.UpdateProgressBarForPosition = UpdateProgressBarForPosition;
    view.ShowProgressBarParts = ShowProgressBarParts;
    // Static because its address is handed on here and must stay valid after this function
    // returns.
    static PickerProgressBar pickerBar;
    pictures::ReadingProgressBar().Use(&pickerBar);
    // The reader preferences show, arrange and report the same bar.
    ReaderPreferenceHooks& prefs = PreferenceHooks();
    prefs.ShowReadingProgressBar = ShowReadingProgressBar;
    prefs.ArrangeReadingProgressBar = ArrangeReadingProgressBar;
}

void BindTempBookmark() {
    Hooks().SetTempBookmark = SetTempBookmark;
    ControlHooks().StartTempBookmarkTimer = StartTempBookmarkTimer;
}

}  // namespace

void BindReadingBarServices() {
    BindProgressBar();
    BindTempBookmark();
}

}  // namespace readview
