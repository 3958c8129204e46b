#pragma once
// The quick help of the reading view (see core/QuickHelp.h). No window of
// the reading view has a help button: its page is reached from the main help
// page and the contents page.
#include "core/QuickHelp.h"

namespace readview {

enum class ReadviewHelpWindow { ReadingView };

const core::QuickHelp& ReadviewHelpOf(ReadviewHelpWindow window);

}  // namespace readview
