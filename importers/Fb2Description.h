#pragma once
// Lines of the VuviderBook description page: persons, dates, series.
#include <string>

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

}  // namespace importers
