#include <fstream>
#include <sstream>

#include "bookdoc/Html0Dialect.h"
#include "convert/ConvertServices.h"
#include "convert/WordPipeline.h"
#include "convert/tests/ConversionStepsFake.h"
#include "convert/tests/WordFixture.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "platform/office/FakeOffice.h"
#include "platform/office/SuiteHtml.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"

namespace convert::testing {
namespace {

const std::string Empty = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";

class WordPipelineTest : public WordTest {
  protected:
    convert::testing::FakeConversionSteps steps;
    office::FakeOffice suite;
    core::ScriptedMsgBox box;
    std::vector<std::string> engineRuns;
    // The signature page's date, fixed.
    struct FixedDate : bookdoc::IHtml0Queries {
        std::string ShortDate() override { return "01.02.2026"; }
    } date;

    void SetUp() override {
        WordTest::SetUp();
        core::SetMsgBoxHost(&box);
        bookdoc::Html0Queries().Use(&date);
        auto& s = core::Settings();
        s.RemoveTables = s.ConvertTablesToHtml = s.ConvertTablesToText = 0;
        s.Bookmarks = s.Contents = false;
        s.WordHtmlDetectTitlesByBold = 0;
        s.AlwaysUseKeywords = 0;
        steps.TxtEngine = [this](const TxtEngineRequest& request) {
            engineRuns.push_back(core::ReadWholeFile(request.SourcePath));
            return std::string();
        };
    }
    void TearDown() override {
        bookdoc::Html0Queries().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
        WordTest::TearDown();
    }
    // The book made from the processor's HTML, through the fake suite.
    bool Convert(const std::string& html, std::string& book, bool lit = false) {
        suite.State.Outputs[office::FormatHtml] = html;
        const std::string input = dir / "in.rtf";
        core::WriteWholeFile(input, "{\\rtf1 x}");
        std::string output = dir / "in.htm";
        const bool ok = ConvertWithWordToHtml0(core::Session(), input, output, lit);
        book = core::ReadWholeFile(output);
        return ok;
    }
    // The text between the body tag and the signature.
    std::string Body(const std::string& html) {
        std::string book;
        EXPECT_TRUE(Convert(html, book)) << html;
        const size_t body = book.find(">\r\n", book.find("<BODY"));
        const size_t sign = book.find(Empty + "\r\n<SPAN id=FCSIGN>");
        if (body == std::string::npos || sign == std::string::npos) return book;
        return book.substr(body + 3, sign - body - 3);
    }
};

TEST_F(WordPipelineTest, TextFileTakesThePlainRoute) {
    const std::string input = dir / "letter.doc";
    core::WriteWholeFile(input, "Just a letter, no markup.");
    std::string output = dir / "letter.htm";
    // True even when the plain-text route fails.
    EXPECT_TRUE(ConvertWithWordToHtml0(core::Session(), input, output, false));
    ASSERT_EQ(engineRuns.size(), 1u);
    EXPECT_NE(engineRuns[0].find("Just a letter"), std::string::npos);
    EXPECT_TRUE(suite.State.Calls.empty());
}

TEST_F(WordPipelineTest, FailuresOfTheProcessorAndEmptyPages) {
    std::string book;
    WordPipeline().AfterSubtitle = true;
    suite.State.Outputs.clear();
    EXPECT_FALSE(Convert("", book));
    EXPECT_FALSE(WordPipeline().AfterSubtitle);
    EXPECT_FALSE(Convert("<html><body>no paragraphs</body></html>", book));
    suite.State.Installed = false;
    EXPECT_FALSE(Convert(WordPage("<p>x</p>"), book));
}

TEST_F(WordPipelineTest, PassOneElements) {
    auto& text = textlib::HtmlText();
    const std::string authorHeading = M("H2 id=BookAuthor align=center") + M("FONT color=#ff0000");
    struct Case {
        const char* Name;
        std::string Work;
        bool Lit;
        std::string Expected;  // a piece of the pass's output
        bool Present;
    } cases[] = {
        {"empty author placeholder still writes its heading", "<h id=PutHereAuthor> <p>x</p>",
         false, authorHeading + M("/FONT") + M("/H2"), true},
        {"empty LIT author paragraph dropped", "<p id=ItIsLitBookAuthor><a name=x> </p><p>x</p>",
         true, "H2 id=BookAuthor", false},
        {"LIT author paragraph", "<p id=ItIsLitBookAuthor><a name=a>Ann  Lee</p><p>x</p>", true,
         authorHeading + "Ann Lee" + M("/FONT"), true},
        {"paragraph of one line break", "<p>a</p><p>\x19</p>", false, "\x03" + M("BR") + "\x04",
         true},
        {"heading class is a title candidate", "<p class=MsoTitle>Big</p>", false,
         M("SPAN id=title"), true},
        {"many dropped tags do not end the pass", "<p>a</p><x><y><z><w>b<v>c", false,
         "\x03"
         "b\x04",
         true},
        {"a < without > keeps the rest", "<p>first</p> middle < and the second half", false,
         "\x03\x8B and the second half", true},
    };
    for (const Case& c : cases) {
        text.CurrentAuthor.clear();
        WordPipeline().HeadingClassList = {"MsoTitle", "head"};
        WordPipeline().HeadingKeywordLast = 1;
        const std::string out = RunElementPassOne(c.Work + "     ", c.Lit);
        EXPECT_EQ(out.find(c.Expected) != std::string::npos, c.Present) << c.Name << "\n" << out;
    }
}

TEST_F(WordPipelineTest, BoldParagraphsAsTitles) {
    core::Settings().WordHtmlDetectTitlesByBold = 1;
    const std::string b = "\x14", e = "\x15";
    struct Case {
        const char* Name;
        std::string Content;
        bool Title;
    } cases[] = {
        {"79 characters bold from the start", b + std::string(77, 'x') + e, true},
        {"80 characters", b + std::string(78, 'x') + e, false},
        {"bold from the fourth character", "abc" + b + std::string(74, 'x') + e, true},
        {"bold from the fifth character", "abcd" + b + std::string(73, 'x') + e, false},
        {"bold ending early", b + "xx" + e + std::string(10, 'y'), false},
        {"two line breaks",
         b +
             "a\x19"
             "b\x19"
             "c" +
             e,
         false},
    };
    for (const Case& c : cases) {
        const std::string out = RunElementPassOne("<p>" + c.Content + "</p>     ", false);
        EXPECT_EQ(out.find("SPAN id=title") != std::string::npos, c.Title) << c.Name << "\n" << out;
    }
}

TEST_F(WordPipelineTest, TablesBySetting) {
    const std::string page = WordPage(
        "<p>a</p><table border=0><tr><td><p>one</p></td><td>two</td></tr></table><p>b</p>");
    std::string book;
    ASSERT_TRUE(Convert(page, book));
    EXPECT_NE(book.find("<TABLE border=1><TBODY><TR><TD>one</TD><TD>two</TD></TR></TBODY></TABLE>"),
              std::string::npos)
        << book;
    core::Settings().ConvertTablesToText = 1;
    ASSERT_TRUE(Convert(page, book));
    ASSERT_EQ(tableRows.size(), 1u);
    EXPECT_EQ(tableRows[0].rfind("<table", 0), 0u);
    EXPECT_NE(book.find("<DIV align=justify>rows</DIV>"), std::string::npos) << book;
}

TEST_F(WordPipelineTest, ContentsBlockHeadingByCharset) {
    core::Settings().Contents = true;
    const std::string page = WordPage("<p>Ivan Petrov</p><p>The Road</p><h1>One</h1><p>More.</p>");
    struct Case {
        const char* Language;
        std::string Caption;
    } cases[] = {{"German", "Table of Contents"},
                 {"auto", "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5"}};
    for (const Case& c : cases) {
        textlib::BookLanguage() = c.Language;
        std::string book;
        ASSERT_TRUE(Convert(page, book));
        EXPECT_NE(book.find("<FONT color=#0000ff>" + c.Caption + "</FONT>"), std::string::npos)
            << c.Language << "\n"
            << book;
        EXPECT_NE(book.find("<A href=\"#fcn__1\">One</A>"), std::string::npos) << book;
    }
    // No title, no block.
    std::string book;
    ASSERT_TRUE(Convert(WordPage("<p>Only text.</p>"), book));
    EXPECT_EQ(book.find("BCONTENTS"), std::string::npos);
}

TEST_F(WordPipelineTest, AmpersandsAndAnglesReachTheBook) {
    const std::string body =
        Body(WordPage("<p>Ivan Petrov</p><p>Tom &amp;Jerry;</p>"
                      "<p class=MsoNormal>AT&amp;T; x &lt;y&gt; &amp;nbsp; z&foo;<o:p></o:p></p>"));
    EXPECT_NE(
        body.find("<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;AT&T; x \x8By\x9B &nbsp; z</DIV>"),
        std::string::npos)
        << body;
    EXPECT_NE(body.find(">Tom &Jerry;</FONT>"), std::string::npos) << body;
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "Tom &Jerry;");
}

// The single angle marks of the book: the document's literal brackets keep
// their blanks, its own single guillemets lose the blanks inside them, each
// as most of the marks of its document are.
TEST_F(WordPipelineTest, LiteralBracketsKeepTheirBlanksGuillemetsAreCorrected) {
    const struct {
        const char *paragraph, *kept;
    } cases[] = {
        {"if a &lt; b and c &gt; d then e &lt;&lt; f",
         "if a \x8B b and c \x9B d then e \x8B\x8B f"},
        {"Il dit \x8B oui \x9B et part.", "Il dit \x8Boui\x9B et part."},
    };
    for (const auto& c : cases) {
        const std::string body =
            Body(WordPage(std::string("<p>Ivan Petrov</p><p>Roads</p><p class=MsoNormal>") +
                          c.paragraph + "</p>"));
        EXPECT_NE(body.find(c.kept), std::string::npos) << body;
    }
}

// The office suite's own HTML of a novel it made from a web page: a
// preformatted publisher's header, script-kind classes on every block,
// chapter headings, underlined contents links.
TEST_F(WordPipelineTest, SuiteHtmlOfANovelKeepsItsParagraphsAndHeadings) {
    std::string header;
    for (int i = 1; i <= 12; ++i) header += "Header line " + std::to_string(i) + "\n";
    std::string chapters;
    for (const char* number : {"I", "II"}) {
        chapters += std::string("<h3 class=\"western\">") + number + "</h3>\n";
        for (int i = 1; i <= 3; ++i)
            chapters +=
                "<p class=\"western\" align=\"left\" style=\"line-height: 115%\">"
                "Paragraph " +
                std::to_string(i) + " of chapter " + number + ", <i>quietly</i> told.</p>\n";
    }
    office::SuiteHtmlRequest request;
    request.Html =
        "<html><head><meta name=\"author\" content=\"\"/></head><body>"
        "<pre class=\"western\" style=\"text-align: left\">\n" +
        header +
        "</pre>\n<p class=\"western\"><a href=\"#c1\"><font color=\"#000080\"><u>Under the "
        "Pines</u></font></a></p>\n" +
        chapters + "</body></html>";
    const std::string body = Body(office::AdaptSuiteHtml(request));
    // The header's first two lines name the author and the title; the others
    // stay the lines of one block, as the page shows them; each paragraph is
    // a paragraph of its own.
    for (const char* piece :
         {"<DIV>Header line 3<BR id=KeepBr>Header line 4<BR id=KeepBr>",
          "Header line 11<BR id=KeepBr>Header line 12</DIV>",
          ">&nbsp;&nbsp;&nbsp;&nbsp;Paragraph 2 of chapter II, <I>quietly</I> told.</DIV>"})
        EXPECT_NE(body.find(piece), std::string::npos) << piece << "\n" << body;
    for (const char* number : {"I", "II"})
        EXPECT_NE(body.find(std::string("<B>") + number + "</B>"), std::string::npos) << number;
    EXPECT_EQ(body.find("<U>"), std::string::npos) << "a link's underline";
    EXPECT_EQ(body.find('\x8B'), std::string::npos);
}

// The corpus novel as the processor gives back its Rocket page: the author
// and the title as headings, each chapter's title a centred paragraph, the
// lines of a chapter (its notes too) one paragraph broken at each, the
// program's credit lines a centred paragraph after the notes.
std::string RocketPageOfTheNovel(const std::string& novel) {
    std::string page, lines;
    const auto closeLines = [&] {
        if (!lines.empty())
            page += "<p align=justify style=\"margin-bottom: 0in\">" + lines + "</p>\r\n";
        lines.clear();
    };
    std::istringstream in(novel);
    int n = 0;
    for (std::string line; std::getline(in, line); ++n) {
        line = core::TrimBlanks(line);
        if (line.empty()) continue;
        if (n <= 2) {
            page += "<h2 align=center>" + line + "</h2>\r\n";
        } else if (line.rfind("Глава ", 0) == 0 || line == "Примечания" || line[0] == '(') {
            closeLines();
            page += "<p class=FcCentered style=\"margin-bottom: 0in\"><b>" + line + "</b></p>\r\n";
        } else {
            lines += (lines.empty() ? "" : "<br/>\r\n") + std::string("&nbsp;&nbsp;") + line;
        }
    }
    closeLines();
    page +=
        "<p class=FcCentered style=\"margin-bottom: 0in\">This file was created with<br/>\r\n"
        "Foliocrafter program<br/>\r\nfoliocrafter@example.org<br/>\r\n31.12.2026</p>\r\n";
    return winapi::Utf8ToSingleByte(page, 1251);
}

// The corpus novel as a processor's page, a paragraph a line.
std::string ParagraphPageOfTheNovel(const std::string& novel) {
    std::string page;
    std::istringstream lines(winapi::Utf8ToSingleByte(novel, 1251));
    for (std::string line; std::getline(lines, line);) {
        line = core::TrimBlanks(line);
        page += "<p class=MsoNormal>" + (line.empty() ? "<o:p>&nbsp;</o:p>" : line) + "</p>\n";
    }
    return page;
}

// A corpus novel as a processor's page, a paragraph a line or its Rocket
// page: its notes follow its last chapter, each number on a line of its own
// above its note. The numbers are no titles nor subtitles, however far from
// the last chapter's title, and the book keeps its title heading.
TEST_F(WordPipelineTest, ANoteNumberIsNoTitle) {
    std::ifstream in(std::string(FC_CORPUS_DIR) + "/igrok.txt", std::ios::binary);
    std::stringstream novel;
    novel << in.rdbuf();
    if (novel.str().size() < 100000) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    for (const bool rocket : {false, true}) {
        SCOPED_TRACE(rocket ? "the Rocket page" : "a paragraph a line");
        // The program's own setting: centred paragraphs may be headings.
        core::Settings().AlwaysUseKeywords = rocket ? 1 : 0;
        // The suite's class of centred paragraphs, as its page gives it.
        const std::string body =
            Body(rocket ? WordPage(RocketPageOfTheNovel(novel.str()),
                                   " p.FcCentered\r\n\t{text-align:center;}\r\n")
                        : WordPage(ParagraphPageOfTheNovel(novel.str())));
        ASSERT_NE(body.find(core::AnsiText("Примечания")), std::string::npos);
        for (int n = 1; n <= 97; ++n)
            EXPECT_EQ(body.find("<B>" + std::to_string(n) + "</B>"), std::string::npos) << n;
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, core::AnsiText("Игрок"));
    }
}

