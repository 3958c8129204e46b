#pragma once
// What the spell check reads of the source view: the book's words, not its
// markup. The view shows every tag of the book as text ("<p>", "<section
// id=...>"; the book's own angle brackets are shown as other characters), so
// the text of a range holds element names, attribute values and namespace
// addresses beside the words.
#include <string>
#include <string_view>

#include "platform/html/TextRange.h"

namespace kyr {

// The text of `range` with every character that is no word of the book made a
// blank: the tags whole (names, attributes, their values) and comments, and
// the content of the fields that hold codes rather than words (genre,
// language, id, version, addresses, the binary parts). One blank stands for
// one character, so a position in the result is one in the range's text.
std::string SpellCheckedText(const html::TextRange& range);

// The same over a text: `before` is the view's text just before it, from a
// tag's "<" on (or empty at the start), so that a text that begins inside a
// tag or a code field is read as it stands. `codePage` tells what a character
// is (65001: a UTF-8 sequence).
std::string MaskMarkupForSpelling(std::string_view before, std::string_view text, int codePage);

}  // namespace kyr
