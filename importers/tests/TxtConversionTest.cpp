#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlTextState.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace importers {
namespace {

// Author and title lines, two chapters, indented paragraphs (Windows-1251).
const std::string Book =
    "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n\r\n\xC3\xEB\xE0\xE2\xE0 1\r\n\r\n"
    "  The first paragraph starts here\r\nand goes on.\r\n  The second one.\r\n\r\n\r\n"
    "\xC3\xEB\xE0\xE2\xE0 2\r\n\r\n  The third paragraph is long enough to be no subtitle at "
    "all,\r\n"
    "as a chapter's first paragraph is.\r\n";

class TxtConversionTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::StatusLogWindow status;
    // The session of the book being converted.
    core::BookSession session;
    void SetUp() override {
        session.BookFolder = dir.Path();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        textlib::BookCharset() = "Win1251";
        core::Settings().Contents = true;
    }
    TxtImportRequest Request(const std::string& text) {
        const std::string source = dir / "book.txt";
        core::WriteWholeFile(source, text);
        TxtImportRequest r;
        r.SourcePath = source;
        r.InputExtension = "txt";
        r.Book = &session;
        return r;
    }
};

TEST_F(TxtConversionTest, TextBecomesAStructuredBook) {
    const std::string path = ConvertTxtToHtml0(Request(Book));
    ASSERT_FALSE(path.empty());
    const std::string html = core::ReadWholeFile(path);
    for (const std::string& part :
         {std::string("<H2 id=BookAuthor"), std::string(">Ivan Petrov</FONT>"),
          std::string("<H2 id=BookTitle"), std::string(">The Long Road</FONT>"),
          std::string("\xC3\xEB\xE0\xE2\xE0 1"), std::string("\xC3\xEB\xE0\xE2\xE0 2"),
          std::string("<SPAN id=BCONTENTS>"),
          std::string("The first paragraph starts here and goes on."),
          std::string("&nbsp;The second one.</DIV>"),
          std::string("&nbsp;The third paragraph is long enough to be no subtitle at all, as"),
          std::string("</BODY></HTML>")})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("AAA ERT TYU"), std::string::npos);
    EXPECT_EQ(html.find("<InsertBookContentHere>"), std::string::npos);
    EXPECT_EQ(html.find("<BR><BR>"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    EXPECT_EQ(core::Settings().LastFormatType, "auto");
}

// A plain text that quotes markup keeps its words and its brackets (the
// book's literal ones): a quoted picture tag keeps its handler's words, a
// quoted script its words, and neither line becomes a title.
TEST_F(TxtConversionTest, ATextThatQuotesMarkupKeepsItsWords) {
    const std::string text =
        Book +
        "  A page may hold <img src=\"a\" onerror=\"alert(1)\"> as its picture, which the\r\n"
        "browser reads for a picture tag.\r\n"
        "  Quoted: <script>alert('two')</script> ends the example.\r\n";
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
    for (const char* words : {"\x8Bimg src=\"a\" onerror=\"alert(1)\"\x9B", "as its picture",
                              "\x8Bscript\x9B"
                              "alert('two')\x8B/script\x9B",
                              "ends the example"})
        EXPECT_NE(html.find(words), std::string::npos) << words << "\n" << html;
    EXPECT_EQ(html.find("<SPAN id=title><DIV align=center><FONT color=#001950><B>Quoted"),
              std::string::npos)
        << html;
    // No tag of it stays one.
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST_F(TxtConversionTest, ExplicitOutputGivesTheSettingsBack) {
    TxtImportRequest r = Request(Book);
    r.ExplicitOutput = true;
    r.OutputPath = dir / "out.html0";
    core::Settings().Bookmarks = true;
    ASSERT_EQ(ConvertTxtToHtml0(r), r.OutputPath);
    const std::string html = core::ReadWholeFile(r.OutputPath);
    EXPECT_EQ(html.find("</BODY></HTML>"), std::string::npos);
    EXPECT_EQ(html.find("<HTML>"), std::string::npos);
    EXPECT_TRUE(core::Settings().Bookmarks);
    EXPECT_TRUE(core::Settings().Contents);
}

TEST_F(TxtConversionTest, AbandonedRunReturnsNothingAndTheNextRunWorks) {
    const TxtImportRequest r = Request(Book);
    TxtPreparation prep = PrepareTxtImport(r);
    // A step of 100 per line: the guard trips after four lines.
    prep.ProgressStep = 100;
    EXPECT_EQ(RunTxtLinePhases(r, prep), "");
    EndTxtConversion(r, prep);
    const std::string path = ConvertTxtToHtml0(r);
    ASSERT_FALSE(path.empty());
    EXPECT_NE(core::ReadWholeFile(path).find("The third paragraph"), std::string::npos);
}

TEST_F(TxtConversionTest, BlankLinesGiveOneBreakUnlessTheTextGoesOnInLowerCase) {
    // Paragraphs apart by several blank lines, and a sentence that a blank
    // line cuts in two.
    const TxtImportRequest r = Request(
        "Author Name\r\n\r\nTitle\r\n\r\n"
        "Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu.\r\n\r\n\r\n\r\n"
        "Epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma\r\n\r\n"
        "iota kappa lambda mu nu xi omicron pi rho sigma tau upsilon phi chi psi.\r\n\r\n"
        "Mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega alpha beta.\r\n");
    TxtPreparation prep = PrepareTxtImport(r);
    int32_t lines = 0;
    ASSERT_TRUE(SearchTxtTitles(r, prep, lines));
    const std::string mid = core::ReadWholeFile(prep.SecondWorkFile);
    EXPECT_EQ(mid.find("<BR>\r\n<BR>"), std::string::npos) << mid;
    EXPECT_NE(mid.find("sigma\r\niota"), std::string::npos) << mid;
    EndTxtConversion(r, prep);
}

// Counts the non-overlapping occurrences of `part`.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A paragraph of one long unwrapped line that ends without a full stop, so
// that only a break keeps it apart from the next one.
std::string LongParagraph(int i) {
    return "Paragraph " + std::to_string(i) +
           " runs on as one long line of an unwrapped text and it ends without any mark\r\n\r\n";
}

TEST_F(TxtConversionTest, LinesOfTheHeadKeepTheirBreaksAndMeetTheTitleTest) {
    // The head search reads the first twenty lines for an author and a title;
    // the lines it does not take are lines of the text like every other.
    std::string chapterFirst = "\xC3\xEB\xE0\xE2\xE0 1\r\n\r\n";  // "Chapter 1" in Windows-1251
    for (int i = 1; i <= 9; ++i) chapterFirst += LongParagraph(i);
    const std::string header =
        "The Project Gutenberg EBook of The Long Road, by Ivan Petrov\r\n\r\n"
        "This eBook is for the use of anyone anywhere at no cost and with\r\n"
        "almost no restrictions whatsoever.  You may copy it, give it away or\r\n"
        "re-use it under the terms of the License included with this eBook\r\n\r\n\r\n"
        "Title: The Long Road\r\n\r\nAuthor: Ivan Petrov\r\n\r\n" +
        LongParagraph(1) + LongParagraph(2);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        size_t paragraphs;  // paragraphs that start with "Paragraph "
    };
    const Case cases[] = {
        {"a chapter heading as the first line",
         chapterFirst,
         {"<SPAN id=title><DIV align=center><B><FONT color=#001950><A name=fcn__1>"
          "\xC3\xEB\xE0\xE2\xE0 1</A>"},
         {"\xC3\xEB\xE0\xE2\xE0 1 Paragraph"},
         9},
        {"a line of the header in lower case after blank lines",
         "This eBook is for the use of anyone anywhere at no cost and with\r\n"
         "almost no restrictions whatsoever, under the License included with this eBook\r\n"
         "\r\n\r\nTitle: The Long Road\r\n\r\n       and other stories\r\n\r\n"
         "Author: Ivan Petrov\r\n\r\n" +
             LongParagraph(1) + LongParagraph(2),
         {"under the License included with this eBook</DIV>",
          "&nbsp;&nbsp;&nbsp;&nbsp;and other stories</DIV>"},
         {},
         2},
        {"a publisher's header",
         header,
         {"This eBook is for the use of anyone anywhere at no cost and with almost no "
          "restrictions whatsoever."},
         {"<H2 id=BookTitle align=center><FONT color=#B90000>This eBook",
          "<H2 id=BookAuthor align=center><FONT color=#ff0000>This eBook"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ConvertTxtToHtml0(Request(c.text));
        ASSERT_FALSE(path.empty());
        const std::string html = core::ReadWholeFile(path);
        for (const std::string& part : c.present)
            EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
        for (const std::string& part : c.absent)
            EXPECT_EQ(html.find(part), std::string::npos) << part << "\n" << html;
        EXPECT_EQ(Count(html, "&nbsp;&nbsp;&nbsp;&nbsp;Paragraph "), c.paragraphs) << html;
    }
}

// A hard-wrapped novel of `count` paragraphs of three lines, a blank line
// between them (more than a hundred, so that the preparation takes them
// out), with `inserted` after the paragraph numbered `at`.
std::string WrappedNovel(int count, int at, const std::string& inserted) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "Paragraph " + std::to_string(i) +
                " begins the way a paragraph of a novel does and\r\n"
                "goes on over a second line that ends in the middle of\r\n"
                "its sentence, which the third line brings to its end.\r\n\r\n";
        if (i == at) text += inserted;
    }
    return text;
}

TEST_F(TxtConversionTest, ABlankLinePartsParagraphsOfAHardWrappedText) {
    const struct {
        const char* name;
        std::string inserted;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"a paragraph that ends in a dash",
         "And then she could not help saying--\r\n\r\n\"How clear the water is!\"\r\n\r\n",
         {"And then she could not help saying-</DIV>", "&nbsp;\"How clear the water is!\"</DIV>"}},
        {"a paragraph that ends without a stop",
         "The list of what they took was long and it\r\nended with the lamp and\r\n\r\n"
         "The lamp was never found again, and nobody\r\nasked about it.\r\n\r\n",
         {"it ended with the lamp and</DIV>",
          "&nbsp;The lamp was never found again, and nobody asked about it.</DIV>"}},
        {"a chapter heading alone between blank lines",
         "Chapter 2. The Road\r\n\r\n",
         {"<A name=fcn__1>Chapter 2. The Road</A>"}},
        {"a sentence that a blank line cuts in two",
         "The storm came in the night, and in the\r\n\r\nmorning the boats were gone.\r\n\r\n",
         {"&nbsp;The storm came in the night, and in the morning the boats were gone.</DIV>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ConvertTxtToHtml0(Request(WrappedNovel(120, 60, c.inserted)));
        ASSERT_FALSE(path.empty());
        const std::string html = core::ReadWholeFile(path);
        for (const std::string& p : c.paragraphs) EXPECT_NE(html.find(p), std::string::npos) << p;
        // Each paragraph of the novel is one, whole.
        EXPECT_EQ(Count(html, "&nbsp;&nbsp;&nbsp;&nbsp;Paragraph "), 120u);
        EXPECT_EQ(Count(html, "brings to its end.</DIV>"), 120u);
    }
}

// However a text ends (a play's year after its last line, a roman numeral,
// a publisher's licence below its end mark, with or without a line end
// after the last line), the engine's end line never reaches the book, and
// the last words of the text do, through the plain engine, its PDF-text
// variant and the markup-keeping engine.
TEST_F(TxtConversionTest, TheEndLineNeverReachesTheBookHoweverTheTextEnds) {
    const std::string play =
        "Line one of the play is a speech.\r\nLine two answers it.\r\nLine three: the end.";
    std::string licence;
    for (int i = 1; i <= 6; ++i)
        licence += "Section " + std::to_string(i) +
                   ". The licence lets you copy this eBook\r\n"
                   "under the terms of its paragraph " +
                   std::to_string(i) + "\r\n\r\n";
    const struct {
        const char* name;
        std::string text;
        std::string last;
    } endings[] = {
        {"a bare year", play + "\r\n1902", "1902"},
        {"a year with its stop", play + "\r\n1902.", "1902."},
        {"a roman numeral", play + "\r\nXII", "XII"},
        {"the curtain and a year", play + "\r\n\xC7\xE0\xED\xE0\xE2\xE5\xF1\r\n1902", "1902"},
        {"licence lines after the end mark",
         WrappedNovel(20, 0, "") + "*** END OF THIS PROJECT GUTENBERG EBOOK THE ROAD ***\r\n\r\n" +
             licence,
         "under the terms of its paragraph 6"},
    };
    const char* const engines[] = {"plain", "pdf text", "markup kept"};
    auto convert = [this](const std::string& engine, const std::string& text) {
        if (engine == "plain") return ConvertTxtToHtml0(Request(text));
        if (engine == "pdf text") return ConvertPdfTextToHtml0(session, Request(text).SourcePath);
        std::string kept = text;
        return ConvertMarkedTxtToHtml0(kept, Request(text));
    };
    for (const auto& [name, text, last] : endings)
        for (const std::string& end : {std::string(""), std::string("\r\n")})
            for (const std::string engine : engines) {
                SCOPED_TRACE(std::string(name) + (end.empty() ? "" : ", a line end after it") +
                             ", " + engine);
                const std::string html = core::ReadWholeFile(convert(engine, text + end));
                ASSERT_FALSE(html.empty());
                EXPECT_EQ(html.find("AAA ERT TYU"), std::string::npos)
                    << html.substr(html.size() > 600 ? html.size() - 600 : 0);
                EXPECT_NE(html.find(last), std::string::npos) << last;
            }
}

// The titles of a book, in order.
std::vector<std::string> TitlesOf(const std::string& html) {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=title>";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t end = html.find("</SPAN>", at);
        std::string text;
        bool inTag = false;
        for (char c : html.substr(at + open.size(), end - at - open.size())) {
            if (c == '<' || c == '>')
                inTag = c == '<';
            else if (!inTag && c != '\r' && c != '\n')
                text += c;
        }
        titles.push_back(text);
    }
    return titles;
}

// A book's own contents list names its chapters: its column heading and its
// numbered entries with their pages are lines of text, each a paragraph of
// its own, and the chapters that follow keep their titles (the first one
// close behind the list too).
TEST_F(TxtConversionTest, AContentsListStaysTextAndTheChaptersKeepTheirTitles) {
    const struct {
        const char* name;
        std::string list;
        std::vector<std::string> lines;
        std::vector<std::string> titles;
    } cases[] = {
        {"entries apart by blank lines",
         "CONTENTS\r\n\r\n\r\nCHAPTER                                         PAGE\r\n\r\n"
         "   I. HER TWELFTH BIRTHDAY                       11\r\n\r\n"
         "  II. THE WONDER-BALL BEGINS TO UNWIND           25\r\n\r\n"
         "XIII. \"THE RESCUE OF THE PRINCESS WINSOME\"      197\r\n\r\n\r\n\r\n\r\n"
         "CHAPTER I.\r\n\r\nHER TWELFTH BIRTHDAY\r\n\r\n\r\n",
         {"CHAPTER PAGE", "I. HER TWELFTH BIRTHDAY 11", "II. THE WONDER-BALL BEGINS TO UNWIND 25",
          "XIII. \"THE RESCUE OF THE PRINCESS WINSOME\" 197"},
         {"CONTENTS", "CHAPTER I."}},
        {"entries in one block, a preface after them",
         "CONTENTS\r\n\r\nCHAP.                                                           PAGE\r\n"
         "         PREFACE                                                  vii\r\n"
         "      I. UNDER THE SOUTHERN PINES                                   1\r\n"
         "     II. THE MEETING IN THE WOODS                                  15\r\n"
         "    III. A KINDNESS WITH MIXED MOTIVES                             29\r\n\r\n\r\n\r\n"
         "PREFACE\r\n\r\n\r\n",
         {"CHAP. PAGE", "PREFACE vii", "I. UNDER THE SOUTHERN PINES 1",
          "II. THE MEETING IN THE WOODS 15", "III. A KINDNESS WITH MIXED MOTIVES 29"},
         {"CONTENTS", "PREFACE"}},
        {"the chapters' headings alone, without pages",
         "CONTENTS\r\n\r\nLetter 1\r\n\r\nLetter 2\r\n\r\nChapter 1\r\n\r\n\r\n\r\nLetter "
         "1\r\n\r\n" +
             WrappedNovel(3, 0, "") + "Letter 2\r\n\r\n" + WrappedNovel(3, 0, "") +
             "Chapter 1\r\n\r\n",
         {"Letter 1", "Letter 2", "Chapter 1"},
         {"CONTENTS", "Letter 1", "Letter 2", "Chapter 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ConvertTxtToHtml0(Request(WrappedNovel(120, 3, c.list)));
        ASSERT_FALSE(path.empty());
        const std::string html = core::ReadWholeFile(path);
        EXPECT_EQ(TitlesOf(html), c.titles) << html.substr(0, 3000);
        for (const std::string& line : c.lines)
            EXPECT_NE(html.find("&nbsp;&nbsp;&nbsp;&nbsp;" + line + "</DIV>"), std::string::npos)
                << line;
        EXPECT_EQ(Count(html, "brings to its end.</DIV>"),
                  120u + Count(c.list, "brings to its end."));
    }
}

TEST_F(TxtConversionTest, PublisherHeaderOfARealBookNamesItsAuthorAndTitle) {
    const std::string source = std::string(FC_CORPUS_DIR) + "/colonel.txt";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << "no corpus at " << source;
    const std::string path =
        ConvertTxtToHtml0(Request(core::ReadWholeFile(core::FromFsPath(source))));
    ASSERT_FALSE(path.empty());
    const std::string html = core::ReadWholeFile(path);
    for (const std::string& heading :
         {std::string("<H2 id=BookAuthor align=center><FONT color=#ff0000>Annie Fellows "
                      "Johnston</FONT></H2>"),
          std::string("<H2 id=BookTitle align=center><FONT color=#B90000>The Little Colonel's "
                      "Hero</FONT></H2>"),
          std::string("This eBook is for the use of anyone anywhere at no cost and with almost no "
                      "restrictions whatsoever.")})
        EXPECT_NE(html.find(heading), std::string::npos) << heading;
}

std::string CorpusBook(const char* name) {
    const std::string path = std::string(FC_CORPUS_DIR) + "/" + name;
    return std::filesystem::exists(path) ? core::ReadWholeFile(core::FromFsPath(path)) : "";
}

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// A paragraph wrapped at blanks into lines of at most `width` bytes.
std::string Wrapped(const std::string& paragraph, size_t width) {
    std::string out, line;
    for (size_t at = 0; at <= paragraph.size();) {
        size_t end = paragraph.find(' ', at);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return out + line + "\r\n";
}

// An English book with two Russian paragraphs in KOI8-R among its first
// lines, a twentieth of its first 10,000 bytes: the Latin letters around
// them do not hide their code page, and each is a paragraph of its own.
TEST_F(TxtConversionTest, KoiParagraphsAmongEnglishKeepEveryWord) {
    const std::string english = CorpusBook("colonel.txt");
    const std::vector<std::string> russian = LinesOf(CorpusBook("kapitan.txt"));
    if (english.empty() || russian.size() < 30) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    std::vector<std::string> paragraphs;  // in Windows-1251
    std::string inserted;
    for (size_t line : {23u, 24u}) {
        // KOI8-R has no em dash and no guillemets.
        std::string utf8 = russian[line];
        core::ReplaceAll(utf8, "\u2014", "-");
        core::ReplaceAll(utf8, "\u00AB", "\"");
        core::ReplaceAll(utf8, "\u00BB", "\"");
        paragraphs.push_back(winapi::Utf8ToSingleByte(utf8, 1251));
        inserted += Wrapped(winapi::Utf8ToSingleByte(utf8, 20866), 70) + "\r\n";
    }
    const size_t at = english.find("Produced by");
    ASSERT_NE(at, std::string::npos);
    const std::string book = english.substr(0, at) + inserted + english.substr(at);
    const size_t high = std::count_if(book.begin(), book.begin() + 10000,
                                      [](char c) { return static_cast<unsigned char>(c) > 127; });
    ASSERT_GT(high, 450u);
    ASSERT_LT(high, 550u);

    const std::string path = ConvertTxtToHtml0(Request(book));
    ASSERT_FALSE(path.empty());
    const std::string html = core::ReadWholeFile(path);
    for (const std::string& p : paragraphs)
        EXPECT_NE(html.find("&nbsp;&nbsp;&nbsp;&nbsp;" + p + "</DIV>"), std::string::npos)
            << winapi::SingleByteToUtf8(p, 1251);
}
// The paragraphs of a book as the reader sees them: the texts of its DIV
// blocks, the indent of their first line left out.
std::vector<std::string> ParagraphsOf(const std::string& html) {
    std::vector<std::string> paragraphs;
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    for (size_t at = html.find(indent); at != std::string::npos; at = html.find(indent, at + 1)) {
        const size_t from = at + indent.size();
        const std::string text = html.substr(from, html.find("</DIV>", from) - from);
        if (!text.empty()) paragraphs.push_back(text);
        at = from;
    }
    return paragraphs;
}

// The letters of a short book in Windows-1252 (a Western book's own page) as
// the book writes them: Windows-1251 with references for those it lacks.
std::string AsBookWrites(const std::string& utf8) {
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, 1251);
}

// A story under its head: its paragraphs' lines as given, the passage
// `rounds` times over, with the paragraphs each on one line beside it.
struct WrappedStory {
    std::string text;
    std::vector<std::string> paragraphs;
};
WrappedStory Wrapped(const std::string& head, const std::vector<std::vector<std::string>>& lines,
                     int rounds) {
    WrappedStory story{head, {}};
    for (int round = 0; round < rounds; ++round)
        for (const std::vector<std::string>& paragraph : lines) {
            std::string joined;
            for (const std::string& line : paragraph) {
                story.text += line + "\r\n";
                joined += (joined.empty() ? "" : " ") + line;
            }
            story.paragraphs.push_back(joined);
        }
    return story;
}

// A German story, wrapped as a text library prints it with no blank line
// between its paragraphs: the guillemets open a quotation as "\xBB" and close
// it as "\xAB", with a blank outside. Every paragraph that opens with a
// quotation is one of its own, also after one that ends with a quotation's
// close, and each keeps its blanks, in every encoding the story comes in.
TEST_F(TxtConversionTest, GermanQuotationsKeepTheirBlanksAndOpenTheirParagraphs) {
    const std::vector<std::vector<std::string>> lines = {
        {"Als Gregor Samsa eines Morgens aus unruhigen Tr\u00e4umen erwachte, fand er",
         "sich in seinem Bett zu einem ungeheueren Ungeziefer verwandelt."},
        {"\u00bbWas ist mit mir geschehen?\u00ab dachte er. Es war kein Traum. Sein Zimmer,",
         "ein richtiges, nur etwas zu kleines Menschenzimmer, lag ruhig zwischen",
         "den vier wohlbekannten W\u00e4nden."},
        {"\u00bbWie w\u00e4re es, wenn ich noch ein wenig weiterschliefe und alle",
         "Narrheiten verg\u00e4\u00dfe?\u00ab"},
        {"\u00bbO Gott\u00ab, dachte er, \u00bbwas f\u00fcr einen anstrengenden Beruf habe ich",
         "gew\u00e4hlt!\u00ab Tag aus, Tag ein auf der Reise, und die Sorgen um die",
         "Zuganschl\u00fcsse."},
        {"Er f\u00fchlte ein leichtes Jucken oben auf dem Bauch und schob sich auf",
         "dem R\u00fccken langsam n\u00e4her zum Bettpfosten."}};
    // Under its author and title, the passage three times over.
    const auto [story, paragraphs] =
        Wrapped("Franz Kafka\r\n\r\nDie Verwandlung\r\n\r\n\r\n", lines, 3);
    for (const int32_t page : {1252, winapi::Utf8CodePage}) {
        SCOPED_TRACE("code page " + std::to_string(page));
        const std::string text =
            page == winapi::Utf8CodePage ? story : winapi::Utf8ToSingleByte(story, page);
        for (const char* language : {"auto", "German"}) {
            SCOPED_TRACE(language);
            textlib::BookLanguage() = language;
            const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
            std::vector<std::string> expected;
            for (const std::string& p : paragraphs)
                expected.push_back(language == std::string("German")
                                       ? winapi::Utf8ToSingleByte(p, 1252)
                                       : AsBookWrites(p));
            EXPECT_EQ(ParagraphsOf(html), expected);
        }
    }
    textlib::BookLanguage() = "auto";
}

// A wrapped story whose paragraphs open with a quotation: each opens a
// paragraph of its own, whichever mark its language opens one with (the
// low and the curly double quotes, the straight double and single ones).
TEST_F(TxtConversionTest, AParagraphOpeningWithAQuotationMarkStartsOne) {
    const struct {
        const char* name;
        const char* open;
        const char* close;
    } marks[] = {{"low", "\u201e", "\u201c"},
                 {"curly", "\u201c", "\u201d"},
                 {"straight", "\"", "\""},
                 {"single", "'", "'"}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.name);
        const std::vector<std::vector<std::string>> lines = {
            {"The morning was grey and the road ran down between the fields to the",
             "river, where the old mill stood with its wheel still in the water."},
            {std::string(m.open) + "Is anybody there?" + m.close +
                 " the traveller called out at the door, and he",
             "waited a long while in the rain before anybody answered him."},
            {std::string(m.open) + "Come in," + m.close +
                 " said a voice at last from somewhere inside the",
             "house, and the door swung open upon a dark and empty hall."}};
        const WrappedStory story = Wrapped("John Smith\r\n\r\nThe Mill\r\n\r\n\r\n", lines, 4);
        std::vector<std::string> expected;
        for (const std::string& p : story.paragraphs) expected.push_back(AsBookWrites(p));
        textlib::BookLanguage() = "auto";
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(story.text)));
        EXPECT_EQ(ParagraphsOf(html), expected);
    }
}

