/*
 * Keeps one table from command name to a routine and an optional test, and runs commands through
 * it. RunCommand asks CommandAvailable first, ends the run of typing, then calls the routine;
 * RunCommands checks its whole list before the first routine starts. The argument readers turn a
 * missing argument into false, empty text or 0, so a routine needs no length checks.
 */
#include "mainwin/Commands.h"

#include <cstdlib>
#include <map>

#include "bookdoc/LiveDocument.h"
#include "core/CoreState.h"
#include "core/ServiceSlot.h"

namespace mainwin {
namespace {

struct Entry {
    CommandRoutine Routine;
    CommandTest Available;
};

std::map<std::string, Entry>& CommandTable() {
    static std::map<std::string, Entry> table;
    return table;
}

}  // namespace

const char* const NotAvailableYet = "not available yet";

void RegisterCommand(const std::string& name, CommandRoutine routine, CommandTest available) {
    CommandTable()[name] = Entry{std::move(routine), std::move(available)};
}

void UnregisterCommand(const std::string& name) {
    CommandTable().erase(name);
}

void ClearCommands() {
    CommandTable().clear();
}

bool CommandRegistered(const std::string& name) {
    const auto it = CommandTable().find(name);
    // A name registered with an empty routine counts as not registered.
    return it != CommandTable().end() && it->second.Routine;
}

bool CommandAvailable(const Command& command) {
    const auto it = CommandTable().find(command.Name);
    if (it == CommandTable().end() || !it->second.Routine) return false;
    return !it->second.Available || it->second.Available(command.Args);
}

bool CommandsAvailable(const std::vector<Command>& commands) {
    for (const Command& c : commands)
        if (!CommandAvailable(c)) return false;
    return true;
}

bool RunCommand(const Command& command) {
    if (!CommandAvailable(command)) return false;
    const core::PersonAction action;
    EndTypingRun();
    // A copy: the routine may register or remove commands.
    const CommandRoutine routine = CommandTable()[command.Name].Routine;
    try {
        routine(command.Args);
    } catch (const std::exception& e) {
        core::WriteErrorLog("command " + command.Name + ": " + e.what());
    }
    // True means the routine was started: one that threw a std::exception is logged above and
    // still gives true.
    return true;
}

void EndTypingRun() {
    if (bookdoc::UndoSteps().IsPassedIn()) bookdoc::UndoSteps()->EndTypingRun();
}

bool RunCommands(const std::vector<Command>& commands) {
    if (!CommandsAvailable(commands)) return false;
    // RunCommand tests again, so a command that an earlier one made unavailable is skipped and the
    // rest still run.
    for (const Command& c : commands) RunCommand(c);
    return true;
}

bool ArgFlag(const CommandArgs& args, size_t i) {
    return i < args.size() && args[i] == "True";
}

const std::string& ArgText(const CommandArgs& args, size_t i) {
    // Static, so that the returned reference outlives the call.
    static const std::string empty;
    return i < args.size() ? args[i] : empty;
}

int ArgNumber(const CommandArgs& args, size_t i) {
    // atoi stops at the first non-digit: "12px" gives 12, "abc" gives 0.
    return i < args.size() ? std::atoi(args[i].c_str()) : 0;
}

}  // namespace mainwin
