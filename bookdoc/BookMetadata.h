#pragma once
// The book's author, title, series and annotation as plain texts, read from
// the live book document (MakerDocument()) without changing it. With no
// document every reader gives an empty text.
#include <string>

namespace bookdoc {

// The author heading's text, line breaks removed and trimmed; "" when none.
std::string GetBookAuthorText();
std::string GetBookTitleText();

// The author as one clean line. A heading in the document replaces the
// caller's text; otherwise the caller's text is used.
std::string GetBookAuthor(std::string& author);
std::string GetBookTitle(std::string& title);

// The series statement: a subtitle in brackets above the first chapter
// title; "" otherwise.
std::string GetBookSubtitle();
void GetSeriesFromSubtitle(std::string& seriesName, std::string& seriesNumber);
// The same for a series statement given as text, such as "(Quiet Harbour - 3)".
void SplitSeriesStatement(std::string statement, std::string& seriesName,
                          std::string& seriesNumber);
// A short tag for file names, such as "(qh3)"; "" without a series.
std::string MakeSeriesShortTag();
std::string SeriesShortTagOf(const std::string& statement);
// A series typed without its brackets gets them; "" stays "".
std::string SeriesStatementOf(const std::string& series);

// The annotation as plain text, one line per block.
std::string GetAnnotationText();
// The annotation as paragraphs "<p>" + text + "</p>", each on its own line.
std::string GetAnnotationParagraphs();

// Puts the author heading first and the title heading second at the start of
// the HTML text.
void MoveBookTitleAuthorToTop(std::string& html);

}  // namespace bookdoc
