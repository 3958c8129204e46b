#pragma once
// One piece of the book (a structure span or a paragraph, in the work markup
// of the body conversion) written as VuviderBook markup. Inline formatting
// arrives as the mark characters below and stays so; escaped markup
// ("&LT;" ... "&GT;") passes through.
#include <string>

namespace fb2 {

// The body conversion's mark characters.
inline constexpr char StrongOpenMark = 20;
inline constexpr char StrongCloseMark = 21;
inline constexpr char EmphasisOpenMark = 22;
inline constexpr char EmphasisCloseMark = 23;
inline constexpr char EmptyLineMark = 25;

// Builds the element of `kind` ("paragraph", "title", "subtitle", "epigraph",
// "cite", "verse", "txtaut", "annotation", "table"; any other kind keeps the
// text)
// from the piece, leaves it in `text` and appends it to `out`. Pieces that
// give nothing leave `text` empty and append nothing.
void HTML_FB2_WriteElement(std::string& text, std::string& out, const std::string& kind);

// At least one empty-line mark and otherwise only blanks.
bool LineWithBrOnly(const std::string& text);

// With "book for library" on, the id of the first escaped cite marker between
// `startMarker` and `endMarker`; every later marker's id is recorded as a
// link redirect to the first. "" when the option is off or no marker holds an
// id.
std::string GetFirstCiteId(const std::string& text, const std::string& startMarker,
                           const std::string& endMarker, bool binary);

// Removes the emphasis marks when they enclose the whole text.
void RemoveEnclosingItalic(std::string& text);

}  // namespace fb2
