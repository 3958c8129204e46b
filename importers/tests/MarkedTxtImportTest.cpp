/*
 * Runs text that still carries HTML markup through the import and compares the resulting books, or
 * the text after the first pass, with what is expected. ConvertTxtToHtml0 picks the marked or the
 * plain route; ConvertMarkedTxtToHtml0 is handed text and markup flags directly;
 * PrepareMarkedTxtImport runs the first pass and is paired with EndTxtConversion. Settings, markup
 * flags, charset and the bound engine are shared program state, so a test sets what it relies on
 * before converting. Inside the text the brackets of a kept tag are control characters, \x14 and
 * \x15, or \x16 and \x17 for links, and these must be real brackets again in the book.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/ImportProtection.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/tests/ImportFixture.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

// An HTML page whose pictures, styles and links the import keeps.
const std::string Page =
    "<HTML><BODY>\r\n"
    "<P>Ivan Petrov</P>\r\n<P>The Long Road</P>\r\n<P></P>\r\n"
    "<P>CHAPTER ONE</P>\r\n<P></P>\r\n"
    "<P>The first paragraph has <B>bold words</B> and goes on for a while, so that it reads as "
    "text.</P>\r\n"
    "<P><IMG src=\"pic.gif\"></P>\r\n"
    "<P>The second one has <A href=\"#n1\">a link</A> in it and goes on for a while as well, "
    "too.</P>\r\n"
    "</BODY></HTML>\r\n";

class MarkedTxtImportTest : public testing::ImportFixture {
  protected:
    core::StatusLogWindow status;
    MarkupKeepingEngine engine;
    // Every picture is found and numbered.
    struct NumberedPictures : bookdoc::IHtml0Editing {
        // The tag is ignored, so the source name in the input does not show up in the book. The
        // counter goes up before it is used: starting from 0 with the prefix FcTxtImg_, the first
        // picture becomes FcTxtImg_1.gif, the name the tests look for.
        std::string RelocateImgTagPicture(core::BookSession&, const std::string& /*tag*/,
                                          int32_t& counter, const std::string& prefix) override {
            return "<IMG src=\"" + prefix + std::to_string(++counter) + ".gif\">";
        }
    } pictures;
    // The base fixture goes first, so that whatever it does to the settings cannot undo the three
    // keep flags set here.
    void SetUp() override {
        ImportFixture::SetUp();
        core::SettingsState& s = core::Settings();
        s.TxtKeepPictures = s.TxtKeepStyles = s.TxtKeepBookmarksLinks = 1;
        MarkedTextEngine().Use(&engine);
        bookdoc::Html0Editing().Use(&pictures);
    }
    // The hooks hold pointers into this fixture, and gtest builds a new fixture object for each
    // test. They are emptied here because a later conversion would otherwise call through a
    // pointer to a destroyed object.
    void TearDown() override {
        MarkedTextEngine().Use(nullptr);
        bookdoc::Html0Editing().Use(nullptr);
    }
    // The extension both names the source file and tells the converter what kind of input it gets:
    // htm and lit reach the marked engine, txt does not. Book points at the fixture's own session,
    // so a request must not outlive the test that made it.
    TxtImportRequest Request(const std::string& text, const std::string& extension = "htm") {
        TxtImportRequest r;
        r.SourcePath = Source("book." + extension, text);
        r.InputExtension = extension;
        r.Book = &session;
        return r;
    }
    // The marked engine's first pass alone on a protected text; the text as
    // the structure pass gets it.
    std::string Prepared(std::string text) {
        // Nothing has protected the markup on this direct way in, so the flag is set by hand. The
        // request has an empty source file because the text to work on is the parameter, which the
        // preparation changes in place. EndTxtConversion takes the same request and preparation to
        // finish what was begun.
        bookdoc::ImportMarkup().ImportMarkupProtected = true;
        const TxtImportRequest r = Request("");
        const TxtPreparation prep = PrepareMarkedTxtImport(text, r);
        EndTxtConversion(r, prep);
        return text;
    }
};

