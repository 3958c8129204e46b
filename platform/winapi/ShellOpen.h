#pragma once
// The shell's "open" verb: hands a file to the program the desktop associates
// with it, started from an argument list.
#include <string>

namespace winapi {

// Starts the desktop's opener on the file (a file-system path) in a normal
// window and does not wait; false when the opener could not be started.
bool ShellOpenFile(const std::string& fsPath);

}  // namespace winapi
