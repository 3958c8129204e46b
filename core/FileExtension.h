#pragma once
// A file's extension as the program compares it: Windows compares extensions
// without regard to letter case, so every check goes through the lower-case form.
#include <string>

namespace core {

// The text after a path's last "." in lower case ("" when there is none, or
// when it is ten characters or longer, as a file operation reads it).
std::string LowerExtension(const std::string& path);

}  // namespace core
