#pragma once
// Program paths are byte strings in the system ANSI code page with "\" as the
// separator; the file system takes UTF-8 with "/". These helpers cross over.
// A letter of a name that the ANSI code page lacks is kept in a program path
// as its reference ("ksi&#281;ga.txt"), as book text keeps it; a name that
// is no UTF-8 on disk (written in another code page) keeps its bytes.
#include <string>
#include <string_view>

namespace core {

std::string ToFsPath(std::string_view programPath);
std::string FromFsPath(std::string_view fsPath);
// A program path as a person reads it on the desktop ("/" between folders),
// still a byte string of the ANSI code page: for a page or a text that shows it.
std::string ShownPath(std::string_view programPath);
// The shown path as UTF-8 with every letter of its names, for a window or
// a message.
std::string ShownPathText(std::string_view programPath);

// Folder + "\" + name, with exactly one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);

// A UTF-8 text (a literal of the sources) as a byte string in the ANSI code page.
std::string AnsiText(std::string_view utf8);
// A byte string in the ANSI code page as UTF-8 (for the GUI and the file system).
std::string Utf8Text(std::string_view ansi);

// Case-insensitive comparison of two byte strings in the ANSI code page, as
// Windows compares file names and extensions.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAnsi(std::string_view text);

}  // namespace core
