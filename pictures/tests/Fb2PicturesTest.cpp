#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "pictures/Fb2Pictures.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

using testing::PictureFixture;

class Fb2PicturesTest : public PictureFixture {
  protected:
    // The bytes a list's last element carries, decoded.
    static std::string LastElementBytes(const std::string& list) {
        const size_t start = list.rfind("\">") + 2;
        return core::Base64Decode(list.substr(start, list.rfind("</binary>") - start));
    }
};

TEST_F(Fb2PicturesTest, KeptSizesEmbedOnlyARealJpegUnchanged) {
    const std::string jpeg = MakePicture("photo.jpg", 40, 30);
    const std::string gif = MakePicture("drawing.gif", 40, 30);
    std::string list;
    ASSERT_TRUE(MakeFb2BinaryImage({jpeg, "pic_1.jpg", 0, 0, true}, list));
    EXPECT_EQ(list.rfind("\r\n<binary content-type=\"image/jpeg\" id=\"pic_1.jpg\">", 0), 0u);
    EXPECT_EQ(LastElementBytes(list), core::ReadWholeFile(jpeg));

    // A GIF under a ".jpg" id is encoded as a JPEG at its own size.
    ASSERT_TRUE(MakeFb2BinaryImage({gif, "pic_2.jpg", 0, 0, true}, list));
    const std::string bytes = LastElementBytes(list);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    const std::string encoded = dir / "encoded.jpg";
    core::WriteWholeFile(encoded, bytes);
    EXPECT_EQ(Read(encoded).Width, 40);
    EXPECT_EQ(Read(encoded).Height, 30);
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.jpg")));
}

// The export window deletes the TmpOut folder when it closes; the next
// export's pictures and cover are still made.
TEST_F(Fb2PicturesTest, PicturesAndCoverWithoutTheWorkFolder) {
    const std::string png = MakePicture("cover.png", 40, 30);
    const std::string jpeg = MakePicture("cover.jpg", 40, 30);
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    std::string list;
    EXPECT_TRUE(MakeFb2BinaryImage({png, "pic_1.png", 0, 0, false}, list));
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    const std::string cover = MakeFb2CoverImage(png);
    EXPECT_EQ(cover.rfind("<binary content-type=\"image/png\" id=\"cover.png\">iVBORw0KGgo", 0),
              0u);
    EXPECT_EQ(MakeFb2CoverImage(jpeg).rfind(
                  "<binary content-type=\"image/jpg\" id=\"cover.jpg\">/9j/", 0),
              0u);
    EXPECT_EQ(MakeFb2CoverImage(png + ".gone"), "");
    EXPECT_FALSE(core::FileExists(TmpOut("fb2tmp.png")));
}

}  // namespace
}  // namespace pictures
