#pragma once
// Today's date as the credit lines and logs of the program write it.
#include <string>

namespace core {

// The short date of the system's convention: day, month and four-digit year
// with dots ("17.12.2026").
std::string ShortDateText();

}  // namespace core
