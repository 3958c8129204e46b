#pragma once
// The line routines of the plain-text converters, and the values they share
// with the converters: the lines last read, the subtitle line after an
// author/title block and the contents placeholder flag.
#include <cstdint>
#include <functional>
#include <string>

#include "textlib/TextStructure.h"

namespace importers {

struct TxtLineState {
    // The last line read by ReadTxtTextLine and the author/title detection
    // ("current line A"), and by ReadTxtNextTextLine ("current line B").
    std::string CurrentLine;
    std::string NextLine;
    // A line in parentheses found after an author/title block.
    std::string SubtitleLine;
    // Set when an author or a title was taken.
    bool AuthorTitleFound = false;
    // Set when a plain-text import wrote the contents placeholder; cleared at
    // the start of every plain-text and VuviderBook import.
    bool ContentsPlaceholderWritten = false;
};
TxtLineState& TxtLines();
void ResetTxtLines();

// The plain-text converter's output: its writers and its raw lines.
class TxtLineWriter : public textlib::TxtImportWriter {
  public:
    // One line written to the html0 file as it is.
    virtual void WriteLine(const std::string& line) = 0;
};

// Copies markup lines (lines holding "<") to the output until a text line,
// which stays in CurrentLine: true; false at the sentinel line (character 1)
// or the end of the input. Every line read but the sentinel is counted.
bool CopyMarkupLines(textlib::TxtInputFile& in, TxtLineWriter& out, int32_t& lineCount);
// The same with NextLine; a pending paragraph is written once, before the
// first markup line, and `paragraphWritten` set.
bool CopyMarkupLinesAfterParagraph(textlib::TxtInputFile& in, TxtLineWriter& out,
                                   int32_t& lineCount, std::string& pendingParagraph,
                                   bool& paragraphWritten);

// A kept picture of a text with kept markup, written centred; true when the
// line was a picture line (also when its picture could not be had).
bool WriteKeptPicture(core::BookSession& book, TxtLineWriter& out, const std::string& line);

// What the caller's title search does with a line of the head that is taken
// for neither the author nor the title: it is a line of the text, so it gets
// the break for the blank lines before it (`afterBlank`: blank lines, or a
// line the head took, between it and the line of text before it) and the
// title test as every other line. Without one the line is copied as it is.
using HeadLinePass = std::function<void(const std::string& line, bool afterBlank)>;

// The book's author and title among the first lines: after a line starting
// with "^" the next two non-blank lines (and a line in parentheses after them
// as the subtitle line); otherwise the first short line that can be a name,
// then the title likewise, the lines passed over handed to `passOver`. A line
// whose sentence goes on in the next line (it starts in lower case) is text,
// never a name or a title. Blank lines read after the last line of text are
// left to the caller. Ends with the contents placeholder when "make TOC" is
// on. In a text with kept markup a picture line is skipped in the "^" block
// and written (counted as a line with text) in the search; the removed runs
// are left out of the tests and of the names taken, and a passed-over line is
// handed on as it was read. An indented line right below a "Title:" line
// goes on with the title: it is the subtitle line. True when the head's last
// line taken stood below a line of the text: the caller starts a paragraph
// for the text that follows.
bool DetectTxtAuthorTitle(core::BookSession& book, textlib::TxtInputFile& in, TxtLineWriter& out,
                          int32_t& lineCount, int16_t& blankCount,
                          const HeadLinePass& passOver = {});
// The PDF-text variant: author and title written at once as the book's
// headings; candidates rejected by the exclusion word lists.
void WritePdfTextAuthorTitle(textlib::TxtInputFile& in, TxtLineWriter& out, int32_t& lineCount,
                             int16_t& blankCount, const HeadLinePass& passOver = {});

}  // namespace importers
