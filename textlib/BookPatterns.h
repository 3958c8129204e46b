#pragma once
// The book's own conventions, read from the whole text before its lines are
// judged one by one: a heading shape that recurs through it with a number
// that counts up ("-I-", "CHAPTER IV.", "Capítulo 5. ...", "Letter 2", "I."),
// the name a heading of that shape carries on the line below it, and its
// printed contents list (the same headings packed together before the text
// they name). Every line of a heading shape is then a heading of one kind
// through the whole book, wherever the rules for lone lines would have
// judged it otherwise.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace textlib {

enum class PatternLine {
    // A heading of a shape the book repeats: a title.
    Heading,
    // The name under such a heading: its subtitle.
    Name,
    // An entry of the book's printed contents list, or a number alone that
    // no heading shape of the book holds (a year, a page's number): text.
    Text,
    // The rest of such a heading, wrapped onto the line below it.
    Wrapped,
    // Of a book of paragraphs only, by their words: a heading its printed
    // contents list names in the same words, the list's entry where it
    // stands packed among the list's other entries and the heading
    // elsewhere.
    Listed,
};

// What the book's patterns say of the lines of `text`, by where each line
// starts; a line they say nothing of is absent.
using BookPatternLines = std::unordered_map<size_t, PatternLine>;

BookPatternLines FindBookPatterns(const std::string& text);

// A paragraph's words as the patterns of a book of paragraphs know them:
// its letters and digits, in lower case.
std::string PatternKey(const std::string& paragraph);

// What the book's patterns say of a book of paragraphs (a document's, one
// text each, in order), by their PatternKey; a key they give a contents
// list's entry and its chapter is Listed, one they give two other kinds is
// absent, as is one they say nothing of.
std::unordered_map<std::string, PatternLine> FindParagraphPatterns(
    const std::vector<std::string>& paragraphs);

// The value of a roman numeral in capitals (I to CCCXCIX), 0 when `text` is
// none.
int RomanValue(const std::string& text);

}  // namespace textlib
