#pragma once
// What Tomeaudit does before its search window shows: a running instance is
// asked to close (it saves its settings first), the browser's script page is
// written when it is missing, and the context-menu key that names it is kept
// right in the registry.
#include <string>
#include <vector>

namespace tomeaudit {

// The caption of the search window, after which a running instance is found.
inline constexpr const char* SearchWindowCaption = " Tomeaudit";
inline constexpr const char* ScriptPageName = "Tomeaudit.htm";
inline constexpr const char* ContextMenuKey =
    "Software\\Microsoft\\Internet Explorer\\MenuExt\\check books";
// How long a new instance waits for a running one to close (milliseconds).
inline constexpr int CloseWaitMs = 5000;

// The running program's file, and the script page beside it (program paths).
std::string ProgramPath();
std::string ScriptPagePath();
// The five lines of the script page, joined by CR LF, none after the last.
std::string ScriptPageText();
void WriteScriptPage();

// The first-run message: six pieces joined by a carriage return.
std::string UsageText();
// The word of a command line: the whole argument text, UTF-8 as the program
// reads its arguments and as the word box holds it (every letter a letter).
std::string CommandLineWord(const std::vector<std::string>& arguments);

bool ContextMenuNeedsRegistration();
void RegisterContextMenu();

// The name under which the running Tomeaudit of this user and this program
// folder listens.
std::string InstanceName();
// Asks a running Tomeaudit of this user to close and waits until it has
// (at most CloseWaitMs); false when none answered.
bool CloseRunningInstance();

}  // namespace tomeaudit