// An empty part is found in any text, so a check with one would prove nothing.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(MarkedTxtImportTest, KeptMarkupReachesAStructuredBook) {
    // A fixed mode is chosen to show that it serves for one import: the last line of the test
    // expects the setting to be back at auto.
    core::Settings().LastFormatType = "line ends";
    const std::string path = ConvertTxtToHtml0(Request(Page));
    ASSERT_FALSE(path.empty());
    const std::string html = core::ReadWholeFile(path);
    for (const char* part :
         {">Ivan Petrov</FONT></H2>", ">The Long Road</FONT></H2>", "CHAPTER ONE</",
          "<B>bold words</B>", "<A href=\"#n1\">a link</A>",
          "<DIV align=center><IMG src=\"FcTxtImg_1.gif\"></DIV>", "</BODY></HTML>"})
        EXPECT_TRUE(Holds(html, part)) << part << "\n" << html;
    // Working marks must not reach the finished book: the line AAA ERT TYU, which the first pass
    // adds behind the text, and the control characters that stand for the brackets of kept tags.
    for (const std::string& gone : {std::string("AAA ERT TYU"), std::string("\x01"),
                                    std::string("\x14"), std::string("\x16"), std::string("\x18")})
        EXPECT_FALSE(Holds(html, gone)) << html;
    EXPECT_EQ(core::Settings().LastFormatType, "auto");
}

// The marked route needs both a fitting extension and a bound engine, and taking away either one
// loses the tags. In the second half the words inside the tag are looked for as well, since the
// plain route drops the markup but must keep the text.
TEST_F(MarkedTxtImportTest, PlainTextFilesAndNoMarkedEngineKeepThePlainRoute) {
    const std::string fromTxt = core::ReadWholeFile(ConvertTxtToHtml0(Request(Page, "txt")));
    EXPECT_FALSE(Holds(fromTxt, "<B>bold words</B>"));
    MarkedTextEngine().Use(nullptr);
    const std::string unbound = core::ReadWholeFile(ConvertTxtToHtml0(Request(Page)));
    EXPECT_FALSE(Holds(unbound, "<B>bold words</B>"));
    EXPECT_TRUE(Holds(unbound, "bold words"));
}

TEST_F(MarkedTxtImportTest, FragmentWritesNoHeadAndGivesTheSettingsBack) {
    TxtImportRequest r = Request(Page);
    // An explicit output makes the result a fragment without body or closing tags, written to the
    // path given here, which is also what the call returns.
    r.ExplicitOutput = true;
    r.OutputPath = dir / "part.html0";
    core::SettingsState& s = core::Settings();
    // Both are switched on to show two things: the fragment has no BCONTENTS mark although
    // Contents is set, and both settings are still true once the call is over.
    s.Contents = s.Bookmarks = true;
    ASSERT_EQ(ConvertTxtToHtml0(r), r.OutputPath);
    const std::string html = core::ReadWholeFile(r.OutputPath);
    EXPECT_TRUE(Holds(html, "<B>bold words</B>"));
    for (const char* gone : {"<BODY", "</BODY></HTML>", "BCONTENTS", "AAA ERT TYU"})
        EXPECT_FALSE(Holds(html, gone)) << gone;
    EXPECT_TRUE(s.Contents);
    EXPECT_TRUE(s.Bookmarks);
}

TEST_F(MarkedTxtImportTest, LitBookHasAnEmptyBlockAfterItsHeadUnlessAFragment) {
    for (const bool fragment : {false, true}) {
        SCOPED_TRACE(fragment ? "fragment" : "book");
        TxtImportRequest r = Request(Page, "lit");
        r.LitSource = true;
        r.ExplicitOutput = fragment;
        // The path is filled in for both passes, and ExplicitOutput alone makes the difference.
        // The book is therefore read from the path the call returns, not from this one.
        r.OutputPath = dir / "part.html0";
        const std::string html = core::ReadWholeFile(ConvertTxtToHtml0(r));
        EXPECT_TRUE(Holds(html, "<B>bold words</B>")) << html;
        const size_t body = html.find("<BODY");
        EXPECT_EQ(body == std::string::npos, fragment);
        // The test for npos has to come first, because a fragment has no body tag to search from.
        // The 15 characters are a line break (2), the empty DIV (11) and another line break (2),
        // so the block must be the very next line after the one with the body tag.
        const bool block = body != std::string::npos &&
                           html.compare(html.find("\r\n", body), 15, "\r\n<DIV></DIV>\r\n") == 0;
        EXPECT_EQ(block, !fragment) << html.substr(0, 400);
        if (fragment) {
            EXPECT_FALSE(Holds(html, "<DIV></DIV>"));
        }
    }
}

