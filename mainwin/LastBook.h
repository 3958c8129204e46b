#pragma once
// Keeping the open book for the next run: at the close of the last running
// instance the book's working files are copied into the "\LastFile" folder of
// the program folder, and row 1 of the recent list names the copy, so that
// the next start reopens it from there.
#include <string>

namespace core {
struct BookSession;
}

namespace mainwin {

// The "\LastFile" folder of the program folder.
std::string LastFileFolder();

// Run after the open book's state went into row 1 of the recent list and
// before the settings are saved. Nothing happens for an "Empty" row 1, nor
// when row 1 names a file in "\LastFile" already (the kept copy of a book
// that was not opened in this run).
void KeepLastBook();

// After a save of a book that lives only in its working file (an imported
// one): the book is copied into "\LastFile" at once and row 1 of the recent
// list, in the settings file too, names the copy, so that a program that
// ends without its close still reopens the saved book. Nothing happens while
// another instance runs (its book may be the kept copy).
void KeepSavedBookForNextStart(const core::BookSession& book);

}  // namespace mainwin
