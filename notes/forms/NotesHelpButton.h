#pragma once
// The help buttons of the notes windows: the window's page in the help
// window, through the main window's command of the help window.
#include "notes/NotesHelp.h"

namespace notes {

// Whether the help window's folder has registered its command: without it
// there is no help to show.
bool NotesHelpAvailable();
void ShowNotesHelp(NotesHelpWindow window);

}  // namespace notes
