/*
 * Checks the texts at the head and foot of the pages. While a page is open, the titles met on it
 * are merged into its entry of FooterTextList according to the footer mode; once the body is
 * converted, AddPageFooters turns the entries into footer objects and completes the page tags, and
 * AddPageHeader adds the one header that the pages share. The first tests drive the title routine
 * directly, the last one runs the whole sequence on a small book.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader2/LrsBody.h"
#include "reader2/RunningHeads.h"
#include "reader2/WriterRoutines.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

class RunningHeadsTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        Options().Toc = 0;
    }
    // The footer texts of one page whose titles are met in turn.
    std::string FooterOf(const std::vector<std::string>& titles, bool subtitle = false) {
        // The reset empties the footer list, so entry 0 belongs to the page opened below. A page
        // without titles still has an entry, an empty one; otherwise at(0) would throw.
        reader2::ResetReaderWriter();
        std::string out;
        reader2::OpenLrsPage(out);
        for (const std::string& t : titles) reader2::AddRunningTitle(t, subtitle);
        reader2::CloseLrsPage(out);
        return State().FooterTextList.at(0);
    }
};

// Plain \"auto\" keeps the longest title, and the first of equals, as with \"Same\" and \"Also\".
// The modes with \"(add)\" join titles by a point and a blank, but \"One.\" brings its own point
// and gets no second. \"title 2 (add)\" stops after the second title. Tags are removed and a run
// of &nbsp; shrinks to one blank.
TEST_F(RunningHeadsTest, FooterModesChooseThePagesTitles) {
    struct Case {
        const char* mode;
        std::vector<std::string> titles;
        std::string footer;
    } cases[] = {
        {"auto (add)", {"One.", "Two"}, "One. Two"},
        {"auto (add)", {"One", "<B>Two</B>&nbsp;&nbsp;x", "Three"}, "One. Two x. Three"},
        {"auto", {"A", "Longer"}, "Longer"},
        {"auto", {"Same", "Also"}, "Same"},
        {"title 1", {"First", "Second", "Third"}, "First"},
        {"title 2", {"First", "Second", "Third"}, "Second"},
        {"title 2 (add)", {"First", "Second", "Third"}, "First. Second"},
        {"auto (add)", {}, ""},
    };
    for (const Case& c : cases) {
        Options().FooterTxt = c.mode;
        EXPECT_EQ(FooterOf(c.titles), c.footer) << c.mode;
    }
    // A row of stars is left out when it comes as a subtitle, but kept as a title.
    EXPECT_EQ(FooterOf({"* * *"}, true), "");
    EXPECT_EQ(FooterOf({"* * *"}, false), "* * *");
}

TEST_F(RunningHeadsTest, TitlesFarFromThePageStartDoNotJoin) {
    reader2::ResetReaderWriter();
    std::string out;
    reader2::OpenLrsPage(out);
    // Positions count from the start of the page: the first title is 50 away and enters the
    // footer, the second is 301 away and is ignored, though the mode could join them.
    State().PageStartPos = 100;
    State().CurrentTitlePos = 150;
    reader2::AddRunningTitle("One", false);
    State().CurrentTitlePos = 401;
    reader2::AddRunningTitle("Far", false);
    EXPECT_EQ(State().FooterTextList, std::vector<std::string>{"One"});
}

TEST_F(RunningHeadsTest, PagesGetFootersOrThePlainStyleAndOneHeader) {
    Options().HeaderFooterStyle = "normal";
    // Set by hand because the geometry step, which normally fills both texts, does not run here.
    // The two blanks must reach the header unchanged.
    State().HeaderTitleText = "T";
    State().HeaderText = "Jane  T";
    std::string book =
        "<SPAN id=title><DIV align=center>Chapter One</DIV></SPAN><DIV>a</DIV><HR><DIV>b</DIV>";
    // The order matters: the conversion collects the footer texts that AddPageFooters then uses.
    // Page 2 has no title, so it gets the style without footer and no footer ids, but still refers
    // to the header. The header has number 1 although its object is written after the footer's.
    reader2::ConvertHtml0ToLrsPages(book);
    reader2::AddPageFooters(book);
    reader2::AddPageHeader();
    const std::string heads = "oddheaderid=\"header_1\" evenheaderid=\"header_1\"";
    EXPECT_NE(book.find("<Page pagestyle=\"ps_gen\" objid=\"pg_1\" " + heads +
                        " oddfooterid=\"footer_2\" evenfooterid=\"footer_2\">"),
              std::string::npos)
        << book;
    EXPECT_NE(book.find("<Page pagestyle=\"ps_no_footer\" objid=\"pg_2\" " + heads + ">"),
              std::string::npos)
        << book;
    const std::string& objects = State().LrsObjectsText;
    EXPECT_EQ(objects,
              "\r\n<TextBlock objid=\"tb_footer_2\" textstyle=\"ts_header\" "
              "blockstyle=\"bs_header\">\r\n<P>Chapter One</P>\r\n</TextBlock>\r\n"
              "\r\n<Footer objid=\"footer_2\" layout=\"LrTb\" framemode=\"square\" "
              "framewidth=\"0\" framecolor=\"0x00000000\">\r\n<PutObj x1=\"0\" y1=\"10\" "
              "refobj=\"tb_footer_2\"/>\r\n</Footer>\r\n\r\n"
              "\r\n<TextBlock objid=\"tb_header\" textstyle=\"ts_header\" "
              "blockstyle=\"bs_header\">\r\n<P>Jane  T</P>\r\n</TextBlock>\r\n"
              "\r\n<Header objid=\"header_1\" layout=\"LrTb\" framemode=\"square\" "
              "framewidth=\"0\" framecolor=\"0x00000000\">\r\n<PutObj x1=\"0\" y1=\"0\" "
              "refobj=\"tb_header\"/>\r\n</Header>\r\n\r\n");
    // Only the italic style wraps the text in a tag; with \"normal\" above it stood bare in its
    // paragraph.
    Options().HeaderFooterStyle = "italic";
    State().LrsObjectsText.clear();
    reader2::AddPageHeader();
    EXPECT_NE(State().LrsObjectsText.find("<P><Italic>Jane  T</Italic></P>"), std::string::npos);
}

}  // namespace
