#pragma once
// The running header (one line with the book's author and title, the same
// on every page) and the running footers (the titles each page holds) of
// the Kavo Reader book.
#include <string>

namespace reader2 {

// A title (or a subtitle, with the separator check) met on the open page.
void AddRunningTitle(const std::string& title, bool separatorCheck);
// Gives every page its footer object, or the page style without footer, in
// one pass over the pages.
void AddPageFooters(std::string& pages);
// The header object, once, when the book has a header line.
void AddPageHeader();

}  // namespace reader2
