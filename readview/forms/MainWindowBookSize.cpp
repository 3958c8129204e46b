/*
 * Looks the book screen up afresh on each call and wraps its frame in a short-lived FrameSizing,
 * which the shared preset code then measures or resizes.
 */
#include "readview/forms/MainWindowBookSize.h"

#include <wx/frame.h>

#include "readview/forms/BookScreenControls.h"

namespace readview {

void ApplyBookSizeToMainWindow(const std::string& name) {
    BookScreenControls* screen = CurrentBookScreen();
    if (!screen) return;
    FrameSizing window(screen->Form());
    ApplyBookSize(window, name);
}

std::string MainWindowBookSize() {
    BookScreenControls* screen = CurrentBookScreen();
    if (!screen) return "user";
    FrameSizing window(screen->Form());
    return BookSizeShown(window);
}

}  // namespace readview
