#pragma once
// The quick help of the Formshifter window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace formshifter {

enum class FormshifterHelpWindow { Formshifter };

const core::QuickHelp& FormshifterHelpOf(FormshifterHelpWindow window);

}  // namespace formshifter