// The Russian and the French quotation keep theirs as they always did: the
// Russian "\xAB...\xBB" as it stands, the French "\xAB ... \xBB" without the
// blanks inside the marks.
TEST_F(TxtConversionTest, RussianAndFrenchQuotationsStayAsTheyWere) {
    const struct {
        const char* name;
        std::string text;  // UTF-8
        std::string paragraph;
    } cases[] = {
        {"Russian",
         "\u00ab\u0427\u0442\u043e \u044d\u0442\u043e?\u00bb \u0441\u043f\u0440\u043e"
         "\u0441\u0438\u043b \u043e\u043d.\r\n",
         core::AnsiText("«Что это?» спросил он.")},
        {"French", "Il dit : \u00ab Bonjour \u00bb et partit.\r\n",
         "Il dit: \xAB"
         "Bonjour\xBB et partit."},
    };
    for (const auto& c : cases) {
        std::string text = "Author Name\r\n\r\nThe Title\r\n\r\n\r\n";
        for (int i = 0; i < 3; ++i) text += c.text + "The next paragraph goes on and ends.\r\n";
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
        EXPECT_EQ(Count(html, "&nbsp;" + c.paragraph + "</DIV>"), 3u) << c.name << "\n" << html;
    }
}

// A French novel wrapped with hyphens at its line ends: a compound keeps its
// hyphen whether its parts hold accented letters or not, and a word broken
// at its syllables loses it, accents or none.
TEST_F(TxtConversionTest, AHyphenAtALineEndFollowsOneRuleForAccentedWords) {
    // The parts of the compounds stand in the text as words of their own.
    const std::string filler =
        "Il peut dire que le jour se levait sur la ville, en bas, et que l'\u00eatre allait "
        "\u00e0 la maison comme toujours, ";
    const struct {
        const char* left;
        const char* right;
        const char* joined;
    } breaks[] = {
        {"l\u00e0-", "bas", "l\u00e0-bas"},
        {"peut-", "\u00eatre", "peut-\u00eatre"},
        {"c'est-\u00e0-", "dire", "c'est-\u00e0-dire"},
        {"arc-en-", "ciel", "arc-en-ciel"},
        {"belle-", "m\u00e8re", "belle-m\u00e8re"},
        {"d\u00e9ses-", "poir", "d\u00e9sespoir"},
        {"mai-", "son", "maison"},
    };
    // Long enough for the analysis of its lines, which joins the parts.
    constexpr size_t Rounds = 6;
    std::string novel;
    for (size_t round = 0; round < Rounds; ++round)
        for (const auto& b : breaks)
            novel += filler + "la belle, le ciel et l\u00e0 " + b.left + "\r\n" + b.right + " " +
                     filler + "\r\n";
    for (const int32_t page : {1252, winapi::Utf8CodePage}) {
        SCOPED_TRACE("code page " + std::to_string(page));
        const std::string text =
            page == winapi::Utf8CodePage ? novel : winapi::Utf8ToSingleByte(novel, page);
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
        for (const auto& b : breaks)
            EXPECT_EQ(Count(html, AsBookWrites("l\u00e0 " + std::string(b.joined) + " Il peut")),
                      Rounds)
                << b.joined;
    }
}

