#pragma once
// The commands that the main window's folder and the folders below it do
// now, registered in the command table at start-up. Commands of the
// subsystems above register themselves when they are built.
#include <string>

namespace mainwin {

class BookWindowServices;

// The commands that need no window.
void RegisterSuiteCommands();
// The corrector's element breaks and page breaks, with the corrector routines
// the lower folders wait for (part of the suite's commands).
void RegisterCorrectorStructureCommands();
// The table commands of the edit menus and of the table pop-up menu (part of
// the suite's commands).
void RegisterTableCommands();
// Delete, cut, copy and paste of the editor, which need the window's paste
// browser (part of the book window's commands).
void RegisterElementEditCommands(BookWindowServices& window);
extern const char* const ElementEditCommandNames[4];
// "Format as" and the corrector's undo and redo.
void RegisterCorrectorCommands(BookWindowServices& window);
extern const char* const CorrectorCommandNames[2];
// The corrector's text styles, cases, capitals, word shift, exchange, "copy
// as text" and typed characters.
void RegisterCorrectorTextCommands(BookWindowServices& window);
extern const char* const CorrectorTextCommandNames[7];
// The commands that open books through the window; removed again when it closes.
void RegisterBookWindowCommands(BookWindowServices& window);
void UnregisterBookWindowCommands();

// A companion program of the program folder ("\Kyr.exe"): its path, with or
// without the ".exe" ending that this system's programs do not carry; ""
// when neither exists.
std::string CompanionProgramPath(const std::string& file);

// The empty-book command: the save offer, a fresh NewBook.html0, opened.
void OpenNewEmptyBook(BookWindowServices& window);
// Opens the current book's input file again when it still exists.
void ReloadCurrentBook(BookWindowServices& window);

}  // namespace mainwin
