/*
 * Carries a preset out on the window and reads the window's size back as a preset name, both
 * through the shared tables of BookSizes().
 */
#include "readview/BookSizeWindow.h"

#include "readview/BookSizes.h"

namespace readview {

void ApplyBookSize(SizedWindow& window, const std::string& name) {
    InitBookSizeTables();
    const BookSizeChange change = BookSizeFor(name);
    if (change.What == BookSizeChange::Maximise) {
        window.Maximise();
    } else if (change.What == BookSizeChange::Resize) {
        // Restored first, so that Place sizes a normal window.
        if (window.IsMaximised()) window.Restore();
        window.Place(0, 0, change.Width, change.Height);
    }
}

// Does not fill the tables itself: it compares with the sizes of the last InitBookSizeTables.
std::string BookSizeShown(SizedWindow& window) {
    return BookSizeNameOf(window.IsMaximised(), window.OuterWidth(), window.OuterHeight());
}

}  // namespace readview
