#pragma once
// The line end of the messages and files the program writes.
#include <string>

namespace core {

inline const std::string CrLf = "\r\n";

}  // namespace core
