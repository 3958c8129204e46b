#pragma once
// Keeping the open book for the next run: at the close of the last running
// instance the book's working files are copied into the "\LastFile" folder of
// the program folder, and row 1 of the recent list names the copy, so that
// the next start reopens it from there.
namespace mainwin {

// Run before the settings are saved at the close.
void KeepLastBook();

}  // namespace mainwin
