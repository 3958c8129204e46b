#pragma once
// The quick help of the Shelfscope and Fetchmoor windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace shelfscope {

enum class ShelfscopeHelpWindow { Browser, Libraries, Search, Downloader };

const core::QuickHelp& ShelfscopeHelpOf(ShelfscopeHelpWindow window);

}  // namespace shelfscope
