#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "pictures/PictureUtilities.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

class PictureUtilitiesTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    void SetUp() override { core::InitGlobalDefinitions(); }
    // A generated picture of one colour, saved in the format of its extension.
    std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {200, 40, 40});
        const std::string path = dir / name;
        const std::string extension = core::FileOperation(core::FaExtension, path);
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension(extension));
        return path;
    }
    static std::pair<int, int> SizeOf(const std::string& path) {
        imaging::Picture picture;
        if (!picture.LoadBitmap(core::ToFsPath(path))) return {0, 0};
        return {picture.PictureWidth(), picture.PictureHeight()};
    }
};

TEST_F(PictureUtilitiesTest, SizedPngTakesTheSizeOnlyWhenBothSidesAreAboveFive) {
    const std::string source = MakePicture("in.gif", 30, 20);
    struct Case {
        float Width, Height;
        std::pair<int, int> Size;
    } cases[] = {
        {40.5f, 11.5f, {40, 12}},
        {5, 300, {30, 20}},
        {300, 0, {30, 20}},
    };
    for (const Case& c : cases) {
        const std::string target = dir / "out.png";
        ASSERT_TRUE(ConvertPictureToSizedPng(source, target, c.Width, c.Height));
        EXPECT_EQ(core::ReadFileStart(target, 4), "\x89PNG");
        EXPECT_EQ(SizeOf(target), c.Size) << c.Width << " x " << c.Height;
    }
    // A missing source writes nothing and leaves an old target.
    core::WriteWholeFile(dir / "old.png", "old");
    EXPECT_FALSE(ConvertPictureToSizedPng(dir / "missing.gif", dir / "old.png", 10, 10));
    EXPECT_EQ(core::ReadWholeFile(dir / "old.png"), "old");
}

}  // namespace
}  // namespace pictures
