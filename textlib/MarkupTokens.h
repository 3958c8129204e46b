#pragma once
// Markup read as the book view's HTML engine reads it: a tag starts at "<"
// and a letter, "/", "!" or "?"; a quoted value may hold ">"; a comment runs
// to its "-->"; blanks (form feeds among them) and "/" part the attributes.
// Every reader of tags that must agree with the view uses these routines.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace textlib {

// The engine's white space: blank, tab, line feed, form feed and carriage
// return.
inline bool IsMarkupBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// One attribute of a tag, as the engine reads it.
struct MarkupAttribute {
    std::string Name;        // lower case
    std::string_view Value;  // without its quotes; references not decoded
    size_t Start = 0;        // the attribute as written, value included
    size_t End = 0;
    bool HasValue = false;
};

enum class MarkupKind {
    StartTag,
    EndTag,
    Comment,      // a comment, a processing instruction or another "<!"
    Declaration,  // a document type declaration
    Ignored,      // "</>", which the engine drops
};

// One piece of markup: the text from `Start` to `End` (behind its ">").
struct MarkupTag {
    MarkupKind Kind = MarkupKind::StartTag;
    size_t Start = 0;
    size_t End = 0;
    // False when the text ends inside the tag: the engine drops the tag and
    // all that follows it (a comment or declaration runs to the end).
    bool Closed = true;
    std::string Name;  // of a tag, lower case
    size_t NameEnd = 0;
    std::vector<MarkupAttribute> Attributes;  // of a start or end tag
    bool SelfClosing = false;
};

// How a document's markup is read: HTML (the view's engine), or XML, where
// no element holds raw text, comments end only at "-->", processing
// instructions at "?>" and character data at "]]>".
enum class MarkupSyntax { Html, Xml };

// Reads the markup that begins with the "<" at `lt`; false when that "<" is
// text (no letter, "/", "!" or "?" follows it).
bool ReadMarkupAt(std::string_view text, size_t lt, MarkupTag& tag,
                  MarkupSyntax syntax = MarkupSyntax::Html);

// The attributes of a tag's text from `pos` (behind its name) to its ">" or
// to the end of the text; the position of that ">", or the text's size.
size_t ReadMarkupAttributes(std::string_view text, size_t pos,
                            std::vector<MarkupAttribute>& attributes, bool* selfClosing = nullptr);

// True for the elements whose content the engine reads as raw text up to
// their own end tag (script, style, xmp, iframe, noembed, noframes,
// noscript), and for those whose content is text with references (title,
// textarea).
bool IsRawTextElement(std::string_view name);
bool IsEscapableRawTextElement(std::string_view name);
// Where the raw text of the element `name` that starts at `from` ends: the
// "<" of its end tag, or npos when the text ends first.
size_t RawTextEnd(std::string_view text, size_t from, std::string_view name);

// True when the name stands in the list of names (sorted, for the search):
// the allow-lists of elements and attributes are such lists.
template <size_t N>
bool IsInSortedNames(std::string_view name, const std::string_view (&names)[N]) {
    return std::binary_search(std::begin(names), std::end(names), name);
}

// The first attribute of that name, or nullptr.
const MarkupAttribute* FindMarkupAttribute(const MarkupTag& tag, std::string_view name);

// The text with every tag, comment and declaration replaced by
// `replacement`. A tag cut by the text's end, and every tag after it, ends
// at the next ">" (a "<" without one stays text).
std::string StripMarkup(std::string_view text, std::string_view replacement);

}  // namespace textlib
