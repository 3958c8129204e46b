#pragma once
// Brings a saved html0 book into the plain HTML an exporter translates, and
// the small routines exporters use to take parts out of the book.
#include <cstdint>
#include <string>

namespace bookdoc {

// What one exporter asks of ArrangeHtmlForExport.
struct ExportArrangeFlags {
    bool RemoveNonUsedTags = true;
    bool RemoveStyleTags = true;
    bool RemoveFontTags = true;
    bool RemoveBadCharacters = true;
    bool RemoveOwnSpanTags = false;
    bool RemovePageBreaks = false;
    bool KeepFormerTitles = false;
};

// The rows of the exporters.
namespace ExportRows {
inline constexpr ExportArrangeFlags EReaderPml{true, true, true, true, false, false, false};
inline constexpr ExportArrangeFlags PalmDoc{true, true, true, true, false, true, false};
inline constexpr ExportArrangeFlags MobiPocket{true, true, false, true, true, false, false};
inline constexpr ExportArrangeFlags MsReaderLit{true, true, false, true, true, false, false};
inline constexpr ExportArrangeFlags VuviderBook{true, true, true, true, false, true, true};
inline constexpr ExportArrangeFlags Hiebook{true, true, true, true, true, true, false};
inline constexpr ExportArrangeFlags Imp{true, true, false, true, true, false, false};
inline constexpr ExportArrangeFlags Franklin{true, true, false, true, true, false, false};
inline constexpr ExportArrangeFlags Psion{true, true, true, true, false, true, false};
inline constexpr ExportArrangeFlags PlainText{true, true, true, true, false, true, false};
inline constexpr ExportArrangeFlags LrsBook{true, true, true, true, false, true, false};
inline constexpr ExportArrangeFlags ILiad{true, true, true, true, false, true, false};
// Rocket eBook: own spans by a window option.
inline constexpr ExportArrangeFlags Rocket(bool removeOwnSpans) {
    return {true, true, true, true, removeOwnSpans, false, false};
}
}  // namespace ExportRows

void ArrangeHtmlForExport(std::string& text, bool removeNonUsedTags, bool removeStyleTags,
                          bool removeFontTags, bool removeBadCharacters, bool removeOwnSpanTags,
                          bool removePageBreaks, bool keepFormerTitles);
inline void ArrangeHtmlForExport(std::string& text, const ExportArrangeFlags& f) {
    ArrangeHtmlForExport(text, f.RemoveNonUsedTags, f.RemoveStyleTags, f.RemoveFontTags,
                         f.RemoveBadCharacters, f.RemoveOwnSpanTags, f.RemovePageBreaks,
                         f.KeepFormerTitles);
}

// Deletes the page head (the editor's title of the page, its declarations)
// with everything in it: it is no text of the book, and a writer that keeps
// the rest of the markup would show its title as the book's first line.
void RemovePageHead(std::string& text);

// Deletes the word processor's content marker (any letter case) in both
// forms a book holds it: escaped, and with its brackets held as the
// characters 139 and 155.
void RemoveWordContentMarker(std::string& text);

// The text up to the first "<DIV" at or after the 1-based start position.
std::string CutAtNextDiv(const std::string& text, int32_t startPos);
// The element that carries the id (as HTML, or as plain text with line
// breaks read as blanks); with `remove` it is deleted from the book.
std::string ExtractElementById(std::string& text, const std::string& id, bool remove,
                               bool plainText);
// The first subtitle span when it starts within the first 1000 characters
// and its text stands in parentheses; "" otherwise.
std::string ExtractBookSubtitleSpan(std::string& text, bool remove);
// The VuviderBook description link line; "" when absent.
std::string ExtractFb2DescriptionLink(std::string& text, bool remove);
// The editor's own traces of the kept description go from a device book:
// its link line above the book's author, and the name its first heading
// carries for that link (no contents, menu or bookmark is made of it). The
// description itself stays, as the book's last pages.
void RemoveEditorDescriptionLink(std::string& text);

// Every link to a present target gets a reverse anchor before it, every
// target that a link points to a back-link around its text; links and
// anchors without a partner lose their A tags and keep their text. One pass.
void MakeReverseLinks(std::string& text);
// Replaces the A element at the 1-based position (and every identical later
// one) by its content; false when no "</A>" follows.
bool UnwrapLinkAt(std::string& text, const std::string& openingTag, int32_t position);
// Turns the named anchor at the position into an empty anchor and a link back
// to the reverse anchor; `nextPosition` is where the search goes on.
void MakeBackLinkAt(std::string& text, const std::string& openingTag, std::string& newMarkup,
                    const std::string& anchorName, int32_t& nextPosition, int32_t position);

}  // namespace bookdoc
