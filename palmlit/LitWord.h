#pragma once
// The MS Reader book through the word processor: on this system the word
// processor is the office suite, which has no MS Reader add-in, so the route
// says that the compiler is not part of this system and writes nothing.
#include <string>

namespace palmlit {

// The work page's file name, for the shutdown's clean-up ("" before any).
std::string LitWordWorkPageName();

// Always false, after the message that the LIT compiler (the word
// processor's add-in among its forms) is not part of this system.
bool MakeLitFileWithWord();

}  // namespace palmlit
