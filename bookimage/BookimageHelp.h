#pragma once
// The quick help of the Book Image window (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace bookimage {

enum class BookimageHelpWindow { BookImage };

const core::QuickHelp& BookimageHelpOf(BookimageHelpWindow window);

}  // namespace bookimage
