#pragma once
// The book information window's logic: the information page made from the
// book's facts, the scan of its structure elements with their pages, and the
// jump to a listed element. Pages are byte strings declared windows-1251.
#include <cstdint>
#include <string>
#include <vector>

#include "core/FileOperations.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace navhelp {

// What the information page shows, taken from the values' owners.
struct BookInfoFacts {
    std::string Title, Author;
    // The language by its English name, as detected.
    std::string Language;
    // Full paths of the input and the loaded file as the page shows them.
    std::string InputName, InputExtension;
    int64_t InputLength = 0;
    core::DateTime InputModified;
    std::string LoadedName, LoadedExtension, LoadedLengthText;
    // How the plain-text import formatted the book; "" when it did not.
    std::string FormattingType;
    int64_t FormattingTimeMs = 0;
    bool FindEpigraphs = false, FindVerses = false;
    bool Russian = false;
    char DecimalSeparator = '.';
};

// The facts of the open book; false when the loaded file cannot be measured
// (then no page is made).
bool GatherBookInfoFacts(BookInfoFacts& facts);

// The information page, one line.
std::string MakeBookInfoPage(const BookInfoFacts& facts);
// Milliseconds as seconds in the shortest decimal form: 1500 -> "1.5".
std::string FormattingSeconds(int64_t ms, char decimalSeparator);
// A date as the system writes a short date and a long time; midnight shows
// the date alone.
std::string ShortDateLongTime(const core::DateTime& when);

// The frame shared by the information and the statistics page around the
// blue list of rows.
std::string InfoPageFrame(const std::string& rows);
// "<DIV>" label, value in red "</DIV>".
std::string InfoRow(const std::string& label, const std::string& value);
// The empty light-yellow page of the statistics pane at loading.
std::string EmptyStatisticsPage();

// The page files of this instance (its work folder, so that two running
// programs never share them).
std::string BookInfoPagePath();
std::string BookStatPagePath();
// Writes a page to its file; false when it could not be written.
bool WriteInfoPage(const std::string& path, const std::string& page);
// Deletes both page files.
void DeleteBookInfoPages();

// The kinds the user ticks, scanned in this order.
enum class InfoKind {
    Headers,
    Titles,
    Subtitles,
    Epigraphs,
    Verses,
    TextAuthors,
    Pictures,
    Italic,
    Bold
};
inline constexpr int InfoKindCount = 9;

// The element list: entry r + 1 of Elements is the element of row r (entry
// 0 holds nothing). Counts are 32-bit, so a book of many elements is listed
// to its end. Pages has one entry per row whose page could be computed.
struct BookElementList {
    std::vector<html::Element*> ListedElements{nullptr};
    // Where each listed element stood in the document's all-elements
    // collection at the scan (entry 0 unused).
    std::vector<int> SourceIndexes{-1};
    int32_t ListedCount = 0;
    std::vector<std::string> Rows, Pages;
};
BookElementList FindBookElements(html::Document& doc, const std::vector<InfoKind>& kinds,
                                 double pageHeight);
// The page of an element at offsetTop: whole pages of pageHeight from 1; ""
// when the page height is not positive.
std::string PageOfOffset(int offsetTop, double pageHeight);

// The element of a row while it is still in the document: found again by
// its source index, or among all elements when edits moved it; null when it
// has left the book (or the book was loaded anew). The remembered pointer is
// only compared, never followed.
html::Element* LiveListedElement(const html::Document& doc, const BookElementList& list, int row);

// Scrolls the book to the element (no further than the scroll height) and
// selects it; false, doing nothing, when the element has left the book.
bool ShowChosenElement(html::Document& doc, html::Element* element);

}  // namespace navhelp
