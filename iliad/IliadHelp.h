#pragma once
// The quick help of the iLiad export window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace iliad {

enum class IliadHelpWindow { MakeILiad };

const core::QuickHelp& IliadHelpOf(IliadHelpWindow window);

}  // namespace iliad