// The word processor gives every line of a plain text it opened the
// preformatted style: such a document's lines go to the plain-text engine
// as the lines of a text, its short preformatted passages stay the lines of
// a block.
TEST_F(WordPipelineTest, APlainTextTheProcessorOpenedGoesToThePlainTextEngine) {
    std::string lines, page;
    for (int i = 1; i <= 150; ++i) {
        const std::string line = i % 50 == 1 ? "CHAPTER " + std::to_string(i / 50 + 1)
                                             : "Line " + std::to_string(i) + " &amp; more";
        lines += line + "\r\n" + (i % 50 == 1 ? "\r\n" : "");
        page += "<pre>" + line + "</pre>\n" + (i % 50 == 1 ? "<pre><o:p>&nbsp;</o:p></pre>\n" : "");
    }
    std::string book;
    Convert(WordPage("<p class=MsoTitle>The Long Road</p>\n" + page), book);
    ASSERT_EQ(engineRuns.size(), 1u);
    EXPECT_EQ(engineRuns[0], "\r\nThe Long Road\r\n\r\n" + lines);
}

TEST_F(WordPipelineTest, LitPagesLinkIntoTheBook) {
    std::vector<std::string> anchored;
    editing.anchors = [&](std::string& html, const std::string& tag, bool, bool exact) {
        anchored.push_back(tag);
        EXPECT_TRUE(exact);
        EXPECT_NE(html.find("<a href=\"#n1\">"), std::string::npos);
    };
    std::string book;
    ASSERT_TRUE(Convert(WordPage("<p>See <a href=\"page2.htm#n1\">note</a>.</p>"), book, true));
    EXPECT_EQ(anchored, (std::vector<std::string>{"a"}));
    EXPECT_NE(book.find("<A href=\"#n1\">note</A>"), std::string::npos) << book;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A document whose chapters stand as a numeral between hyphens with its
// name in the paragraph below (a Spanish novel): the book's own heading
// shape makes every chapter a title and its name the subtitle below it,
// though neither is in capitals, bold or a heading element.
TEST_F(WordPipelineTest, TheDocumentsOwnHeadingShapeMakesItsChapters) {
    const std::vector<std::string> names = {"Perdido", "Guiado", "Un di\xE1logo", "Adi\xF3s"};
    std::string page = "<html><body>";
    for (size_t i = 0; i < names.size(); ++i) {
        page += "<p>-" + std::string(i == 3 ? "IV" : std::string(i + 1, 'I')) + "-</p><p>" +
                names[i] + "</p>";
        for (int k = 0; k < 4; ++k)
            page +=
                "<p>Se puso el sol. Tras el breve crep\xFAsculo vino tranquila y oscura la "
                "noche, en cuyo negro seno murieron poco a poco los \xFAltimos rumores.</p>";
    }
    page += "</body></html>";
    const std::string body = Body(page);
    for (const char* heading : {"-I-", "-II-", "-III-", "-IV-"})
        EXPECT_NE(body.find("<SPAN id=title><DIV align=center><FONT color=#001950><B>" +
                            std::string(heading) + "</B>"),
                  std::string::npos)
            << heading << "\n"
            << body.substr(0, 1500);
    EXPECT_EQ(Count(body, "<SPAN id=title>"), 4u);
    EXPECT_EQ(Count(body, "<SPAN id=subtitle>"), 4u);
}

// The headings of a book in their order, each with its kind ("T" or "S").
std::vector<std::string> KindsOfHeadings(const std::string& book) {
    std::vector<std::string> found;
    for (size_t at = book.find("<SPAN id="); at != std::string::npos;
         at = book.find("<SPAN id=", at + 1)) {
        const bool title = book.compare(at, 15, "<SPAN id=title>") == 0;
        if (!title && book.compare(at, 18, "<SPAN id=subtitle>") != 0) continue;
        const size_t end = book.find("</SPAN>", at);
        std::string text = textlib::ReplaceTags(book.substr(at, end - at), "");
        std::erase(text, '\r');
        std::erase(text, '\n');
        found.push_back((title ? "T " : "S ") + core::TrimBlanks(text));
    }
    return found;
}

// A page the suite made for a device marks each heading's kind at its
// start, as its round trip through the word processor leaves it: every
// marked line comes back as the heading its mark names, wherever it stands
// (a subtitle far below its title, the book's own lines under its name),
// no unmarked line becomes one however it looks (a signature in capitals),
// and no mark is left in the book.
TEST_F(WordPipelineTest, APageOfTheSuiteTakesItsHeadingsFromTheirMarks) {
    auto& s = core::Settings();
    s.WordHtmlDetectTitlesByBold = 1;
    s.WordDetectTitlesByKewords = 1;
    const auto centred = [](const std::string& mark, const std::string& text) {
        const std::string place = mark.empty() ? "" : "<a name=\"" + mark + "\"></a>";
        return "<p class=FcCentered style=\"margin-bottom: 0in\">" + place + "<b>" + text +
               "</b></p>\r\n";
    };
    const std::string paragraph =
        "<p align=justify style=\"margin-bottom: 0in\">" + std::string(60, ' ') +
        "Stone after stone the river carried down to the sea, year after year.</p>\r\n";
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += paragraph;
    const std::string page =
        "<h2 align=center>Ann Lee</h2>\r\n<h2 align=center>Stone Days</h2>\r\n" +
        centred("FcSubtitle_1", "A NOVEL") + centred("FcTitle_2", "I") +
        centred("FcSubtitle_3", "THE RIVER") + longText + centred("", "ANN LEE.") + longText +
        centred("FcSubtitle_4", "A LETTER") + paragraph + centred("FcTitle_5", "II") + paragraph;
    std::string book;
    ASSERT_TRUE(Convert(WordPage(page, " p.FcCentered\r\n\t{text-align:center;}\r\n"), book));
    EXPECT_EQ(KindsOfHeadings(book),
              (std::vector<std::string>{"S A NOVEL", "T I", "S THE RIVER", "S A LETTER", "T II"}));
    EXPECT_NE(book.find("ANN LEE."), std::string::npos);
    EXPECT_EQ(book.find("FcTitle_"), std::string::npos);
    EXPECT_EQ(book.find("FcSubtitle_"), std::string::npos);
}

}  // namespace
}  // namespace convert::testing
