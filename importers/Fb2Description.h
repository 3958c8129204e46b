#pragma once
// The VuviderBook description page: its lines (persons, dates, series,
// annotation, labelled blocks), the book values it sets and the two kept
// files beside the book.
#include <string>

#include "core/BookSession.h"

namespace importers {

// One labelled line of the description page.
std::string Fb2FieldLine(const std::string& label, const std::string& value);

// What the person lines of one scope give.
struct Fb2PersonLines {
    std::string Html;    // the lines, in order
    std::string Author;  // plain names joined by ", " (only asked for authors)
};
// Up to 20 "author" elements of the scope; `label` names the role.
Fb2PersonLines MakeFb2PersonLines(const std::string& scope, const std::string& label);

// The date line of a "date" element with a value, else "".
std::string MakeFb2DateLine(const std::string& scope);
// The sequence line of the first "sequence" element, else "".
std::string MakeFb2SequenceLine(const std::string& scope);
// The head's series line: "(name - number)" or the bare name, else "".
std::string MakeFb2SeriesSubtitle(const std::string& titleInfo);

// The annotation element as the annotation span of the head (which it also
// becomes in the import values), or "" when it holds no text.
std::string FormatFb2Annotation(const std::string& element);

// A converted fragment under a label: one justified line for one piece,
// else a label line and a line per piece. A colour "#000000" or "" is none.
std::string FormatFb2DescriptionBlock(const std::string& fragment, const std::string& label,
                                      const std::string& labelColor, const std::string& textColor);

// Reads the description of the FB2 text (which it leaves unchanged): sets the
// book's author, title and genre and the head's series and annotation, builds
// the description page and keeps the raw description and the page as
// `bookName` + "Description.fb2" and + "Description.html0" in the book's folder.
void ConvertFb2DescriptionToHtml(core::BookSession& book, const std::string& fb2,
                                 const std::string& bookName);

}  // namespace importers
