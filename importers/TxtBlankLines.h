#pragma once
// Blank lines of a plain text that part its paragraphs. A hard-wrapped text
// with a blank line between its paragraphs loses its blank lines in the
// preparation (a blank line before a short paragraph would make it a title);
// where they part paragraphs, each leaves the paragraph's first line
// indented instead, so that the paragraphs stay apart.
#include <string>

#include "textlib/TextStructure.h"

namespace importers {

struct BlankLineRequest {
    // The indent that starts a paragraph.
    std::string Indent = "  ";
    // A run of two or more blank lines (a gap before a chapter) keeps one.
    bool KeepRuns = false;
};

// True when the text's blank lines part paragraphs: most of its lines stand
// in blocks of two or more lines between blank lines (a text with a blank
// line after every line has none), and those lines are not each a paragraph
// of their own (a text of one paragraph a line whose notes or headings bring
// the blank lines).
bool BlankLinesPartParagraphs(const std::string& text);

// True when the text's lines run past any printed line: one in twenty of
// them or more is longer than a page is wide, so each line is one of its
// paragraphs (a page's blocks, a document's paragraphs), not a printed line
// of a wrapped text.
bool HoldsUnwrappedLines(const std::string& text);

// True when the text (CR LF line ends) is one paragraph a line: three in four
// of its lines that another follows without a blank line end a sentence
// where the next opens one. A hard-wrapped text ends a sentence on a line's
// end far less often.
bool LinesAreParagraphs(const std::string& text);

// The mark that holds a blank line through the reduction of many blank
// lines; it goes after it.
inline constexpr char HeldBlankLine = '\x1E';

// The mark after a line's margin that keeps the line a line of its own: a
// line of verse. The title tests read past it and the book loses it.
inline constexpr char VerseLineMark = textlib::VerseLineMark;

// Marks every line of the text's blocks of verse (CR LF line ends): blocks
// of a stanza's length between blank lines whose lines are short, and most
// of which open with a capital or end where the next line's first word
// would still have fit within the block's longest line. Wrapped prose goes
// on in lower case and ends its lines only where the next word no longer
// fits. The blank lines around such a block are held (HeldBlankLine) through the reduction of blank
// lines, so that the stanzas stay apart. True when a blank line was held.
bool MarkVerseLines(std::string& text);

// Marks the lines of verse of a printed page's text (CR LF line ends, no
// blank lines between stanzas): runs of four lines or more, each far
// shorter than the page's width, most of them opening with a capital. True
// when a line was marked.
bool MarkPrintedVerseLines(std::string& text);

// Gives every line of a run of lines that each are a paragraph (lines far
// longer than the text's usual line, no margin) the paragraph indent, in a
// text whose paragraphs start indented: the part of the file that another
// book laid out a paragraph a line keeps its paragraphs apart.
void IndentOneLineParagraphs(std::string& text, const std::string& indent);

// Marks the blank lines on each side of every short line that stands alone
// between blank lines beside a block of lines (a heading, a date over a
// letter), where the text's lines mostly stand in blocks, so that the
// reduction of many blank lines leaves them for the title rules. A text of
// lines each alone between blank lines is left as it is, as is a run of lone
// lines (a list of notes): there a blank line sets nothing apart. True when
// a line was marked.
bool HoldBlankLinesAroundLoneLines(std::string& text);

// The text (CR LF line ends) with its blank lines turned into paragraph
// starts: the first line of each block is indented, and a block's own
// margin goes when most lines are indented. A line that stands alone
// between blank lines and is a heading by its words keeps a blank line on
// each side.
std::string BlankLinesToParagraphStarts(const std::string& text, const BlankLineRequest& request);

}  // namespace importers