TEST_F(MarkedTxtImportTest, FirstPassCleansTheText) {
    // The prepared text must hold the kept part and must not hold the gone part. Literals are
    // split where a control character is followed by a letter such as A or B, because a hex escape
    // takes in every hex digit after it: \x16A in one piece would be a single, different escape.
    struct Case {
        const char* name;
        std::string input, kept, gone;
    };
    // In the first case each line break inside the tag turns into one blank, so three lines become
    // one. In the case of character 1 the gone part has a blank after the character on purpose:
    // the first pass ends the text with two such characters of its own, and a bare one would be
    // found there.
    const Case cases[] = {
        {"tag over three lines", "a <A\r\nhref=x\r\n>b\r\n", "a <A href=x >b\r\n", "<A\r\n"},
        {"unclosed bracket at the end", "text\r\nlast <b\r\n", "last b\r\n", "<"},
        {"protected link over lines",
         "a \x16"
         "A\r\nhref=x\x17"
         "b\r\n",
         "a \x16"
         "A href=x\x17"
         "b",
         "\x16"
         "A\r\n"},
        {"character 1", "one\x01 two\r\n", "one two", "\x01 "},
        {"bad symbols go, markers stay",
         "a\x05\x1A\x14"
         "B\x15"
         "b\x19\r\n",
         "a\x14"
         "B\x15"
         "b\x19",
         "\x05"},
        {"blank line holding a blank", "one\r\n \r\ntwo\r\n", "one\r\n\r\ntwo", "\r\n \r\n"},
        {"dashes", "a \x96 b \x97 c\r\n", "a - b - c", "\x96"},
    };
    for (const Case& c : cases) {
        const std::string text = Prepared(c.input);
        EXPECT_TRUE(Holds(text, c.kept)) << c.name << ": " << text;
        EXPECT_FALSE(Holds(text, c.gone)) << c.name << ": " << text;
        EXPECT_TRUE(Holds(text, "\r\nAAA ERT TYU\r\n\x01\x01\r\n")) << c.name;
    }
}

TEST_F(MarkedTxtImportTest, ManyBlankLinesAreRemovedOrHalved) {
    auto lines = [](int textLines, int blanksAfterEach) {
        std::string t;
        for (int i = 0; i < textLines; ++i) {
            t += "line " + std::to_string(i) + "\r\n";
            for (int b = 0; b < blanksAfterEach; ++b) t += "\r\n";
        }
        return t;
    };
    // 101 blank lines among 202 line ends: all go.
    EXPECT_TRUE(Holds(Prepared(lines(101, 1)), "line 0\r\nline 1\r\n"));
    // 101 double blank lines among 1010 line ends (a tenth): halved.
    const std::string few = Prepared(lines(100, 0) + lines(101, 2) + lines(505, 0));
    EXPECT_TRUE(Holds(few, "line 0\r\n\r\nline 1\r\n"));
    // 100 or fewer: left alone.
    EXPECT_TRUE(Holds(Prepared(lines(50, 2)), "line 0\r\n\r\n\r\nline 1"));
}

