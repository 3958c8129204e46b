#pragma once
// The quick help of the convert windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace convert {

enum class ConvertHelpWindow { SpellCheck };

const core::QuickHelp& ConvertHelpOf(ConvertHelpWindow window);

}  // namespace convert
