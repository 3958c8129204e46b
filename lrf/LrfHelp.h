#pragma once
// The quick help of the LRF export window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace lrf {

enum class LrfHelpWindow { MakeLrf };

const core::QuickHelp& LrfHelpOf(LrfHelpWindow window);

}  // namespace lrf