TEST_F(MarkedTxtImportTest, ParagraphModeChoice) {
    // Lines of one length, a fifth of them indented, with a hyphenated word
    // and a dash at line ends.
    std::string wrapped;
    // The first line and each fifth one after it are indented and end in the first half of a split
    // word; the line that follows begins with the other half. This gives the hyphen check further
    // down a word to join.
    for (int i = 0; wrapped.size() < 6000; ++i)
        wrapped += i % 5 == 0 ? "  Early in the morning the sun rose over the wide exam-\r\n"
                              : "ple forest and the river lay quiet under a mist, as -\r\n";
    // Lines of irregular lengths.
    auto irregular = [](const std::string& indent, int lines, size_t longLine) {
        // Even lines have longLine letters and odd ones 20, so no common line width can be found.
        // With 100 lines and 150 letters that makes 8,500 letters; the lines at index 9, 19 and so
        // on go without the indent.
        std::string t;
        for (int i = 0; i < lines; ++i)
            t += (i % 10 < 9 ? indent : std::string()) + std::string(i % 2 ? 20 : longLine, 'a') +
                 "\r\n";
        return t;
    };
    // 97 lines of irregular lengths, the first `indented` of them starting
    // with two blanks. n also counts the two blank lines the engine appends
    // and one more, so it is 100: 10 give S = 0.1 exactly.
    auto someIndented = [](int indented) {
        std::string t;
        for (int i = 0; i < 97; ++i)
            t += (i < indented ? "  " : "") + std::string(i % 2 ? 20 : 150, 'a') + "\r\n";
        return t;
    };
    struct Case {
        const char* name;
        std::string setting, extension, text, mode;
    };
    // S is the share of indented lines. With n = 100, 10 lines give 0.1 and 50 give 0.5, and both
    // stay advanced, while 11 give 0.11 and choose spaces, so both limits are exclusive. 97 give
    // 0.97 and choose line ends, but 90 indented among 100 lines give 90/103, about 0.87, which is
    // not enough. The wrapped text has a share near 0.2 and still gets tabulators, so even line
    // lengths win over the share. The last two cases show that a named setting overrules what auto
    // finds in the same text.
    const Case cases[] = {
        {"short text", "auto", "htm", std::string(4990, 'a'), ModeAdvanced},
        {"every line indented", "auto", "htm", someIndented(97), ModeLineEnds},
        {"nine in ten indented", "auto", "htm", irregular("  ", 100, 150), ModeAdvanced},
        {"S of exactly 0.1", "auto", "htm", someIndented(10), ModeAdvanced},
        {"S just over 0.1", "auto", "htm", someIndented(11), ModeSpaces},
        {"S of exactly 0.5", "auto", "htm", someIndented(50), ModeAdvanced},
        {"hard-wrapped", "auto", "htm", wrapped, ModeTabulators},
        {"long lines", "auto", "htm", irregular("", 40, 400), ModeLineEnds},
        {"lit, one line indented", "auto", "lit", " a\r\n" + irregular("", 100, 80), ModeSpaces},
        {"simple", "simple", "htm", wrapped, ModeSpaces},
        {"line ends", "line ends", "htm", wrapped, ModeLineEnds},
    };
    for (const Case& c : cases) {
        // This has to be set again for each case, because the preparation puts the setting back to
        // auto.
        core::Settings().LastFormatType = c.setting;
        std::string text = c.text;
        bookdoc::ImportMarkup().ImportMarkupProtected = true;
        const TxtImportRequest r = Request("", c.extension);
        const TxtPreparation prep = PrepareMarkedTxtImport(text, r);
        EndTxtConversion(r, prep);
        EXPECT_EQ(prep.Mode, c.mode) << c.name;
        EXPECT_EQ(core::Settings().LastFormatType, "auto") << c.name;
        // The word and the mode are kept apart: the plain engine's ParagraphMode still says
        // simple, while the preparation reports ModeSpaces.
        if (c.setting == "simple") {
            EXPECT_EQ(PlainTextImport().ParagraphMode, "simple");
        }
        // The pattern starts with a line break, so it looks at the lines after the first one.
        if (std::string(c.name) == "nine in ten indented") {
            EXPECT_FALSE(Holds(text, "\r\n  ")) << "leading blanks kept";
        }
        if (c.mode == ModeTabulators) {
            // The halves exam- and ple are joined without the hyphen. A hyphen with a blank before
            // it is a dash, so it stays at the end of its line.
            EXPECT_TRUE(Holds(text, "wide example forest")) << text.substr(0, 200);
            EXPECT_TRUE(Holds(text, "as -\r\n"));
        }
    }
}

// A small book with kept markup: head, a chapter with its epigraph, wrapped
// and indented paragraphs with kept styles and a link, a picture, a dialogue
// line, a hyphenated word, lines without end marks and a quatrain.
const std::string MarkedBook =
    "Ivan Petrov\r\nThe Long Road\r\n\r\n\r\nCHAPTER ONE\r\n\r\n"
    "Wait for me and I will come back,\r\nOnly wait very hard.\r\nK. Simonov\r\n\r\n"
    "  The first paragraph has \x14"
    "B\x15"
    "bold words\x14/B\x15 and goes on\r\n"
    "for a while over two lines, with a word that is hy-\r\n"
    "phenated at the end of a line.\r\n"
    "  The second one has \x16"
    "A href=\"#n1\"\x17"
    "a link\x16/A\x17 in it\r\n"
    "and goes on as well.\r\n"
    "  Alpha beta\r\ngamma delta\r\n  Epsilon zeta\r\n"
    "<IMG src=\"pic.gif\">\r\n"
    "  - Yes, said he,\r\n"
    "and went away\r\n"
    "Capital line\r\n\r\n"
    "The Mountain Is High\r\nThe River Is Deep\r\nThe Night Is Dark\r\n"
    "The Morning Is Near\r\n\r\n"
    "  The last paragraph closes the book after the verse, and it is long.\r\n";

