#pragma once
// Elements that a VuviderBook file has no place for, made plain before the
// book is converted: every row of a table becomes a paragraph of its cells'
// texts, every item of a list (and every other block the book's dialect does
// not know) a paragraph of its own, and any other unknown tag goes while its
// text stays.
#include <string>

namespace fb2 {

void PlainForeignElements(std::string& book);

// The book's markup as the export's passes read it: the page's head, its
// comments, declarations and scripts go; a title's or a listing's words stay
// as text; every angle of the text, written as a reference or bare (a "<"
// that starts no tag, a ">" outside one), becomes a hold, which the file
// gets back as "&lt;" and "&gt;". No raw markup of the text can then spoil
// the made file.
void HoldBookText(std::string& book);

}  // namespace fb2
