#pragma once
// The quick help of the VuviderBook export window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace fb2 {

enum class Fb2HelpWindow { MakeFb2 };

const core::QuickHelp& Fb2HelpOf(Fb2HelpWindow window);

}  // namespace fb2
