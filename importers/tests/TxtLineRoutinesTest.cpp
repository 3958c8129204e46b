/*
 * Runs the text importer's line routines on short in-memory inputs and checks what they write,
 * what they keep in shared state and where they stop reading. Input goes in as a TxtInputFile,
 * output is caught by a recording writer, and the names found are read back from the global
 * HtmlText() and TxtLines(). Because those globals outlive a call, the fixture resets them around
 * every test, and loops over cases reset them again before each case. DetectTxtAuthorTitle stores
 * the names, while WritePdfTextAuthorTitle also writes them as headings, so the two are checked in
 * different ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/ImportProtection.h"
#include "core/BookSession.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "importers/TxtLineRoutines.h"
#include "textlib/HtmlTextState.h"

namespace importers {
namespace {

// Puts the calls for lines, paragraphs and titles into one list in call order, with a prefix for
// the method used. One vector comparison then checks the text, the order and the kind of output
// together: a paragraph "x" followed by a markup line gives "par:x", "line:<BR>".
class RecordingWriter : public TxtLineWriter {
  public:
    std::vector<std::string> Written;
    void WriteLine(const std::string& line) override { Written.push_back("line:" + line); }
    void WriteTxtParagraph(textlib::TxtInputFile&, const std::string& line, bool) override {
        Written.push_back("par:" + line);
    }
    // The bool& argument is left as the caller passed it, so a routine under test sees no change
    // made by the writer.
    void WriteTxtTitle(textlib::TxtInputFile&, const std::string& line, bool, bool, bool&,
                       bool) override {
        Written.push_back("title:" + line);
    }
    // Epigraph and verse blocks leave no trace in Written, so an expected list that matches says
    // nothing about them.
    void WriteTxtEpigraphBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool, bool,
                               int16_t) override {}
    void WriteTxtVerseBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool, bool&,
                            int16_t) override {}
};

class TxtLineRoutinesTest : public ::testing::Test {
  protected:
    RecordingWriter out;
    // The session of the book being written.
    core::BookSession book;
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Also called inside the loops over cases, where SetUp does not run between cases. It leaves
    // TxtImport() and ImportMarkup() alone; a test that changes those has to restore them itself.
    static void Reset() {
        ResetTxtLines();
        core::ResetSettings();
        textlib::HtmlText().CurrentAuthor.clear();
        textlib::HtmlText().CurrentTitle.clear();
        textlib::HtmlText().AuthorTitleFromHtml = false;
    }
};

TEST_F(TxtLineRoutinesTest, CopyMarkupLines) {
    textlib::TxtInputFile in("<DIV>a</DIV>\n<BR>\n\x01\ntext\n");
    int32_t count = 0;
    // The result is false when the \x01 line ends the run and true when a text line does. The
    // sentinel is neither copied nor counted, so two markup lines give a count of 2 and "text"
    // after it is not reached.
    EXPECT_FALSE(CopyMarkupLines(in, out, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out.Written, (std::vector<std::string>{"line:<DIV>a</DIV>", "line:<BR>"}));

    textlib::TxtInputFile text("<BR>\nplain text\n<BR>\n");
    count = 0;
    EXPECT_TRUE(CopyMarkupLines(text, out, count));
    // One markup line was copied, yet the count is 2: the text line that ended the run is counted
    // as well. It is handed over in CurrentLine, since it has already been taken from the input.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TxtLines().CurrentLine, "plain text");
    // The end of the input without the sentinel ends the run too.
    textlib::TxtInputFile markupOnly("<BR>\n");
    EXPECT_FALSE(CopyMarkupLines(markupOnly, out, count));
}

// The paragraph held back must come out before the first markup line and not again before the
// second. Emptying pending and setting written tell the caller that it is done. The text line that
// ends the run lands in NextLine here, not in CurrentLine as with CopyMarkupLines.
TEST_F(TxtLineRoutinesTest, PendingParagraphWrittenOnce) {
    textlib::TxtInputFile in("<BR>\n<HR>\nnext\n");
    int32_t count = 0;
    std::string pending = "the paragraph";
    bool written = false;
    EXPECT_TRUE(CopyMarkupLinesAfterParagraph(in, out, count, pending, written));
    EXPECT_EQ(out.Written,
              (std::vector<std::string>{"par:the paragraph", "line:<BR>", "line:<HR>"}));
    EXPECT_TRUE(written);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(TxtLines().NextLine, "next");
}

// A first line "^" marks a head whose next lines are author, title and an optional subtitle in
// brackets. Blank lines among them are passed over, and runs of spaces inside a title shrink to
// one, so "The Long   Night" is stored as "The Long Night".
TEST_F(TxtLineRoutinesTest, CaretHead) {
    core::Settings().Contents = true;
    textlib::TxtInputFile in("^\n\nJohn  Smith\nThe Long   Night\n\n(a novel)\nFirst line\n");
    int32_t count = 0;
    int16_t blanks = 0;
    DetectTxtAuthorTitle(book, in, out, count, blanks);
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Long Night");
    EXPECT_FALSE(textlib::HtmlText().CurrentAuthor.empty());
    EXPECT_EQ(TxtLines().SubtitleLine, "(a novel)");
    EXPECT_EQ(blanks, 1);
    // With Contents on, the placeholder for the contents is the sole line written; author, title
    // and subtitle are kept in state and do not reach the writer.
    EXPECT_EQ(out.Written, (std::vector<std::string>{"line:<InsertBookContentHere>"}));
    EXPECT_TRUE(TxtLines().ContentsPlaceholderWritten);
    std::string rest;
    ASSERT_TRUE(in.ReadLine(rest));
    // The subtitle has been consumed, so the caller's next read gives the first line of the book's
    // text.
    EXPECT_EQ(rest, "First line");

    // Without a subtitle the line after the title is read again by the caller.
    textlib::TxtInputFile plain("^\nJohn Smith\nThe Night\nFirst line\n");
    out.Written.clear();
    core::Settings().Contents = false;
    DetectTxtAuthorTitle(book, plain, out, count, blanks);
    ASSERT_TRUE(plain.ReadLine(rest));
    EXPECT_EQ(rest, "First line");
    EXPECT_TRUE(out.Written.empty());
}

TEST_F(TxtLineRoutinesTest, UnmarkedAuthorSearch) {
    // Ninety characters, and a digit is added below to make 91: too long to be taken for a name.
    const std::string longLine(90, 'x');
    textlib::TxtInputFile in("***\n\nJohn Smith\n");
    int32_t count = 0;
    int16_t blanks = 0;
    DetectTxtAuthorTitle(book, in, out, count, blanks);
    // The rejected line is copied and the next one tried.
    ASSERT_FALSE(out.Written.empty());
    EXPECT_EQ(out.Written[0], "line:***");
    EXPECT_EQ(count, 1);  // the blank line only

    // More than five non-blank lines: the author search gives up.
    std::string text;
    for (int i = 0; i < 6; ++i) text += longLine + std::to_string(i) + "\n";
    textlib::TxtInputFile many(text + "AAA ERT TYU\n");
    out.Written.clear();
    // The first input has left its results in the globals. Without this reset and the clearing of
    // the author, the checks below could see the earlier name instead of the outcome of this
    // search.
    ResetTxtLines();
    textlib::HtmlText().CurrentAuthor.clear();
    DetectTxtAuthorTitle(book, many, out, count, blanks);
    // The sixth line is the one that passes the limit of five, and it is still copied, so giving
    // up loses no text.
    EXPECT_EQ(out.Written.size(), 6u);
    EXPECT_TRUE(textlib::HtmlText().CurrentAuthor.empty());
    EXPECT_FALSE(TxtLines().AuthorTitleFound);
}

// A version line at the head of a text is passed over: the name after it is
// the author, in the plain text and in the PDF text.
TEST_F(TxtLineRoutinesTest, ALineOfFiguresIsNoAuthor) {
    const std::string text = "Version 11.0\n\nAnna Lind\n\nQuiet Harbour\n\nAAA ERT TYU\n";
    for (const bool pdf : {false, true}) {
        // Both passes share the globals, so the names found by the plain-text pass must be gone
        // before the PDF pass, or its checks could succeed on old values.
        Reset();
        RecordingWriter w;
        textlib::TxtInputFile in(text);
        int32_t count = 0;
        int16_t blanks = 0;
        if (pdf)
            WritePdfTextAuthorTitle(in, w, count, blanks);
        else
            DetectTxtAuthorTitle(book, in, w, count, blanks);
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Anna Lind") << (pdf ? "pdf" : "txt");
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, "Quiet Harbour") << (pdf ? "pdf" : "txt");
    }
}

// A text with kept markup: pictures are never a name, removed runs are left
// out of the names, a passed-over line is copied as it was read.
TEST_F(TxtLineRoutinesTest, MarkedHeadSkipsPicturesAndRemovedRuns) {
    // The fixture's Reset does not undo this flag or the markup flags below; the two calls at the
    // end of the test do. The checks in between are EXPECTs, which let the test run on to that
    // point after a failure.
    textlib::TxtImport().MarkedText = true;
    bookdoc::ImportMarkupState& m = bookdoc::ImportMarkup();
    m.ImportMarkupProtected = m.ImportHasPictures = m.ImportHasMarkup = true;
    // Answers a picture request with a fixed tag, so the output shows whether a picture went
    // through this interface: a.gif in the input becomes p.gif in the written line. The object is
    // declared before passed and is therefore destroyed after it.
    struct OnePicture : bookdoc::IHtml0Editing {
        std::string RelocateImgTagPicture(core::BookSession&, const std::string&, int32_t&,
                                          const std::string&) override {
            return "<IMG src=p.gif>";
        }
    } picture;
    core::UsingImplementer<bookdoc::IHtml0Editing> passed(bookdoc::Html0Editing(), picture);
    // A removed run is framed by the bytes 2 and 3. Inside a name it vanishes: "John ", the run
    // and "Smith" give "John Smith".
    const std::string removed = "\x02[page 3]\x03";
    struct Case {
        const char* name;
        std::string text;
        std::string author, title, subtitle;
        std::vector<std::string> written;
        int16_t blanks;
    };
    // The two ways of finding a head treat pictures differently. Among the lines after a caret
    // they are skipped and nothing is written; in the search without a caret the picture is
    // written, centred, before the author is found.
    const Case cases[] = {
        {"caret head, a picture among its lines",
         "^\n<IMG src=a.gif>\nJohn " + removed + "Smith\n\n<IMG src=b.gif>\nThe Night\n(a novel)\n",
         "John Smith",
         "The Night",
         "(a novel)",
         {},
         0},
        {"search, a picture before the author",
         "<IMG src=a.gif>\n\nJohn Smith" + removed + "\n\nThe Night\n",
         "John Smith",
         "The Night",
         "",
         {"line:<DIV align=center><IMG src=p.gif></DIV>"},
         2},
        {"search, a passed-over line keeps its runs",
         "***" + removed + "\nJohn Smith\nThe Night\n",
         "John Smith",
         "The Night",
         "",
         {"line:***" + removed},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Set to false so that the check at the end of the loop proves that the detection itself
        // turns it back on.
        textlib::TxtImport().EpigraphAllowed = false;
        out.Written.clear();
        textlib::TxtInputFile in(c.text + "AAA ERT TYU\n");
        int32_t count = 0;
        int16_t blanks = 0;
        DetectTxtAuthorTitle(book, in, out, count, blanks);
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, c.author);
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, c.title);
        EXPECT_EQ(TxtLines().SubtitleLine, c.subtitle);
        EXPECT_EQ(out.Written, c.written);
        EXPECT_EQ(blanks, c.blanks);
        EXPECT_TRUE(textlib::TxtImport().EpigraphAllowed);
    }
    textlib::ResetTxtImport();
    bookdoc::ResetImportMarkup();
}

// The lines of the head that are not taken go to the caller's title search
// with the blank lines before them; a line inside a sentence is never a name
// or a title.
TEST_F(TxtLineRoutinesTest, PassedOverLinesGoToTheCallerWithTheirBlankLines) {
    const std::string longLine(90, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::string author, title;
        std::vector<std::string> passed;  // "+" before a line after blank lines
        std::string nextRead;             // what the caller reads next
    };
    // One "+" stands for any number of blank lines: the two before the long line give a single
    // mark. In the header case the first line is passed on although it names both, and the
    // labelled lines supply the names, here with the title before the author.
    const Case cases[] = {
        {"a rejected line, then a long one after blank lines",
         "***\n\n\n" + longLine + "\n\nJohn Smith\n\nThe Night\nNext\n",
         "John Smith",
         "The Night",
         {"***", "+" + longLine},
         "Next"},
        {"a sentence over two lines before the title",
         "John Smith\n\nThis is the start of\na sentence that goes on.\n\nThe Night\n\nMore\n",
         "John Smith",
         "The Night",
         {"+This is the start of", "a sentence that goes on."},
         ""},
        {"a header that names author and title with labels",
         "The Road, by John Smith\n\nTitle: The Road\n\nAuthor: John Smith\nRelease Date\n",
         "John Smith",
         "The Road",
         {"The Road, by John Smith"},
         "Release Date"},
        {"blank lines after the last line of text stay for the caller",
         "John Smith\n" + std::string(20, '\n') + "The rest\n",
         "John Smith",
         "",
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        out.Written.clear();
        std::vector<std::string> passed;
        textlib::TxtInputFile in(c.text);
        int32_t count = 0;
        int16_t blanks = 0;
        // With this callback the passed-over lines go to the caller instead of the writer, which
        // is why Written must stay empty below.
        DetectTxtAuthorTitle(book, in, out, count, blanks,
                             [&](const std::string& line, bool afterBlank) {
                                 passed.push_back((afterBlank ? "+" : "") + line);
                             });
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, c.author);
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, c.title);
        EXPECT_EQ(passed, c.passed);
        EXPECT_TRUE(out.Written.empty());
        std::string next;
        // The read has to succeed, so an empty nextRead means that a blank line is waiting, not
        // that the input has ended.
        ASSERT_TRUE(in.ReadLine(next));
        EXPECT_EQ(next, c.nextRead);
    }
}

TEST_F(TxtLineRoutinesTest, PdfHeadWrittenAsHeadings) {
    textlib::TxtInputFile in("^\nJohn Smith\nThe Night\n(part one)\n");
    int32_t count = 0;
    int16_t blanks = 0;
    WritePdfTextAuthorTitle(in, out, count, blanks);
    const core::SettingsState& s = core::Settings();
    // Author and title arrive as finished H2 lines through WriteLine, while the subtitle goes
    // through WriteTxtTitle and so has the "title:" prefix.
    EXPECT_EQ(out.Written,
              (std::vector<std::string>{"line:<H2 id=BookAuthor align=center><FONT color=" +
                                            s.BookAuthorColor + ">John Smith</FONT></H2>",
                                        "line:<H2 id=BookTitle align=center><FONT color=" +
                                            s.BookTitleColor + ">The Night</FONT></H2>",
                                        "title:(part one)"}));
}

TEST_F(TxtLineRoutinesTest, PdfHeadTakesAPublishersHeaderAndPlainText) {
    const core::SettingsState& s = core::Settings();
    // These helpers read the colours while the table of cases is built, before the loop resets the
    // settings. SetUp has already reset them, so the expected and the written colours agree.
    const auto author = [&](const std::string& name) {
        return "line:<H2 id=BookAuthor align=center><FONT color=" + s.BookAuthorColor + ">" + name +
               "</FONT></H2>";
    };
    const auto title = [&](const std::string& name) {
        return "line:<H2 id=BookTitle align=center><FONT color=" + s.BookTitleColor + ">" + name +
               "</FONT></H2>";
    };
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> written;
    } cases[] = {
        // The header's first line names both, but its labelled lines say
        // which is which; the headings come first, the other lines stay text.
        {"a publisher's header",
         "Project Gutenberg's Quiet Harbour, by Anna Lind\n\nTitle: Quiet Harbour\n\n"
         "Author: Anna Lind\n\nChapter One\n",
         {author("Anna Lind"), title("Quiet Harbour"),
          "line:Project Gutenberg's Quiet Harbour, by Anna Lind"}},
        // A heading that the page shows as a link is its words alone.
        {"a link line",
         "<A href=\"#3\">Anna Lind</A>\n\nQuiet Harbour\n\nChapter One\n",
         {author("Anna Lind"), title("Quiet Harbour")}},
        // As the plain text reads them: names and title on one line, and a
        // volume's mark that is neither.
        {"names and title at a dot",
         core::AnsiText("Александр Сергеевич Пушкин. Дубровский\n\n* ТОМ ПЕРВЫЙ *\n\nГлава I\n"),
         {author(core::AnsiText("Александр Сергеевич Пушкин")),
          title(core::AnsiText("Дубровский"))}},
        {"a volume's mark between author and title",
         "Anna Lind\n\n* VOLUME ONE *\n\nQuiet Harbour\n\nChapter One\n",
         {author("Anna Lind"), "line:* VOLUME ONE *", title("Quiet Harbour")}},
        // A text with no lines of its own: the import's end line is no name.
        {"the end line alone", "AAA ERT TYU\n\x01\n", {}},
    };
    // The order in Written matters here: the publisher's first line comes after both headings
    // although it was read before them, while the volume's mark stays between author and title.
    // "Chapter One" is in no list, as the routine stops before writing it.
    for (const auto& c : cases) {
        Reset();
        RecordingWriter w;
        textlib::TxtInputFile in(c.text);
        int32_t count = 0;
        int16_t blanks = 0;
        WritePdfTextAuthorTitle(in, w, count, blanks);
        EXPECT_EQ(w.Written, c.written) << c.name;
    }
}

}  // namespace
}  // namespace importers
