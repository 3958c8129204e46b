/*
 * Makes an html0 book from a PDF by running the pdftohtml tool on a copy in the work folder,
 * turning its page into plain lines of text and passing those through the text import. Control
 * characters stand in for what must outlive the cleaning: page boundaries, link and picture tags,
 * indents. The order is therefore fixed: decode, mark pages and tags, strip the markup, put the
 * tags back, and only then look for lines that repeat at the top of the pages. Named anchors are
 * swapped for numbered marks before the text import and put back into the finished book.
 */
#include "importers/PdfImport.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "bookdoc/ImportProtection.h"
#include "convert/WordHtmlCleaning.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/OutsideTools.h"
#include "importers/TxtConversion.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

const std::string PdfToHtmlToolName = "pdftohtml.exe";
// Upper case, so it matches only after RestoreLinksAndPictures has turned "<a" into "<A".
const std::string PageAnchor = "<A name";
// Holds the place of a line end after a kept tag while the other line ends become blanks.
constexpr char LineEndKept = '\x11';
constexpr int32_t LinesOfStructure = 20;
// The table's line count plus two: the last page always has its lines.
constexpr int AppendedLineEnds = PdfPageHeads::Lines + 2;

bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

void SqueezeLineEnds(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, CrLf, "", true);
}

void TrimAroundLineEnds(std::string& text) {
    core::ReplaceAll(text, " \r\n", CrLf);
    core::ReplaceAll(text, "\r\n ", CrLf);
}

// Drops everything up to and including the closing head tag, whose length is 7. Without one the
// text is cut in front of the body tag, and with neither it stays whole.
void CutHead(std::string& text) {
    const size_t head = core::FindNoCaseAscii(text, "</HEAD>");
    if (head != std::string::npos) {
        text.erase(0, head + 7);
        return;
    }
    const size_t body = core::FindNoCaseAscii(text, "<BODY");
    if (body != std::string::npos) text.erase(0, body);
}

// Steps 3 to 8: the line structure of the tool's page.
void RestoreLineEnds(std::string& text) {
    CutHead(text);
    const size_t caret = text.find('^');
    if (caret != std::string::npos) text.erase(caret, 1);
    core::ShowStatusBusy(StatusText(ImportStatus::PdfLineEnds));
    textlib::NormalizeLineBreaks(text, false);
    // Line ends in the tool's source are mere wrapping and become blanks, except after a kept tag,
    // so that a page's anchor stays on a line of its own. They must be swapped for the mark before
    // the general replacement.
    core::ReplaceAll(text, std::string(1, PdfKeptClose) + CrLf, std::string(1, LineEndKept));
    core::ReplaceAll(text, CrLf, " ");
    // The page mark ends its line: the removal of marks drops the whole line that holds one, and
    // the reading of page heads starts at the line end after it.
    core::ReplaceAll(text, std::string(1, PdfPageMark), std::string(1, PdfPageMark) + CrLf);
    core::ReplaceAll(text, std::string(1, LineEndKept), std::string(1, PdfKeptClose) + CrLf);
    text = core::RegExpReplace(text, "<HTML[^>]*>", "", false);
    text = core::RegExpReplace(text, "</HTML[^>]*>", "", false);
    SqueezeBlanks(text);
    textlib::RemoveBlanksBetweenTags(text, false, false);
    // From here on the line ends are those of the layout, taken from the closing blocks and the
    // breaks.
    text = core::RegExpReplace(text, "</DIV>|<br>", "\r\n", false);
    SqueezeBlanks(text);
    // Trimming comes before squeezing: "\r\n \r\n" has to become "\r\n\r\n" before the two line
    // ends count as a run.
    TrimAroundLineEnds(text);
    SqueezeLineEnds(text);
}

// A line that begins (after its tags) with two or more no-break spaces is
// indented on the printed page: the program folder's pdftohtml marks so the
// first line of a paragraph. The indent is kept through the cleaning as one
// mark, and becomes the text engine's indent after it.
constexpr char IndentMark = '\x12';
const std::string PrintedIndent = "&#160;&#160;";

