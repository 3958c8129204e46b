#pragma once
// Paragraphs of the advanced style fitted into lines with the loaded width
// table: overflowing words hyphenated or moved, full lines justified with
// blanks, every line written as a paragraph of its own. The text is LRS text:
// a character reference ("&amp;", "&#8212;") counts as the one character it
// stands for and is never split.
#include <cstddef>
#include <string>
#include <string_view>

namespace lrf {

// The line being fitted and its last blank, shared by the fitter and the
// word hyphenation.
struct LrsLineCursor {
    std::string Line = {};
    float Width = 0;
    size_t BlankPos = 0;        // 0-based position of the last blank in the paragraph
    size_t BlankPosInLine = 0;  // 1-based position of that blank in the line; 0: none
    float WidthAtBlank = 0;     // the line width just after the blank
    float BlankWidth = 0;       // the blank's width as it was counted
    size_t ScanPos = 0;         // where the scan goes on in the paragraph
};

// One piece of paragraph text: a tag, a character reference or one byte.
struct LrsTextUnit {
    size_t Length = 1;
    unsigned char Code = 0;  // the character measured; 0 for a tag
    bool Tag = false;
    bool Reference = false;
};
// A reference is measured as its character in the book's code page.
LrsTextUnit ReadLrsTextUnit(std::string_view text, size_t pos);

struct LrsParagraphRequest {
    std::string FirstLinePrefix = {};
    bool Prepared = false;       // the caller has cleaned the text already
    bool EndsParagraph = false;  // a last line of tags only still ends with an empty line
};
void WriteFittedLrsParagraph(const std::string& text, const LrsParagraphRequest& request);

// Widens the blanks of a full line to the text width (the simple styles have
// a justifier of their own in the hyphenation folder).
void JustifyLrsLine(std::string& line, float lineWidth, int lineNo);
// Ends the line at its last blank; the scan reads what follows it again.
void BreakAtLastBlank(LrsLineCursor& cursor);

}  // namespace lrf
