#pragma once
// The quick help of the core windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace core {

enum class CoreHelpWindow { Settings };

const QuickHelp& CoreHelpOf(CoreHelpWindow window);

}  // namespace core
