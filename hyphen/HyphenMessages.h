#pragma once
// Texts the line fitters write into the books they fit.

namespace hyphen {

enum class HyphenMsg { CreditCreated, CreditProgram, CreditContact };

const char* MessageText(HyphenMsg id);

}  // namespace hyphen
