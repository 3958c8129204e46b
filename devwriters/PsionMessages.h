#pragma once
// The Psion export's messages, English and Russian, by the interface
// language.
#include <string>

namespace devwriters {

std::string PsionCannotCreateText();

}  // namespace devwriters