// The book's heading lines, as the engine writes them ("" when none).
std::string BookHeading(const std::string& html, const char* id) {
    const size_t at = html.find(std::string("<H2 id=") + id);
    if (at == std::string::npos) return "";
    const size_t from = html.find('>', html.find("<FONT", at)) + 1;
    return html.substr(from, html.find("</FONT>", from) - from);
}

// UTF-16 comes in whichever byte comes first, marked or not: the book's
// text and its head are the same as those of the little-endian file.
TEST_F(TxtConversionTest, Utf16OfEitherByteOrderGivesTheSameBook) {
    const std::string utf8 =
        "Иван Петров\r\n\r\nДолгая дорога\r\n\r\n\r\nГлава 1\r\n\r\n"
        "  Первый абзац начинается здесь\r\nи продолжается.\r\n  Второй абзац.\r\n";
    auto utf16 = [&](bool bigEndian, bool marked) {
        std::string bytes =
            winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, winapi::Utf16CodePage);
        if (bigEndian)
            for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
        if (marked) bytes.insert(0, bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        return bytes;
    };
    const std::string little = core::ReadWholeFile(ConvertTxtToHtml0(Request(utf16(false, true))));
    ASSERT_NE(little.find(core::AnsiText("Первый абзац начинается здесь и продолжается.")),
              std::string::npos)
        << little;
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "with its mark" : "without a mark");
        const std::string big =
            core::ReadWholeFile(ConvertTxtToHtml0(Request(utf16(true, marked))));
        EXPECT_EQ(BookHeading(big, "BookAuthor"), core::AnsiText("Иван Петров"));
        EXPECT_EQ(ParagraphsOf(big), ParagraphsOf(little));
    }
}

