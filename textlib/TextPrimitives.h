#pragma once
// Small text routines that nearly every part of the program calls. Texts are
// byte strings; "trim" removes blanks only. Positions are 1-based.
#include <cstdint>
#include <string>
#include <string_view>

namespace textlib {

// Squeezes every run of `symbol` (symbol + separator + symbol ... when the
// separator is not empty) into one symbol. Exact compare, or letter case
// ignored when `exact` is false. The text is written back and returned. One
// pass over the text itself: the same result as repeating the pair-to-one
// replacement until the text stops shrinking.
const std::string& CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                          const std::string& separator, bool exact);

// True when nothing is left after every tab, blank, CR, LF and no-break space
// (160), and every "&nbsp;" when `removeNbspEntity` is true, are removed. The
// line-end flag adds nothing: CR and LF are always removed.
bool IsEmptyText(const std::string& text, bool removeNbspEntity, bool removeLineEnds);

// As IsEmptyText; with `stripTags` the escaped angles are decoded, tags go and
// every entity becomes a blank before "&nbsp;" would be removed, so a text
// holding any entity is not empty.
bool IsEmptyHtmlText(const std::string& text, bool removeNbspEntity, bool stripTags);
// A line of at most 80 characters holding nothing but tags, blanks and line
// ends (the empty line too).
bool IsTagOnlyLine(const std::string& line);
// Nothing but blanks.
bool IsBlankLine(const std::string& text);
// Something besides blanks and the signs a separator line is made of
// ("* * *", "---", the ellipsis, "=", "!", "|"): a heading, not a separator.
bool HasTextBesidesSeparators(const std::string& text);
// Nothing but blanks, tabs, line ends, no-break spaces, "&nbsp;" and the
// control characters 0 to 29.
bool IsEmptyTextNoControls(const std::string& text);
// Nothing but blanks, tabs, CR LF pairs, no-break spaces and the marker
// characters 1 to 4 and 20 to 25 (a lone CR or LF is content).
bool IsEmptyWordText(const std::string& text);

// The text cut to `maxLength` characters at a word: behind the last blank of
// the cut part (the blank stays), trimmed when `trim`, "..." appended when
// `ellipsis`. CR and LF are removed from the caller's text first.
std::string ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis);
// The last `maxLength` characters, cut after their first blank.
std::string ShortenTextTailAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis);
// The first `maxLength` characters, not cut at a word.
std::string ShortenTextExact(std::string& text, int32_t& maxLength, bool trim, bool ellipsis);

// Words written between underscores become italic ("<I>word</I>"), or only
// lose their underscores with `removeOnly`; at most 100 words per line. The
// first underscore that does not begin a word ends the scan.
void UnderscoresToItalic(std::string& line, bool removeOnly);

// Every CR, LF or CR LF becomes CR LF; with `join` every line end becomes a
// blank except one right after a tag's ">". Code 1 is used as a marker and
// does not survive.
void NormalizeLineBreaks(std::string& text, bool join);

// Character classes on codes of the ANSI code page.
bool IsUpperCaseLetter(int32_t code);
bool IsLowerCaseLetter(int32_t code);
bool IsDigitCode(int32_t code);
bool IsDigitOrRomanCode(int32_t code);
// True when the text occurs within the numbering characters ("0"-"9", "I",
// "X", "V"); the empty text counts as found.
bool IsNumberingChar(const std::string& text);
// Capital letters counted from the start, stopping once the count exceeds
// `limit` (so at most limit + 1).
int16_t CountUpperCaseLetters(const std::string& text, int16_t limit);

// Each character as the ANSI code page holds it. Texts of this program are
// already ANSI bytes, so the text comes back as it is.
std::string ToAnsiCharacters(const std::string& text);
// "point", "digit" ("1"-"9"), "space" or "" for the first character.
std::string GetCharKind(const std::string& text);
// The number in decimal with a blank before every group of three digits.
std::string FormatThousands(int64_t number);
// The trimmed text after the last "#"; the text unchanged without one.
std::string GetLinkAnchorName(const std::string& target);
// True when the line holds a paragraph-ending tag (any letter case).
bool HasParagraphEndTag(const std::string& line);

// A document that can say whether it changed since it was saved; IsDirty
// answers 0 (changed), 1 (unchanged) or an error code.
class IPersistDocument {
  public:
    virtual ~IPersistDocument() = default;
    virtual int32_t IsDirty() const = 0;
};
// False only when the document answers 1; a missing document counts as dirty.
bool IsDocumentDirty(const IPersistDocument* document);

// Shared scanners (one pass each): every match of "<[^>]*>", and of
// "&[^;]{0,maxName};", replaced by `replacement`; with `keepReferences` the
// references that a book keeps for the letters its code page lacks stay
// (KeptReferenceLength).
std::string ReplaceTags(std::string_view text, std::string_view replacement);
std::string ReplaceEntityForms(std::string_view text, std::string_view replacement,
                               size_t maxName = 8, bool keepReferences = false);

}  // namespace textlib
