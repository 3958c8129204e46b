#pragma once
// The commands that the main window's folder and the folders below it do
// now, registered in the command table at start-up. Commands of the
// subsystems above register themselves when they are built.
#include <string>

namespace mainwin {

class BookWindowServices;

// The commands that need no window.
void RegisterSuiteCommands();
// The commands that open books through the window; removed again when it closes.
void RegisterBookWindowCommands(BookWindowServices& window);
void UnregisterBookWindowCommands();

// A companion program of the program folder ("\Kyr.exe"): its path, with or
// without the ".exe" ending that this system's programs do not carry; ""
// when neither exists.
std::string CompanionProgramPath(const std::string& file);
// Starts the companion program; false when it is not there.
bool StartCompanionProgram(const std::string& file);

// The empty-book command: the save offer, a fresh NewBook.html0, opened.
void OpenNewEmptyBook(BookWindowServices& window);
// Opens the current book's input file again when it still exists.
void ReloadCurrentBook(BookWindowServices& window);

}  // namespace mainwin
