#pragma once
// The quick help of the device export windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace devwriters {

enum class DevwritersHelpWindow { Hiebook, Imp, Ebm, EbmHyphenation, Psion };

const core::QuickHelp& DevwritersHelpOf(DevwritersHelpWindow window);

}  // namespace devwriters