// Heads that name the book plainly: an author line that also holds the
// title after a dot, with a volume mark below it; a technical text whose
// first line is its first section's heading.
TEST_F(TxtConversionTest, TheHeadNamesTheBookNotItsVolumeOrItsFirstSection) {
    const std::string novel = CorpusBook("kapitan.txt");
    if (novel.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    // The novel's two head lines in one, as a library publishes it.
    const std::string head = "Александр Пушкин\nКАПИТАНСКАЯ ДОЧКА\n";
    ASSERT_EQ(novel.compare(0, head.size(), head), 0);
    const std::string oneLine =
        "Александр Сергеевич Пушкин. Капитанская дочка\n\n\n"
        "* ТОМ ПЕРВЫЙ *\n\n";
    std::string technical = "Введение\r\n\r\n";
    for (int i = 0; i < 12; ++i)
        technical +=
            "Программа читает файл настроек при запуске и проверяет каждое его "
            "поле.\r\nЕсли поле задано неверно, программа сообщает об этом.\r\n\r\n";
    technical += "1. Установка\r\n\r\nПакет ставится обычным способом.\r\n";
    const struct {
        const char* name;
        std::string text;
        std::string author, title;
        std::string stays;  // a line that stays in the text
    } cases[] = {
        {"author and title in one line", oneLine + novel.substr(head.size()),
         core::AnsiText("Александр Сергеевич Пушкин"), core::AnsiText("Капитанская дочка"),
         core::AnsiText("ТОМ ПЕРВЫЙ")},
        {"a section heading first", technical, "", "", core::AnsiText("Введение")},
        // A volume's or a cast list's heading opens the text: no line under
        // it names the book.
        {"a volume line first",
         "Том первый\r\n\r\nЧасть первая\r\n\r\nI\r\n\r\n" + novel.substr(head.size()), "", "",
         core::AnsiText("Том первый")},
        {"a play's cast list first",
         "Действующие лица\r\n\r\nПрозоров Андрей Сергеевич.\r\nНаталья Ивановна, его "
         "невеста.\r\nОльга, его сестра.\r\n\r\n\r\nДействие первое\r\n\r\n" +
             novel.substr(head.size()),
         "", "", core::AnsiText("Прозоров Андрей Сергеевич.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ConvertTxtToHtml0(Request(c.text));
        ASSERT_FALSE(path.empty());
        const std::string html = core::ReadWholeFile(path);
        EXPECT_EQ(BookHeading(html, "BookAuthor"), c.author);
        EXPECT_EQ(BookHeading(html, "BookTitle"), c.title);
        EXPECT_NE(html.find(c.stays, html.find("<BODY")), std::string::npos);
    }
}

// The entries of the book's contents block, their words as the book holds
// them (a Western book's letters outside the code page as references).
std::vector<std::string> ContentsOf(const std::string& html) {
    std::vector<std::string> entries;
    const size_t block = html.find("<SPAN id=BCONTENTS>");
    if (block == std::string::npos) return entries;
    const size_t end = html.find("</SPAN>", block);
    for (size_t at = html.find("<A href=", block); at < end; at = html.find("<A href=", at + 1)) {
        const size_t from = html.find('>', at) + 1;
        entries.push_back(html.substr(from, html.find("</A>", from) - from));
    }
    return entries;
}

// A speech of a play, one a line as plays are printed.
std::string Speech(int i) {
    return "Сатин. Реплика " + std::to_string(i) +
           " идёт своим чередом, и её никто не перебивает.\r\n";
}

// A chapter of `paragraphs` paragraphs under its heading.
std::string Chapter(const std::string& heading, int paragraphs) {
    std::string text = heading + "\r\n\r\n";
    for (int i = 1; i <= paragraphs; ++i)
        text += "  Le paragraphe " + std::to_string(i) +
                " commence comme un paragraphe de roman,\r\net il continue sur une autre ligne "
                "jusqu'au bout.\r\n";
    return text + "\r\n";
}

// A play whose acts are headed "АКТ" and whose scenes are pictures, and
// novels in parts above their chapters (whose numbers start again in each
// part): every act, scene, part and chapter is a title in the book's order,
// and the contents lists them so; the cast list stays text in its order.
TEST_F(TxtConversionTest, ActsScenesAndPartsAboveChaptersAreTitlesInTheirOrder) {
    std::string play = "Максим Горький\r\n\r\nНА ДНЕ\r\n\r\nДействующие лица\r\n\r\n";
    const std::vector<std::string> cast = {"Костылев Михаил Иванович, 54 года, содержатель.",
                                           "Василиса Карповна, жена его, 26 лет.",
                                           "Наташа, сестра её, 20 лет."};
    for (const std::string& c : cast) play += c + "\r\n";
    std::vector<std::string> playTitles = {"Действующие лица"};
    int speech = 0;
    for (const char* act : {"ПЕРВЫЙ", "ВТОРОЙ", "ТРЕТИЙ", "ЧЕТВЕРТЫЙ"}) {
        playTitles.push_back(std::string("АКТ ") + act);
        play += "\r\n" + playTitles.back() + "\r\n\r\n";
        for (const char* scene : {"первая", "вторая"}) {
            playTitles.push_back(std::string("Картина ") + scene);
            play += playTitles.back() + "\r\n\r\n";
            for (int i = 0; i < 12; ++i) play += Speech(++speech);
            play += "\r\n";
        }
    }
    std::string parts;
    std::vector<std::string> partTitles;
    for (const char* part : {"PREMI\xC8RE PARTIE", "DEUXI\xC8ME PARTIE", "TROISI\xC8ME PARTIE"}) {
        partTitles.push_back(part);
        parts += std::string(part) + "\r\n\r\n\r\n";
        for (const char* chapter : {"I", "II", "III", "IV"}) {
            partTitles.push_back(chapter);
            parts += Chapter(chapter, 6);
        }
    }
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> titles;
        std::vector<std::string> paragraphs;
    } books[] = {
        {"a play of acts and pictures", winapi::Utf8ToSingleByte(play, 1251), playTitles, cast},
        {"a novel in parts", parts, partTitles, {}},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(b.text)));
        std::vector<std::string> expected;
        for (const std::string& t : b.titles)
            expected.push_back(b.text.find("PARTIE") == std::string::npos
                                   ? winapi::Utf8ToSingleByte(t, 1251)
                                   : core::ReplaceText(t, "\xC8", "&#200;"));
        EXPECT_EQ(TitlesOf(html), expected);
        EXPECT_EQ(ContentsOf(html), expected);
        size_t at = 0;
        for (const std::string& p : b.paragraphs) {
            at = html.find("&nbsp;" + winapi::Utf8ToSingleByte(p, 1251) + "</DIV>", at);
            EXPECT_NE(at, std::string::npos) << p;
        }
    }
}

// A novel whose chapters are numbered alone ("1", "2") and whose notes,
// marked in its text by their numbers in brackets, stand at its end, each
// under its number: a long note of several paragraphs, one that opens with
// verse, one that opens with a French line. No note's number is a title,
// every chapter's is, and each note keeps its words.
TEST_F(TxtConversionTest, ANoteNumberIsNoTitleWhateverItsNoteBeginsWith) {
    std::string text = "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n\r\n";
    int mark = 0;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        text += std::to_string(chapter) + "\r\n\r\n";
        for (int i = 1; i <= 8; ++i) {
            text += "Paragraph " + std::to_string(i) +
                    " of the chapter begins the way a paragraph of a novel does and\r\n"
                    "goes on over a second line that ends in the middle of its\r\n"
                    "sentence";
            if (i % 4 == 0) text += "[" + std::to_string(++mark) + "]";
            text += ", which the third line brings to its end.\r\n\r\n";
        }
    }
    const std::vector<std::string> notes = {
        "The editor's long note opens with a sentence of its own,\r\nwrapped as the text "
        "is.\r\n\r\nIts second paragraph goes on with the story of the place, which\r\nthe "
        "editor has seen himself.\r\n\r\n"
        "Its third paragraph ends it at last.",
        "Though lovers be lost\r\nLove shall not,\r\nAnd death shall have no dominion.",
        "Je ne sais quoi, dit-il, et il s'en va.", "A short note."};
    text += "\r\n\r\n";
    for (int n = 1; n <= mark; ++n)
        text += std::to_string(n) + "\r\n\r\n" + notes[(n - 1) % notes.size()] + "\r\n\r\n";
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
    EXPECT_EQ(TitlesOf(html), std::vector<std::string>({"1", "2", "3", "4", "5", "6"}));
    for (const char* words : {"Its third paragraph ends it at last.", "And death shall have",
                              "Je ne sais quoi, dit-il", "A short note."})
        EXPECT_NE(html.find(words), std::string::npos) << words;
}

// The lines of a corpus book (UTF-8) whose letters all are Russian or
// Latin, trimmed, that are no heading of their own and fit `from` to `to`
// bytes: lines that every code page writes alike.
std::vector<std::string> PlainLines(const std::string& utf8, size_t from, size_t to) {
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(utf8)) {
        const std::string t = core::TrimBlanks(line);
        if (t.size() < from || t.size() > to || t.front() == '-') continue;
        bool plain = true;
        for (size_t at = 0; at < t.size() && plain;) {
            const char32_t cp = winapi::DecodeUtf8(t, at);
            plain = (cp >= 0x20 && cp < 0x7F && cp != '_' && cp != '<' && cp != '>') ||
                    (cp >= 0x410 && cp <= 0x44F);
        }
        if (plain && t.find("  ") == std::string::npos) lines.push_back(t);
    }
    return lines;
}

struct HeadedBook {
    std::string text;  // UTF-8, CR LF
    std::vector<std::string> titles, paragraphs;
};