// Goes line by line, skipping the blanks and tags a line opens with, and looks for the indent
// right after them. "<B>&#160;&#160;&#160;Text" becomes "<B>", the mark, "Text"; a single "&#160;"
// is no indent and stays as it is.
void MarkIndents(std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(CrLf, at);
        end = end == std::string::npos ? text.size() : end + CrLf.size();
        size_t p = at;
        while (p < end && (text[p] == ' ' || text[p] == '<')) {
            if (text[p] == ' ') {
                ++p;
                continue;
            }
            const size_t gt = text.find('>', p);
            // A tag that does not close on this line ends the skipping, so the search never runs
            // into the next line.
            if (gt == std::string::npos || gt >= end) break;
            p = gt + 1;
        }
        const bool indented = text.compare(p, PrintedIndent.size(), PrintedIndent) == 0;
        if (!indented) {
            out.append(text, at, end - at);
        } else {
            out.append(text, at, p - at);
            out += IndentMark;
            while (text.compare(p, 6, "&#160;") == 0) p += 6;
            out.append(text, p, end - p);
        }
        at = end;
    }
    text = std::move(out);
}

// Step 9, for every text.
void CleanExtractedText(std::string& text) {
    // Has to come first: the indent is recognised by its "&#160;" references, which the entity
    // replacement below takes away.
    MarkIndents(text);
    core::ReplaceAll(text, "&nbsp;", " ");
    // The text's own ampersands are marked until the entities are gone: the
    // one before "H&#228;rtel" starts none.
    const std::string ampersand(1, convert::TextAmpersandMark);
    core::ReplaceAll(text, "&amp;", ampersand);
    core::ReplaceAll(text, "&#38;", ampersand);
    textlib::ReplaceHtmlEntities(text);
    // What is left of the entities goes, but for the letters the book's
    // code page lacks, which the decoding from UTF-8 wrote as references.
    text = textlib::ReplaceEntityForms(text, "", 10, true);
    convert::RestoreTextAmpersands(text);
    text = textlib::StripMarkup(text, " ");
    // Bytes of a single-byte code page: the no-break space and, below, the soft hyphen, whose
    // removal joins the halves of a word. In UTF-8 the same bytes are parts of other letters, so
    // the text must be decoded before this.
    core::ReplaceAll(text, "\xA0", " ");
    core::ReplaceAll(text, "\xAD", "");
    core::ReplaceAll(text, "\t", " ");
    SqueezeBlanks(text);
    TrimAroundLineEnds(text);
    SqueezeLineEnds(text);
    // Blanks next to the mark go, also at the very start of the text, where no line end precedes
    // it. The mark becomes two blanks only at the end, since an earlier squeeze would have shrunk
    // them to one.
    core::ReplaceAll(text, CrLf + " " + IndentMark, CrLf + IndentMark);
    if (text.starts_with(" " + std::string(1, IndentMark))) text.erase(0, 1);
    core::ReplaceAll(text, std::string(1, IndentMark) + " ", std::string(1, IndentMark));
    core::ReplaceAll(text, std::string(1, IndentMark), "  ");
}

// Step 10: links and pictures keep their tags through the tag removal.
void ProtectLinksAndPictures(std::string& text) {
    const std::string open(1, PdfKeptOpen), close(1, PdfKeptClose);
    // The group takes the closing bracket along, so "<a name=1>" first becomes open mark, "a
    // name=1>", close mark; the replacement of ">" and close mark below then drops the bracket. No
    // angle bracket is left for the tag removal to find.
    text = core::RegExpReplace(text, "<(a[^>]*>)", open + "$1" + close, false);
    text = core::RegExpReplace(text, "<(IMG[^>]*>)", open + "$1" + close, true);
    core::ReplaceAll(text, ">" + close, close);
    core::ReplaceAll(text, "</a>", open + "/a" + close);
}

void RestoreLinksAndPictures(std::string& text) {
    core::ReplaceAll(text, std::string(1, PdfKeptOpen), "<");
    core::ReplaceAll(text, std::string(1, PdfKeptClose), ">");
    // Later steps search for "<A" and "</A>" in upper case only: the page anchor test and
    // NamedElementEnd.
    core::ReplaceAll(text, "<a", "<A");
    core::ReplaceAll(text, "</a", "</A");
    // Links into the tool's own output become links within the book: "tmp.html#12" turns into
    // "#12".
    core::ReplaceAll(text, "href=\"tmp.html", "href=\"");
}

