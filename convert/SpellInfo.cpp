/*
 * Adds half the size difference to the main window's corner; a window larger than it gets negative
 * offsets.
 */
#include "convert/SpellInfo.h"

namespace convert {

core::FormRect CentredOverMainWindow(const core::FormRect& mainWindow, const core::FormRect& own) {
    core::FormRect placed = own;
    placed.Left = mainWindow.Left + (mainWindow.Width - own.Width) / 2;
    placed.Top = mainWindow.Top + (mainWindow.Height - own.Height) / 2;
    return placed;
}

}  // namespace convert
