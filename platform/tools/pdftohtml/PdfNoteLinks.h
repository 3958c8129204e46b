#pragma once
// The links of poppler's page lead to pages of the file poppler wrote; the
// book the importer makes has neither. Here they are made to lead inside the
// page: a note's mark and the note's own number (poppler links each to the
// other's page) lead to each other, and a footnote leaves the foot of its
// page for the end of the book, so that the paragraph it stood under goes
// on whole across the page; any other link to a page leads to that page's
// first line.
#include <string>

namespace pdftohtmltool {

// Anchor names, each followed by a number: a note, its mark, a page's first
// line.
inline constexpr const char* NoteAnchor = "FcNote_";
inline constexpr const char* NoteMarkAnchor = "FcNoteMark_";
inline constexpr const char* PageAnchor = "FcPage_";

// The adapted page (AdaptPopplerHtml) with its links into `popplerFile`,
// the file name poppler wrote them with, led inside it.
std::string LinkInsideTheBook(const std::string& adapted, const std::string& popplerFile);

}  // namespace pdftohtmltool