// Blanks are evened out so that a head line spaced differently from page to page still compares
// equal.
std::string HeadLine(const std::string& text, size_t from, size_t to) {
    std::string line = text.substr(from, to - from);
    SqueezeBlanks(line);
    return core::TrimBlanks(line);
}

// The next line at or after `at` (which then stands at its end); false when
// two line ends are not there.
bool NextHeadLine(const std::string& text, size_t& at, std::string& line) {
    // The line lies between two line ends. Leaving `at` on the second one makes it the first of
    // the next call, so repeated calls walk through consecutive lines, empty ones included.
    const size_t first = text.find(CrLf, at);
    if (first == std::string::npos) return false;
    const size_t second = text.find(CrLf, first + 2);
    if (second == std::string::npos) return false;
    line = HeadLine(text, first + 2, second);
    at = second;
    return true;
}

// Pages 1 and 2 are left out because they often differ; FindHeaderAt judges them on their own.
// Eight empty lines count as equal too.
bool SameOnPagesThreeToTen(const PdfPageHeads& h, int i) {
    for (int k = 3; k <= 9; ++k)
        if (h.Text[i][k] != h.Text[i][k + 1]) return false;
    return true;
}

// The printed number may be up to two ahead of the page's place in the file: on page 5 the line
// has to hold "5", "6" or "7". It is a search for the digits anywhere in the line.
bool PageNumbersOnPagesThreeToNine(const PdfPageHeads& h, int i) {
    for (int k = 3; k <= 9; ++k) {
        const std::string& line = h.Text[i][k];
        if (!Holds(line, std::to_string(k)) && !Holds(line, std::to_string(k + 1)) &&
            !Holds(line, std::to_string(k + 2)))
            return false;
    }
    return true;
}

bool HoldsFile(const std::string& line) {
    return core::FindNoCaseAscii(line, "file") != std::string::npos;
}

// One line position: its header mark.
int16_t FindHeaderAt(PdfPageHeads& h, int i) {
    const auto& line = h.Text[i];
    // The tests run from the strictest to the loosest and the first that fits decides. The flags
    // for pages 1 and 2 are set when that page has something else in this place, which
    // KeepHeadLine then keeps. The mark is the position itself, always above zero, or -1 for no
    // header.
    if (SameOnPagesThreeToTen(h, i)) {
        h.FirstPage[i] = line[1] != line[10];
        h.SecondPage[i] = line[2] != line[10];
        return static_cast<int16_t>(i);
    }
    if (PageNumbersOnPagesThreeToNine(h, i)) {
        // The same allowance of two as on the later pages: page 1 may show 1 or 2, and page 2 may
        // show 1, 2 or 3.
        h.FirstPage[i] = !Holds(line[1], "1") && !Holds(line[1], "2");
        h.SecondPage[i] = !Holds(line[2], "1") && !Holds(line[2], "2") && !Holds(line[2], "3");
        return static_cast<int16_t>(i);
    }
    // Last kind of header: the line holds "file", in any letter case, on every page from 3 to 10.
    for (int k = 3; k <= 10; ++k)
        if (!HoldsFile(line[k])) return -1;
    h.FirstPage[i] = !HoldsFile(line[1]);
    h.SecondPage[i] = !HoldsFile(line[2]);
    return static_cast<int16_t>(i);
}

// Where a line of the page head goes.
bool KeepHeadLine(const PdfPageHeads& h, int position, int page) {
    // A position without a header mark keeps its line on every page; a marked one loses it, except
    // where page 1 or 2 has a line of its own.
    if (h.Marks[position] <= 0) return true;
    return (page == 1 && h.FirstPage[position]) || (page == 2 && h.SecondPage[position]);
}

