#pragma once
// Elements that a VuviderBook file has no place for, made plain before the
// book is converted: every row of a table becomes a paragraph of its cells'
// texts, every item of a list (and every other block the book's dialect does
// not know) a paragraph of its own, and any other unknown tag goes while its
// text stays.
#include <string>

namespace fb2 {

void PlainForeignElements(std::string& book);

}  // namespace fb2