// The book with the signature's date left out.
std::string Undated(std::string book) {
    // The date changes from day to day and would make the stored books differ. The pattern wants a
    // centred block with nothing in it but two digits, two digits and four digits, so 04.05.2001
    // alone in a block is replaced, and a date inside a sentence stays.
    static const std::regex Date("<DIV align=center>[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}</DIV>");
    return std::regex_replace(book, Date, "<DIV align=center>DATE</DIV>");
}

TEST_F(MarkedTxtImportTest, GoldenBookPerParagraphMode) {
    core::SettingsState& s = core::Settings();
    // Finding epigraphs and verses, and the length limits for both, are fixed here because the
    // stored books depend on them.
    s.FindEpigraphs = s.FindVerses = 1;
    s.MaxEpigraphLen = 60;
    s.MaxVerseLen = 35;
    for (const char* mode : {"tabulators", "simple", "line ends", "advanced"}) {
        SCOPED_TRACE(mode);
        s.LastFormatType = mode;
        // The markup state is shared and outlasts a conversion, so it is cleared before the flags
        // are set. They are set by hand because ConvertMarkedTxtToHtml0 is called directly, with
        // the text as an argument and an empty source file.
        bookdoc::ResetImportMarkup();
        bookdoc::ImportMarkupState& m = bookdoc::ImportMarkup();
        m.ImportMarkupProtected = m.ImportHasPictures = m.ImportHasStyles = m.ImportHasLinks =
            m.ImportHasMarkup = true;
        std::string text = MarkedBook;
        const std::string path = ConvertMarkedTxtToHtml0(text, Request(""));
        ASSERT_FALSE(path.empty());
        // Blanks in the mode become hyphens, so "line ends" is compared with
        // marked-line-ends.html0.
        std::string name = std::string("marked-") + mode + ".html0";
        std::replace(name.begin(), name.end(), ' ', '-');
        const std::string book = Undated(core::ReadWholeFile(path));
        // With FC_DUMP set the book is written out before the comparison, so it can be had even
        // when it differs from the stored one.
        if (std::getenv("FC_DUMP")) core::WriteWholeFile("/tmp/" + name, book);
        EXPECT_EQ(book, testing::ReadTestData(name));
    }
}

// The paragraphs the marked engine makes of body lines in a mode: the book
// written as a fragment, after a head of its own.
std::string MarkedBody(const std::string& dir, const std::string& mode, const std::string& lines,
                       const std::string& charset) {
    // Mode, markup flags and charset are set on each call, so that one case does not pass its
    // values on to the next.
    core::Settings().LastFormatType = mode;
    bookdoc::ResetImportMarkup();
    bookdoc::ImportMarkupState& m = bookdoc::ImportMarkup();
    m.ImportMarkupProtected = m.ImportHasPictures = m.ImportHasStyles = true;
    textlib::BookCharset() = charset;
    TxtImportRequest r;
    r.SourcePath = dir + "/body.htm";
    r.InputExtension = "htm";
    r.ExplicitOutput = true;
    r.OutputPath = dir + "/body.html0";
    std::string text = "^\r\nAuthor\r\nTitle\r\n" + lines + "\r\n";
    if (ConvertMarkedTxtToHtml0(text, r).empty()) return "failed";
    const std::string book = core::ReadWholeFile(r.OutputPath);
    // The body starts after the heading that holds the title. If BookTitle is not found, the
    // second search starts at npos and fails too, and the whole book is returned, so the failing
    // comparison shows it. The closing tag has 5 characters; a line break right after it is
    // skipped as well, which makes 7.
    const size_t head = book.find("</H2>", book.find("BookTitle"));
    if (head == std::string::npos) return book;
    return book.substr(book.compare(head + 5, 2, "\r\n") == 0 ? head + 7 : head + 5);
}

