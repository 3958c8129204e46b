#pragma once
// The command line as the user typed it: its bytes are in the character set
// of the user's locale (which a program must read before it sets its own),
// and the programs of the suite take their texts as UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace winapi {

// The character set of the user's locale (the environment's LC_ALL, LC_CTYPE
// or LANG), such as "UTF-8" or "KOI8-R". The program's own locale is left as
// it was.
std::string UserLocaleCharset();

// One argument's bytes in `charset` as UTF-8. Bytes that do not convert are
// taken as UTF-8 when they are valid UTF-8 (a "C" locale on a UTF-8 system),
// else as Latin-1, so that no argument is lost.
std::string ArgumentToUtf8(std::string_view bytes, const std::string& charset);

// The arguments after the program's own path, each as UTF-8.
std::vector<std::string> ArgumentsToUtf8(int argc, char** argv, const std::string& charset);

}  // namespace winapi
