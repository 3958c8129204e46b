#pragma once
// The quick help of the pictures windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace pictures {

enum class PicturesHelpWindow { Colors, InsertPicture };

const core::QuickHelp& PicturesHelpOf(PicturesHelpWindow window);

// Shows the window's page in the help window.
void ShowPicturesHelp(PicturesHelpWindow window);

}  // namespace pictures
