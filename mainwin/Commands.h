#pragma once
// The command table of the main window: every menu item, toolbar button and
// context-menu item reaches its work by a command name and the arguments it
// passes, so that a command has one name everywhere (the book view's keys
// call the same work through mainwin/BookCommands.h). The
// subsystem that does the work registers the routine under its name; until
// it has, the command is not available and the items that reach it are
// greyed.
#include <functional>
#include <string>
#include <vector>

namespace mainwin {

// The arguments a caller passes: texts as they are, numbers in decimal,
// flags "True" or "False".
using CommandArgs = std::vector<std::string>;

struct Command {
    std::string Name;
    CommandArgs Args = {};
    bool operator==(const Command&) const = default;
};

using CommandRoutine = std::function<void(const CommandArgs&)>;
// Whether the command can run now with these arguments (beside being
// registered); an empty test means always.
using CommandTest = std::function<bool(const CommandArgs&)>;

// Registers (or replaces) the routine of a command.
void RegisterCommand(const std::string& name, CommandRoutine routine, CommandTest available = {});
void UnregisterCommand(const std::string& name);
// Empties the table (tests; the window's closing).
void ClearCommands();

bool CommandRegistered(const std::string& name);
// Registered and its test passes.
bool CommandAvailable(const Command& command);
bool CommandsAvailable(const std::vector<Command>& commands);
// Runs the command when it is available; false when it was not. A failing
// routine ends quietly: the commands show only the messages of the work.
// A command ends the run of typing before it (so does a move of the caret).
bool RunCommand(const Command& command);
// The run of typing in the book ends: what is typed next is an undo step of its own.
void EndTypingRun();
// Runs the commands in order; false when one was not available (nothing runs then).
bool RunCommands(const std::vector<Command>& commands);

// The flag argument i ("True"); false when missing.
bool ArgFlag(const CommandArgs& args, size_t i);
// The text argument i; "" when missing.
const std::string& ArgText(const CommandArgs& args, size_t i);
// The number argument i; 0 when missing or not a number.
int ArgNumber(const CommandArgs& args, size_t i);

// The status-bar help of an item whose command is not available.
extern const char* const NotAvailableYet;

}  // namespace mainwin
