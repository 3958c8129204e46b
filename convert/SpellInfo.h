#pragma once
// The small information window that the save and other commands show while
// they work: where it stands.
#include "core/FormPlacement.h"

namespace convert {

// The window's place, its size kept, centred over the main window.
core::FormRect CentredOverMainWindow(const core::FormRect& mainWindow, const core::FormRect& own);

}  // namespace convert
