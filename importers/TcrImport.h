#pragma once
// Psion TCR books: the TCR tool of the program folder (the suite carries its
// own) unpacks the book into a text, which the plain-text import turns into
// the book.
#include <string>

#include "core/BookSession.h"

namespace importers {

// The path of the html0 book; "" with `failed` set (the message shown and the
// book folder removed) when the tool is missing, does not start or writes no
// text, or the plain-text import gives no book.
std::string ConvertTcrToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed);

}  // namespace importers
