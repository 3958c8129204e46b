/*
 * Checks how pictures become FB2 binary elements: Base64 text inside a tag that carries a content
 * type and an id. One function appends an element to a growing list, the other returns a single
 * cover element or an empty string. The tests cut the last element out, decode it and read it back
 * as a picture, so they judge what a reader would get. They also cover display sizes, palette
 * conversion, bytes embedded unchanged, a missing work folder and sources that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "pictures/Fb2Pictures.h"
#include "pictures/tests/PictureFixture.h"
#include "platform/imaging/tests/HostilePictures.h"

namespace pictures {
namespace {

using testing::PictureFixture;
using testing::Written;

class Fb2PicturesTest : public PictureFixture {
  protected:
    // The bytes a list's last element carries, decoded.
    static std::string LastElementBytes(const std::string& list) {
        // Base64 text contains neither a quote nor '>', so the last "\"> pair closes the last
        // opening tag, and adding 2 steps over it. The string must hold at least one element.
        const size_t start = list.rfind("\">") + 2;
        return core::Base64Decode(list.substr(start, list.rfind("</binary>") - start));
    }
    // What the list's last element holds, as a picture.
    Written LastElement(const std::string& list, const std::string& name) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, LastElementBytes(list));
        return Read(path);
    }
    // A PNG of `count` distinct colours, one pixel each, in one row (kept
    // sizes stop a row wider than the box from being shrunk).
    std::string MakeColours(const std::string& name, int count) {
        imaging::Picture picture;
        picture.Create(count, 1, {0, 0, 0});
        // Red holds the low byte of x and green the high byte, so colours do not repeat after 256:
        // x = 0 gives (0, 0, 255) and x = 256 gives (0, 1, 255).
        for (int x = 0; x < count; ++x)
            picture.SetPixel(x, 0,
                             {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 256),
                              static_cast<uint8_t>(255 - x % 256)});
        const std::string path = dir / name;
        picture.Save(core::ToFsPath(path), "PNG");
        return path;
    }
};

TEST_F(Fb2PicturesTest, DisplaySizeIsUsedOnlyInsideTheBox) {
    struct Case {
        const char* Name;
        int OwnWidth, OwnHeight;
        float Width, Height;
        int ExpectedWidth, ExpectedHeight;
    };
    // The box is 238 x 318. A size outside it is dropped as a whole and the picture's own size is
    // fitted instead: 400 x 400 with 300 x 100 asked becomes 238 x 238, and 476 x 200 is halved to
    // 238 x 100.
    const std::vector<Case> cases = {
        {"no size, small picture stays", 100, 80, 0, 0, 100, 80},
        {"no size, wide picture fitted", 476, 200, 0, 0, 238, 100},
        {"given size whatever the proportions", 400, 400, 120, 60, 120, 60},
        {"width beyond the box: own size", 400, 400, 300, 100, 238, 238},
        {"both bounds included", 400, 400, 238, 318, 238, 318},
        {"19 is too narrow", 400, 400, 19, 100, 238, 238},
        {"239 is too wide", 400, 400, 239, 100, 238, 238},
    };
    for (const Case& c : cases) {
        const std::string source = MakePicture("source.png", c.OwnWidth, c.OwnHeight);
        // A new list for each case, so the last element can only be the one just made.
        std::string list;
        ASSERT_TRUE(MakeFb2BinaryImage({source, "pic_1.png", c.Width, c.Height}, list)) << c.Name;
        const Written w = LastElement(list, "out.png");
        EXPECT_EQ(w.Width, c.ExpectedWidth) << c.Name;
        EXPECT_EQ(w.Height, c.ExpectedHeight) << c.Name;
    }
}

TEST_F(Fb2PicturesTest, ElementTextsAndTheListSeparator) {
    const std::string jpeg = MakePicture("photo.jpg", 40, 30);
    const std::string bytes = core::ReadWholeFile(jpeg);
    // The first element is preceded by CR LF also in an empty list.
    std::string list;
    // The final true keeps sizes, which lets the JPEG go in byte for byte; that is why the
    // expected element can be built from the file itself.
    ASSERT_TRUE(MakeFb2BinaryImage({jpeg, "pic_1.jpg", 0, 0, true}, list));
    EXPECT_EQ(list, "\r\n<binary content-type=\"image/jpeg\" id=\"pic_1.jpg\">" +
                        core::Base64Encode(bytes) + "</binary>");
    const std::string before = list;
    ASSERT_TRUE(MakeFb2BinaryImage({MakePicture("p.png", 10, 10), "pic_2.png"}, list));
    // A new element is only added at the end; everything already in the list must stay as it was.
    EXPECT_EQ(list.substr(0, before.size()), before);
    EXPECT_EQ(list.substr(before.size())
                  .rfind("\r\n<binary content-type=\"image/png\" id=\"pic_2.png\">", 0),
              0u);
    EXPECT_EQ(LastElement(list, "second.png").Signature, "PNG");

    // The cover: "image/jpeg" and "cover.jpg" for a JPEG, bytes re-encoded.
    const std::string cover = MakeFb2CoverImage(jpeg);
    const std::string head = "<binary content-type=\"image/jpeg\" id=\"cover.jpg\">";
    ASSERT_EQ(cover.rfind(head, 0), 0u);
    // Unlike an element in the list, the cover has no CR LF before it.
    EXPECT_EQ(cover.find("\r\n"), std::string::npos);
    EXPECT_EQ(cover.substr(cover.size() - 9), "</binary>");
    // FF D8 FF are the first bytes of a JPEG file.
    EXPECT_EQ(LastElementBytes(cover).substr(0, 3), "\xFF\xD8\xFF");
    // The cover is encoded by way of a work file in TmpOut, which must not stay behind.
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.jpg")));
}

TEST_F(Fb2PicturesTest, CoverKeepsItsSizeAndOnlyJpgStaysJpeg) {
    // The extension ".jpeg" is not treated like ".jpg": the cover is converted to PNG, and both
    // its content type and its id follow.
    const std::string jpeg = MakePicture("cover.jpeg", 500, 700);
    const std::string cover = MakeFb2CoverImage(jpeg);
    ASSERT_EQ(cover.rfind("<binary content-type=\"image/png\" id=\"cover.png\">", 0), 0u);
    const Written w = LastElement(cover, "cover-out.png");
    EXPECT_EQ(w.Signature, "PNG");
    // 500 x 700 is larger than the box for list pictures, but a cover is not fitted to it.
    EXPECT_EQ(w.Width, 500);
    EXPECT_EQ(w.Height, 700);
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.png")));

    EXPECT_EQ(MakeFb2CoverImage(dir / "missing.jpg"), "");
    // A list with content shows that a failed call leaves it untouched, without even adding the
    // separator.
    std::string list = "kept";
    EXPECT_FALSE(MakeFb2BinaryImage({dir / "missing.png", "pic_1.png"}, list));
    EXPECT_EQ(list, "kept");
}

TEST_F(Fb2PicturesTest, PngOfFewerThan256ColoursBecomesAPalettePicture) {
    std::string list;
    ASSERT_TRUE(MakeFb2BinaryImage({MakeColours("few.png", 255), "pic_1.png", 0, 0, true}, list));
    const std::string few = dir / "few-out.png";
    core::WriteWholeFile(few, LastElementBytes(list));
    // Type 3 is a PNG with a palette. With 255 colours every shade fits in it, so the count below
    // is exact and nothing is lost.
    EXPECT_EQ(imaging::PngColorType(core::ToFsPath(few)), 3);
    EXPECT_EQ(Read(few).Colours, 255);

    // A palette PNG holds at most 256 entries, so 300 colours would be reduced by one; finding all
    // 300 shows that they were kept.
    ASSERT_TRUE(MakeFb2BinaryImage({MakeColours("many.png", 300), "pic_2.png", 0, 0, true}, list));
    EXPECT_EQ(LastElement(list, "many-out.png").Colours, 300);
}

TEST_F(Fb2PicturesTest, KeptSizesEmbedOnlyARealJpegUnchanged) {
    const std::string jpeg = MakePicture("photo.jpg", 40, 30);
    const std::string gif = MakePicture("drawing.gif", 40, 30);
    std::string list;
    ASSERT_TRUE(MakeFb2BinaryImage({jpeg, "pic_1.jpg", 0, 0, true}, list));
    // Equal bytes prove that the JPEG was copied and not encoded again, which would cost quality.
    EXPECT_EQ(LastElementBytes(list), core::ReadWholeFile(jpeg));

    // A GIF under a ".jpg" id is encoded as a JPEG at its own size.
    ASSERT_TRUE(MakeFb2BinaryImage({gif, "pic_2.jpg", 0, 0, true}, list));
    const Written w = LastElement(list, "encoded.jpg");
    // The id alone would not make a GIF into a JPEG; the bytes have to be converted to match the
    // content type.
    EXPECT_EQ(LastElementBytes(list).substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(w.Width, 40);
    EXPECT_EQ(w.Height, 30);
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.jpg")));

    // With a ".png" id the picture is encoded as PNG at its own size.
    ASSERT_TRUE(
        MakeFb2BinaryImage({MakePicture("big.png", 500, 400), "pic_3.png", 0, 0, true}, list));
    const Written big = LastElement(list, "big-out.png");
    // Both sides are beyond the 238 x 318 box, yet the size stays because the request keeps sizes.
    EXPECT_EQ(big.Width, 500);
    EXPECT_EQ(big.Height, 400);
}

// The export window deletes the TmpOut folder when it closes; the next
// export's pictures and cover are still made.
TEST_F(Fb2PicturesTest, PicturesAndCoverWithoutTheWorkFolder) {
    // The sources are made while the folder still exists; only the work on them happens without
    // it.
    const std::string png = MakePicture("cover.png", 40, 30);
    const std::string jpeg = MakePicture("cover.jpg", 40, 30);
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    std::string list;
    EXPECT_TRUE(MakeFb2BinaryImage({png, "pic_1.png", 0, 0, false}, list));
    // Deleted once more, so the cover maker also starts without the folder and cannot rely on one
    // left by the call before.
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    const std::string cover = MakeFb2CoverImage(png);
    // The expected prefix runs on past the tag into the encoded data, so an element with an empty
    // body would fail.
    EXPECT_EQ(cover.rfind("<binary content-type=\"image/png\" id=\"cover.png\">iVBORw0KGgo", 0),
              0u);
    EXPECT_EQ(MakeFb2CoverImage(jpeg).rfind(
                  "<binary content-type=\"image/jpeg\" id=\"cover.jpg\">/9j/", 0),
              0u);
    EXPECT_EQ(MakeFb2CoverImage(png + ".gone"), "");
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.png")));
}

// A book's "pictures" that are programs or drawings are refused at once:
// nothing started, nothing written, no element added.
TEST_F(Fb2PicturesTest, ProgramsAndDrawingsNamedAsPicturesGiveNoElement) {
    // Handed to the sample files as the path they would create if their content were carried out.
    // Its absence at the end of each pass shows that nothing was.
    const std::string made = core::ToFsPath(dir / "made-by-the-picture");
    for (const auto& hostile : imaging::testing::HostileFiles(made)) {
        SCOPED_TRACE(hostile.What);
        const std::string source = dir / hostile.Name;
        core::WriteWholeFile(source, hostile.Bytes);
        // The calls run under a watcher that reports whether they finished and whether a program
        // was started, so a hang shows up as a failed check.
        const auto run = imaging::testing::RunWatched(
            [&] {
                // Both outcomes are packed into one number: 1 if the list call succeeded or
                // changed the list, 2 if a cover was made. Only 0 means that both refused; 3 would
                // mean that neither did.
                std::string list = "before";
                const bool made = MakeFb2BinaryImage({source, "pic_1.png", 0, 0, false}, list);
                return (made || list != "before" ? 1 : 0) |
                       (MakeFb2CoverImage(source).empty() ? 0 : 2);
            },
            5);
        EXPECT_TRUE(run.Finished);
        EXPECT_FALSE(run.StartedProgram);
        EXPECT_EQ(run.Result, 0);
        EXPECT_FALSE(core::FileExists(dir / "made-by-the-picture"));
    }
}

}  // namespace
}  // namespace pictures
