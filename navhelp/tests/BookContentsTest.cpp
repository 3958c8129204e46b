// The book contents list and its jump on the headless layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempProgramFolder.h"
#include "navhelp/BookContents.h"
#include "platform/html/Dom.h"

namespace {

// The text goes in unescaped, so callers can pass entities, tags or raw bytes of the page under
// test.
std::string ContentsTitle(const std::string& text) {
    return "<SPAN id=title><DIV align=center>" + text + "</DIV></SPAN>";
}

// A title of 150 letters keeps 100 and gains three dots, while one of exactly 100 stays whole. A
// line break adds no space, so the words on either side of it join. The H2 book title is not
// listed.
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
    // Titles runs parallel to Lines, so the index of a chosen line finds its element.
    EXPECT_EQ(contents.Titles.size(), 3u);

    html::Document none;
    none.Load("<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>", 1251);
    EXPECT_TRUE(navhelp::FillBookContents(none).Lines.empty());
}

// The lines show every letter of a Spanish, a Polish and a Russian title,
// in the working page and in a Western page, and a long title is cut at
// its hundredth letter, not inside one.
TEST(BookContents, LinesShowEveryLetterOfTheTitles) {
    core::TempProgramFolder dir;
    // Each book's expected lines are joined with a bar. The last title is 99 letters, then an
    // accented one, then one more: 101 in all. The accented letter is the hundredth and takes two
    // bytes in UTF-8, so a cut at byte 100 would split it.
    const struct {
        int page;
        std::string titles, lines;
    } books[] = {
        {1251,
         ContentsTitle("PR&#211;LOGO") + ContentsTitle("LA SE&#209;ORA") +
             ContentsTitle("Ksi&#281;ga &#321;&#261;k") + ContentsTitle("\xC3\xEB\xE0\xE2\xE0"),
         "PR\u00D3LOGO|LA SE\u00D1ORA|Ksi\u0119ga \u0141\u0105k|\u0413\u043B\u0430\u0432\u0430"},
        {1252,
         ContentsTitle("PR\xD3LOGO") + ContentsTitle("Cap\xEDtulo XL") +
             ContentsTitle("Ksi&#281;ga") + ContentsTitle(std::string(99, 'a') + "\xF1o"),
         "PR\u00D3LOGO|Cap\u00EDtulo XL|Ksi\u0119ga|" + std::string(99, 'a') + "\u00F1..."},
    };
    for (const auto& b : books) {
        html::Document doc;
        doc.Load("<HTML><BODY>" + b.titles + "</BODY></HTML>", b.page);
        std::string lines;
        for (const std::string& line : navhelp::FillBookContents(doc).Lines)
            lines += (lines.empty() ? "" : "|") + line;
        EXPECT_EQ(lines, b.lines) << b.page;
    }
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
    // The second jump starts from where the first one left the page, so the result must not depend
    // on the earlier scroll position.
    for (int margin : {0, 30}) {
        html::Element* title = contents.Titles[1];
        navhelp::GoToChosenTitle(doc, title, margin);
        // The offset from the top of the book less the scrolled distance is the title's place in
        // the view, which must equal the margin.
        EXPECT_EQ(title->OffsetTop() - doc.Body()->ScrollTop(), margin) << margin;
    }
}

}  // namespace