// A comedy made of the corpus play's cast and speeches: five acts of eleven
// scenes, each act and scene alone between blank lines.
HeadedBook Comedy(const std::string& play) {
    const std::vector<std::string> speeches = PlainLines(play, 40, 200);
    HeadedBook b;
    b.text = "Антон Чехов\r\n\r\nКОМЕДИЯ\r\n\r\n\r\nДействующие лица\r\n\r\n";
    b.titles.push_back("Действующие лица");
    const std::vector<std::string> cast = {"Прозоров Андрей Сергеевич.", "Ольга, его сестра.",
                                           "Анфиса, нянька, старуха."};
    for (const std::string& c : cast) b.text += c + "\r\n";
    b.paragraphs = cast;
    const char* acts[] = {"первое", "второе", "третье", "четвертое", "пятое"};
    const char* scenes[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
    size_t next = 0;
    for (const char* act : acts) {
        b.titles.push_back("Действие " + std::string(act));
        b.text += "\r\n\r\n" + b.titles.back() + "\r\n";
        for (const char* scene : scenes) {
            b.titles.push_back("Явление " + std::string(scene));
            b.text += "\r\n" + b.titles.back() + "\r\n\r\n";
            for (int i = 0; i < 6; ++i, ++next) {
                b.text += speeches[next % speeches.size()] + "\r\n";
                b.paragraphs.push_back(speeches[next % speeches.size()]);
            }
        }
    }
    return b;
}

// A novel in letters made of a corpus novel's paragraphs: each letter under
// its date, alone between blank lines, and signed with initials.
HeadedBook Letters(const std::string& novel) {
    const std::vector<std::string> paragraphs = PlainLines(novel, 150, 400);
    HeadedBook b;
    b.text = "Федор Достоевский\r\n\r\nБедные люди\r\n\r\n\r\n";
    const char* months[] = {"Апреля", "Мая", "Июня", "Июля", "Августа", "Сентября"};
    const char* signatures[] = {"М. Д.", "В. Д."};
    size_t next = 0;
    for (int letter = 0; letter < 54; ++letter) {
        b.titles.push_back(std::string(months[letter / 9]) + " " +
                           std::to_string(letter % 9 * 3 + 1) + ".");
        b.text += b.titles.back() + "\r\n\r\n";
        for (int i = 0; i < 6; ++i, ++next) {
            b.text += paragraphs[next % paragraphs.size()] + "\r\n";
            b.paragraphs.push_back(paragraphs[next % paragraphs.size()]);
        }
        b.text += "\r\n" + std::string(signatures[letter % 2]) + "\r\n\r\n\r\n";
    }
    return b;
}

// A play and a book of letters with more than a hundred blank-line pairs,
// which the preparation takes out: the short lines that stand alone between
// them keep what the title rules read, so that every act, scene and date is
// a title, no signature is one, and every speech and letter's paragraph is
// a paragraph of its own, in the code pages Russian texts come in.
TEST_F(TxtConversionTest, APlayAndABookOfLettersKeepTheirHeadingsInEveryCodePage) {
    const std::string play = CorpusBook("sestry.txt"), novel = CorpusBook("igrok.txt");
    if (play.empty() || novel.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const struct {
        const char* name;
        HeadedBook book;
    } books[] = {{"a comedy", Comedy(play)}, {"a novel in letters", Letters(novel)}};
    for (const auto& [name, book] : books) {
        ASSERT_GT(Count(book.text, "\r\n\r\n"), 100u) << name;
        for (const int32_t page : {winapi::Utf8CodePage, 1251, 20866, 866}) {
            SCOPED_TRACE(std::string(name) + " in code page " + std::to_string(page));
            const std::string text = page == winapi::Utf8CodePage
                                         ? book.text
                                         : winapi::Utf8ToSingleByte(book.text, page);
            const std::string path = ConvertTxtToHtml0(Request(text));
            ASSERT_FALSE(path.empty());
            const std::string html = core::ReadWholeFile(path);
            std::vector<std::string> expected;
            for (const std::string& t : book.titles)
                expected.push_back(winapi::Utf8ToSingleByte(t, 1251));
            EXPECT_EQ(TitlesOf(html), expected);
            size_t missing = 0;
            for (const std::string& p : book.paragraphs)
                if (html.find("&nbsp;&nbsp;&nbsp;&nbsp;" + winapi::Utf8ToSingleByte(p, 1251) +
                              "</DIV>") == std::string::npos) {
                    ++missing;
                }
            EXPECT_EQ(missing, 0u) << "of " << book.paragraphs.size() << " paragraphs";
        }
    }
}

// The subtitles of a book, in order.
std::vector<std::string> SubtitlesOf(const std::string& html) {
    std::vector<std::string> subtitles;
    std::string marked = html;
    core::ReplaceAll(marked, "<SPAN id=title>", "<SPAN id=other>");
    core::ReplaceAll(marked, "<SPAN id=subtitle>", "<SPAN id=title>");
    return TitlesOf(marked);
}

std::string RomanNumber(int n) {
    static const char* tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX"};
    static const char* units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return std::string(tens[n / 10]) + units[n % 10];
}

// A Russian novel in letters laid out as a library prints it: each letter
// under its date, an addressee's line, one paragraph a line, a closing line
// and the writer's name in full (after the closing, or alone after a blank
// line, in the instrumental after "Остаюсь"), some with a postscript.
HeadedBook RussianLetters(const std::string& novel) {
    const std::vector<std::string> paragraphs = PlainLines(novel, 150, 400);
    HeadedBook b;
    b.text =
        "Федор Достоевский\r\n\r\nБЕДНЫЕ ЛЮДИ\r\n\r\n     Ох уж эти мне сказочники! Нет чтобы "
        "написать что-нибудь полезное, приятное, усладительное!\r\n     Кн. В. Ф. "
        "Одоевский\r\n\r\n";
    const char* months[] = {"Апреля", "Мая", "Июня", "Июля", "Августа", "Сентября"};
    size_t next = 0;
    for (int letter = 0; letter < 54; ++letter) {
        // Some dates count their day ("1-го"), some letters are a line long.
        b.titles.push_back(std::string(months[letter / 9]) + " " +
                           std::to_string(letter % 9 * 3 + 1) + (letter % 5 == 3 ? "-го." : "."));
        b.text += "\r\n" + b.titles.back() + "\r\n\r\n";
        b.text += letter % 2 ? "     Милостивый государь, Макар Алексеевич!\r\n"
                             : "     Бесценная моя Варвара Алексеевна!\r\n";
        for (int i = 0; i < (letter % 7 == 5 ? 1 : 4); ++i, ++next) {
            b.text += "     " + paragraphs[next % paragraphs.size()] + "\r\n";
            b.paragraphs.push_back(paragraphs[next % paragraphs.size()]);
        }
        switch (letter % 3) {
            case 0:
                b.text += "     Ваш вернейший друг\r\n     Макар Девушкин.\r\n";
                break;
            case 1:
                b.text += "\r\n     Варвара Доброселова.\r\n";
                break;
            default:
                b.text += "     Остаюсь с уважением\r\n\r\n     Варварой Доброселовой.\r\n";
        }
        if (letter % 4 == 0) b.text += "     P. S. Прошу вас, маточка, не забывайте меня.\r\n";
    }
    return b;
}

// An English novel in letters: each letter under its number, the writer
// and the addressee in capitals, a place line, wrapped paragraphs, a closing
// and a signature in capitals or initials.
HeadedBook EnglishLetters(const std::string& novel) {
    // The novel's wrapped paragraphs, each on one line.
    std::vector<std::string> paragraphs;
    std::string paragraph;
    for (const std::string& line : LinesOf(novel + "\r\n")) {
        if (!core::TrimBlanks(line).empty()) {
            paragraph += (paragraph.empty() ? "" : " ") + core::TrimBlanks(line);
            continue;
        }
        if (paragraph.size() > 300 && paragraph.size() < 600 &&
            PlainLines(paragraph, 300, 600).size() == 1)
            paragraphs.push_back(paragraph);
        paragraph.clear();
    }
    HeadedBook b;
    b.text = "LADY SUSAN\r\n\r\nby Jane Austen\r\n\r\n\r\n";
    const char* writers[] = {"LADY SUSAN VERNON TO MR. VERNON", "MRS. VERNON TO LADY DE COURCY",
                             "LADY SUSAN VERNON TO MRS. JOHNSON"};
    const char* signatures[] = {"S. VERNON.", "CATHERINE VERNON.", "ALICIA."};
    size_t next = 0;
    for (int letter = 1; letter <= 41; ++letter) {
        b.titles.push_back(RomanNumber(letter));
        b.text += b.titles.back() + "\r\n\r\n" + writers[letter % 3] + "\r\n\r\n" +
                  (letter % 2 ? "Langford, Dec.\r\n\r\n" : "Churchhill.\r\n\r\n");
        for (int i = 0; i < 3; ++i, ++next)
            b.text += Wrapped(paragraphs[next % paragraphs.size()], 70) + "\r\n\r\n";
        b.text +=
            std::string(letter % 2 ? "Your affectionate sister,\r\n\r\n" : "Yours ever,\r\n\r\n") +
            signatures[letter % 3] + "\r\n\r\n\r\n\r\n";
    }
    return b;
}

// The same letters with no blank line anywhere: a date stands right below
// the signature of the letter before it.
HeadedBook WithoutBlankLines(HeadedBook book) {
    while (book.text.find("\r\n\r\n") != std::string::npos)
        core::ReplaceAll(book.text, "\r\n\r\n", "\r\n");
    return book;
}

// Novels in letters keep their letters' headings: every date or number
// heading a letter is a title and the contents lists it; an addressee's or
// a place's line is the same kind of line in every letter, and no writer's
// name that signs a letter is a title or a subtitle.
TEST_F(TxtConversionTest, LettersKeepTheirHeadingsAndTheirSignaturesAreNoHeadings) {
    const std::string russian = CorpusBook("igrok.txt"), english = CorpusBook("colonel.txt");
    if (russian.empty() || english.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const struct {
        const char* name;
        HeadedBook book;
        std::vector<std::string> signatures, kinds;
    } books[] = {
        {"a Russian novel in letters",
         RussianLetters(russian),
         {"Макар Девушкин.", "Варвара Доброселова.", "Варварой Доброселовой."},
         {}},
        {"a Russian novel in letters without blank lines",
         WithoutBlankLines(RussianLetters(russian)),
         {"Макар Девушкин.", "Варвара Доброселова.", "Варварой Доброселовой."},
         {}},
        {"an English novel in letters",
         EnglishLetters(english),
         {"S. VERNON.", "CATHERINE VERNON.", "ALICIA."},
         {"Langford, Dec.", "Churchhill.", "LADY SUSAN VERNON TO MR. VERNON"}},
    };
    for (const auto& [name, book, signatures, kinds] : books) {
        SCOPED_TRACE(name);
        const std::string html = core::ReadWholeFile(
            ConvertTxtToHtml0(Request(winapi::Utf8ToSingleByte(book.text, 1251))));
        std::vector<std::string> expected;
        for (const std::string& t : book.titles)
            expected.push_back(winapi::Utf8ToSingleByte(t, 1251));
        EXPECT_EQ(TitlesOf(html), expected);
        EXPECT_EQ(ContentsOf(html), expected);
        const std::vector<std::string> subtitles = SubtitlesOf(html);
        for (const std::string& signature : signatures)
            EXPECT_EQ(std::count(subtitles.begin(), subtitles.end(),
                                 winapi::Utf8ToSingleByte(signature, 1251)),
                      0)
                << signature;
        // A kind of line that stands in every letter is a subtitle in every
        // letter or in none.
        for (const std::string& kind : kinds) {
            const std::string k = winapi::Utf8ToSingleByte(kind, 1251);
            const auto asSubtitle = std::count(subtitles.begin(), subtitles.end(), k);
            EXPECT_TRUE(asSubtitle == 0 || asSubtitle == static_cast<long>(Count(book.text, kind)))
                << kind << ": " << asSubtitle << " of " << Count(book.text, kind);
        }
        size_t missing = 0;
        for (const std::string& p : book.paragraphs)
            if (html.find(winapi::Utf8ToSingleByte(p, 1251)) == std::string::npos) ++missing;
        EXPECT_EQ(missing, 0u);
    }
}

// A novella whose pages end in a note under a rule, as a library prints its
// notes: the rule is no subtitle and the note no title; the book keeps the
// titles and subtitles it has without them, and each note is a paragraph.
TEST_F(TxtConversionTest, ARuleAboveAPagesNoteIsNoSubtitleNorItsNoteATitle) {
    const std::string novella = winapi::Utf8ToSingleByte(CorpusBook("kazaki.txt"), 1251);
    if (novella.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const std::string note = core::AnsiText("1 Какой ужас! (франц.)");
    std::string noted;
    size_t notes = 0, line = 0, next = 400;
    for (const std::string& l : LinesOf(novella)) {
        noted += l + "\r\n";
        if (++line >= next && core::TrimBlanks(l).empty()) {
            noted += "-----\r\n" + note + "\r\n";
            ++notes;
            next = line + 400;
        }
    }
    ASSERT_GE(notes, 3u);
    const std::string plain = core::ReadWholeFile(ConvertTxtToHtml0(Request(novella)));
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(noted)));
    EXPECT_EQ(TitlesOf(html), TitlesOf(plain));
    EXPECT_EQ(Count(html, "<SPAN id=subtitle>"), Count(plain, "<SPAN id=subtitle>"));
    EXPECT_EQ(Count(html, "&nbsp;&nbsp;&nbsp;&nbsp;" + note + "</DIV>"), notes);
}

// A window that keeps every text of the page panel, where the plain-text
// engine shows its progress.
struct PagePanelLog : core::StatusLogWindow {
    std::vector<std::string> texts;
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        if (key == "TotPg") texts.push_back(text);
        StatusLogWindow::SetStatusPanelText(key, text);
    }
};

// The lines of a text of `count` lines: `paragraph` lines a paragraph, each
// paragraph followed by a blank line when `blank`.
std::string LinesOfText(int count, int paragraph, bool blank) {
    std::string text = "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        text += "  The line " + std::to_string(i) + " goes on about the river and the forest";
        text += (i + 1) % paragraph == 0 ? ".\r\n" : "\r\n";
        if (blank && (i + 1) % paragraph == 0) text += "\r\n";
    }
    return text;
}

