#pragma once
// The quick help of the navigation windows, the main help page and the
// contents page of the help folder (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace navhelp {

enum class NavhelpHelpWindow { MainHelp, Contents, BookInfo, ElementBrowser };

const core::QuickHelp& NavhelpHelpOf(NavhelpHelpWindow window);

}  // namespace navhelp
