#pragma once
// Structure of a plain text found while the plain-text importer converts it
// line by line: headings, blocks of heading lines, epigraphs and verses. The
// detectors look ahead from the importer's position in the open text file,
// write what they recognise through the importer's writers, and otherwise put
// the file back where they found it, so that the importer reads the same
// lines again as paragraphs. After a written block the file is put back to
// the start of the blank line that closed it: line starts are remembered, so
// CR LF, LF-only and CR-only files give the same result.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "textlib/BookPatterns.h"

namespace core {
struct BookSession;
}

namespace textlib {

// The text file open for sequential line reading (the whole file in memory).
class TxtInputFile {
  public:
    TxtInputFile() = default;
    explicit TxtInputFile(std::string content) : content_(std::move(content)) {}
    // Reads the file at a program path; false (and an empty file) when it
    // cannot be read.
    bool Open(const std::string& path);
    // The next line without its line end (CR LF, LF or CR); false at the end.
    bool ReadLine(std::string& line);
    bool AtEnd() const { return pos_ >= content_.size(); }
    size_t Size() const { return content_.size(); }
    size_t Position() const { return pos_; }
    void Seek(size_t position) { pos_ = position < content_.size() ? position : content_.size(); }
    // Where the line last read began.
    size_t LastLineStart() const { return lastLineStart_; }
    // The line last read has a blank line (or the start or the end of the
    // file) before it and after it.
    bool LastLineStandsAlone() const;
    // The line last read is `line` (a look-ahead put back leaves the start
    // of the line it read).
    bool LastLineIs(std::string_view line) const;
    // The line before the one that starts at `lineStart`, without its line
    // end; empty at the file's start.
    std::string_view LineBefore(size_t lineStart) const;
    const std::string& Content() const { return content_; }