// A page of a printed book marks where its pages began ("[Pg 10]"); on a
// line of its own such a mark is no title nor subtitle of the book, and
// its number stays where it stood.
TEST_F(TxtConversionTest, APrintedPageMarkIsNoHeading) {
    std::string page =
        "<html><head><title>The Road</title></head><body>"
        "<h1>The Road</h1><h2>by Ivan Petrov</h2>";
    for (int c = 1; c <= 4; ++c) {
        const std::string n = std::to_string(c);
        page += "<p><span class=\"pagenum\"><a id=\"Page_" + n + "0\">[Pg " + n +
                "0]</a></span></p>\n<h2>CHAPTER " + n + ".</h2>\n";
        for (int p = 1; p < 5; ++p)
            page +=
                "<p>The travellers went on along the road for many days, and nobody knew "
                "where it would end, for it was long and the weather cold.</p>\n"
                "<span class=\"pagenum\"><a id=\"Page_" +
                n + std::to_string(p) + "\">[Page " + n + std::to_string(p) + "]</a></span>\n";
    }
    page += "</body></html>";
    TxtImportRequest r = Request(page);
    r.SourcePath = dir / "book.htm";
    core::WriteWholeFile(r.SourcePath, page);
    r.InputExtension = "htm";
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(r));
    for (int c = 1; c <= 4; ++c) {
        const std::string mark = "[Pg " + std::to_string(c) + "0]";
        const size_t at = html.find(mark);
        ASSERT_NE(at, std::string::npos) << mark;
        const size_t block = html.rfind("<DIV", at);
        EXPECT_EQ(html.compare(block, 18, "<DIV align=justify"), 0)
            << html.substr(block, at - block + 10);
        EXPECT_NE(html.find("[Page " + std::to_string(c) + "4]"), std::string::npos);
    }
}

TEST_F(TxtConversionTest, ProgressReachesTheWindowOncePerFigureNotOncePerLine) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"hard-wrapped", LinesOfText(20000, 4, true)},
        {"one paragraph a line", LinesOfText(20000, 1, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagePanelLog panel;
        ASSERT_FALSE(ConvertTxtToHtml0(Request(c.text)).empty());
        // Two line phases, each showing the figures from 10 to 100 once.
        EXPECT_GE(panel.texts.size(), 2u);
        EXPECT_LE(panel.texts.size(), 2u * 91);
        const auto again = std::adjacent_find(panel.texts.begin(), panel.texts.end());
        EXPECT_TRUE(again == panel.texts.end()) << "shown twice: " << *again;
        EXPECT_NE(std::find(panel.texts.begin(), panel.texts.end(), "100 %"), panel.texts.end());
    }
}

// "Make TOC": the contents stands before the text it lists, after a
// publisher's header however the head reads it; it lists the headings of
// the book's own text and nothing else: a book of short pieces whose
// headings all are subtitles lists those, and the rows of asterisks that
// part a diary's days are no headings of its contents.
TEST_F(TxtConversionTest, TheContentsStandsBeforeTheTextAndListsItsHeadingsOnly) {
    const std::string header =
        "The Project Gutenberg EBook of The Long Road, by Ivan Petrov\r\n\r\n"
        "Title: The Long Road\r\n\r\nAuthor: Ivan Petrov\r\n\r\nRelease Date: May 1, 2004\r\n\r\n"
        "*** START OF THIS PROJECT GUTENBERG EBOOK THE LONG ROAD ***\r\n\r\n\r\n";
    std::string pieces = "Ivan Petrov\r\n\r\nSHORT POEMS\r\n\r\n\r\n";
    std::vector<std::string> pieceTitles;
    for (int i = 1; i <= 30; ++i) {
        pieceTitles.push_back("The Song of the Hour " + std::to_string(i));
        pieces += pieceTitles.back() + "\r\n\r\n";
        for (int stanza = 0; stanza < 3; ++stanza)
            pieces +=
                "The bells of the evening ring,\r\nAnd far the rivers flow;\r\n"
                "The birds of the hill will sing\r\nOf all that the valleys know.\r\n\r\n";
        pieces += "\r\n";
    }
    std::string diary = "CHAPTER I\r\n\r\n";
    for (int day = 1; day <= 12; ++day) {
        if (day == 7) diary += "CHAPTER II\r\n\r\n";
        diary += WrappedNovel(2, 0, "") + "*       *       *       *       *\r\n\r\n";
    }
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> contents;
        std::string before;  // a line the contents stands after
    } books[] = {
        {"a publisher's header",
         header + "Chapter 1\r\n\r\n" + WrappedNovel(8, 0, "") + "Chapter 2\r\n\r\n" +
             WrappedNovel(8, 0, ""),
         {"Chapter 1", "Chapter 2"},
         "*** START OF THIS PROJECT"},
        {"short pieces", pieces, pieceTitles, "SHORT POEMS"},
        {"a diary's days", diary, {"CHAPTER I", "CHAPTER II"}, ""},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(b.text)));
        EXPECT_EQ(ContentsOf(html), b.contents);
        const size_t contents = html.find("<SPAN id=BCONTENTS>");
        ASSERT_NE(contents, std::string::npos);
        EXPECT_LT(contents, html.find("brings to its end."));
        EXPECT_LT(contents, html.find(b.contents.front() + "</"));
        if (!b.before.empty()) {
            EXPECT_GT(contents, html.find(b.before));
        }
        EXPECT_EQ(Count(TitlesOf(html).empty() ? "" : html,
                        "<SPAN id=title><DIV align=center><B>"
                        "<FONT color=#001950>*"),
                  0u);
    }
}

// The verse lines of the corpus poem (Windows-1251), trimmed, that fit in
// `longest` bytes, hold fewer than three capitals and no mark twice: lines a
// stanza of a novel in verse is made of.
std::vector<std::string> VerseLines(size_t longest) {
    const std::string poem = core::ReadWholeFile(core::FromFsPath(FC_CORPUS_DIR "/ruslan.txt"));
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(poem)) {
        const std::string t = core::TrimBlanks(line);
        if (t.size() < 15 || t.size() > longest || line.find("     ") != 0) continue;
        const auto capitals = std::count_if(t.begin(), t.end(), [](char c) {
            return textlib::IsUpperCaseLetter(static_cast<unsigned char>(c));
        });
        bool twice = false;
        const std::string dashes =
            core::ReplaceText(core::ReplaceText(t, "\x97", "-"), "\x96", "-");
        for (const char* mark : {"!", "?", ":", ";", "-", ".", "\x85"})
            twice = twice || Count(dashes, mark) >= 2;
        if (capitals == 1 && !twice && textlib::IsUpperCaseLetter(static_cast<unsigned char>(t[0])))
            lines.push_back(t);
    }
    return lines;
}

