#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tools/pdftohtml/PdfNoteLinks.h"
#include "platform/tools/pdftohtml/PdfToHtmlTool.h"
#include "platform/winapi/StringKit.h"

namespace pdftohtmltool {
namespace {

TEST(PdfToHtmlTool, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok, utf8;
    } cases[] = {
        {{"-c", "-i", "-p", "-noframes", "-enc", "UTF-8", "tmp.pdf", "tmp.html"}, true, true},
        {{"-c", "-i", "-p", "-noframes", "tmp.pdf", "tmp.html"}, true, false},
        {{"-c", "-i", "-p", "-noframes", "tmp.pdf"}, false, false},
        {{"-x", "tmp.pdf", "tmp.html"}, false, false},
        {{"tmp.pdf", "tmp.html", "-enc"}, false, false},
    };
    for (const Case& c : cases) {
        const ToolRequest r = ParseArguments(c.args);
        EXPECT_EQ(r.Error.empty(), c.ok) << r.Error;
        if (!c.ok) continue;
        EXPECT_EQ(r.Utf8, c.utf8);
        EXPECT_EQ(r.Input, "tmp.pdf");
        EXPECT_EQ(r.Output, "tmp.html");
        const auto poppler = PopplerArguments(r, "/usr/bin/pdftohtml", "tmp.html.poppler.html");
        EXPECT_EQ(poppler.front(), "/usr/bin/pdftohtml");
        EXPECT_EQ(poppler[poppler.size() - 3], c.utf8 ? "UTF-8" : "Latin1");
        EXPECT_EQ(poppler.back(), "tmp.html.poppler.html");
    }
}

TEST(PdfToHtmlTool, EveryTextLineEndsWithABreakAndTheOutlineGoes) {
    struct Case {
        const char* name;
        std::string html, adapted;
    } cases[] = {
        {"lines", "<div><p style=x>one</p>\n<P>two</P>\n</div>",
         "<div><p style=x>one</p><br>\n<P>two</P><br>\n</div>"},
        {"outline after the pages",
         "<p>text</p>\n<a name=\"outline\"></a><h1>Document Outline</h1>\n<ul><li><a "
         "href=\"x.html#2\">Two</a></li></ul>\n</body>\n</html>",
         "<p>text</p><br>\n</body>\n</html>"},
        {"outline heading alone", "<p>a</p><h1>Document Outline</h1><ul></ul></BODY>",
         "<p>a</p><br></BODY>"},
        {"a last line at the end", "<p>a</p>", "<p>a</p><br>"},
        {"no lines", "<html></html>", "<html></html>"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdaptPopplerHtml(c.html), c.adapted) << c.name;
}

// Poppler writes one positioned paragraph per run of one font.
std::string TextRun(int top, int left, const std::string& text, const char* end = "</p>\n") {
    return "<p style=\"position:absolute;top:" + std::to_string(top) +
           "px;left:" + std::to_string(left) + "px;white-space:nowrap\" class=\"ft01\">" + text +
           end;
}

// The same run as one line of the adapted page.
std::string Line(int top, int left, const std::string& text) {
    return TextRun(top, left, text, "</p><br>\n");
}

TEST(PdfToHtmlTool, RunsOfOneLineBecomeOneLine) {
    struct Case {
        const char* name;
        std::string html, adapted;
    } cases[] = {
        {"an italic word inside its line",
         TextRun(300, 85, "He was ") + TextRun(300, 140, "<i>very</i>") +
             TextRun(300, 180, " kind,") + TextRun(327, 85, "and left."),
         Line(300, 85, "He was <i>very</i> kind,") + Line(327, 85, "and left.")},
        // A small capital sits a few pixels lower than the capital before it.
        {"small capitals", TextRun(614, 108, "C") + TextRun(618, 120, "HAP"),
         Line(614, 108, "CHAP")},
        // Runs far apart get a blank unless one of them has it.
        {"a contents line", TextRun(614, 108, "CHAPTER") + TextRun(614, 640, "PAGE"),
         Line(614, 108, "CHAPTER PAGE")},
        {"a blank of its own", TextRun(614, 108, "I.&#160;") + TextRun(614, 640, "10"),
         Line(614, 108, "I.&#160;10")},
        // A run further left starts a line of its own (another column).
        {"back to the left", TextRun(300, 400, "end") + TextRun(300, 85, "start"),
         Line(300, 400, std::string(ParagraphStartMark) + "end") + Line(300, 85, "start")},
        {"the next line", TextRun(300, 85, "one") + TextRun(318, 90, "two"),
         Line(300, 85, "one") + Line(318, 90, "two")},
        // A run of several lines (its class's spacing 23 px) goes on with
        // the runs of its last line.
        {"after a run of several lines",
         "<style>.ft01{font-size:18px;line-height:23px;}</style>\n" +
             TextRun(42, 85, "one<br/>two<br/>three") + TextRun(88, 675, "<i>Ciseaux</i>") +
             TextRun(112, 85, "four"),
         "<style>.ft01{font-size:18px;line-height:23px;}</style>\n" +
             Line(42, 85, "one<br>two<br>three<i>Ciseaux</i>") + Line(112, 85, "four")},
        {"runs without a position", "<p>a</p><p>b</p>", "<p>a</p><br><p>b</p><br>"},
        {"a quotation mark", TextRun(300, 85, "&#34;I wonder&#34;"),
         Line(300, 85, "&quot;I wonder&quot;")},
    };
    for (const Case& c : cases) EXPECT_EQ(AdaptPopplerHtml(c.html), c.adapted) << c.name;
}

TEST(PdfToHtmlTool, ALineThatStartsAParagraphOnThePageIsMarked) {
    const std::string mark = ParagraphStartMark;
    // Lines 20 px apart at the left edge 85: a paragraph goes on. A line
    // indented, or below a gap, starts one.
    std::string page, adapted;
    const struct {
        int top, left;
        const char* text;
        bool start;
    } lines[] = {
        {100, 85, "The first paragraph runs over", false},
        {120, 85, "three lines of the page and it", false},
        {140, 85, "ends here.", false},
        {160, 110, "The second one is indented", true},
        {180, 85, "and goes on at the edge.", false},
        {212, 85, "The third one follows a gap", true},
        {232, 85, "and ends with a dash--", false},
        {252, 85, "even over a line that goes on.", false},
        {272, 85, "\"A reply,\" she said.", false},
    };
    for (const auto& l : lines) {
        page += TextRun(l.top, l.left, l.text);
        adapted += Line(l.top, l.left, (l.start ? mark : "") + l.text);
    }
    EXPECT_EQ(AdaptPopplerHtml(page), adapted);

    // The first line of a page has no line above it; the rows of a block
    // go on from its first.
    const std::string twoPages = "<!-- Page 1 -->\n" + TextRun(100, 85, "one") +
                                 TextRun(120, 85, "two") + "<!-- Page 2 -->\n" +
                                 TextRun(40, 85, "three") + TextRun(60, 85, "four<br/>five");
    const std::string twoAdapted = "<!-- Page 1 -->\n" + Line(100, 85, "one") +
                                   Line(120, 85, "two") + "<!-- Page 2 -->\n" +
                                   Line(40, 85, "three") + Line(60, 85, "four<br>five");
    EXPECT_EQ(AdaptPopplerHtml(twoPages), twoAdapted);
}

// A book that sets its paragraphs apart by a gap, not by an indent: the
// first line of a page has no line above it on its page, and the last line
// of the page before (short, ending its sentence) shows where a paragraph
// ended.
TEST(PdfToHtmlTool, APageTopLineAfterAParagraphsEndStartsAParagraph) {
    const std::string mark = ParagraphStartMark;
    const std::string full = "the lines of the paragraph run the whole width of the page";
    struct Case {
        const char* name;
        std::string lastLine;
        int topLeft;
        bool gaps;
        bool start;
    } cases[] = {
        {"a short line ending its sentence", "and it ended there.", 85, true, true},
        {"after a closing quotation mark", "she said, &#34;so it was.&#34;", 85, true, true},
        {"a short line opening the dialogue below", "and then she said:", 85, true, true},
        {"a short line without a sentence's end", "and it went on over", 85, true, false},
        {"a full line ending a sentence", "so " + full + ".", 85, true, false},
        // A book that indents its paragraphs says so by the indent alone.
        {"a book of indents", "and it ended there.", 85, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two pages of three paragraphs, apart by a gap (26 px against the
        // usual 20) or each first line indented.
        std::string page, adapted;
        for (int p = 1; p <= 2; ++p) {
            const std::string comment = "<!-- Page " + std::to_string(p) + " -->\n";
            page += comment;
            adapted += comment;
            int top = 100;
            for (int k = 0; k < 3; ++k) {
                for (int row = 0; row < 3; ++row) {
                    const bool first = row == 0;
                    const bool pageTop = first && k == 0;
                    const int left = first && !c.gaps ? 110 : 85;
                    std::string text = row < 2 ? "In " + full : "and it ended.";
                    if (p == 1 && k == 2 && row == 2) text = c.lastLine;
                    // The book's first line starts a paragraph by its indent only.
                    const bool start = pageTop ? (p == 1 ? !c.gaps : c.start) : first;
                    page += TextRun(top, pageTop && p == 2 ? c.topLeft : left, text);
                    adapted +=
                        Line(top, pageTop && p == 2 ? c.topLeft : left, (start ? mark : "") + text);
                    top += 20;
                }
                if (c.gaps) top += 6;
            }
        }
        std::string expected = adapted;
        winapi::ReplaceAll(expected, "&#34;", "&quot;");
        EXPECT_EQ(AdaptPopplerHtml(page), expected);
    }
}

// In a book parted by gaps an indented block (a verse) has no gap below it
// on some pages: the line back at the edge starts the next paragraph.
TEST(PdfToHtmlTool, ALineBackAtTheEdgeAfterAVerseStartsAParagraph) {
    const std::string mark = ParagraphStartMark;
    const struct {
        int top, left;
        const char* text;
        bool start;
    } lines[] = {
        {100, 85, "The first paragraph runs over two lines of the", false},
        {120, 85, "page, and then a song comes:", false},
        {146, 85, "So sang they all, and went their way", true},
        {166, 85, "over the hills and far away, until", false},
        {186, 85, "the night came down.", false},
        {212, 150, "Sing a song of the road,", true},
        {232, 150, "sing it loud.", true},
        {252, 85, "Said Rob, and he laughed as he said it to them", true},
        {272, 85, "all, and the rest of them laughed with him.", false},
        {298, 85, "Then they went home over the fields.", true},
        {324, 85, "And the next day was as the one before it.", true},
    };
    std::string page, adapted;
    for (const auto& l : lines) {
        page += TextRun(l.top, l.left, l.text);
        adapted += Line(l.top, l.left, (l.start ? mark : "") + l.text);
    }
    EXPECT_EQ(AdaptPopplerHtml(page), adapted);
}

// A page of dialogue: most lines, or all, are short paragraphs of their
// own, indented against the edge that the book's other pages show.
TEST(PdfToHtmlTool, DialogueLinesStartTheirParagraphsWhereverThePageHasFewOthers) {
    const std::string mark = ParagraphStartMark;
    struct Row {
        int top, left;
        const char* text;
        bool start;
    };
    const std::vector<std::vector<Row>> pages = {
        // Prose: the edge at 108, paragraphs indented to 135.
        {{100, 135, "It was a long story, and he told it over", true},
         {120, 108, "the whole of the evening, while the fire burned", false},
         {140, 108, "low in the grate.", false},
         {160, 135, "Then he rose and went to the door and out", true},
         {180, 108, "into the night.", false}},
        // Dialogue under a paragraph: more lines indented than at the edge.
        {{100, 135, "\"How old is it?\"", true},
         {120, 135, "\"Oh, not very old,\" he said.", true},
         {140, 135, "\"And the other one?\"", true},
         {160, 135, "She waited for an answer that he would not give her", true},
         {180, 108, "that night, nor the next.", false},
         {200, 135, "\"Older,\" he said at last.", true}},
        // Dialogue alone: not one line at the edge.
        {{100, 135, "\"Where?\"", true},
         {120, 135, "\"There.\"", true},
         {140, 135, "\"Why?\"", true}},
        // The next prose page.
        {{100, 108, "so that nobody knew what had become of them,", false},
         {120, 108, "and the house stood empty.", false},
         {140, 135, "In the spring they came back.", true}},
    };
    std::string page, adapted;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string comment = "<!-- Page " + std::to_string(p + 1) + " -->\n";
        page += comment;
        adapted += comment;
        for (const Row& r : pages[p]) {
            page += TextRun(r.top, r.left, r.text);
            adapted += Line(r.top, r.left, (r.start ? mark : "") + r.text);
        }
    }
    EXPECT_EQ(AdaptPopplerHtml(page), adapted);
}

// Poppler links a note's mark and the note's number each to the other's
// page, cutting the mark's link at every change of font.
TEST(PdfToHtmlTool, NotesLinkEachOtherAndFootnotesGoToTheEndOfTheBook) {
    const std::string file = "tmp.html.poppler.html";
    const auto link = [&](int page, const std::string& text) {
        return "<a href=\"" + file + "#" + std::to_string(page) + "\">" + text + "</a>";
    };
    const std::string page =
        "<html><body>\n<!-- Page 1 -->\n<a name=\"1\"></a>\n" +
        TextRun(100, 85,
                "See " + link(2, "the") + " " + link(2, "next page&#160;") + " and " +
                    "<a href=\"http://example.org/\">the site</a>.") +
        TextRun(120, 85,
                "He said it to Mr" + link(1, ".") + link(1, "3") + link(1, "&#160;&#160;") +
                    "Ravenel, and the talk went on over") +
        "<p style=\"position:absolute;top:140px;left:85px;white-space:nowrap\" "
        "class=\"ft03\">the end of the page<br/>" +
        link(1, "3") + "</p>\n" + TextRun(160, 90, "&#160;The note's first line") +
        TextRun(180, 85, "and its second.") + TextRun(200, 300, "17") +
        "<!-- Page 2 -->\n<a name=\"2\"></a>\n" + TextRun(100, 85, "and into the next one.") +
        "</body></html>";
    const std::string mark = ParagraphStartMark;
    const std::string adapted = LinkInsideTheBook(AdaptPopplerHtml(page), file);
    // The mark alone is the link; the sentence's period and blanks are text.
    EXPECT_NE(adapted.find("to Mr.<a name=\"FcNoteMark_1\" href=\"#FcNote_1\">3</a>&#160;&#160;"
                           "Ravenel"),
              std::string::npos)
        << adapted;
    // The note went to the end, its own number linked back, starting a
    // paragraph, its second line with it; the page number stayed.
    const size_t note = adapted.find(mark + "<a name=\"FcNote_1\" href=\"#FcNoteMark_1\">3</a>");
    const size_t second = adapted.find("and its second.");
    EXPECT_GT(note, adapted.find("and into the next one.")) << adapted;
    EXPECT_LT(note, second);
    EXPECT_LT(second, adapted.find("</body>"));
    EXPECT_LT(adapted.find("17</p>"), adapted.find("<!-- Page 2")) << adapted;
    // The page's paragraph goes on without the note between.
    EXPECT_NE(adapted.find("the end of the page<br>\n"), std::string::npos) << adapted;
    // Another link to a page leads to its first line, its runs one link;
    // one out of the book stays as it is.
    EXPECT_NE(adapted.find("See <a href=\"#FcPage_2\">the next page</a>&#160; and"),
              std::string::npos)
        << adapted;
    EXPECT_NE(adapted.find("<a name=\"FcPage_2\"></a>and into the next one."), std::string::npos)
        << adapted;
    EXPECT_NE(adapted.find("<a href=\"http://example.org/\">the site</a>"), std::string::npos);
    EXPECT_EQ(adapted.find(file), std::string::npos);
}

// The area of a mark's link may take in a letter or a word beside it: the
// mark still leads to its note, and the letters stay text beside the link.
TEST(PdfToHtmlTool, AMarkWhoseLinkTakesInItsNeighboursLeadsToItsNote) {
    const std::string file = "tmp.html.poppler.html";
    const auto link = [&](int page, const std::string& text) {
        return "<a href=\"" + file + "#" + std::to_string(page) + "\">" + text + "</a>";
    };
    const struct {
        const char* name;
        std::string mark, note, shown;
    } cases[] = {
        {"a letter before", "elegantl" + link(2, "y [1]") + " done.", link(1, "[1]"),
         "elegantly <a name=\"FcNoteMark_1\" href=\"#FcNote_1\">[1]</a> done."},
        {"a word after", "and " + link(2, "[3] but") + " not", link(1, "[3]"),
         "and <a name=\"FcNoteMark_1\" href=\"#FcNote_1\">[3]</a> but not"},
        {"the note's number with letters", "Mrs." + link(2, "6&#160;Ra") + "venel", link(1, "6"),
         "Mrs.<a name=\"FcNoteMark_1\" href=\"#FcNote_1\">6</a>&#160;Ravenel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = "<html><body>\n<!-- Page 1 -->\n<a name=\"1\"></a>\n" +
                                 TextRun(100, 85, "He said it " + c.mark) +
                                 "<!-- Page 2 -->\n<a name=\"2\"></a>\n" +
                                 TextRun(100, 85, c.note + " The note.") + "</body></html>";
        const std::string adapted = LinkInsideTheBook(AdaptPopplerHtml(page), file);
        EXPECT_NE(adapted.find(c.shown), std::string::npos) << adapted;
        EXPECT_NE(adapted.find("<a name=\"FcNote_1\" href=\"#FcNoteMark_1\">"), std::string::npos)
            << adapted;
        EXPECT_EQ(adapted.find("FcPage_"), std::string::npos) << adapted;
    }
}

TEST(PdfToHtmlTool, PopplerIsFoundButNeverTheProgramItself) {
    const auto dir = std::filesystem::temp_directory_path() / "fc_pdftohtml_find";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ours");
    std::filesystem::create_directories(dir / "system");
    for (const char* folder : {"ours", "system"}) {
        const auto program = dir / folder / "pdftohtml";
        std::ofstream(program) << "#!/bin/sh\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    const std::string ours = (dir / "ours" / "pdftohtml").string();
    const std::string path =
        "relative:" + (dir / "ours").string() + ":" + (dir / "system").string();
    EXPECT_EQ(FindPopplerProgram(path, ours), (dir / "system" / "pdftohtml").string());
    EXPECT_EQ(FindPopplerProgram((dir / "ours").string(), ours), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pdftohtmltool
