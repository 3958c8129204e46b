#pragma once
// The quick help of the Palm and MS Reader export windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace palmlit {

enum class PalmlitHelpWindow { MakePalm, PalmHyphenation, MakeLit };

const core::QuickHelp& PalmlitHelpOf(PalmlitHelpWindow window);

}  // namespace palmlit
