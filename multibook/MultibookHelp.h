#pragma once
// The quick help of the MultiBook and Join Books windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace multibook {

enum class MultibookHelpWindow { MultiBook, JoinFiles };

const core::QuickHelp& MultibookHelpOf(MultibookHelpWindow window);

}  // namespace multibook
