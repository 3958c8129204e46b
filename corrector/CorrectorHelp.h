#pragma once
// The quick help of the corrector's windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace corrector {

enum class CorrectorHelpWindow { Corrector, Fonts };

const core::QuickHelp& CorrectorHelpOf(CorrectorHelpWindow window);

}  // namespace corrector
