#include <gtest/gtest.h>

#include <string>

#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "pictures/PictureUtilities.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

class PictureUtilitiesTest : public testing::PictureFixture {
  protected:
    core::ScriptedMsgBox box;
    void SetUp() override {
        PictureFixture::SetUp();
        core::SetMsgBoxHost(&box);
        core::Globals().TwipsPerPixelX = 15;
        core::Globals().TwipsPerPixelY = 15;
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
};

TEST_F(PictureUtilitiesTest, SizedPngTakesTheSizeOnlyWhenBothSidesAreAboveFive) {
    const std::string source = MakePicture("in.gif", 30, 20);
    struct Case {
        float Width, Height;
        int ExpectedWidth, ExpectedHeight;
    } cases[] = {
        {40.5f, 11.5f, 40, 12},
        {5, 300, 30, 20},
        {300, 0, 30, 20},
    };
    for (const Case& c : cases) {
        const std::string target = dir / "out.png";
        ASSERT_TRUE(ConvertPictureToSizedPng(source, target, c.Width, c.Height));
        const testing::Written w = Read(target);
        EXPECT_EQ(w.Signature, "PNG");
        EXPECT_EQ(w.Width, c.ExpectedWidth) << c.Width << " x " << c.Height;
        EXPECT_EQ(w.Height, c.ExpectedHeight) << c.Width << " x " << c.Height;
    }
    // A missing source writes nothing and leaves an old target.
    core::WriteWholeFile(dir / "old.png", "old");
    EXPECT_FALSE(ConvertPictureToSizedPng(dir / "missing.gif", dir / "old.png", 10, 10));
    EXPECT_EQ(core::ReadWholeFile(dir / "old.png"), "old");
}

TEST_F(PictureUtilitiesTest, PreviewCheckAcceptsTheBrowsersFormats) {
    struct Case {
        const char* Name;
        bool Russian;
        const char* Result;
        const char* Message;  // "" : none
    } cases[] = {
        {"a.JPG", false, "", ""},
        {"a.gif", false, "", ""},
        {"a.tiff", false, "error", "not supported image format: tiff"},
        {"a.tiff", true, "error",
         "\xD0\xBD\xD0\xB5\xD0\xBF\xD0\xBE\xD0\xB4\xD0\xB4\xD0\xB5\xD1\x80\xD0\xB6\xD0\xB8\xD0\xB2"
         "\xD0\xB0\xD0\xB5\xD0\xBC\xD1\x8B\xD0\xB9 "
         "\xD1\x84\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0\xD1\x82 "
         "\xD0\xB8\xD0\xB7\xD0\xBE\xD0\xB1\xD1\x80\xD0\xB0\xD0\xB6\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x8F:"
         " "
         "tiff"},
    };
    for (const Case& c : cases) {
        core::Settings().RusHelp = c.Russian;
        box.Messages.clear();
        box.Shown.clear();
        Pictures().PreviewCopyPath = "stale";
        EXPECT_EQ(CheckPictureForPreview(dir / c.Name, 1200, 900), c.Result) << c.Name;
        EXPECT_EQ(Pictures().PreviewCopyPath, "") << c.Name;
        if (*c.Message) {
            ASSERT_EQ(box.Messages.size(), 1u) << c.Name;
            EXPECT_EQ(box.Messages[0], c.Message);
            EXPECT_EQ(box.Shown[0].Title, " Foliocrafter message");
            EXPECT_EQ(box.Shown[0].Left, 1200);
            EXPECT_EQ(box.Shown[0].Top, 900);
        } else {
            EXPECT_TRUE(box.Messages.empty()) << c.Name;
        }
    }
    // A PNG is previewed through its BMP copy.
    core::Settings().RusHelp = false;
    EXPECT_EQ(CheckPictureForPreview(MakePicture("p.png", 8, 6)), "");
    EXPECT_EQ(Pictures().PreviewCopyPath, core::Globals().PreviewBitmapFile);
    EXPECT_EQ(Read(Pictures().PreviewCopyPath).Signature, "BM");
    EXPECT_EQ(Read(Pictures().PreviewCopyPath).Width, 8);
}

TEST_F(PictureUtilitiesTest, SaveFormatsAndSizes) {
    struct Case {
        const char* Extension;
        int32_t Code;
        const char* Lowered;
    } cases[] = {{"jpg", 1, "jpg"},
                 {"JPEG", 4, "jpeg"},
                 {"TIFF", 5, "tiff"},
                 {"wbmp", 45, "wbmp"},
                 {"", 4, ""}};
    for (const Case& c : cases) {
        std::string extension = c.Extension;
        EXPECT_EQ(GetSaveFormatForExtension(extension), c.Code) << c.Extension;
        EXPECT_EQ(extension, c.Lowered);
    }
    EXPECT_TRUE(IsBrowserPictureFormat(dir / "a.JPEG"));
    EXPECT_FALSE(IsBrowserPictureFormat(dir / "a.tif"));
    float width = 1, height = 1;
    GetPictureSize(dir / "missing.png", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    GetPictureSize(MakePicture("s.bmp", 7, 3), width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 3);
    const std::string bytes =
        ResizePictureToBytes(dir / "s.bmp", dir / "work.gif", 14.5f, 6, "GIF");
    EXPECT_EQ(bytes.rfind("GIF", 0), 0u);
    EXPECT_FALSE(core::FileExists(dir / "work.gif"));
    EXPECT_EQ(ResizePictureToBytes(dir / "missing.bmp", dir / "work.gif", 5, 5, "gif"), "");
}

TEST_F(PictureUtilitiesTest, ConversionsOntoTheirSourceKeepThePicture) {
    std::string target = MakePicture("same.bmp", 9, 4);
    EXPECT_EQ(ConvertPictureToBmp(target, target), dir / "same.bmp");
    EXPECT_EQ(Read(dir / "same.bmp").Width, 9);

    target = MakePicture("same.png", 9, 4);
    EXPECT_EQ(ConvertPictureToPng(target, target), dir / "same.png");
    EXPECT_EQ(Read(dir / "same.png").Signature, "PNG");

    EXPECT_TRUE(ConvertPictureByExtension("png", dir / "same.png", dir / "same.png", true));
    EXPECT_EQ(Read(dir / "same.png").Width, 9);

    // Another target: the extension is replaced, the old file of the name
    // given goes, and the source stays.
    core::WriteWholeFile(dir / "old.jpg", "old");
    target = dir / "old.jpg";
    EXPECT_EQ(ConvertPictureToBmp(dir / "same.png", target), dir / "old.bmp");
    EXPECT_EQ(Read(dir / "old.bmp").Signature, "BM");
    EXPECT_FALSE(core::FileExists(dir / "old.jpg"));
    EXPECT_TRUE(ConvertPictureByExtension("GIF", dir / "old.bmp", dir / "moved.gif", true));
    EXPECT_EQ(Read(dir / "moved.gif").Signature, "GIF");
    EXPECT_FALSE(core::FileExists(dir / "old.bmp"));
    // A source that cannot be read leaves the target alone.
    core::WriteWholeFile(dir / "keep.png", "keep");
    target = dir / "keep.png";
    EXPECT_EQ(ConvertPictureToPng(dir / "missing.gif", target), "");
    EXPECT_EQ(core::ReadWholeFile(dir / "keep.png"), "keep");
}

TEST_F(PictureUtilitiesTest, PreviewBoxHoldsThePictureWithinItsBounds) {
    // Bounds in twips (15 a pixel): at least 30 px wide, at most 300 x 150 px.
    struct Case {
        const char* Name;
        int Width, Height;
        int PixelWidth, PixelHeight;
    } cases[] = {
        {"wide.png", 800, 100, 300, 38},
        {"tall.png", 100, 400, 38, 150},
        // Widened to the minimum, then lowered to the largest height again.
        {"narrow.png", 4, 400, 2, 150},
    };
    for (const Case& c : cases) {
        const PreviewBoxResult r =
            LoadPictureToBox({MakePicture(c.Name, c.Width, c.Height), 450, 4500, 2250});
        ASSERT_TRUE(r.Shown) << c.Name;
        EXPECT_EQ(r.PixelWidth, c.PixelWidth) << c.Name;
        EXPECT_EQ(r.PixelHeight, c.PixelHeight) << c.Name;
        EXPECT_EQ(Read(r.PreviewFile).Width, c.PixelWidth) << c.Name;
    }
    EXPECT_FALSE(LoadPictureToBox({dir / "missing.png", 450, 4500, 2250}).Shown);
}

}  // namespace
}  // namespace pictures
