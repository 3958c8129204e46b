#pragma once
// The quick help of the cleaner windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace cleaner {

enum class CleanerHelpWindow { BookCleaner, FindReplace, FragmentFindReplace };

const core::QuickHelp& CleanerHelpOf(CleanerHelpWindow window);

// Shows the window's page in the help window; width and height in twips, 0
// keeps the help window's own.
void ShowCleanerHelp(CleanerHelpWindow window, float width = 0, float height = 0);

}  // namespace cleaner
