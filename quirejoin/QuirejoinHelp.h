#pragma once
// The quick help of the Quirejoin window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace quirejoin {

enum class QuirejoinHelpWindow { Quirejoin };

const core::QuickHelp& QuirejoinHelpOf(QuirejoinHelpWindow window);

}  // namespace quirejoin