  private:
    std::string content_;
    size_t pos_ = 0;
    size_t lastLineStart_ = 0;
};

// The plain-text importer's writers to its open html0 file. Lines of a block
// are numbered from 1 (element 0 unused); a count of 0 means all lines.
class TxtImportWriter {
  public:
    virtual ~TxtImportWriter() = default;
    virtual void WriteTxtParagraph(TxtInputFile& in, const std::string& line, bool flag) = 0;
    virtual void WriteTxtTitle(TxtInputFile& in, const std::string& line, bool unused, bool noBreak,
                               bool& subtitle, bool force) = 0;
    virtual void WriteTxtEpigraphBlock(TxtInputFile& in, const std::vector<std::string>& lines,
                                       bool asParagraphs, bool withAuthor, int16_t count) = 0;
    virtual void WriteTxtVerseBlock(TxtInputFile& in, const std::vector<std::string>& lines,
                                    bool asParagraphs, bool& withAuthor, int16_t count) = 0;
};

// How the lines of the text make its paragraphs, as the importer reads
// them: joined where a sentence goes on, each line a paragraph, or joined
// but for an indented line, which starts one.
enum class TxtLineParagraphs { Joined, EachLine, IndentedStarts };

// The mark after a line's margin that keeps a line of verse a line of its
// own through the importer's phases; the tests read past it.
inline constexpr char VerseLineMark = '\x1D';

// The line that the importer puts after the text, right above the line of
// code-1 characters that ends its work file: the text ends there, for the
// importer and for every look-ahead.
inline const std::string TxtEndLine = "AAA ERT TYU";
// A row of three asterisks or more and nothing else, a separator of the
// text's parts ("* * *", "*       *       *       *").
bool IsAsteriskRow(const std::string& line);

// The line just read from `in` is that end line.
bool IsTxtEndLine(const TxtInputFile& in, const std::string& line);

// Flags shared with the importer.
struct TxtImportState {
    bool AtTextStart = false;
    bool TitleJustWritten = false;
    bool EpigraphAllowed = false;
    bool SubtitleCandidate = false;
    // The text keeps markup: protected tag runs are left out of the tests,
    // and a markup line (a picture, a kept tag) is never a heading and ends
    // every look-ahead.
    bool MarkedText = false;
    // Where the text of the note whose number was last told apart begins: a
    // note is no heading.
    size_t NoteTextStart = std::string::npos;
    // The book's own text, between the publisher's header and footer (the
    // positions after the header's last line and at the footer's first):
    // no line outside it is a heading.
    size_t OwnTextStart = 0;
    size_t OwnTextEnd = std::string::npos;
    // The book's own printed contents list (its lines name the chapters that
    // follow): no line in it is a heading.
    size_t ContentsListStart = std::string::npos;
    size_t ContentsListEnd = std::string::npos;
    // Where the line last told a heading starts.
    size_t LastHeadingStart = std::string::npos;
    // The notes of the text's notes section (FindMarkedNotes): where the
    // line of each note's number starts, and where its note ends (where the
    // next number's line starts).
    std::map<size_t, size_t> MarkedNotes;
    TxtLineParagraphs LineParagraphs = TxtLineParagraphs::Joined;
    // The lines the book's own format marks as its headings, in the book's
    // order, by their letters and digits (HeadingKey); and where each of
    // them starts in the text the title search reads (PlaceFormatHeadings).
    std::vector<std::string> FormatHeadings = {};
    std::unordered_set<size_t> FormatHeadingStarts = {};
    // What the book's own patterns say of its lines (FindBookPatterns), by
    // where each line starts in the text the title search reads.
    BookPatternLines Patterns = {};
    // The kind the book's patterns gave the heading told last, for the
    // writer that writes it next.
    std::optional<PatternLine> PatternHeading = std::nullopt;
    // That heading's words with their rest from the line below, when it
    // wrapped: the writer writes them in place of the line it is handed.
    std::string PatternHeadingText = {};
};
TxtImportState& TxtImport();
void ResetTxtImport();
// The lines the book's own format marks as its headings for the conversion
// that starts: each is a heading wherever it stands, whatever the passes of
// the text do to its signs and blanks.
void MarkFormatHeadings(const std::vector<std::string>& lines);
// Finds the lines of the text the format marked: each heading in its turn,
// the first line of its words after the heading before it. A line of the
// same words elsewhere (the book's name on its title page, an epigraph's
// source under another chapter) heads nothing.
void PlaceFormatHeadings(const std::string& text);

// The line as the title tests read it: in a marked text without its removed
// runs and kept tags, and without the link marks that a PDF's text holds for
// its notes' marks and its anchors.
std::string TestForm(const std::string& line);

// A number of one to four digits alone.
bool IsNumberAlone(const std::string& text);
// Finds the notes section of a text whose notes are marked by their
// numbers in brackets ("[12]"): after the last mark, each number alone on a
// line whose mark stands above it and that stands close to the number
// before or after it in the series (a chapter's number stands a chapter
// away) numbers a note, whatever its note begins with or however long it is.
// They go to TxtImport().MarkedNotes; no line of a note is a heading.
void FindMarkedNotes(const std::string& text);

// A number alone numbers a note, not a chapter, when its next texts (the
// trimmed lines or paragraphs with text after it, three at most) show one
// text (its note) between it and the next note's number, the next chapter's
// heading or the end of the text, or two texts before the next number; a
// chapter holds more. Every import route reads its numbers so.
bool NumbersANote(const std::vector<std::string>& following);

// True when the line is a heading; it is written only when `pendingText` is
// empty.
bool DetectTxtTitleLine(TxtInputFile& in, TxtImportWriter& out, const std::string& line,
                        const std::string& pendingText);
// A block of short heading lines after blank lines. True only when an
// enclosed heading at the start of the text was written; `blockWritten` tells
// whether a block of heading lines was.
bool DetectTxtTitleBlock(TxtInputFile& in, TxtImportWriter& out, int16_t maxLines, int16_t width,
                         bool& blockWritten);
// Epigraph and verse blocks ahead (off unless the FindEpigraphs setting).
bool DetectTxtEpigraphOrVerse(TxtInputFile& in, TxtImportWriter& out, int16_t maxLines,
                              int16_t lineLength, bool needBlankFirst, bool noShortLimit);
// Whether the block that starts with the line just read is a verse (off
// unless the FindVerses setting); true when the block was written.
bool DetectTxtVerseLines(TxtInputFile& in, TxtImportWriter& out, const std::string& currentLine);
// A word-break hyphen at the line end removed.
std::string RemoveLineEndHyphen(std::string& line, bool& hyphenRemoved);
// Copies every picture that an IMG tag of the HTML file names into the folder.
void CopyHtmlPicturesToFolder(const core::BookSession& book, const std::string& htmlPath,
                              const std::string& folder);

}  // namespace textlib
