#pragma once
// The quick help of the notes windows (see core/QuickHelp.h).
#include "core/QuickHelp.h"

namespace notes {

enum class NotesHelpWindow { NotesAndLinks, Bookmarks, Citations, FragmentEditor };

const core::QuickHelp& NotesHelpOf(NotesHelpWindow window);

}  // namespace notes