// The lines of one page as the header removal reads them, each with whether
// it is a head line that goes. A page whose every line would go holds the
// book's own text (a page of one sentence, the same on every page): it
// keeps them all.
class PageLines {
  public:
    void Add(const std::string& line, bool head) {
        lines_.push_back(line);
        heads_.push_back(head);
        // Blank lines are no body: a page of one head line and empty lines keeps the head line.
        hasBody_ = hasBody_ || (!head && !core::TrimBlanks(line).empty());
    }
    void WriteTo(std::string& text) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (heads_[i] && hasBody_) continue;
            text += lines_[i];
            text += CrLf;
        }
        lines_.clear();
        heads_.clear();
        hasBody_ = false;
    }

  private:
    std::vector<std::string> lines_;
    std::vector<bool> heads_;
    bool hasBody_ = false;
};

// The tool's page, or "" with why (the tool did not end by itself, or what it
// said) in `stopped`.
std::string RunTool(bool utf8, const std::string& pdf, std::string& stopped) {
    const std::string& work = core::Globals().TmpOutFolder;
    // The file names are relative, so the work folder must be the current one.
    // RestoreLinksAndPictures relies on the name "tmp.html" when it shortens the links.
    const std::string command = std::string("pdftohtml -c -i -p -noframes ") +
                                (utf8 ? "-enc UTF-8 " : "") + "tmp.pdf tmp.html";
    const std::string errors = ToolErrorFile(work);
    if (!RunBookTool(command, pdf, stopped, errors)) return "";
    const std::string output = core::JoinPath(work, "tmp.html");
    if (core::FileExists(output)) return core::ReadWholeFile(output);
    // The tool ended by itself but wrote no page, so its own words become the reason shown to the
    // user.
    stopped = ToolSaid(errors);
    return "";
}

// Steps 5 to 15; the book path or "" (with why the tool was stopped, if it was).
std::string ConvertWithTool(core::BookSession& book, const std::string& inputPath,
                            const std::string& tool, std::string& stopped) {
    PrepareBookFolder(book);
    // This one flag both asks the tool for UTF-8 and makes PdfToolHtmlToText decode it; the two
    // must agree.
    const bool utf8 = textlib::GetLanguageCharsetName() != "windows-1252";
    core::ShowStatusBusy(StatusText(ImportStatus::PdfConverting));
    const std::string& work = core::Globals().TmpOutFolder;
    RemakeFolder(work);
    // The fixed name fits the tool's command line whatever the book's file is called.
    core::FileOperation(core::FaCopyFiles, inputPath, core::JoinPath(work, "tmp.pdf"));
    CopyTool(tool, core::JoinPath(work, core::FileOperation(core::FaFileName, tool)));
    MakeCurrent(work);
    std::string html = RunTool(utf8, inputPath, stopped);
    if (html.empty()) return "";
    std::string text = PdfToolHtmlToText(std::move(html), utf8);
    // The text import sees only numbers between marks, and the elements wait in `tags` until the
    // book is written.
    const std::vector<std::string> tags = ProtectLinkTags(text);
    const std::string textPath = core::JoinPath(
        book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".txt");
    if (!core::WriteWholeFile(textPath, text)) return "";
    const std::string result = ConvertPdfTextToHtml0(book, textPath);
    // The text file is only a step on the way and goes whether or not the import succeeded.
    core::DeleteFiles(textPath);
    if (result.empty() || !core::FileExists(result)) return "";
    if (tags.empty()) return result;
    std::string written = core::ReadWholeFile(result);
    RestoreLinkTags(written, tags);
    return core::WriteWholeFile(result, written) ? result : "";
}

}  // namespace

void ExtractPdfHtmlText(std::string& text) {
    const bool html = core::FindNoCaseAscii(text, "<HTML") != std::string::npos;
    // With 20 or more closing blocks in all, say 12 of DIV and 8 of P, the markup is taken to
    // carry the lines; with 19 the tool's own line ends count.
    if (html &&
        core::CountSubstring(text, "</DIV>", false) + core::CountSubstring(text, "</P>", false) >=
            LinesOfStructure) {
        RestoreLineEnds(text);
    } else {
        // The tool's lines as they are, in CR LF as every later step reads
        // them (poppler writes LF).
        textlib::NormalizeLineBreaks(text, false);
    }
    CleanExtractedText(text);
}

