/*
 * Keeps the current window's pointer, not owned and null until SetWindow, and the one hook table.
 */
#include "readview/ReadingWindow.h"

namespace readview {

namespace {
ReadingWindow* current = nullptr;
}  // namespace

ReadingWindow* Window() {
    return current;
}

void SetWindow(ReadingWindow* window) {
    current = window;
}

ReadingViewHooks& Hooks() {
    static ReadingViewHooks hooks;
    return hooks;
}

}  // namespace readview
