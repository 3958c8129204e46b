/*
 * Builds the shelf and output file name of each row from its author, title, serie and input file.
 * MakeShelfAndOutputNames collects the table, lets RowNameParts split a row into parts, has
 * NameByStyle join them by the chosen style, and puts the result into both the row and its table
 * cell. Rows whose input file does not exist are passed over and keep their names.
 */
#include "multibook/JobNames.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "textlib/AuthorNames.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace multibook {

namespace {

std::string LowerFirstChar(const std::string& s) {
    if (s.empty()) return "";
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    const std::string first = core::TrimBlanks(s.substr(0, 1));
    return first.empty()
               ? ""
               : std::string(1, static_cast<char>(lower[static_cast<unsigned char>(first[0])]));
}

std::string CleanSerie(const std::string& serie) {
    std::string s = core::ReplaceText(serie, "\t", " ");
    textlib::CollapseRepeatedSymbol(s, " ", "", true);
    s = core::TrimBlanks(s);
    std::erase_if(s, [](char c) { return c == '(' || c == ')'; });
    // A second trim, since dropping the brackets can bare blanks: "( Dune 2 )" is " Dune 2 " by
    // now.
    return core::TrimBlanks(s);
}

// s, then a blank and `more` when both are there.
std::string JoinIfBoth(const std::string& s, const std::string& more) {
    return !s.empty() && !more.empty() ? core::TrimBlanks(s + " " + more) : s;
}

std::string WithTitle(const std::string& s, const std::string& title) {
    return s.empty() ? title : s + "_" + title;
}

void SetCellValue(html::Document* doc, const std::string& id, const std::string& value) {
    if (html::Element* cell = doc ? doc->GetElementById(id) : nullptr)
        cell->SetAttribute("value", value);
}

}  // namespace

// The tag is the first letter of the first word, that of the word before the number, and the
// number: "Dark Tower 7" gives "(dt7)". A serie of 3 characters or fewer, or one not ending in a
// digit, has no tag.
std::string MakeSerieTag(const std::string& serie) {
    const std::string s = CleanSerie(serie);
    if (textlib::IsEmptyText(s, false, true) || s.size() <= 3) return "";
    int16_t n = 0;
    const std::vector<std::string> words = core::SplitIntoWords(s, n, "split", "");
    if (n < 1 || s.back() < '0' || s.back() > '9') return "";
    const std::string number = core::TrimBlanks(words[n]);
    const std::string a = LowerFirstChar(s);
    // With two words the first is also the one before the number, so its letter is used once:
    // "Dune 2" gives "(d2)".
    if (n == 2) return a.empty() ? "" : core::TrimBlanks("(" + a + number + ")");
    const std::string b = n > 1 ? LowerFirstChar(words[n - 1]) : "";
    if (a.empty() && b.empty()) return "";
    return core::TrimBlanks("(" + a + b + number + ")");
}

NameParts RowNameParts(const JobRow& row) {
    NameParts p;
    p.FileName = core::FileOperation(8, row.InputFile);
    p.Title = core::TrimBlanks(row.Title);
    if (p.Title.empty()) p.Title = p.FileName;
    int16_t count = 0;
    const std::vector<textlib::AuthorName> authors =
        textlib::SplitAuthorNames(core::TrimBlanks(row.Author), count);
    // Authors count from 1 here, and only the first one goes into the name.
    if (count >= 1 && authors.size() > 1) {
        p.LastName = authors[1].Last;
        p.FirstName = authors[1].First;
    }
    p.SerieTag = MakeSerieTag(row.Serie);
    return p;
}

// With "King", "(dt7)" and "Wolves", "last name+serie+title" gives "King (dt7)_Wolves". An empty
// last name drops the first name and the serie tag as well, leaving the title, because JoinIfBoth
// adds nothing to an empty text.
std::string NameByStyle(const std::string& style, const NameParts& p,
                        const std::string& unchanged) {
    if (style == "input file") return p.FileName;
    if (style == "title") return p.Title;
    if (style == "last name+title") return WithTitle(p.LastName, p.Title);
    if (style == "last name+serie+title")
        return WithTitle(JoinIfBoth(p.LastName, p.SerieTag), p.Title);
    if (style == "last+first name+title")
        return WithTitle(JoinIfBoth(p.LastName, p.FirstName), p.Title);
    if (style == "last+first name+serie+title")
        return WithTitle(JoinIfBoth(JoinIfBoth(p.LastName, p.FirstName), p.SerieTag), p.Title);
    return unchanged;
}

void MakeShelfAndOutputNames(MultiBookJobState& job, html::Document* doc,
                             const NameStyles& styles) {
    if (job.JobRowCount <= 0) return;
    if (doc) CollectJobTable(job, *doc);
    for (int32_t i = 1; i <= job.JobRowCount; ++i) {
        JobRow& row = job.JobRows[i];
        if (!core::FileExists(row.InputFile)) continue;
        const NameParts parts = RowNameParts(row);
        // An unknown style hands back the present name, which is still transliterated when
        // LatinShelf is set.
        row.Shelf = NameByStyle(styles.Shelf, parts, row.Shelf);
        if (styles.LatinShelf) row.Shelf = textlib::TransliterateCyrillic(row.Shelf);
        SetCellValue(doc, "Shelf_" + std::to_string(i), row.Shelf);
        row.OutputFile = NameByStyle(styles.Output, parts, row.OutputFile);
        if (styles.LatinFile) row.OutputFile = textlib::TransliterateCyrillic(row.OutputFile);
        SetCellValue(doc, "OutFile_" + std::to_string(i), row.OutputFile);
    }
}

}  // namespace multibook