// A novel in verse as a library prints it: chapters of numbered stanzas of
// fourteen short lines between blank lines (some opening with a quotation
// or a dash), eighty-nine stanzas in its first chapter. In Windows-1251.
struct VerseNovel {
    std::string text;
    std::vector<std::string> lines, titles;
    size_t stanzas = 0;
};

VerseNovel MakeVerseNovel(const std::vector<std::string>& verse) {
    VerseNovel v;
    v.text = core::AnsiText("Александр Пушкин\r\n\r\nЕВГЕНИЙ ОНЕГИН\r\n\r\n\r\n");
    size_t next = 0;
    for (const auto& [chapter, stanzas] :
         {std::pair<const char*, int>{"ГЛАВА ПЕРВАЯ", 89}, {"ГЛАВА ВТОРАЯ", 12}}) {
        v.titles.push_back(core::AnsiText(chapter));
        v.text += v.titles.back() + "\r\n\r\n\r\n";
        for (int stanza = 1; stanza <= stanzas; ++stanza, ++v.stanzas) {
            v.titles.push_back(RomanNumber(stanza));
            v.text += v.titles.back() + "\r\n\r\n";
            for (int line = 0; line < 14; ++line, ++next) {
                std::string l = verse[next % verse.size()];
                if (line == 0 && stanza % 5 == 1) l = "\xAB" + l + "\xBB";
                if (line == 0 && stanza % 5 == 2) l = "- " + l;
                v.lines.push_back(l);
                v.text += l + "\r\n";
            }
            v.text += "\r\n";
        }
    }
    return v;
}

// A line as the book holds it: its dashes as hyphens, its dialogue dash
// before a no-break space.
std::string BookForm(std::string line) {
    core::ReplaceAll(line, "\xA0", " ");
    core::ReplaceAll(line, "\x97", "-");
    core::ReplaceAll(line, "\x96", "-");
    if (line.starts_with("- ")) line.replace(0, 2, "-&nbsp;");
    return line;
}

// Verse stays verse: each line of a novel in verse is a line of its own in
// every code page Russian texts come in, its stanza numbers up to LXXXIX
// are titles of its contents, and "find verses" finds every stanza, those
// that open with a quotation or a dash too; wrapped prose round a song
// still joins into its paragraphs.
TEST_F(TxtConversionTest, VerseKeepsItsLinesAndWrappedProseStillJoins) {
    if (!std::filesystem::exists(FC_CORPUS_DIR "/ruslan.txt"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const VerseNovel novel = MakeVerseNovel(VerseLines(45));
    for (const int32_t page : {1251, winapi::Utf8CodePage, 20866, 866}) {
        SCOPED_TRACE("code page " + std::to_string(page));
        const std::string utf8 = winapi::SingleByteToUtf8(novel.text, 1251);
        const std::string text = page == winapi::Utf8CodePage ? utf8
                                 : page == 1251               ? novel.text
                                                : winapi::Utf8ToSingleByte(utf8, page);
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
        // The lines whose letters the code page holds.
        size_t lines = 0, kept = 0;
        for (const std::string& line : novel.lines) {
            const std::string lineUtf8 = winapi::SingleByteToUtf8(line, 1251);
            if (page != winapi::Utf8CodePage &&
                winapi::SingleByteToUtf8(winapi::Utf8ToSingleByte(lineUtf8, page), page) !=
                    lineUtf8)
                continue;
            ++lines;
            if (html.find("&nbsp;" + BookForm(line) + "</DIV>") != std::string::npos) ++kept;
        }
        EXPECT_GT(lines, novel.lines.size() / 2);
        EXPECT_EQ(kept, lines);
        EXPECT_EQ(TitlesOf(html), novel.titles);
        EXPECT_EQ(ContentsOf(html), novel.titles);
    }

    std::string song;
    for (size_t i = 0; i < 6; ++i) song += novel.lines[i] + "\r\n";
    const std::string prose = winapi::SingleByteToUtf8(song, 1251) + "\r\n";
    const std::string html =
        core::ReadWholeFile(ConvertTxtToHtml0(Request(WrappedNovel(120, 60, prose))));
    EXPECT_EQ(Count(html, "brings to its end.</DIV>"), 120u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NE(html.find(BookForm(novel.lines[i]) + "</DIV>"), std::string::npos);

    core::Settings().FindVerses = 1;
    const VerseNovel shortLines = MakeVerseNovel(VerseLines(35));
    const std::string found = core::ReadWholeFile(ConvertTxtToHtml0(Request(shortLines.text)));
    EXPECT_EQ(Count(found, "<SPAN id=verse>"), shortLines.stanzas);
}

// A letter in verse of ninety-three lines with no blank line inside it, in
// a novel in verse: every line of it stays a line, as a stanza's do.
TEST_F(TxtConversionTest, ALongRunOfVerseWithoutBlankLinesKeepsItsLines) {
    if (!std::filesystem::exists(FC_CORPUS_DIR "/ruslan.txt"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const std::vector<std::string> verse = VerseLines(45);
    ASSERT_GE(verse.size(), 93u);
    VerseNovel novel = MakeVerseNovel(verse);
    std::string letter;
    for (size_t i = 0; i < 93; ++i) letter += verse[verse.size() - 1 - i] + "\r\n";
    novel.text += core::AnsiText("ПИСЬМО ТАТЬЯНЫ") + "\r\n\r\n" + letter + "\r\n";
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(novel.text)));
    size_t kept = 0;
    for (size_t i = 0; i < 93; ++i)
        kept += html.find(BookForm(verse[verse.size() - 1 - i]) + "</DIV>") != std::string::npos;
    EXPECT_EQ(kept, 93u);
}

// The long lines of a book that come in as whole paragraphs of its own.
std::vector<std::string> WholeParagraphs(const std::string& html, const std::string& utf8) {
    std::vector<std::string> kept;
    for (const std::string& p : PlainLines(utf8, 150, 400)) {
        const std::string line = winapi::Utf8ToSingleByte(p, 1251);
        if (html.find("&nbsp;&nbsp;&nbsp;&nbsp;" + line + "</DIV>") != std::string::npos)
            kept.push_back(line);
    }
    return kept;
}

// A file of two novels, in either order: each keeps the titles and
// paragraphs it has alone, its chapter numbers starting again at I. One
// has a paragraph a line and "Глава I" over its chapters; the other a
// blank line between its paragraphs and bare numerals over its chapters,
// hard-wrapped lines with indented paragraph starts and parts, or stories
// in parts with chapters of their own (the notes of the one after the
// other's text keep each note a paragraph).
TEST_F(TxtConversionTest, EachBookOfAFileOfSeveralKeepsItsHeadingsAndParagraphs) {
    const std::string lines = CorpusBook("igrok.txt");
    if (lines.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    struct Alone {
        std::vector<std::string> titles, paragraphs;
    };
    auto alone = [&](const std::string& book) {
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(book)));
        return Alone{TitlesOf(html), WholeParagraphs(html, book)};
    };
    const Alone linesAlone = alone(lines);
    for (const char* other : {"kazaki.txt", "kto.txt", "dikanka.txt"}) {
        const std::string book = CorpusBook(other);
        const Alone otherAlone = alone(book);
        ASSERT_GT(otherAlone.titles.size(), 10u) << other;
        for (const bool linesFirst : {false, true}) {
            SCOPED_TRACE(std::string(other) + (linesFirst ? " after" : " before") + " igrok.txt");
            const Alone& a = linesFirst ? linesAlone : otherAlone;
            const Alone& b = linesFirst ? otherAlone : linesAlone;
            const std::string text = linesFirst ? lines + "\n\n\n" + book : book + "\n\n\n" + lines;
            const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
            std::vector<std::string> titles = a.titles;
            titles.insert(titles.end(), b.titles.begin(), b.titles.end());
            const std::vector<std::string> joined = TitlesOf(html);
            // Each book's own titles, in order; the second book's name may
            // be a title of its own between them.
            size_t next = 0;
            for (const std::string& t : joined)
                if (next < titles.size() && t == titles[next]) ++next;
            EXPECT_EQ(next, titles.size())
                << "missing from " << titles[std::min(next, titles.size() - 1)];
            EXPECT_LE(joined.size(), titles.size() + 2);
            std::vector<std::string> lost = a.paragraphs;
            lost.insert(lost.end(), b.paragraphs.begin(), b.paragraphs.end());
            for (const std::string& p : WholeParagraphs(html, lines + book)) std::erase(lost, p);
            EXPECT_TRUE(lost.empty())
                << lost.size()
                << " paragraphs glued, the first: " << winapi::SingleByteToUtf8(lost.front(), 1251);
        }
    }
}
// "find verses" takes the stanzas whose lines fit its maximum length: with
// the default, a poem of lines a little longer stays lines of paragraphs;
// with the maximum raised past them, every stanza is a verse. A poem of
// short lines is one either way.
TEST_F(TxtConversionTest, FindVersesTakesTheStanzasItsMaximumLengthAllows) {
    const std::vector<std::string> longer = {
        "Where the slow river bends below the hill", "The evening gathers all the fields to rest,",
        "And every bird that sang the morning still", "Goes home across the water to the west."};
    const std::vector<std::string> shorter = {"The bells at noon", "Ring over town,",
                                              "The doves fly up", "And settle down."};
    auto poem = [](const std::vector<std::string>& stanza) {
        std::string text = "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n\r\n";
        for (int i = 0; i < 6; ++i) {
            for (const std::string& line : stanza) text += line + "\r\n";
            text += "\r\n";
        }
        return text;
    };
    core::Settings().FindVerses = 1;
    const struct {
        const std::vector<std::string>& stanza;
        int16_t maxLength;
        size_t verses;
    } cases[] = {{longer, 35, 0}, {longer, 60, 6}, {shorter, 35, 6}, {shorter, 60, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stanza.front() + ", maximum " + std::to_string(c.maxLength));
        core::Settings().MaxVerseLen = c.maxLength;
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(poem(c.stanza))));
        EXPECT_EQ(Count(html, "<SPAN id=verse>"), c.verses);
        // Taken as verse or not, every line stays a line.
        for (const std::string& line : c.stanza) EXPECT_EQ(Count(html, line + "</DIV>"), 6u);
    }
}

