#pragma once
// Thin wrappers around the platform's regular-expression object, used all
// over the program on whole book texts. Patterns are compiled once and cached
// by the object; letter case is folded in the book's code page.
#include <cstdint>
#include <string>

namespace core {

// The text with every match of the pattern replaced ($1.. substituted). When
// countMatches is true, `count` (when given) receives the number of matches.
// A pattern the object rejects leaves the text unchanged and count as it was.
std::string RegExpReplace(const std::string& text, const std::string& pattern,
                          const std::string& replacement, bool caseSensitive,
                          bool countMatches = false, int32_t* count = nullptr,
                          bool multiLine = false);

// The same as `text = RegExpReplace(text, pattern, replacement, caseSensitive)`,
// but a tag pattern "<name[^>]*>" whose tag does not occur leaves the text
// as it is, and a changed text is moved in, not copied.
void RegExpReplaceInPlace(std::string& text, const std::string& pattern,
                          const std::string& replacement, bool caseSensitive);

// The number of matches; 0 when the pattern is rejected.
int32_t RegExpCount(const std::string& pattern, const std::string& text, bool caseSensitive);

// Every match's text, wherever it occurs, gets "<" and ">" written as "&lt;"
// and "&gt;", in place.
void EscapeAnglesInMatches(std::string& text, const std::string& pattern, bool caseSensitive);

// Deletes every span from the start marker to the nearest following end
// marker, both included; an end marker of two or more characters that no
// start marker precedes goes too. The markers are literal texts; the
// character 2 serves as a temporary marker and is removed from the text.
void RemoveSpansBetween(std::string& text, const std::string& startMarker,
                        const std::string& endMarker, bool caseSensitive);

// Removes every table, row and cell tag (header cells stay).
void RemoveTableTags(std::string& html, bool caseSensitive);

}  // namespace core
