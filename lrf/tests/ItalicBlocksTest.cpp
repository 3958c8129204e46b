/*
 * Runs the writers of italic blocks, pictures and annotations on small pieces of HTML and compares
 * the text that lands in the export state's body or in the passed string itself. The writers take
 * their switches from the shared core::Settings() and their place on the page from lrf::Lrf(), so
 * a test sets both before the call. WriteItalicBlock and the picture writers add to LrsBody, while
 * CleanLrsBlockText and WriteAnnotationLines change their argument. The table loops open a new
 * page or reset the whole state first, since text and counts left by one case would reach the
 * next.
 */
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "lrf/LrsItalic.h"
#include "lrf/tests/BodyFixture.h"

namespace {

using Lines = std::vector<std::string>;

class ItalicBlocks : public lrftest::BodyTest {
  protected:
    void SetUp() override {
        BodyTest::SetUp();
        StartPage();
    }
};

TEST_F(ItalicBlocks, BlocksAreFittedItalicParagraphs) {
    struct Case {
        const char* name;
        std::string element;
        int16_t links;
        Lines lines;
    } cases[] = {
        {"a verse with two line breaks gives three paragraphs",
         "<SPAN id=verse><DIV>First line<BR>second line<BR>third line</DIV></SPAN>",
         0,
         {"<I>First line</I>", "<I>second line</I>", "<I>third line</I>"}},
        {"only links stay, with links off",
         "<SPAN id=cite><DIV>a <B>b</B> <SUP>c</SUP> <U>d</U> <A href=\"#x\">e</A></DIV></SPAN>",
         0,
         {"<I>a b c d <A href=\"#x\">e</A></I>"}},
        {"only links stay, with links on, and become buttons",
         "<SPAN id=cite><DIV><Ahref=\"#x\">e</A>   <I>f</I> </DIV></SPAN>",
         1,
         {"<I><CharButton refobj=\"but_1\"><EmpLine emplineposition=\"after\" "
          "emplinetype=\"solid\">e</EmpLine></CharButton> f </I>"}},
        {"two paragraphs",
         "<SPAN id=epigraph><DIV>one</DIV><DIV>two</DIV></SPAN>",
         0,
         {"<I>one</I>", "<I>two</I>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BodyLines reads the whole body, so without a new page the three verse lines of the first
        // case would stand before the second case's line.
        StartPage();
        core::Settings().LrfLinks = c.links;
        std::string element = c.element;
        lrf::WriteItalicBlock(element, "", true);
        EXPECT_EQ(BodyLines(), c.lines);
    }
}

// Outside an italic block the inline tags follow the export switches. The first call turns on
// links here and takes styles and pictures as the set-up left them: DIV and FONT go, runs of
// blanks shrink to one and the outer blanks are cut.
TEST_F(ItalicBlocks, BlockWithoutItalicKeepsTheExportTags) {
    auto& s = core::Settings();
    s.LrfLinks = 1;
    std::string text =
        "<DIV> a  <B>b</B><BR><IMG src=\"p.png\"> <A href=\"#x\">c</A> <FONT>d</FONT> </DIV>";
    lrf::CleanLrsBlockText(text);
    EXPECT_EQ(text, "a <B>b</B><BR><IMG src=\"p.png\"> <A href=\"#x\">c</A> d");
    // With the switches off B and A lose their tags but keep their text. IMG has no text, so
    // nothing of it remains, and BR stays because it is a line break and not a style.
    s.LrfLinks = 0;
    s.LrfPictures = 0;
    s.LrfStyles = 0;
    text = "<DIV><B>b</B><BR><IMG src=\"p.png\"><A href=\"#x\">c</A></DIV>";
    lrf::CleanLrsBlockText(text);
    EXPECT_EQ(text, "b<BR>c");
}

// The room below the text is the text height less the lines written.
TEST_F(ItalicBlocks, Pictures) {
    // This reference is read again after ResetLrf in the loop, so the test relies on the state
    // being reset in place. The figures taken here stay valid because each case prepares the
    // layout from the same settings.
    const lrf::LrfState& s = lrf::Lrf();
    ASSERT_GT(s.LrfLinesPerPageCount, 10);
    const int32_t nearFoot = s.LrfLinesPerPageCount - 3;
    // Room for 60 pixels or a little more, not for 100.
    const auto sixty = static_cast<int32_t>((s.LrsTextHeight - 60) / s.LrsLineHeight);
    // The cast cuts down, so after that many lines at least 60 pixels are left and one line more
    // leaves less. With a text height of 535.5 and lines of 23, 475.5 / 23 gives 20 lines, which
    // leave 75.5 pixels; 21 would leave 52.5.
    ASSERT_LT(s.LrsTextHeight - static_cast<float>(sixty + 1) * s.LrsLineHeight, 60);
    ASSERT_LT(s.LrsTextHeight - static_cast<float>(sixty) * s.LrsLineHeight, 100);
    const std::string pic = "<IMG src=\"pic.png\"";
    struct Case {
        const char* name;
        std::string element;  // a centred division, or one tag
        // The lines already on the page when the picture arrives; they decide whether it still
        // fits.
        int32_t lineNumber;
        std::string body;  // the start of what is written
        size_t pictures;
    } cases[] = {
        {"a fitting picture opens the next text block", pic + " WIDTH=100 HEIGHT=50>", 3,
         "</TextBlock><ImageBlock x0=\"0\" y0=\"0\" x1=\"100\" y1=\"50\"", 1},
        {"a 600-pixel picture near the foot opens a page", pic + " WIDTH=300 HEIGHT=600>", nearFoot,
         "</TextBlock></Page><Page pagestyle=\"ps_gen\" objid=\"pg_2\">", 1},
        {"without a size the file's own size decides", pic + ">", sixty,
         "</TextBlock></Page><Page pagestyle=\"ps_gen\" objid=\"pg_2\">", 1},
        {"with a smaller size the same picture fits", pic + " WIDTH=100 HEIGHT=50>", sixty,
         "</TextBlock><ImageBlock", 1},
        {"a missing picture writes nothing", "<IMG src=\"missing.png\">", 3, "", 0},
        {"two pictures and a caption",
         "<DIV align=center>" + pic + "><BR>" + pic + " WIDTH=20 HEIGHT=10>Caption</DIV>", 3,
         "</TextBlock><BlockSpace xspace=\"", 2},
        {"a missing picture alone writes no caption",
         "<DIV align=center><IMG src=\"missing.png\"> </DIV>", 3, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Page and picture numbers must start anew, as the cases expect pg_2 and LrsIm_1 again.
        // The fields below are set after StartLrsBody so that opening the body cannot overwrite
        // them.
        lrf::ResetLrf();
        lrf::PrepareLrsLayout();
        lrf::StartLrsBody();
        lrf::Lrf().LrsBlockSpace = "<BlockSpace xspace=\"20\" yspace=\"0\"/>";
        lrf::Lrf().LrsLineNumber = c.lineNumber;
        lrf::Lrf().LrsPageIsFresh = false;
        lrf::Lrf().LrsBlockCount = 1;  // as the page opener leaves it
        made_.clear();
        std::string element = c.element;
        // rfind with position 0 looks at the start alone, so this asks whether the element begins
        // with a division. WriteCentredPictures answers true even when the division's one picture
        // is missing.
        if (element.rfind("<DIV", 0) == 0)
            EXPECT_TRUE(lrf::WriteCentredPictures(element, true));
        else
            lrf::WriteLrsPicture(element, false);
        const std::string& body = s.LrsBody;
        EXPECT_EQ(body.substr(0, c.body.size()), c.body);
        EXPECT_EQ(made_.size(), c.pictures);
        EXPECT_EQ(s.LrsPictureCount, static_cast<int32_t>(c.pictures));
        for (size_t i = 0; i < c.pictures; ++i) {
            const std::string name = "LrsIm_" + std::to_string(i + 1) + ".png";
            EXPECT_EQ(made_[i], core::JoinPath(core::Globals().TmpOutFolder, name));
            EXPECT_NE(s.LrsObjectsText.find("file=\"" + name + "\""), std::string::npos);
        }
        // A missing picture leaves the current text block open, so there is no following block to
        // look for.
        if (c.pictures == 0) continue;
        // After the last picture the text goes on in a new block, on the
        // next page when the picture filled this one.
        const std::string block = body.find("pg_2") == std::string::npos ? "tb_1_" : "tb_2";
        // The id's closing quote is left out on purpose of the search text: tb_1_ matches a
        // further block of page one whatever its number, and tb_2 the first block of the new page.
        EXPECT_NE(body.find("objid=\"" + block), std::string::npos) << body;
    }
    std::string caption = "<DIV align=center>" + pic + ">Caption</DIV>";
    lrf::StartLrsBody();
    lrf::WriteCentredPictures(caption, true);
    EXPECT_NE(s.LrsBody.find("Caption</Bold></P>"), std::string::npos);
    std::string none = "<DIV align=center>No picture</DIV>";
    // False means that the division names no picture at all, which differs from the missing file
    // above.
    EXPECT_FALSE(lrf::WriteCentredPictures(none, true));
}

// The annotation is made with the same state as the book's body but must leave no trace there.
// Thirty lines against a page of five would force page cuts if the page limit counted, and the
// limit, the body text and the tag stack have to be as before afterwards.
TEST_F(ItalicBlocks, AnnotationLinesNeverStartAPage) {
    auto& s = lrf::Lrf();
    s.LrfLinesPerPageCount = 5;
    s.LrsBody = "kept";
    std::string annotation = "<SPAN id=annotation>";
    for (int i = 0; i < 30; ++i) annotation += "<DIV>Line &amp; more</DIV>";
    annotation += "</SPAN>";
    lrf::WriteAnnotationLines(annotation, "  ");
    EXPECT_EQ(annotation.find("<Page"), std::string::npos);
    // The 30 characters end just inside the closing tag, which shows that the prefix stands before
    // the italic and that the reference &amp; passes through unchanged.
    EXPECT_EQ(annotation.substr(0, 30), "<P>  <Italic>Line &amp; more</");
    EXPECT_EQ(std::count(annotation.begin(), annotation.end(), 'M'), 0);
    EXPECT_EQ(s.LrfLinesPerPageCount, 5);
    EXPECT_EQ(s.LrsBody, "kept");
    EXPECT_TRUE(s.oTagsL.empty());

    // Without the export's styles every line is still whole italic.
    core::Settings().LrfStyles = 0;
    // The two long words do not fit on one line together. Both lines must open and close their own
    // Italic although styles are off, and the switch must still read 0 after the call.
    annotation = "<DIV>" + std::string(30, 'a') + " " + std::string(30, 'b') + "</DIV>";
    lrf::WriteAnnotationLines(annotation, "");
    const std::string a(30, 'a'), b(30, 'b');
    EXPECT_EQ(annotation,
              "<P><Italic>" + a + "</Italic></P><CR/><P><Italic>" + b + "</Italic></P><CR/>");
    EXPECT_EQ(core::Settings().LrfStyles, 0);
}

}  // namespace
