#pragma once
// Whole-text rewrites that importers, exporters and the save run on their own
// copy of a book. Texts are byte strings of the ANSI code page (1251), changed
// in place; every replacement is literal, case-sensitive and covers all
// occurrences, each step working on the result of the one before.
#include <cstdint>
#include <string>

namespace html {
class Document;
class TextRange;
}  // namespace html

namespace editops {

// --- far character codes (above 8000) ---

// Numeric references of typographic characters become plain ASCII; quotes,
// bullet, per mille and the like stay references.
void ReplaceFarHtmlCodesByAscii(std::string& text, bool quiet);
// The same references become the characters of the ANSI code page (ASCII
// where it has none); dashes become the typographic dashes or "-".
void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool typographicDashes);
// UTF-8 text read one byte per character: the three-byte sequences of these
// characters become their numeric references (or a blank, "-", "&nbsp;").
// With leaveDashes the dash sequences stay for a later UTF-8 decoding.
void ReplaceFarUtf8Codes(std::string& text, bool quiet, bool dashesAsReferences, bool leaveDashes);

// --- export text shaping (paragraphs are "<DIV align=justify>") ---

// Style word "short", "middle" or "long"; any other word changes nothing.
void ChangeDashStyle(std::string& text, const std::string& style, bool quiet);
// Removes the html0 indents (unless keepExisting) and puts `count` times
// `unit` after every paragraph opening.
void SetParagraphIndent(std::string& text, int16_t count, const std::string& unit,
                        bool keepExisting);
void ReplaceEmptyParagraphsWithBr(std::string& text, bool quiet);
void SeparateParagraphsWithBr(std::string& text, bool quiet);
void TrimParagraphStarts(std::string& text);
// Cuts the book before the first paragraph at or after the 1-based position
// and closes what the cut left open.
void BalanceSpansAtEnd(std::string& text, int32_t startPosition);

// --- VuviderBook and save preparation ---

// The program's genre name of an FB2 genre ("" when none); a found name
// becomes the loaded book's genre (the import gives it to its session).
std::string Fb2GenreToGenreName(const std::string& genre);
// Cuts every notes body out of the FB2 text; the html0 note block, or "".
std::string ExtractFb2NotesBlock(std::string& fb2);
void SimplifyHtmlForFb2(std::string& html, bool utf8Nbsp);

// The work texts of the FB2 body conversion that one cite line or
// text-author line adds to; LineId is emptied again after use.
struct Fb2CiteWork {
    std::string Line, CiteMarkup = {}, LineId = {}, TextAuthorId = {}, TextAuthorMarkup = {};
};
// Appends the line as "<element>" markup to the cite markup, or as a text
// author to the text-author markup.
void AddFb2CiteOrTextAuthor(Fb2CiteWork& work, bool isTextAuthor, const std::string& elementName);

void PrepareBookHtmlForSave(std::string& html, bool quiet, bool removeRules);
void RemoveTemporaryAnchors(std::string& html);

// What ProtectInlineStyleTags does and which marks it writes.
struct InlineTagProtection {
    bool Restore = false;
    std::string OpenMark = "&lt;", CloseMark = "&gt;";
    bool KeepItalic = false, KeepBold = false, MarkTextAuthor = false;
    bool StyleMode = true;
};
void ProtectInlineStyleTags(std::string& html, const InlineTagProtection& how);

// Moves a found text to the middle of the view when it is visible and less
// than half the view high.
void ScrollFoundRangeIntoView(const html::TextRange* range, html::Document* doc);

// Replaces up to `count` occurrences (-1: all) from the first one at or after
// the 1-based start; compareMode 0 binary, 1 text. A start below 1 is the
// caller's error: the text is left as it is.
void ReplaceFromPosition(std::string& text, const std::string& sought,
                         const std::string& replacement, int32_t start, int32_t count,
                         int compareMode);

}  // namespace editops
