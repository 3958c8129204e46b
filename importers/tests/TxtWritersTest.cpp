/*
 * Checks the HTML that Html0LineWriter appends for single lines of a plain-text book: paragraphs,
 * epigraph and verse blocks, and headings. A line goes in with the input it came from, because the
 * choice between title, subtitle and paragraph can depend on the read position and on the
 * neighbouring lines. That choice also rests on state outside the writer, in PlainTextImport(),
 * TxtImport() and the settings, which the tests set before a call and read back after it. The
 * fixture resets this state before each test, so anchor numbers and title positions start afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtImport.h"
#include "importers/TxtWriters.h"

namespace importers {
namespace {

// Opening of a justified paragraph; the expected strings add the text and then "</DIV>\r\n".
const std::string Par = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";

class TxtWritersTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    Html0LineWriter out;
    // Filler without line breaks, long enough for the highest position the title tests seek to,
    // 3300.
    textlib::TxtInputFile in{std::string(5000, 'x')};
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // Takes both the settings and the globals, so it follows the two calls that prepare them.
        core::SetRecordDefaults(core::Settings(), core::Globals());
        ResetPlainTextImport();
        ResetTxtLines();
    }
    // The title writer at input position `at` (0-based, as read so far).
    std::string Title(const std::string& line, size_t at = 0, bool subtitle = false) {
        // The position must be set before the write, since the writer measures it against the last
        // title's position.
        in.Seek(at);
        // The writer is shared by the calls of a test and keeps its earlier output, so the length
        // before the call marks where this heading's text begins.
        std::string before = out.Output();
        out.WriteTxtTitle(in, line, false, false, subtitle, false);
        // The flag goes in by reference: even a request for a subtitle (true) must come back
        // cleared.
        EXPECT_FALSE(subtitle) << line;
        return out.Output().substr(before.size());
    }
};

TEST_F(TxtWritersTest, Paragraphs) {
    // Outer blanks are trimmed and a blank line writes nothing. The blanks after a leading dash
    // become one &nbsp;, which a dash alone gets too.
    const std::pair<std::string, std::string> cases[] = {
        {"   ", ""},
        {"  plain text ", Par + "plain text</DIV>\r\n"},
        {"-   text", Par + "-&nbsp;text</DIV>\r\n"},
        {"-", Par + "-&nbsp;</DIV>\r\n"},
        {"a _word_ here", Par + "a <I>word</I> here</DIV>\r\n"},
        // A rule alone: neither dialogue nor italics.
        {"---", Par + "---</DIV>\r\n"},
        {"__________", Par + "__________</DIV>\r\n"},
    };
    for (const auto& [line, written] : cases) {
        Html0LineWriter w;
        w.WriteTxtParagraph(in, line, false);
        EXPECT_EQ(w.Output(), written) << line;
    }
}

TEST_F(TxtWritersTest, EpigraphAndVerseBlocks) {
    const std::vector<std::string> lines = {"", "First _line_", "Second line", "The Author"};
    // The leading blank line is dropped, and the last line gets its own txtaut span inside the
    // block. The block is already italic, so the underscores around "line" vanish without an inner
    // <I>.
    out.WriteTxtEpigraphBlock(in, lines, false, true, 0);
    EXPECT_EQ(out.Output(), "<BR><SPAN id=epigraph><I><FONT color=#0000CD>" + Par +
                                "First line</DIV>\r\n" + Par +
                                "Second line</DIV>\r\n</FONT><SPAN id=txtaut><FONT color=#A52A2A>" +
                                Par + "The Author</DIV>\r\n</FONT></SPAN></I></SPAN><BR>\r\n");
    EXPECT_TRUE(textlib::TxtImport().EpigraphAllowed);

    Html0LineWriter paragraphs;
    textlib::TxtImport().EpigraphAllowed = false;
    // With the third argument true the same lines come out as ordinary paragraphs, with no span,
    // colour or italics, and EpigraphAllowed stays off.
    paragraphs.WriteTxtEpigraphBlock(in, lines, true, true, 0);
    EXPECT_EQ(paragraphs.Output(), Par + "First line</DIV>\r\n" + Par + "Second line</DIV>\r\n" +
                                       Par + "The Author</DIV>\r\n<BR>\r\n");
    EXPECT_FALSE(textlib::TxtImport().EpigraphAllowed);

    Html0LineWriter blank;
    // Lines that are all blank leave no empty frame behind, not even the <BR> pair.
    blank.WriteTxtEpigraphBlock(in, {"", "  ", ""}, false, true, 0);
    EXPECT_EQ(blank.Output(), "");

    Html0LineWriter verse;
    bool author = true;
    // Set first so that the false expected below can only come from the verse call.
    textlib::TxtImport().EpigraphAllowed = true;
    // The author flag is a variable because the call changes it: it goes in true and comes back
    // false, and the author's line is absent from the output.
    verse.WriteTxtVerseBlock(in, lines, false, author, 2);
    EXPECT_FALSE(author);
    EXPECT_EQ(verse.Output(), "<BR><SPAN id=verse><I><FONT color=#3D00B9>" + Par +
                                  "First line</DIV>\r\n" + Par +
                                  "Second line</DIV>\r\n</FONT></I></SPAN><BR>\r\n");
    EXPECT_FALSE(textlib::TxtImport().EpigraphAllowed);
}

std::string Heading(const std::string& id, const std::string& color, const std::string& text) {
    return "<BR><SPAN id=" + id + "><DIV align=center><B><FONT color=" + color + ">" + text +
           "</FONT></B></DIV>\r\n</SPAN><BR>\r\n";
}

TEST_F(TxtWritersTest, TitleDecisions) {
    core::Settings().Contents = true;
    const std::string chapter = core::AnsiText("Глава 1");
    // The order matters, as anchor numbers run on through the table: "7" takes fcn__1, the
    // paragraphs and the "***" subtitle take none, and the chapter takes fcn__2.
    const std::pair<std::string, std::string> cases[] = {
        {"AAA ERT TYU", ""},
        {"x", Par + "x</DIV>\r\n"},
        // A chapter headed by its number alone is in the contents too.
        {"7", Heading("title", "#001950", "<A name=fcn__1>7</A>")},
        {"ISBN 5-699-00000-0", Par + "ISBN 5-699-00000-0</DIV>\r\n"},
        {"a@b", Par + "a@b</DIV>\r\n"},
        {"***", Heading("subtitle", "#007373", "***")},
        {chapter, Heading("title", "#001950", "<A name=fcn__2>" + chapter + "</A>")},
    };
    for (const auto& [line, written] : cases) EXPECT_EQ(Title(line), written) << line;
    // Only the two titles enter the contents, each linked to the anchor written in its heading.
    EXPECT_EQ(PlainTextImport().ContentsLines,
              "<DIV align=justify><A href=\"#fcn__1\">7</A></DIV>\r\n"
              "<DIV align=justify><A href=\"#fcn__2\">" +
                  chapter + "</A></DIV>\r\n");
    EXPECT_TRUE(PlainTextImport().KeywordTitleSeen);
}

TEST_F(TxtWritersTest, ALetterAloneBetweenBlankLinesIsAHeadingLikeARomanNumeral) {
    const struct {
        const char* name;
        std::string text;
        bool heading;
    } cases[] = {
        {"between blank lines", "ATTIC, n.  A room.\r\n\r\nB\r\n\r\nBASKET, n.", true},
        {"at the start of the text", "B\r\n\r\nBASKET, n.", true},
        {"with a line after it", "ATTIC, n.  A room.\r\n\r\nB\r\nBASKET, n.", false},
        {"with a line before it", "ATTIC, n.  A room.\r\nB\r\n\r\nBASKET, n.", false},
        {"a small letter", "ATTIC, n.  A room.\r\n\r\nb\r\n\r\nBASKET, n.", false},
    };
    for (const auto& c : cases) {
        textlib::TxtInputFile text(c.text);
        std::string line;
        // Stops with the one-letter line just read, so the writer finds the text at the point
        // right after it.
        while (text.ReadLine(line) && line.size() != 1) {
        }
        // Far into the book and right after a title: a heading by its place
        // would be a subtitle, a letter is a title all the same.
        PlainTextImport().LastTitlePosition = static_cast<int64_t>(text.Position());
        Html0LineWriter w;
        bool subtitle = false;
        // The capital "B" is the same in four cases, so only the lines around it in `text` can
        // decide. It needs a blank line or the start of the text before it and a blank line after
        // it.
        w.WriteTxtTitle(text, line, false, false, subtitle, false);
        EXPECT_EQ(w.Output(),
                  c.heading ? Heading("title", "#001950", line) : Par + line + "</DIV>\r\n")
            << c.name;
    }
}

TEST_F(TxtWritersTest, AHeadingThatNamesAChapterIsATitleAlsoRightAfterATitle) {
    core::Settings().Bookmarks = true;
    PlainTextImport().KeywordTitleSeen = true;
    PlainTextImport().LastTitlePosition = 3000;
    const std::string missing = core::AnsiText("ПРОПУЩЕННАЯ ГЛАВА *");
    // This is about 100 bytes after the last title, where the distance rule alone would give a
    // subtitle; the chapter word overrides it.
    EXPECT_EQ(Title(missing, 3100),
              Heading("title", "#001950", "<A name=fcn__1>" + missing + "</A>"));
    EXPECT_EQ(Title("The Last Chapter", 3200),
              Heading("title", "#001950", "<A name=fcn__2>The Last Chapter</A>"));
    // A chapter word inside the heading does not make it one.
    EXPECT_EQ(Title("A Chapter of Accidents", 3300),
              Heading("subtitle", "#007373", "A Chapter of Accidents"));
}

TEST_F(TxtWritersTest, TitlePositionRules) {
    core::Settings().Bookmarks = true;
    // Near the start of a book without keyword titles a heading is a title,
    // even when a subtitle was asked for; from 2000 on the request holds.
    EXPECT_EQ(Title("The Storm", 1998, true),
              Heading("title", "#001950", "<A name=fcn__1>The Storm</A>"));
    // Title() seeks to a 0-based offset but the rules count one more: 1998 counts as 1999, still
    // below the limit, while 1999 counts as 2000.
    EXPECT_EQ(Title("Night", 1999, true), Heading("subtitle", "#007373", "Night"));
    // Past 2000, a heading within 1000 bytes of the last title is a subtitle.
    PlainTextImport().LastTitlePosition = 2000;
    EXPECT_EQ(Title("Morning", 2998), Heading("subtitle", "#007373", "Morning"));
    // Counted as 3000, this is exactly 1000 from the last title at 2000 and no longer too near;
    // "Morning" counted as 2999, a distance of 999.
    EXPECT_EQ(Title("Evening", 2999), Heading("title", "#001950", "<A name=fcn__2>Evening</A>"));
    EXPECT_EQ(PlainTextImport().LastTitlePosition, 3000);
    // After a keyword title the 1000-byte rule holds from the start.
    PlainTextImport().KeywordTitleSeen = true;
    PlainTextImport().LastTitlePosition = 100;
    // Counted as 1099, this is 999 after the title at 100. Without the keyword title seen, a
    // position below 2000 would have made it a title, as with "The Storm".
    EXPECT_EQ(Title("Dawn", 1098), Heading("subtitle", "#007373", "Dawn"));
    // The direct flag writes what the caller asked, without tests or anchor.
    bool subtitle = false;
    Html0LineWriter direct;
    direct.WriteTxtTitle(in, "ISBN", false, true, subtitle, true);
    // A direct heading has no leading "<BR>", the four characters cut here.
    EXPECT_EQ(direct.Output(), Heading("title", "#001950", "ISBN").substr(4));
}

}  // namespace
}  // namespace importers
