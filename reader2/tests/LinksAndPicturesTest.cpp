/*
 * Follows links, anchors and pictures through the conversion of a whole book, and calls the link
 * and image block routines directly for single rules. The converted pages replace the book string,
 * while the objects they refer to, buttons and image streams, collect in LrsObjectsText, tied to
 * the pages by numbered ids. Picture work goes through a replaceable maker function, which the
 * picture tests exchange for a fake that records its requests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/imaging/Imaging.h"
#include "reader2/LrsBody.h"
#include "reader2/ReaderLinks.h"
#include "reader2/ReaderPictures.h"
#include "reader2/tests/ReaderFixture.h"
#include "textlib/HtmlTextState.h"

namespace {

class LinksTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        // Without headers, footers and a contents list, the expected page tags and object texts
        // hold nothing but what the links and pictures add.
        Options().PageHeaders = Options().PageFooters = Options().Toc = 0;
    }
    // The object that a CharButton in the text names by the same but_ number. It carries the
    // target as a page id and a block id, so both must be known when it is written.
    static std::string Button(int n, const std::string& page, const std::string& block) {
        return "\r\n<Button objid=\"but_" + std::to_string(n) +
               "\">\r\n<PushButton>\r\n<JumpTo "
               "refpage=\"" +
               page + "\" refobj=\"" + block +
               "\"/>\r\n</PushButton>\r\n"
               "</Button>\r\n\r\n";
    }
    // The underline put around a link's text, inside the CharButton. Links marked with NoU go
    // without it.
    static constexpr const char* Under =
        "<EmpLine emplineposition=\"after\" emplinetype=\"solid\">";
};

TEST_F(LinksTest, LinksBecomeButtonsToTheirAnchorsPages) {
    // The HR starts a second page, so the anchor lies in pg_2, after both links to it. Each link
    // gets a button of its own, even though the target is the same.
    std::string book =
        "<DIV>See<Ahref=\"#n1\">1</A> and<Ahref=\"#n1\">again</A>.</DIV><HR>"
        "<DIV><Aname=n1></A>Note one</DIV>";
    reader2::ConvertHtml0ToLrsPages(book);
    EXPECT_NE(book.find("<P>See<CharButton refobj=\"but_1\">" + std::string(Under) +
                        "1</EmpLine></CharButton> and<CharButton refobj=\"but_2\">" + Under +
                        "again</EmpLine></CharButton>.</P>"),
              std::string::npos)
        << book;
    EXPECT_EQ(State().LrsObjectsText, Button(1, "pg_2", "tb_2") + Button(2, "pg_2", "tb_2"));
    EXPECT_EQ(book.find("<Aname"), std::string::npos);
    EXPECT_EQ(book.find("</A>"), std::string::npos);
}

TEST_F(LinksTest, ContentsLinksLooseAnchorsAndBooksWithoutLinks) {
    // The anchor \"loose\" stands outside any DIV and offers no block to jump to, so its link is
    // dropped, its text stays, and it uses up no button number. The contents link closes A before
    // NoU; both tags must go despite the overlap.
    std::string book =
        "<DIV><Ahref=\"#FcToc_1\"><NoU>Chapter</A></NoU></DIV>"
        "<DIV>x<Ahref=\"#loose\">kept</A>y</DIV><Aname=loose></A>loose text"
        "<SPAN id=title><DIV align=center><Aname=FcToc_1></A>Chapter</DIV></SPAN>";
    reader2::ConvertHtml0ToLrsPages(book);
    EXPECT_NE(book.find("<P><CharButton refobj=\"but_1\">Chapter</CharButton></P>"),
              std::string::npos)
        << book;
    EXPECT_NE(book.find("<P>xkepty</P>"), std::string::npos) << book;
    EXPECT_EQ(book.find("</EmpLine>"), std::string::npos);
    EXPECT_EQ(book.find("NoU>"), std::string::npos);
    EXPECT_EQ(State().LrsObjectsText, Button(1, "pg_1", "tb_3"));

    // The object text lives in the shared writer state. Without this reset the first book's button
    // would still be there and the check for an empty text would fail.
    reader2::ResetReaderWriter();
    std::string plain = "<DIV><Aname=n1></A>Just text</DIV>";
    reader2::ConvertHtml0ToLrsPages(plain);
    EXPECT_EQ(State().LrsObjectsText, "");
    EXPECT_EQ(plain.find("CharButton"), std::string::npos);
}

TEST_F(LinksTest, AnchorNamesMatchWhole) {
    // The name n1 is only the beginning of n10, so the link finds no target and shrinks to its
    // text. The anchor already carries its page and block, the form in which this step, called
    // here on its own, looks for targets.
    std::string pages = "<Aname=n10 refpage=\"pg_1\" refobj=\"tb_1\">x</A><Ahref=\"#n1\">1</A>";
    reader2::ConvertLinksToButtons(pages, true);
    EXPECT_EQ(State().LrsObjectsText, "");
    EXPECT_NE(pages.find(">x</A>1"), std::string::npos) << pages;
}

// A picture maker that records what it was asked and writes a small PNG of
// the size it was given (or 100 x 50).
std::vector<pictures::PagePictureRequest> made;
bool FakeMaker(pictures::PagePictureRequest& request, const pictures::ReaderOptions& options) {
    // Recorded before the sizes are filled in, so the list shows what the writer asked for and not
    // what the maker answered. The request is a reference, and changes below reach the caller.
    made.push_back(request);
    if (request.Width <= 0) request.Width = 100, request.Height = 50;
    request.Height += options.HeaderFooterHeights;  // shows that the options arrived
    imaging::Picture picture;
    picture.Create(4, 4, {1, 2, 3});
    return picture.Save(core::ToFsPath(request.Output), "PNG");
}

class PicturesTest : public LinksTest {
  protected:
    void SetUp() override {
        LinksTest::SetUp();
        // The list is global and would otherwise carry requests over from the test before.
        made.clear();
        // The maker hook is global as well; TearDown puts the real one back so that later tests do
        // not draw with the fake.
        reader2::ReaderPagePictureMaker() = &FakeMaker;
        core::Session().BookFolder = folder_.Path();
        std::filesystem::create_directories(core::ToFsPath(core::Globals().TmpOutFolder));
        imaging::Picture picture;
        // These 40 x 30 pixels are the size expected for an IMG tag that names none.
        picture.Create(40, 30, {9, 9, 9});
        ASSERT_TRUE(picture.Save(core::ToFsPath(folder_ / "p.png"), "PNG"));
        State().ReaderTextWidth = 564;
    }
    void TearDown() override {
        reader2::ReaderPagePictureMaker() = &pictures::MakeReaderPagePicture;
        textlib::ResetHtmlText();
        LinksTest::TearDown();
    }
    // The expected markup of one picture. A BlockSpace stands in front only if there is room to
    // centre in: (564 - 300) / 2 = 132 for a width of 300, and none for a width of 564.
    static std::string ImageBlock(int n, int w, int h, int xspace) {
        const std::string W = std::to_string(w), H = std::to_string(h), N = std::to_string(n);
        return (xspace > 0 ? "<BlockSpace xspace=\"" + std::to_string(xspace) + "\" yspace=\"0\"/>"
                           : "") +
               "<ImageBlock x0=\"0\" y0=\"0\" x1=\"" + W + "\" y1=\"" + H + "\" xsize=\"" + W +
               "\" ysize=\"" + H + "\" blockwidth=\"" + W + "\" blockheight=\"" + H +
               "\" refstream=\"im_" + N + "\" objid=\"pic_" + N +
               "\" topskip=\"0\" sidemargin=\"0\" blockstyle=\"bs_im\">\r\n</ImageBlock>\r\n";
    }
};

TEST_F(PicturesTest, PicturesBecomeCentredBlocksBeforeTheirText) {
    // One file is used three times and still makes three requests and three numbered images. Both
    // pictures of the second DIV move ahead of its text, leaving the blanks around them behind.
    // DIVs without text leave no block, and the missing file leaves no trace, not even a number.
    std::string book =
        "<DIV><IMG src=\"p.png\" width=300 height=200></DIV>"
        "<DIV>Text <IMG src=\"p.png\" width=564 height=10> and <IMG src=\"p.png\"></DIV>"
        "<DIV><IMG src=\"missing.png\"></DIV>";
    reader2::ConvertHtml0ToLrsPages(book);
    const std::string p1 = "<Page pagestyle=\"ps_gen\" objid=\"pg_1\">";
    // The comparison stops at the signature block, which the conversion appends to the text.
    EXPECT_EQ(book.substr(0, book.find("<TextBlock textstyle=\"ts_sign\"")),
              p1 + ImageBlock(1, 300, 200, 132) + ImageBlock(2, 564, 10, 0) +
                  ImageBlock(3, 40, 30, 262) +
                  "<TextBlock textstyle=\"ts_p\" objid=\"tb_1\" blockstyle=\"bs_p\"><P>Text  and "
                  "</P><CR/></TextBlock>")
        << book;
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2].Width, 40);  // no size in the tag: the file's
    EXPECT_EQ(made[2].Height, 30);
    EXPECT_EQ(made[0].Output, core::JoinPath(core::Globals().TmpOutFolder, "LrsIm_1.png"));
    EXPECT_NE(State().LrsObjectsText.find(
                  "\r\n<ImageStream encoding=\"PNG\" file=\"LrsIm_3.png\" objid=\"im_3\">\r\n"
                  "</ImageStream>\r\n"),
              std::string::npos);
    EXPECT_EQ(State().LrsPictureCount, 3);
}

TEST_F(PicturesTest, LandscapeCentresAcrossTheHeight) {
    Options().PageOrientation = "landscape";
    // The space of 30 and 25 counts in the direction across the page: (754 - 55 - 100) / 2 = 299.5
    // matches the 300. Downwards the text width serves, (564 - 99) / 2 = 232.5, and both halves go
    // to the even number.
    State().HeaderFooterSpace = {30, 0, 25, 0};
    EXPECT_EQ(reader2::MakeImageBlock(100, 99, "im_1", "x", true, true, "", false),
              "<BlockSpace xspace=\"300\" yspace=\"232\"/><ImageBlock x0=\"0\" y0=\"0\" x1=\"100\" "
              "y1=\"99\" xsize=\"100\" ysize=\"99\" refstream=\"im_1\" objid=\"x\" topskip=\"0\" "
              "sidemargin=\"0\" blockstyle=\"bs_im\">\r\n</ImageBlock>\r\n");
}

}  // namespace
