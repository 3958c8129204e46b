/*
 * Builds the help page paths of a notes window and hands them to the help command.
 */
#include "notes/forms/NotesHelpButton.h"

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "mainwin/Commands.h"

namespace notes {
namespace {

constexpr const char* HelpCommand = "Show_CurrentHelp";

}  // namespace

bool NotesHelpAvailable() {
    return mainwin::CommandRegistered(HelpCommand);
}

// Runs the command without checking its registration, so ask NotesHelpAvailable first.
void ShowNotesHelp(NotesHelpWindow window) {
    const core::QuickHelp& pages = NotesHelpOf(window);
    const std::string help = core::Core().ProgramFolder + "\\help\\";
    // No language is chosen here: both paths go along, Russian first.
    mainwin::RunCommand({HelpCommand, {help + pages.Russian, help + pages.English, pages.Caption}});
}

}  // namespace notes
