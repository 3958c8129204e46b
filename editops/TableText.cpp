/*
 * Rewrites HTML as plain strings, by replacements in a fixed order and without building a tree.
 * Control codes stand for row starts, row ends, cell breaks and paragraph ends while the other
 * tags are blanked, and are then turned into markup or used to split the text. The order carries
 * the meaning: tags that matter must be marked before the general step that blanks whatever is
 * left. Tag prefixes are matched in the case given, which is upper case except in
 * TableRowsToEscapedParagraphs.
 */
#include "editops/TableText.h"

#include <algorithm>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace editops {

namespace {

const char* const ParagraphStart = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
const char* const KeptBreak = "<BR id=KeepBr>";
// Code 1 has two uses: a cell break while paragraphs become a table, and a row's start while a
// table becomes paragraphs.
const std::string RowMark(1, '\x01');
const std::string RowEndMark(1, '\x02');
const std::string LineEndMark(1, '\x0D');

void CollapseSpacesAndTrim(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
}

void JoinLines(std::string& text) {
    // A line end vanishes but a blank before it stays, so words broken after a blank remain apart
    // and a word broken in the middle is joined.
    core::ReplaceAll(text, " \r\n", " ");
    core::ReplaceAll(text, "\r\n", "");
}

// Row-mark clean-up repeated by the paragraph conversion.
void TightenRowMarks(std::string& text) {
    // Drops the separator that a row's first cell puts in front of itself, so that the text
    // follows the paragraph's indent directly.
    core::ReplaceAll(text, RowMark + " ", RowMark);
    core::ReplaceAll(text, RowMark + "&nbsp;", RowMark);
    core::ReplaceAll(text, " " + RowEndMark, RowEndMark);
}

void CollapseNbspAndTrim(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, "&nbsp;", "", true);
    text = core::TrimBlanks(text);
}

void CollapseMarksAndTrim(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, RowMark, "", true);
    text = core::TrimBlanks(text);
}

// The selection text with paragraph ends as code 13 and cell breaks as
// code 1; every other tag is a blank.
std::string MarkParagraphCells(std::string text, const std::string& nbspMarker) {
    // CR LF pairs must go first: code 13 marks a paragraph end further down, and a CR from line
    // wrapping would split a row.
    JoinLines(text);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    core::ReplaceAll(text, "&nbsp;", RowMark);
    if (!nbspMarker.empty()) core::ReplaceAll(text, nbspMarker, RowMark);
    CollapseMarksAndTrim(text);
    core::ReplaceAll(text, RowMark + " ", RowMark);
    core::ReplaceAll(text, " " + RowMark, RowMark);
    // Taking the blanks from around the marks can bring marks together, so they are collapsed
    // again: mark, blank, mark ends as one cell break.
    CollapseMarksAndTrim(text);
    // The indent has shrunk to one mark by now, and removing it with the start tag avoids an empty
    // first cell. An indented paragraph of One, two no-break spaces and Two ends as One, code 1,
    // Two, code 13.
    core::ReplaceAll(text, "<DIV align=justify>" + RowMark, "");
    core::ReplaceAll(text, "</DIV>", LineEndMark);
    core::ReplaceAll(text, "</H2>", LineEndMark);
    ReplaceTagsStarting(text, "<", " ");
    return text;
}

bool LineCounts(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return c != ' ' && c != '\x01'; });
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    // Empty pieces are kept: n separators give n + 1 pieces, and an empty text gives one empty
    // piece. LineCounts later drops the empty piece after the last paragraph end.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

