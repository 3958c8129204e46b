#pragma once
// The book's author and title among the first paragraphs of the cleaned work
// text: the first two short paragraphs that are no credits or notices become
// author and title, and their elements make way for the placeholders at which
// the element pass writes the author and title headings.
#include <cstdint>
#include <string>

namespace convert {

inline constexpr const char* AuthorPlaceholder = "<h id=PutHereAuthor>";
inline constexpr const char* TitlePlaceholder = "<h id=PutHereTitle>";

// Sets the book's author and title (textlib::HtmlText()) and puts the
// placeholders where their elements were found.
void DetectWordBookAuthorAndTitle(std::string& text);

// The plain text of an element or line: marks and tags gone, blanks squeezed.
std::string WordElementPlainText(std::string text);

}  // namespace convert
