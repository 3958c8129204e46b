#pragma once
// The quick help of the Kavo Reader export window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace reader2 {

enum class Reader2HelpWindow { KavoReader };

const core::QuickHelp& Reader2HelpOf(Reader2HelpWindow window);

}  // namespace reader2
