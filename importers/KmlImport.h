#pragma once
// Hiebook books: the text of the book element, one paragraph per para
// element, handed to the plain-text import.
#include <string>

#include "core/BookSession.h"

namespace importers {

// The file's text made into indented plain-text lines, one per paragraph;
// false when it holds no book element of five characters or more. A file
// cut short before the element's end gives the text after its start, and
// `cut` (when given) is set.
bool PrepareKmlText(std::string& text, bool* cut = nullptr);

// The path of the html0 book; "" with `failed` set (and the message shown)
// when the file holds no book text. `damage` (when given) receives the note
// on a file cut short.
std::string ConvertKmlToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed,
                              std::string* damage = nullptr);

}  // namespace importers