bool CollectPageHeadLines(const std::string& text, PdfPageHeads& heads, int32_t pageCount) {
    // Too few pages to tell a repeated head from the text. The caller then removes the page marks
    // alone.
    if (pageCount < PdfPageHeads::Pages) return false;
    size_t at = 0;
    for (int page = 1; page <= PdfPageHeads::Pages; ++page) {
        at = text.find(PdfPageMark, at);
        if (at == std::string::npos) return false;
        for (int i = 1; i <= PdfPageHeads::Lines; ++i) {
            // Lines with the page's anchor are passed over without taking a position, so that
            // position 1 is the first line of the page's text.
            std::string line;
            do {
                if (!NextHeadLine(text, at, line)) return false;
            } while (Holds(line, PageAnchor));
            heads.Text[i][page] = line;
        }
    }
    return true;
}

bool FindRepeatedPageHeadLines(PdfPageHeads& heads) {
    bool found = false;
    // The fifth line is never a header.
    for (int i = 1; i < PdfPageHeads::Lines; ++i) {
        heads.Marks[i] = FindHeaderAt(heads, i);
        found = found || heads.Marks[i] > 0;
    }
    return found;
}

void RemovePageHeadLines(std::string& text, const PdfPageHeads& heads, int32_t pageCount) {
    for (int i = 0; i < AppendedLineEnds; ++i) text += CrLf;
    textlib::TxtInputFile in(std::move(text));
    // The text was moved into the reader and is rebuilt from nothing.
    text.clear();
    text.reserve(in.Size());
    int page = 0, position = 0;
    bool anchorDropped = false;
    PageLines lines;
    std::string line;
    while (in.ReadLine(line)) {
        // A page mark closes the page before it, whose lines can be written only now that it is
        // known whether it has any body. The line with the mark is not copied.
        if (Holds(line, std::string(1, PdfPageMark))) {
            lines.WriteTo(text);
            ++page;
            position = 1;
            anchorDropped = false;
            core::ShowStatusBusy(StatusText(ImportStatus::PdfPageHeaders, std::to_string(page),
                                            std::to_string(pageCount)));
            continue;
        }
        bool head = false;
        // The same bound as in FindRepeatedPageHeadLines: only positions that can have a mark are
        // tested, and lines before the first page mark are left alone.
        if (page > 0 && position >= 1 && position < PdfPageHeads::Lines) {
            if (position == 1 && !anchorDropped && Holds(line, PageAnchor)) {
                anchorDropped = true;
                continue;
            }
            // The position moves on for kept lines as well, so it stays in step with the table.
            head = !KeepHeadLine(heads, position++, page);
        }
        lines.Add(line, head);
    }
    // No mark follows the last page, so it is written here.
    lines.WriteTo(text);
}

void RemovePageMarks(std::string& text) {
    textlib::TxtInputFile in(std::move(text));
    text.clear();
    text.reserve(in.Size());
    bool afterMark = false;
    std::string line;
    while (in.ReadLine(line)) {
        if (Holds(line, std::string(1, PdfPageMark))) {
            afterMark = true;
            continue;
        }
        // Only an anchor line directly after a page mark goes with it; anchors elsewhere are the
        // book's own.
        const bool anchor = afterMark && Holds(line, PageAnchor);
        afterMark = false;
        if (anchor) continue;
        text += line;
        text += CrLf;
    }
}

std::string PdfToolHtmlToText(std::string html, bool utf8) {
    // Decoding comes first because the cleaning below works on single bytes.
    if (utf8) {
        core::ShowStatusBusy(StatusText(ImportStatus::PdfDecoding));
        textlib::Utf8ToCodePage(html, textlib::GetLanguageCodePage());
    }
    int32_t pages = 0;
    html = core::RegExpReplace(html, "<!-- Page[^>]*>", std::string(1, PdfPageMark), true, true,
                               &pages);
    // Tags have to be hidden before the extraction strips the markup, and be back before the page
    // heads are read, which know the anchor by its tag.
    ProtectLinksAndPictures(html);
    ExtractPdfHtmlText(html);
    RestoreLinksAndPictures(html);
    PdfPageHeads heads;
    // The heads are searched only when the table was filled completely. Just one of the two
    // removals runs, as RemovePageHeadLines takes the page marks out too.
    if (CollectPageHeadLines(html, heads, pages) && FindRepeatedPageHeadLines(heads))
        RemovePageHeadLines(html, heads, pages);
    else
        RemovePageMarks(html);
    return html;
}