void ReplaceTagsStarting(std::string& text, const std::string& prefix,
                         const std::string& replacement) {
    size_t at = text.find(prefix);
    if (at == std::string::npos) return;
    // The search runs over the unchanged input while the result grows in `out`, so a replacement
    // that contains the prefix is not replaced again.
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    while (at != std::string::npos) {
        const size_t close = text.find('>', at + prefix.size());
        if (close == std::string::npos) break;
        out.append(text, done, at - done);
        out += replacement;
        done = close + 1;
        at = text.find(prefix, done);
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

std::string NewTableMarkup(int32_t columns, int32_t rows) {
    std::string table = "<TABLE border=1><TBODY>";
    for (int32_t row = 0; row < rows; ++row) {
        table += "<TR>";
        for (int32_t column = 0; column < columns; ++column)
            table += "<TD width=40>&nbsp;</TD>\r\n";
        table += "</TR>";
    }
    return table + "</TBODY></TABLE>";
}

std::string ParagraphsToTableMarkup(const std::string& selectedHtml,
                                    const std::string& nbspMarker) {
    // Rows are gathered before markup is written, because the width is known only after the last
    // line. Lines of 1 and 3 pieces give three columns, and the first row is filled up with two
    // empty cells.
    std::vector<std::vector<std::string>> rows;
    size_t columns = 2;
    for (const std::string& line : SplitAt(MarkParagraphCells(selectedHtml, nbspMarker), '\x0D')) {
        if (!LineCounts(line)) continue;
        rows.push_back(SplitAt(line, '\x01'));
        columns = std::max(columns, rows.back().size());
    }
    if (rows.empty()) return "";
    std::string table = "<TABLE border=1><TBODY>\r\n";
    for (const auto& cells : rows) {
        table += "<TR>";
        for (size_t column = 0; column < columns; ++column)
            table += "<TD>" + (column < cells.size() ? cells[column] : std::string()) + "</TD>";
        table += "</TR>";
    }
    return table + "</TBODY></TABLE>";
}

void TableToParagraphs(std::string& html) {
    JoinLines(html);
    core::ReplaceAll(html, KeptBreak, " ");
    // No-break spaces of the cell texts become blanks here, so that from now on this entity stands
    // for a cell break alone.
    core::ReplaceAll(html, "&nbsp;", " ");
    core::ReplaceAll(html, "\xA0", " ");
    CollapseSpacesAndTrim(html);
    // Codes 1 and 2 found in the text itself are removed before they serve as marks.
    core::ReplaceAll(html, RowMark, "");
    core::ReplaceAll(html, RowEndMark, "");
    ReplaceTagsStarting(html, "<TR", RowMark);
    core::ReplaceAll(html, "</TR>", RowEndMark);
    // The break is written before each cell. A row with the cells A, empty and B ends as A, one
    // no-break space, B: the breaks around the empty cell meet and are collapsed.
    ReplaceTagsStarting(html, "<TD", "&nbsp;");
    ReplaceTagsStarting(html, "<", " ");
    CollapseNbspAndTrim(html);
    TightenRowMarks(html);
    core::ReplaceAll(html, "&nbsp; ", "&nbsp;");
    core::ReplaceAll(html, " &nbsp;", "&nbsp;");
    CollapseNbspAndTrim(html);
    TightenRowMarks(html);
    core::ReplaceAll(html, RowMark, ParagraphStart);
    core::ReplaceAll(html, RowEndMark, "</DIV>");
    const bookdoc::EditorDisplayState& display = bookdoc::EditorDisplay();
    // Comes last so that the indents written just above take the shown marker as well.
    if (display.NbspMarkersShown) core::ReplaceAll(html, "&nbsp;", display.CurrentNbspText);
}

void ReplaceTablesWithParagraphs(std::string& html) {
    core::ReplaceAll(html, KeptBreak, " ");
    ReplaceTagsStarting(html, "<TABLE", "");
    core::ReplaceAll(html, "</TABLE>", "");
    ReplaceTagsStarting(html, "<TBODY", "");
    core::ReplaceAll(html, "</TBODY>", "");
    // Cell tags go without a replacement, so cells A and B read AB. Formatting tags inside the
    // cells stay, unlike in TableToParagraphs.
    ReplaceTagsStarting(html, "<TD", "");
    core::ReplaceAll(html, "</TD>", "");
    ReplaceTagsStarting(html, "<CAPTION", ParagraphStart);
    core::ReplaceAll(html, "</CAPTION>", "</DIV>");
    ReplaceTagsStarting(html, "<TR", ParagraphStart);
    core::ReplaceAll(html, "</TR>", "</DIV>");
}

void TableRowsToEscapedParagraphs(std::string& html) {
    core::ReplaceAll(html, "&nbsp;", " ");
    core::ReplaceAll(html, "\xA0", " ");
    // Code 25 is cleared from the text so that it appears only as the frame added at the end.
    core::ReplaceAll(html, "\x19", " ");
    CollapseSpacesAndTrim(html);
    // The paragraph tags are written with escaped brackets, so that the blanking of all remaining
    // tags below passes over them.
    ReplaceTagsStarting(html, "<tr", "&lt;DIV align=justify&gt;\xA0\xA0\xA0\xA0");
    CollapseSpacesAndTrim(html);
    core::ReplaceAll(html, "\xA0 ", "\xA0");
    core::ReplaceAll(html, " \xA0", "\xA0");
    core::ReplaceAll(html, "</tr>", "&lt;/DIV&gt;");
    ReplaceTagsStarting(html, "<", " ");
    html = "\x19" + core::TrimBlanks(html) + "\x19";
}

}  // namespace editops
