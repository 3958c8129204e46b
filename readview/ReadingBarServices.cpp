#include "readview/ReadingBarServices.h"

#include "bookdoc/LiveDocument.h"
#include "corrector/FontWindow.h"
#include "mainwin/WindowEvents.h"
#include "pictures/ColorPicker.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderPreferences.h"
#include "readview/ReadingWindow.h"
#include "readview/TempBookmark.h"

namespace readview {

namespace {

// The bar's controls without the alarm sign, shown or hidden with the
// reader's other decorations.
void ShowProgressBarParts(bool shown) {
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
    pictures::ColorPickerServices& picker = pictures::PickerServices();
    picker.ProgressBarShown = ProgressBarShown;
    picker.ShowProgressBar = ShowProgressBarAgain;
    picker.SetProgressColor = SetProgressColor;
    // The reader preferences show, arrange and report the same bar.
    ReaderPreferenceHooks& prefs = PreferenceHooks();
    prefs.ShowReadingProgressBar = ShowReadingProgressBar;
    prefs.ArrangeReadingProgressBar = ArrangeReadingProgressBar;
}

void BindTempBookmark() {
    Hooks().SetTempBookmark = SetTempBookmark;
    ControlHooks().StartTempBookmarkTimer = StartTempBookmarkTimer;
    bookdoc::LiveDocumentHooks& live = bookdoc::LiveDocHooks();
    live.SetTempBookmark = [](bool&) { SetTempBookmark(); };
    live.StartTempBookmarkTimer = StartTempBookmarkTimer;
    corrector::FontWindowServices& font = corrector::FontWindowHooks();
    font.SetTempBookmark = SetTempBookmark;
    font.StartTempBookmarkTimer = StartTempBookmarkTimer;
    mainwin::WindowHooks().StartTempBookmarkTimer = StartTempBookmarkTimer;
}

}  // namespace

void BindReadingBarServices() {
    BindProgressBar();
    BindTempBookmark();
}

}  // namespace readview