namespace {

// Where the A element at `at` ends when it names a place (a note's mark or
// number, an anchor) and shows at most a few letters of its own; npos for
// anything else. A link alone (a contents line's) stays a tag, and its line
// a line of markup.
constexpr size_t LongestNamedText = 32;

// For "<A name=n1>12</A>" the result is the place just after "</A>". It is npos when the shown
// text is longer than 32 characters or when another tag stands inside the element.
size_t NamedElementEnd(const std::string& text, size_t at) {
    if (text.compare(at, 3, "<A ") != 0) return std::string::npos;
    const size_t close = text.find('>', at);
    if (close == std::string::npos) return close;
    if (std::string_view(text).substr(at, close - at).find(" name=") == std::string_view::npos)
        return std::string::npos;
    const size_t end = text.find("</A>", close);
    if (end == std::string::npos || end - close - 1 > LongestNamedText ||
        text.find('<', close) < end)
        return std::string::npos;
    return end + 4;
}

}  // namespace

std::vector<std::string> ProtectLinkTags(std::string& text) {
    // Marks already in the text would be read as numbers by RestoreLinkTags.
    std::erase(text, bookdoc::LinkOpenMark);
    std::erase(text, bookdoc::LinkCloseMark);
    std::vector<std::string> tags;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    // Each element found is replaced by its index in `tags` between the two marks, the first one
    // by 0. Elements that do not qualify are copied along with the text around them.
    for (size_t at = text.find("<A "); at != std::string::npos; at = text.find("<A ", at + 1)) {
        const size_t end = NamedElementEnd(text, at);
        if (end == std::string::npos) continue;
        out.append(text, copied, at - copied);
        out += bookdoc::LinkOpenMark + std::to_string(tags.size()) + bookdoc::LinkCloseMark;
        tags.push_back(text.substr(at, end - at));
        copied = end;
        // The loop goes on at `at + 1`, which is the first character after the element.
        at = end - 1;
    }
    if (tags.empty()) return tags;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
    return tags;
}

void RestoreLinkTags(std::string& html, const std::vector<std::string>& tags) {
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    size_t copied = 0;
    for (size_t at = html.find(bookdoc::LinkOpenMark); at != std::string::npos;
         at = html.find(bookdoc::LinkOpenMark, copied)) {
        const size_t close = html.find(bookdoc::LinkCloseMark, at + 1);
        out.append(html, copied, at - copied);
        // An open mark without a close mark is dropped alone and the text after it stays.
        // Otherwise everything up to the close mark goes, and only a valid number brings a tag
        // back.
        copied = close == std::string::npos ? at + 1 : close + 1;
        if (close == std::string::npos) continue;
        const std::string number = html.substr(at + 1, close - at - 1);
        // At most nine digits, so that std::stoul cannot overflow. Anything else gets the index
        // tags.size(), which stands for no tag.
        const bool digits = !number.empty() && number.size() < 10 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        const size_t index = digits ? std::stoul(number) : tags.size();
        if (index < tags.size()) out += tags[index];
    }
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

std::string ConvertPdfToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed) {
    failed = false;
    const std::string& work = core::Globals().TmpOutFolder;
    core::FileOperation(core::FaDeleteFolderTree, work);
    const std::string tool = FindProgramTool(PdfToHtmlToolName);
    std::string stopped;
    const std::string result = tool.empty() ? "" : ConvertWithTool(book, inputPath, tool, stopped);
    if (result.empty()) {
        ShowImportFailure(inputPath, ImportMsg::CannotConvertPdf, stopped);
        failed = true;
        core::FileOperation(core::FaDeleteFolderTree, book.BookFolder);
    }
    core::FileOperation(core::FaDeleteFolderTree, work);
    // ConvertWithTool makes the work folder current and returns from several places, so the
    // program folder is restored here for all of them.
    MakeCurrent(core::Core().ProgramFolder);
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace importers
