#pragma once
// A make whose book file is there already: no make replaces a book made
// before without asking. The person chooses to replace it or to save the new
// book under a name of its own beside it.
#include <string>

namespace core {

// Free names tried after the first: "<name>_1" .. "<name>_100".
inline constexpr int MostNameTries = 100;

// The path itself when no file has it, else the first free "<name>_N" beside
// it; "" when every one of them is taken.
std::string FreeBookPath(const std::string& path);

// The path a make writes its book to: the path itself when no file has it or
// when the person answers "replace", a free name beside it for "new name";
// "" (nothing is made) when the box was closed or no name is free. The
// question names the file.
std::string PathToWriteBook(const std::string& path);

}  // namespace core
