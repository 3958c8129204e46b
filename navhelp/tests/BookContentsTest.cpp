// The book contents list and its jump on the headless layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempProgramFolder.h"
#include "navhelp/BookContents.h"
#include "platform/html/Dom.h"

namespace {

std::string ContentsTitle(const std::string& text) {
    return "<SPAN id=title><DIV align=center>" + text + "</DIV></SPAN>";
}

TEST(BookContents, LinesOfTheTitles) {
    core::TempProgramFolder dir;
    html::Document doc;
    const std::string long150(150, 'L'), exact100(100, 'E');
    doc.Load("<HTML><BODY><H2 id=BookTitle>Book</H2>" + ContentsTitle(long150) +
                 ContentsTitle(exact100) + ContentsTitle("Line one<BR>line two") + "</BODY></HTML>",
             1251);
    const navhelp::BookContents contents = navhelp::FillBookContents(doc);
    EXPECT_EQ(contents.Lines, (std::vector<std::string>{long150.substr(0, 100) + "...", exact100,
                                                        "Line oneline two"}));
    EXPECT_EQ(contents.Titles.size(), 3u);

    html::Document none;
    none.Load("<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>", 1251);
    EXPECT_TRUE(navhelp::FillBookContents(none).Lines.empty());
}

TEST(BookContents, ChosenTitleStandsAtThePageMargin) {
    core::TempProgramFolder dir;
    html::Document doc;
    std::string body;
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 25) body += ContentsTitle("Chapter " + std::to_string(i));
        body += "<DIV align=justify>Line " + std::to_string(i) + ".</DIV>";
    }
    doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
    const navhelp::BookContents contents = navhelp::FillBookContents(doc);
    for (int margin : {0, 30}) {
        html::Element* title = contents.Titles[1];
        navhelp::GoToChosenTitle(doc, title, margin);
        EXPECT_EQ(title->OffsetTop() - doc.Body()->ScrollTop(), margin) << margin;
    }
}

}  // namespace
