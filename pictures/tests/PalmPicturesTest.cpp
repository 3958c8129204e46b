/*
 * Runs the Palm Reader and MobiPocket picture makers on generated images and reads the written
 * PNGs back to check size, colours and file length. Flat images serve the size rules, where
 * content does not matter, and random noise serves the byte limit, where it must not compress. The
 * makers report their result twice, by the returned flag and by the output name they may change,
 * so the tests look at both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "pictures/PalmPictures.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

using testing::PictureFixture;
using testing::Written;

// In bytes, compared with the size of the finished file on disk.
constexpr int64_t Limit = 65000;

class PalmPicturesTest : public PictureFixture {
  protected:
    // Random grey pixels, which a PNG cannot compress; being 256 greys at
    // most, the colour reduction leaves them as they are. Written in the
    // format of the name's extension.
    std::string MakeNoise(const std::string& name, int width, int height) {
        // The fixed seed and the direct use of the generator's values give the same pixels on
        // every run and with every standard library; a distribution object would not promise that.
        std::mt19937 random(7);
        imaging::Picture picture;
        picture.Create(width, height, {0, 0, 0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t v = random();
                // Keeps the low 8 bits, which gives a grey from 0 to 255.
                const auto grey = static_cast<uint8_t>(v);
                picture.SetPixel(x, y, {grey, grey, grey});
            }
        const std::string path = dir / name;
        const std::string extension = core::FileOperation(core::FaExtension, path);
        // The extension is lowered first, so the case of the name does not decide the format.
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension(core::LowerAnsi(extension)));
        return path;
    }
    // One colour: only the size matters, and reducing it costs nothing.
    std::string MakeFlat(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {200, 40, 40});
        const std::string path = dir / name;
        picture.Save(core::ToFsPath(path), "png");
        return path;
    }
};

TEST_F(PalmPicturesTest, MakersFitThePictureIntoTheDeviceBox) {
    const std::string square = MakeFlat("square.png", 50, 50);
    const std::string wide = MakeFlat("wide.png", 1000, 500);
    const std::string flat = MakeFlat("flat.png", 60, 60);
    using Maker = std::function<bool(std::string&)>;
    // Builds a maker with the same signature as the cover lambdas, so that one table can hold both
    // kinds.
    auto picture = [](bool mobi, const std::string& source, const char* device, bool fit,
                      bool given, float w, float h) -> Maker {
        // Captures by value, because the returned function outlives the parameters of this call.
        return [=](std::string& output) {
            PalmPictureRequest request{source, output, device, fit, given, w, h, false};
            const bool made = mobi ? MakeMobiPicture(request) : MakePalmReaderPicture(request);
            // The request is a local, so the output name that the maker may have changed is copied
            // back for the caller to check.
            output = request.Output;
            return made;
        };
    };
    // Covers are enlarged to their box, while a small book picture stays at 50 x 50. With a given
    // size the ratio of that size counts, not the picture's: 300 x 100 for a square picture is
    // fitted to 158 wide and 158 / 3 = 52.67, so 53 high. Without fitting, 300 x 100 is kept
    // although it is wider than the Palm box.
    struct Case {
        const char* Name;
        Maker Make;
        int Width, Height;
    } cases[] = {
        {"Palm Reader cover enlarged",
         [&](std::string& o) { return MakePalmReaderCoverImage(square, o, "Palm (color)", false); },
         148, 148},
        {"MobiPocket cover enlarged",
         [&](std::string& o) { return MakeMobiCoverImage(square, o, "Palm (color)", false); }, 140,
         140},
        {"Palm Reader cover on the Kavo Trov",
         [&](std::string& o) { return MakePalmReaderCoverImage(wide, o, "Kavo Trov", false); }, 310,
         155},
        {"small book picture stays", picture(false, square, "Palm (color)", true, false, 0, 0), 50,
         50},
        {"Palm Reader fitted for Pocket PC", picture(false, wide, "Pocket PC", true, false, 0, 0),
         230, 115},
        {"MobiPocket fitted for Pocket PC", picture(true, wide, "Pocket PC", true, false, 0, 0),
         230, 115},
        {"Palm Reader picture keeps the Palm box on the Kavo Trov",
         picture(false, wide, "Kavo Trov", true, false, 0, 0), 158, 79},
        {"MobiPocket picture on the Kavo Trov", picture(true, wide, "Kavo Trov", true, false, 0, 0),
         310, 155},
        {"given size fitted", picture(false, flat, "Palm (color)", true, true, 300, 100), 158, 53},
        {"given size kept", picture(true, flat, "Palm (color)", false, true, 300, 100), 300, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Asks for a JPEG name on purpose: the maker has to write a PNG and change the extension
        // in the caller's string.
        std::string output = dir / "out.jpg";
        ASSERT_TRUE(c.Make(output));
        EXPECT_EQ(output, dir / "out.png");
        const Written w = Read(output);
        EXPECT_EQ(w.Signature, "PNG");
        EXPECT_EQ(w.Width, c.Width);
        EXPECT_EQ(w.Height, c.Height);
        // All cases share one output name, so a file left here could let the next case pass on an
        // old result.
        core::DeleteFiles(output);
    }
}

TEST_F(PalmPicturesTest, GreyFlagChoosesTheGreyLevelsOfEachRoute) {
    const std::string source = MakePicture("colour.png", 100, 100);
    std::string cover = dir / "cover.png";
    ASSERT_TRUE(MakeMobiCoverImage(source, cover, "Palm (black & white)", true));
    // The cover is enlarged after the reduction, so only its hue is checked.
    EXPECT_TRUE(Read(cover).Grey);
    // The device is a colour one, so the grey result can come only from the flag. The size is
    // neither fitted nor given, which leaves the reduced colours unmixed and countable.
    PalmPictureRequest request{source, dir / "im__1.png", "Palm (color)", false, false, 0, 0, true};
    ASSERT_TRUE(MakeMobiPicture(request));
    const Written grey = Read(request.Output);
    EXPECT_TRUE(grey.Grey);
    EXPECT_LE(grey.Colours, 16);
    // The same request runs again with just the flag changed and writes over the grey file.
    request.Grey = false;
    ASSERT_TRUE(MakeMobiPicture(request));
    EXPECT_FALSE(Read(request.Output).Grey);
}

TEST_F(PalmPicturesTest, PalmReaderPicturesAreShrunkWithinTheByteLimit) {
    // Kept at its size, the noise is far over the limit as a first PNG.
    const std::string noisy = MakeNoise("noisy.png", 400, 400);
    PalmPictureRequest request{noisy, dir / "Picture1.png", "Palm (color)", false, false, 0, 0,
                               false};
    // 400 x 400 noise pixels at one byte each are about 160000 bytes, so the first PNG cannot stay
    // under the limit.
    ASSERT_TRUE(MakePalmReaderPicture(request));
    const Written w = Read(request.Output);
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(core::ToFsPath(request.Output))),
              Limit);
    // Whole 0.8 steps of the first size, rounded at each step.
    int side = 400, steps = 0;
    while (side > w.Width && steps < 10) side = RoundPixels(side * 0.8f), ++steps;
    // The loop walks 400, 320, 256, 205, 164 and so on, and stops at the first side that is not
    // larger than the written one. A width off this sequence therefore fails here. The number of
    // steps is left open, since it depends on how well the smoothed noise compresses.
    EXPECT_EQ(w.Width, side);
    EXPECT_EQ(w.Height, side);
    EXPECT_GT(steps, 0);
}

TEST_F(PalmPicturesTest, AHopelessPictureLeavesNoFileAndAMissingSourceTouchesNothing) {
    // Ten steps leave a tenth of each side: still over the limit, though each
    // step smooths the noise. The source is a bitmap, which is quick to write
    // and read at this size.
    const std::string huge = MakeNoise("huge.bmp", 4000, 4000);
    PalmPictureRequest request{huge, dir / "Picture2.jpg", "Pocket PC", false, false, 0, 0, false};
    // Ten steps take 4000 down to 429, and 429 * 429 is still about 184000 pixels of noise, so the
    // maker gives up.
    EXPECT_FALSE(MakePalmReaderPicture(request));
    // The name has already changed to PNG when the maker fails, and the oversized file must be
    // gone.
    EXPECT_EQ(request.Output, dir / "Picture2.png");
    EXPECT_FALSE(core::FileExists(request.Output));

    std::string kept = dir / "old.jpg";
    core::WriteWholeFile(kept, "old");
    // With no source the failure comes earlier: the output name keeps its extension, and the file
    // already there keeps its content.
    EXPECT_FALSE(MakeMobiCoverImage(dir / "missing.png", kept, "Pocket PC", false));
    EXPECT_EQ(kept, dir / "old.jpg");
    EXPECT_EQ(core::ReadWholeFile(kept), "old");
}

}  // namespace
}  // namespace pictures