TEST_F(MarkedTxtImportTest, ParagraphRulesPerMode) {
    // P and E are the wrapping of one justified paragraph, with its four fixed blanks, so the
    // cases need to name only the words. The strings b and bEnd are a bold tag in its protected
    // form, which must come out as a real tag.
    const std::string P = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;", E = "</DIV>\r\n";
    auto para = [&](const std::string& t) { return P + t + E; };
    const std::string b = "\x14"
                          "B\x15",
                      bEnd = "\x14/B\x15";
    struct Case {
        const char* name;
        const char* mode;
        std::string lines, body;
        const char* charset = "Win1251";
    };
    // The pairs of cases isolate one rule. In advanced mode "short one" takes in a next line that
    // starts with "and" but not one that starts with "Short". The quote after a full stop starts a
    // paragraph under Win1252 and joins the line before under Win1251. A picture ends the
    // paragraph before it, so "and after" starts a new one although it has no indent.
    const Case cases[] = {
        {"line ends", "line ends", "one " + b + "bold" + bEnd + ",\r\ntwo",
         para("one <B>bold</B>,") + para("two")},
        {"tabulators: lower-case indented line joins", "tabulators",
         "  First " + b + "one" + bEnd + "\r\n  goes on.\r\n  Second.",
         para("First <B>one</B> goes on.") + para("Second.")},
        {"spaces: unindented joins, indented after an end breaks", "simple",
         "  First line\r\nends here.\r\n  Second.",
         para("First line ends here.") + para("Second.")},
        {"advanced: short capital lines stay apart", "advanced", "short one\r\nShort two",
         para("short one") + para("Short two")},
        {"advanced: lower case goes on", "advanced", "short one\r\nand " + b + "two" + bEnd,
         para("short one and <B>two</B>")},
        {"rule Q, Win1252", "advanced", "It ended.\r\n'quoted line",
         para("It ended.") + para("'quoted line"), "Win1252"},
        {"rule Q skipped otherwise", "advanced", "It ended.\r\n'quoted line",
         para("It ended. 'quoted line")},
        {"one-line body", "advanced", "only this line, and it goes on to its end.",
         para("only this line, and it goes on to its end.")},
        {"a picture between text lines", "simple", "  text before\r\n<IMG src=a.gif>\r\nand after",
         para("text before") + "<DIV align=center><IMG src=\"FcTxtImg_1.gif\"></DIV>\r\n" +
             para("and after")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkedBody(dir.Path(), c.mode, c.lines, c.charset), c.body);
    }
}

TEST_F(MarkedTxtImportTest, DetectorsSkipMarkupAndReadPastKeptTags) {
    // The detectors read this shared flag, so it must be on for the first two checks and is
    // switched off again before the third.
    textlib::TxtImport().MarkedText = true;
    struct Probe : textlib::TxtImportWriter {
        std::string titles;
        void WriteTxtParagraph(textlib::TxtInputFile&, const std::string&, bool) override {}
        void WriteTxtTitle(textlib::TxtInputFile&, const std::string& line, bool, bool, bool&,
                           bool) override {
            titles += line + "|";
        }
        void WriteTxtEpigraphBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool,
                                   bool, int16_t) override {}
        void WriteTxtVerseBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool,
                                bool&, int16_t) override {}
    } out;
    textlib::TxtInputFile in;
    EXPECT_FALSE(textlib::DetectTxtTitleLine(in, out, "<IMG src=\"A.GIF\">", ""));
    // Upper case once the kept tag is left out; written with it.
    EXPECT_TRUE(textlib::DetectTxtTitleLine(in, out,
                                            "\x14i\x15"
                                            "CHAPTER\x14/i\x15",
                                            ""));
    // This also proves that the picture line wrote nothing, since the recorder joins the titles of
    // both calls.
    EXPECT_EQ(out.titles,
              "\x14i\x15"
              "CHAPTER\x14/i\x15|");
    // The same line is no title now: without the flag its kept tag is no longer left out when the
    // letters are judged.
    textlib::TxtImport().MarkedText = false;
    EXPECT_FALSE(textlib::DetectTxtTitleLine(in, out,
                                             "\x14i\x15"
                                             "CHAPTER\x14/i\x15",
                                             ""));
}

}  // namespace
}  // namespace importers
