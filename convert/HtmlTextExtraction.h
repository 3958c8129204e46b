#pragma once
// An HTML page (or a text that may or may not be one) made plain text with
// CR LF line ends for the plain-text import: code page, entities and the page
// title first, then block markup as line ends, then the remaining tags.
// Literal angle brackets of book text come out as the characters 139 and 155.
#include <string>

namespace convert {

struct ExtractTextFlags {
    // Remove every remaining tag even when the text showed no paragraph ends.
    bool RemoveAllTags = false;
    // Stop after the conversion stage: code page, numeric entities, title.
    bool ConvertOnly = false;
    // The text is already in the working code page: start at the line ends.
    bool SkipConversion = false;
};

// `openedExtension` is the lower-case extension of the book being opened; a
// "lit" page keeps its title. The text is replaced.
void ExtractTextFromHtml(std::string& text, const ExtractTextFlags& flags,
                         const std::string& openedExtension);

// The page's block markup ("</P>", "</DIV>", "<dd>", twice at least) makes
// its lines in the extraction; a page without it keeps the line ends of its
// text (a page of preformatted text).
bool HoldsBlockMarkup(const std::string& text);

// A text of words alone, whose brackets are its own, made ready for the
// extraction: in the working code page (from UTF-16), its brackets written
// as references, which the extraction gives back as the characters 139 and
// 155 that hold a book's literal brackets and takes for no tag.
void KeepBracketsAsText(std::string& text);

// Removes the runs of an entity's shape: "&", then "#" and digits or a letter
// and letters or digits (ten characters at most), then ";".
void RemoveEntityRuns(std::string& text);

}  // namespace convert
