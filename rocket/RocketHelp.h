#pragma once
// The quick help of the Rocket export window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace rocket {

enum class RocketHelpWindow { MakeRb, Hyphenation };

const core::QuickHelp& RocketHelpOf(RocketHelpWindow window);

}  // namespace rocket
