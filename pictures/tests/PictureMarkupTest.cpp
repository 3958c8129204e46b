// The IMG markup of the picture dialog, its read-back and its picture files.
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "pictures/PictureMarkup.h"
#include "pictures/tests/PictureFixture.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTextState.h"

namespace pictures {
namespace {

struct MarkupCase {
    const char* Name;
    PictureMarkupFields Fields;
    const char* Expected;
};

TEST(PictureMarkup, WritesFieldsInFixedOrderAndCannotBeBroken) {
    const MarkupCase cases[] = {
        {"plain",
         {"Left", "1", "2", "3", "C:\\book\\pic.png", "300", "200"},
         "<IMG id=&$@&%@GH[[ align=left border=1 hspace=2 src=\"pic.png\" style=\"HEIGHT: "
         "200px; WIDTH: 300px;\" vspace=3>"},
        {"empty fields",
         {"", "", "", "", "pic.jpg", "", ""},
         "<IMG id=&$@&%@GH[[ align=baseline border=0 hspace=0 src=\"pic.jpg\" style=\"HEIGHT: "
         "0px; WIDTH: 0px;\" vspace=0>"},
        {"hostile values",
         {"left onload=x", "1 onerror=y", "2>", "\"3\"", "a\"b>c.png", "10.5", "99999"},
         "<IMG id=&$@&%@GH[[ align=baseline border=0 hspace=0 src=\"a&quot;b&gt;c.png\" "
         "style=\"HEIGHT: 0px; WIDTH: 10px;\" vspace=0>"},
        {"rounding and decimal comma",
         {"TOP", " 4 ", "-1", "0", "x.png", "11,5", "2.5"},
         "<IMG id=&$@&%@GH[[ align=top border=4 hspace=-1 src=\"x.png\" style=\"HEIGHT: 2px; "
         "WIDTH: 12px;\" vspace=0>"},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(BuildPictureMarkup(c.Fields), c.Expected) << c.Name;
    EXPECT_EQ(
        BuildPictureMarkup({"", "", "", "", "p.png", "1", "1"}, InlinePictureId).substr(0, 21),
        "<IMG id=_InLineImg_ a");
    EXPECT_EQ(BuildPictureMarkup({"", "", "", "", "p.png", "1", "1"}, "").substr(0, 18),
              "<IMG align=baselin");
}

TEST(PictureMarkup, HostileMarkupParsesToOneImageWithTheWholeSource) {
    html::Document doc;
    const PictureMarkupFields fields = {"x>", "1\"", "", "", "a\"b>c&d.png", "5", "6"};
    doc.Load("<HTML><BODY><P>" + BuildPictureMarkup(fields, "") + "tail</P></BODY></HTML>");
    const html::ElementCollection images = doc.GetElementsByTagName("IMG");
    ASSERT_EQ(images.Length(), 1);
    EXPECT_EQ(images.Item(0)->GetAttribute("src"), "a\"b>c&d.png");
    EXPECT_EQ(images.Item(0)->GetAttribute("align"), "baseline");
    EXPECT_EQ(images.Item(0)->GetAttribute("border"), "0");
    EXPECT_EQ(images.Item(0)->GetAttribute("onload"), "");
}

TEST(PictureMarkup, SelectionSplitsAroundTheFirstImage) {
    const SelectionPicture parts =
        SplitSelectionPicture("word <img src=\"a%20b.png\" width=20> word");
    ASSERT_TRUE(parts.Found);
    EXPECT_EQ(parts.Before, "word ");
    EXPECT_EQ(parts.Tag, "<img src=\"a b.png\" width=20>");
    EXPECT_EQ(parts.After, " word");
    EXPECT_EQ(JoinEditedPicture(parts, "<IMG src=\"b.png\">"),
              "<DIV align=center>word <IMG src=\"b.png\"> word</DIV>");
    // A selection that holds its own block is not wrapped again.
    EXPECT_EQ(JoinEditedPicture({true, "<P>a", "", "</P>"}, "<IMG>"), "<P>a<IMG></P>");
    EXPECT_FALSE(SplitSelectionPicture("no picture here").Found);
    EXPECT_FALSE(SplitSelectionPicture("cut <IMG src=a.png").Found);
}

TEST(PictureMarkup, ReadsSizesAndSpacingFromTagOrStyle) {
    const PictureReadBack attrs = ReadPictureTag(
        "<IMG align=left border=2 hspace=3 vspace=4 src=\"p.png\" width=120 height=80>");
    EXPECT_EQ(attrs.Source, "p.png");
    EXPECT_EQ(attrs.Align, "left");
    EXPECT_FLOAT_EQ(attrs.Width, 120);
    EXPECT_FLOAT_EQ(attrs.Height, 80);
    EXPECT_EQ(attrs.Border, 2);
    EXPECT_EQ(attrs.HorSpace, 3);
    EXPECT_EQ(attrs.VertSpace, 4);
    const PictureReadBack style =
        ReadPictureTag("<IMG src=\"q.jpg\" style=\"HEIGHT: 150px; WIDTH: 200px;\">");
    EXPECT_FLOAT_EQ(style.Width, 200);
    EXPECT_FLOAT_EQ(style.Height, 150);
    const PictureReadBack bare = ReadPictureTag("<IMG src=r.png>");
    EXPECT_FLOAT_EQ(bare.Width, 0);
    EXPECT_EQ(bare.Align, "");
}

class PictureFiles : public testing::PictureFixture {
  protected:
    std::string folder;
    int made = 0;
    PictureNameMaker maker = [this](const std::string& extension) {
        return "pRnd_000000000" + std::to_string(made++) + "." + extension;
    };
    void SetUp() override {
        PictureFixture::SetUp();
        folder = dir / "book";
        core::MakeDir(folder);
    }
};

TEST_F(PictureFiles, PreparesCopiesConvertsAndRefuses) {
    std::string png = MakePicture("Shot.PNG", 8, 6);
    ASSERT_TRUE(PreparePictureFile(png, folder, maker));
    EXPECT_EQ(png, core::JoinPath(folder, "pRnd_0000000000.png"));
    EXPECT_EQ(Read(png).Signature, "PNG");

    std::string gif = MakePicture("anim.gif", 8, 6);
    ASSERT_TRUE(PreparePictureFile(gif, folder, maker));
    EXPECT_EQ(core::FileOperation(core::FaFileName, gif), "pRnd_0000000001.jpg");
    EXPECT_EQ(core::ReadFileStart(gif, 2), "\xFF\xD8");
    EXPECT_TRUE(core::FileExists(dir / "anim.gif"));  // the source is kept

    std::string bare = dir / "noext";
    core::WriteFileBytes(bare, {120});
    EXPECT_FALSE(PreparePictureFile(bare, folder, maker));
    EXPECT_EQ(bare, dir / "noext");
    std::string missing = dir / "gone.png";
    EXPECT_FALSE(PreparePictureFile(missing, folder, maker));
}

TEST_F(PictureFiles, StagingFolderIsMadeForTheDialogOnly) {
    core::Session().BookFolder = "";
    std::string png = MakePicture("a.png", 4, 4);
    EXPECT_FALSE(PreparePictureForInsert(png, false, maker));
    core::Session().BookFolder = folder;
    ASSERT_TRUE(PreparePictureForInsert(png, false, maker));
    EXPECT_EQ(png, core::JoinPath(PictureStagingFolder(), "pRnd_0000000000.png"));
    std::string dropped = MakePicture("b.png", 4, 4);
    ASSERT_TRUE(PreparePictureForInsert(dropped, true, maker));
    EXPECT_EQ(dropped, core::JoinPath(folder, "pRnd_0000000001.png"));
}

TEST_F(PictureFiles, EditedGifGetsItsOwnNameOrAFreshOne) {
    const std::string gif = core::JoinPath(folder, "cover.gif");
    EXPECT_EQ(EditedPictureTarget(gif, folder, maker), core::JoinPath(folder, "cover.jpg"));
    core::WriteFileBytes(core::JoinPath(folder, "cover.jpg"), {1, 2});
    EXPECT_EQ(EditedPictureTarget(gif, folder, maker),
              core::JoinPath(folder, "pRnd_0000000000.jpg"));
}

TEST_F(PictureFiles, OldPictureGoesOnlyWhenNothingNamesIt) {
    const std::string gif = MakePicture("old.gif", 4, 4);
    html::Document doc;
    doc.Load("<HTML><BODY><IMG src=\"new.jpg\"><P><IMG src=\"OLD.gif\"></P></BODY></HTML>");
    EXPECT_EQ(CountPicturesNaming(doc, gif), 1);
    EXPECT_FALSE(DeleteUnusedPicture(doc, gif));
    EXPECT_TRUE(core::FileExists(gif));
    doc.Load("<HTML><BODY><IMG src=\"new.jpg\"></BODY></HTML>");
    EXPECT_TRUE(DeleteUnusedPicture(doc, gif));
    EXPECT_FALSE(core::FileExists(gif));
}

}  // namespace
}  // namespace pictures
