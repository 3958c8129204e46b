#pragma once
// Book authors as free text taken apart into persons (first, middle and last
// name) and put together again: first-middle-last for the author line,
// last-first-middle for file names and catalogues. Two ways of writing
// several authors are known: a comma list, and a pair joined by " и " or
// " and ", possibly sharing one plural Russian last name. Texts are byte
// strings; blanks are the only word separator.
#include <cstdint>
#include <string>
#include <vector>

namespace textlib {

struct AuthorName {
    std::string First, Middle, Last;
    bool operator==(const AuthorName&) const = default;
};

// One row per author at 1..count (row 0 is empty). Name parts keep the letter
// case in which they were written.
std::vector<AuthorName> SplitAuthorNames(const std::string& authors, int16_t& count);

// "Last First Middle" per author, joined by ", "; false (text unchanged) when
// nothing is left.
bool MakeAuthorsLastNameFirst(std::string& authors);

// CurrentAuthor (HtmlText()) rewritten as first-middle-last names joined by ", "; false
// when it is empty or a name part holds "??".
bool NormalizeBookAuthorNames();

// Cuts ": Другие Произведения" (any case) and what follows from CurrentAuthor.
bool RemoveOtherWorksSuffix();

// With "left": the first word moves to the end (no-break spaces made blanks,
// blank runs squeezed). A text of one word stays exactly as given; other
// directions leave the text as it is.
void MoveFirstWordToEnd(std::string& text, const std::string& direction);

// Initials get their dots and a blank after them; a last name followed by one
// short initial is written with the initial first.
void NormalizeAuthorInitials(std::string& author);

}  // namespace textlib
