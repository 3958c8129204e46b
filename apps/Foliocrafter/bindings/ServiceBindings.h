#pragma once
// The program's start-up wiring: binds the service slots of the lower folders
// to the routines of the folders above them, and registers the commands those
// folders do. Only the program itself (and the tests that put it together)
// includes this; it is the one place that knows every folder.
namespace mainwin {

class BookWindowServices;

void BindSuiteServices();
// The corrector's keys, typed characters and double click on the book view.
void BindCorrectorKeys();
// The floating corrector window's entries, its follow rule and its buttons' commands.
void BindToolFloat();
// The book view's mouse and keys: the click selection, the find keys and the
// symbol panel of the editing operations and the Book Cleaner.
void BindBookViewServices();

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

// What the main window gives the service slots of the lower folders: its book
// document, its save and open routines, the wait window and the copy command.
// The window's start binds them, so that the binding itself runs (and is
// tested) without a display.
void BindWindowServices(BookWindowServices& window);
// Empties the window's slots again (the window closes).
void UnbindWindowServices();

}  // namespace mainwin