// A text of the tests' data folder, as it is.
std::string DataText(const char* name) {
    return core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + name));
}

// Books whose headings the title rules alone do not know, each in UTF-8: a
// Polish epic's books numbered in words with their names below, a Polish
// novel's "Rozdział I" and a Czech novel's "Kapitola první". Each heading
// of the book's shape is a title and an entry of the contents; the name
// below one is its subtitle.
TEST_F(TxtConversionTest, HeadingsOfTheBooksOwnShapeAreTitlesOfItsContents) {
    const std::string e = "&#281;", l = "&#322;", r = "&#345;", t = "&#237;", a = "&#225;";
    const struct {
        const char* file;
        std::vector<std::string> titles, subtitles;
    } cases[] = {
        {"PolishEpic.txt",
         {"Ksi" + e + "ga pierwsza", "Ksi" + e + "ga druga", "Ksi" + e + "ga trzecia",
          "Ksi" + e + "ga czwarta", "Epilog"},
         {"Gospodarstwo", "Zamek", "Umizgi", "Dyplomatyka i " + l + "owy"}},
        {"PolishNovel.txt",
         {"Rozdzia" + l + " I", "Rozdzia" + l + " II", "Rozdzia" + l + " III",
          "Rozdzia" + l + " IV", "Rozdzia" + l + " V"},
         {}},
        {"CzechNovel.txt",
         {"Kapitola prvn" + t, "Kapitola druh" + a, "Kapitola t" + r + "et" + t,
          "Kapitola &#269;tvrt" + a, "Kapitola p" + a + "t" + a},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(DataText(c.file))));
        EXPECT_EQ(TitlesOf(html), c.titles);
        EXPECT_EQ(ContentsOf(html), c.titles);
        for (const std::string& name : c.subtitles)
            EXPECT_EQ(Count(html, "<SPAN id=subtitle><DIV align=center><B><FONT color=#007373>" +
                                      name + "</FONT>"),
                      1u)
                << name;
    }
}

// The epic's verse paragraphs open with an indented line and stand with no
// blank line between them: every line of them stays a line of its own.
TEST_F(TxtConversionTest, VerseParagraphsOpenedByAnIndentKeepTheirLines) {
    const std::string text = DataText("PolishEpic.txt");
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
    const std::string book = textlib::CodePageTextToUtf8(html, 1251);
    size_t lines = 0, kept = 0;
    for (const std::string& line : LinesOf(text)) {
        const std::string t = core::TrimBlanks(line);
        if (t.size() < 30) continue;
        ++lines;
        kept += book.find(t + "</DIV>") != std::string::npos;
    }
    EXPECT_GT(lines, 100u);
    EXPECT_EQ(kept, lines);
}

// The year a play closes with, alone on its last line, is no title nor an
// entry of the contents, in a play of acts as in a file of four lines; the
// four lines name no author or title of a word moved about.
TEST_F(TxtConversionTest, APlaysClosingYearIsNoTitle) {
    std::string play = "ANTON PAVLOV\r\n\r\nTHE ORCHARD\r\n\r\n\r\n";
    for (const char* act : {"ACT I", "ACT II", "ACT III"}) {
        play += std::string(act) + "\r\n\r\n";
        for (int i = 0; i < 6; ++i)
            play +=
                "OLGA. The orchard is white again, and nobody walks in it now that father "
                "is gone.\r\n\r\nIRINA. We shall go to the town when the snow melts.\r\n\r\n";
        play += "CURTAIN\r\n\r\n";
    }
    const std::string four =
        "Line one of the play is a speech.\r\nLine two answers it.\r\nLine three asks a "
        "question?\r\n1902\r\n";
    for (const std::string& text : {play + "1902\r\n", four}) {
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
        for (const std::string& title : TitlesOf(html)) EXPECT_NE(title, "1902");
        for (const std::string& entry : ContentsOf(html)) EXPECT_NE(entry, "1902");
        EXPECT_NE(html.find("1902"), std::string::npos);
        const textlib::HtmlTextState& head = textlib::HtmlText();
        for (const std::string& named : {head.CurrentAuthor, head.CurrentTitle})
            EXPECT_EQ(named.find("it. Line"), std::string::npos) << named;
        if (text == four) {
            EXPECT_EQ(head.CurrentTitle, "Line two answers it.");
        }
    }
}

// The headings of a book's kind in a book of diaries and letters: its
// chapters are titles, every head of a letter or a journal in underscores
// one kind of heading under them, and no signature under a letter is one.
TEST_F(TxtConversionTest, ADiaryAndLettersHeadsItsLettersAlikeAndSignsThemInItsText) {
    const std::string html =
        core::ReadWholeFile(ConvertTxtToHtml0(Request(DataText("DiaryLetters.txt"))));
    EXPECT_EQ(TitlesOf(html), std::vector<std::string>({"CHAPTER I", "CHAPTER II", "CHAPTER III"}));
    // A head as a title or a subtitle, in italics as the underscores ask.
    auto kinds = [&](const std::string& head) {
        size_t titles = 0, subtitles = 0, plain = 0;
        for (size_t at = html.find(head); at != std::string::npos; at = html.find(head, at + 1)) {
            const size_t span = html.rfind("<SPAN id=", at), div = html.rfind("<DIV", at);
            const bool heading = span != std::string::npos && html.find("</SPAN>", span) > at;
            if (!heading)
                ++plain;
            else
                ++(html.compare(span, 14, "<SPAN id=title") == 0 ? titles : subtitles);
            (void)div;
        }
        return std::vector<size_t>{titles, subtitles, plain};
    };
    size_t titled = 0, subtitled = 0;
    for (const char* head :
         {"Letter, Mina Murray to Lucy Westenra", "Letter, Lucy Westenra to Mina Murray",
          "Letter, Arthur Holmwood to Quincey Morris", "Mina Murray's Journal"}) {
        SCOPED_TRACE(head);
        const std::vector<size_t> k = kinds(head);
        EXPECT_EQ(k[2], 0u);
        titled += k[0];
        subtitled += k[1];
    }
    EXPECT_TRUE(titled == 0 || subtitled == 0)
        << titled << " titles, " << subtitled << " subtitles";
    EXPECT_EQ(titled + subtitled, 9u);
    for (const char* name : {"MINA.", "LUCY.", "ARTHUR."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(kinds(name)[0] + kinds(name)[1], 0u);
    }
}

// A book of short pieces whose titles come in as subtitles, close behind
// each other, and one title after them (its notes): with "make TOC" the
// contents lists every piece and the notes, in the book's order.
TEST_F(TxtConversionTest, TheContentsListsAShortPiecesTitlesBesideItsFewTitles) {
    const std::vector<std::string> pieces = {"THE STRANGER", "THE OLD WOMAN'S DESPAIR",
                                             "THE ARTIST'S CONFITEOR", "A JESTER",
                                             "THE DOUBLE ROOM"};
    std::string text = "Charles Bernard\r\n\r\nLittle Poems in Prose\r\n\r\n\r\n";
    for (const std::string& piece : pieces)
        text += piece +
                "\r\n\r\nWhom do you love best, enigmatic man, tell me, your father, "
                "your mother,\r\nyour sister or your brother? I have neither father nor "
                "mother.\r\n\r\n";
    text +=
        "NOTES\r\n\r\nThe pieces were first printed in the papers of the day, one by "
        "one.\r\n";
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
    std::vector<std::string> expected = pieces;
    expected.push_back("NOTES");
    EXPECT_EQ(ContentsOf(html), expected);
}

// A Spanish novel in its own Western page whose chapters open "Capítulo N."
// and their matter, some wrapped onto a second line: every chapter is a
// title of the contents, its wrapped words with it, none a paragraph.
TEST_F(TxtConversionTest, ChaptersOpeningWithTheirNumberAndMatterAreTitles) {
    const std::vector<std::string> heads = {
        "Cap\xEDtulo 1. Que trata de la condici\xF3n y ejercicio del famoso",
        "Cap\xEDtulo 2. Que trata de la primera salida",
        "Cap\xEDtulo 3. Donde se cuenta la graciosa manera que tuvo don",
        "Cap\xEDtulo 4. De lo que le sucedi\xF3 a nuestro caballero"};
    const std::vector<std::string> wrapped = {"hidalgo de la Mancha", "", "Quijote en armarse", ""};
    std::string text = "Miguel de Cervantes\r\n\r\nEl hidalgo\r\n\r\n\r\n";
    for (size_t i = 0; i < heads.size(); ++i) {
        text += heads[i] + "\r\n" + (wrapped[i].empty() ? "" : wrapped[i] + "\r\n") + "\r\n";
        for (int p = 0; p < 5; ++p)
            text +=
                "En un lugar de la Mancha, de cuyo nombre no quiero acordarme, no ha\r\n"
                "mucho tiempo que viv\xED"
                "a un hidalgo de los de lanza en astillero.\r\n\r\n";
    }
    const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(Request(text)));
    const std::vector<std::string> titles = TitlesOf(html);
    ASSERT_EQ(titles.size(), heads.size()) << ::testing::PrintToString(titles);
    for (size_t i = 0; i < heads.size(); ++i) {
        EXPECT_EQ(titles[i].rfind("Cap&#237;tulo " + std::to_string(i + 1) + ". Que", 0) == 0 ||
                      titles[i].rfind("Cap&#237;tulo " + std::to_string(i + 1) + ". D", 0) == 0,
                  true)
            << titles[i];
        if (!wrapped[i].empty()) {
            EXPECT_EQ(html.find("&nbsp;" + wrapped[i] + "</DIV>"), std::string::npos) << wrapped[i];
        }
    }
    EXPECT_EQ(ContentsOf(html).size(), heads.size());
}

}  // namespace
}  // namespace importers
