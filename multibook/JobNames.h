#pragma once
// Shelf names and output file names of a job's rows, made from author, title
// and serie by one of six styles.
#include <string>

#include "multibook/JobTable.h"

namespace multibook {

// "(h2)" for "Harbour 2": the first letter, the first letter of the word
// before the number, and the number; "" for a serie that ends in no digit.
std::string MakeSerieTag(const std::string& serie);

// The name of one row by a style ("title", "last name+title", ...); any other
// style gives `unchanged`.
struct NameParts {
    std::string FileName, Title, LastName, FirstName, SerieTag;
};
NameParts RowNameParts(const JobRow& row);
std::string NameByStyle(const std::string& style, const NameParts& parts,
                        const std::string& unchanged);

struct NameStyles {
    std::string Shelf, Output;
    bool LatinShelf = false, LatinFile = false;
};
// Both names of every row whose input file exists, after reading the table
// back; the shown cells follow. Rows with a missing input keep their names.
void MakeShelfAndOutputNames(MultiBookJobState& job, html::Document* doc, const NameStyles& styles);

}  // namespace multibook
