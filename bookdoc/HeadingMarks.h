#pragma once
// A device page the suite reads again (its own Rocket and iLiad pages) keeps
// each heading's kind in a named place at the start of the heading: the
// name survives a word processor's round trip where the book's own spans do
// not, so the import takes every heading back as the title or subtitle it
// was, and no other line for one.
#include <optional>
#include <string>
#include <string_view>

namespace bookdoc {

enum class HeadingMarkKind { Title, Subtitle };

// Every title and subtitle span of the book gets its mark, a named place
// at the start of its first block.
void MarkHeadingKinds(std::string& html);

// Whether `name` is the name of a heading mark.
bool IsHeadingMarkName(std::string_view name);

// Whether the text carries heading marks (as tags, or escaped).
bool HoldsHeadingMarks(std::string_view text);

// The kind the first heading mark of `text` names, every mark taken out of
// the text; nullopt (the text unchanged) when it holds none.
std::optional<HeadingMarkKind> TakeHeadingMark(std::string& text);

}  // namespace bookdoc
