#pragma once
// The suite's RTF made readable in the save code page: the suite writes every
// character outside Western Latin as a Unicode escape with "?" as the byte
// for readers that skip such escapes, and declares its fonts Western. The
// file then names the code page, its text fonts carry the code page's
// character set, and each escape's byte is the character in the code page.
#include <cstdint>
#include <string>

namespace office {

// The RTF character-set number of a Windows code page; -1 when none.
int RtfCharsetOf(int32_t codePage);

std::string AdaptSuiteRtf(const std::string& rtf, int32_t codePage);

}  // namespace office
