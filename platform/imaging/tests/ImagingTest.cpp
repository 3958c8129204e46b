/*
 * Tests the picture layer through its public calls: pictures are drawn in memory, changed, and
 * read back pixel by pixel or through a saved file. The fixture gives each of its tests an empty
 * folder of its own, which is deleted afterwards. Free functions supply the inputs: a
 * many-coloured gradient, and icon and PNG bytes built by hand so that they do not depend on the
 * layer's own encoders. Expected values are worked out from the rules of each operation, so a
 * change of rounding or of pixel order shows up here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/imaging/Imaging.h"

using namespace imaging;
namespace fs = std::filesystem;

namespace {

const Rgb Red{255, 0, 0};
const Rgb Blue{0, 0, 255};
const Rgb White{255, 255, 255};
const Rgb Black{0, 0, 0};

class ImagingTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders. A folder left by an earlier run under the same name is emptied first,
    // because some tests count the files they find.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("imaging-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// A picture whose pixels run through many colours and greys.
Picture Gradient(int width, int height) {
    // Both sides must be at least 2, as the divisors are width - 1 and height - 1. Red grows with
    // x, green with y and blue with their sum, so the corners run from (0, 0, 0) to (255, 255,
    // 255).
    Picture p;
    EXPECT_TRUE(p.Create(width, height, Black));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.SetPixel(x, y,
                       {static_cast<uint8_t>(x * 255 / (width - 1)),
                        static_cast<uint8_t>(y * 255 / (height - 1)),
                        static_cast<uint8_t>((x + y) * 255 / (width + height - 2))});
    return p;
}

// Packs each colour as 0xRRGGBB, with red in the high byte. That is the reverse of the platform
// colour values that Rotate and EnlargeCanvas take, so the two must not be mixed.
std::set<uint32_t> ColoursOf(const Picture& p) {
    std::set<uint32_t> colours;
    for (int y = 0; y < p.PictureHeight(); ++y)
        for (int x = 0; x < p.PictureWidth(); ++x) {
            const Rgb c = p.PixelColor(x, y);
            colours.insert((c.Red << 16) | (c.Green << 8) | c.Blue);
        }
    return colours;
}

// A 2 x 2 icon of 32 bits per pixel: blue, white above red, green.
std::string TinyIcon() {
    std::string b;
    // Both writers put the low byte first, as icon files require.
    auto u16 = [&](unsigned v) { b += char(v & 0xFF), b += char(v >> 8); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(0), u16(1), u16(1);  // icon directory, one image
    b += char(2), b += char(2), b += char(0), b += char(0);
    // The image takes 64 bytes: a header of 40, four pixels of 4 bytes and two mask rows of 4. It
    // starts at offset 22, after the directory of 6 bytes and its one entry of 16.
    u16(1), u16(32), u32(40 + 16 + 8), u32(22);  // planes, bits, size, offset
    // The height is given as 4 because it counts the 2 picture rows and the 2 mask rows together.
    u32(40), u32(2), u32(4), u16(1), u16(32);    // header: height of image and mask
    u32(0), u32(16), u32(0), u32(0), u32(0), u32(0);
    // The values are alpha, red, green, blue from the high byte down: 0xFFFF0000 is opaque red. As
    // the bottom row is stored first, red and green come before blue and white.
    const unsigned pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                0xFFFFFFFF};  // bottom row first
    for (unsigned px : pixels) u32(px);
    // One bit per pixel would fit in a byte, but mask rows are filled up to 4 bytes. Zero bits
    // leave the pixels showing.
    u32(0), u32(0);  // AND mask rows, padded
    return b;
}

}  // namespace

TEST_F(ImagingTest, ResizeIsExactAndFailedCallsKeepThePicture) {
    Picture p = Gradient(40, 20);
    ASSERT_TRUE(p.ResizePicture(13, 31));
    EXPECT_EQ(p.PictureWidth(), 13);
    EXPECT_EQ(p.PictureHeight(), 31);
    // A zero side, a negative side and a missing file each have to fail without touching the 13 x
    // 31 picture, which is measured again below.
    EXPECT_FALSE(p.ResizePicture(0, 5));
    EXPECT_FALSE(p.EnlargeCanvas(-1, 5, 4, 0));
    EXPECT_FALSE(p.LoadBitmap(PathOf("missing.png")));
    EXPECT_FALSE(p.LastError().empty());
    EXPECT_EQ(p.PictureWidth(), 13);
    EXPECT_EQ(p.PictureHeight(), 31);

    Picture empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.ResizePicture(5, 5));
    // Saving an empty picture has to fail before any file appears under the target name.
    EXPECT_FALSE(empty.SaveBitmap(PathOf("empty.png")));
    EXPECT_FALSE(fs::exists(PathOf("empty.png")));
}

TEST_F(ImagingTest, RotateTurnsAQuarterClockwise) {
    Picture p;
    ASSERT_TRUE(p.Create(30, 10, Blue));
    // One marked corner tells the direction. Clockwise, (x, y) moves to (height - 1 - y, x), so
    // (0, 0) lands on (9, 0); a turn the other way would put it at (0, 29).
    p.SetPixel(0, 0, Red);
    ASSERT_TRUE(p.Rotate(90.0));
    EXPECT_EQ(p.PictureWidth(), 10);
    EXPECT_EQ(p.PictureHeight(), 30);
    EXPECT_EQ(p.PixelColor(9, 0), Red);
    EXPECT_EQ(p.PixelColor(0, 0), Blue);
    EXPECT_EQ(p.PixelColor(5, 29), Blue);
}

TEST_F(ImagingTest, GreyLevelsAreEvenStepsFromBlackToWhite) {
    struct Case {
        int count, dither;
    };
    for (const Case c :
         {Case{16, 0}, Case{64, 0}, Case{128, 0}, Case{256, 0}, Case{16, 5}, Case{256, 5}}) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.dither));
        Picture p = Gradient(64, 32);
        ASSERT_TRUE(p.ChangeColorDepth(c.count, c.dither, 1));
        ASSERT_TRUE(p.IsPaletted());
        EXPECT_EQ(p.PaletteSize(), c.count);
        EXPECT_EQ(p.PaletteEntry(0), Black);
        EXPECT_EQ(p.PaletteEntry(c.count - 1), White);
        // The distance between neighbouring levels: 17 for 16 greys, about 4.05 for 64.
        const double step = 255.0 / (c.count - 1);
        for (uint32_t colour : ColoursOf(p)) {
            const int r = colour >> 16, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
            EXPECT_TRUE(r == g && g == b) << colour;
            const long level = std::lround(r / step);
            // Integer form of level * 255 / (count - 1) rounded to nearest. With 64 levels, level
            // 1 gives (255 + 31) / 63 = 4. Any other rounding in the palette would fail here.
            EXPECT_EQ(r, (level * 255 + (c.count - 1) / 2) / (c.count - 1));
        }
        EXPECT_LE(p.NumberOfColorsUsed(), c.count);
    }
    // Without dithering each pixel takes the level nearest its intensity.
    Picture p;
    // The step is 17, and 100 / 17 = 5.88 rounds to level 6, which is 102.
    ASSERT_TRUE(p.Create(4, 4, {100, 100, 100}));
    ASSERT_TRUE(p.ChangeColorDepth(16, 0, 1));
    EXPECT_EQ(p.PixelColor(2, 2), (Rgb{102, 102, 102}));
}

TEST_F(ImagingTest, DitheredBlackAndWhiteKeepsTheMeanGrey) {
    Picture p;
    ASSERT_TRUE(p.Create(64, 64, {128, 128, 128}));
    // A count of 1 stands for black and white, so the palette has two entries, not one.
    ASSERT_TRUE(p.ChangeColorDepth(1, 5, 1));
    EXPECT_EQ(p.PaletteSize(), 2);
    int white = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb c = p.PixelColor(x, y);
            ASSERT_TRUE(c == White || c == Black);
            white += c == White;
        }
    // Grey 128 is 50.2 % of full scale, so error diffusion should turn about half of the 4096
    // pixels white. The tolerance allows roughly 205 pixels either way.
    EXPECT_NEAR(white / 4096.0, 0.5, 0.05);

    // Without dithering the same grey falls to one level only.
    Picture flat;
    ASSERT_TRUE(flat.Create(8, 8, {100, 100, 100}));
    ASSERT_TRUE(flat.ChangeColorDepth(1, 0, 1));
    EXPECT_EQ(ColoursOf(flat).size(), 1u);
    // 100 lies below the middle of the scale, so every pixel falls to black.
    EXPECT_EQ(flat.PixelColor(3, 3), Black);
}

TEST_F(ImagingTest, ColourCountsLimitThePalette) {
    for (int count : {4, 128, 256}) {
        Picture p = Gradient(64, 32);
        ASSERT_TRUE(p.ChangeColorDepth(count, 0, 0));
        EXPECT_TRUE(p.IsPaletted());
        EXPECT_LE(p.NumberOfColorsUsed(), count);
        // More than one colour must remain; otherwise a reduction that flattened the gradient
        // would pass the upper limit too.
        EXPECT_GT(p.NumberOfColorsUsed(), 1);
    }
    // A count of 0 keeps the colours.
    Picture p = Gradient(16, 16);
    const int64_t before = p.NumberOfColorsUsed();
    ASSERT_TRUE(p.ChangeColorDepth(0, 0, 0));
    EXPECT_EQ(p.NumberOfColorsUsed(), before);
    EXPECT_FALSE(p.IsPaletted());

    // Few colours stay exact, and the saved PNG is a palette PNG.
    Picture few;
    ASSERT_TRUE(few.Create(6, 6, Red));
    few.SetPixel(1, 1, Blue);
    few.SetPixel(2, 2, {10, 20, 30});
    EXPECT_EQ(few.NumberOfColorsUsed(), 3);
    // Three colours fit easily into 256 entries, so the reduction has no reason to alter any of
    // them. The file read back below proves it with (10, 20, 30), which a fixed palette could
    // shift.
    ASSERT_TRUE(few.ChangeColorDepth(256, 0, 0));
    ASSERT_TRUE(few.Save(PathOf("few.png"), "PNG"));
    EXPECT_EQ(PngColorType(PathOf("few.png")), 3);
    Picture back;
    ASSERT_TRUE(back.LoadBitmap(PathOf("few.png")));
    EXPECT_EQ(back.PixelColor(2, 2), (Rgb{10, 20, 30}));
    EXPECT_EQ(back.PixelColor(0, 5), Red);
}

TEST_F(ImagingTest, EnlargeCanvasCentresThePicture) {
    struct Case {
        // Picture size, canvas size, then the expected top left corner of the picture. For 5 x 3
        // on 10 x 6 the free space is 5 and 3, and halving rounds down to (2, 1).
        int pw, ph, cw, ch, x, y;
    };
    // Odd free space leaves the extra pixel after the picture.
    for (const Case c :
         {Case{4, 2, 10, 6, 3, 2}, Case{5, 3, 10, 6, 2, 1}, Case{4, 4, 4, 4, 0, 0}}) {
        Picture p;
        ASSERT_TRUE(p.Create(c.pw, c.ph, Red));
        ASSERT_TRUE(p.EnlargeCanvas(c.cw, c.ch, 4, 0xFF0000));  // blue, red in the low byte
        ASSERT_EQ(p.PictureWidth(), c.cw);
        ASSERT_EQ(p.PictureHeight(), c.ch);
        for (int y = 0; y < c.ch; ++y)
            for (int x = 0; x < c.cw; ++x) {
                const bool inside = x >= c.x && x < c.x + c.pw && y >= c.y && y < c.y + c.ph;
                ASSERT_EQ(p.PixelColor(x, y), inside ? Red : Blue) << x << "," << y;
            }
    }
}

TEST_F(ImagingTest, SaveFormatCodesWriteFilesThatReadBack) {
    struct Case {
        int code;
        const char* extension;
    };
    // Codes paired with the extension of their format. The extension matters on the way back,
    // since LoadBitmap needs it for types without a signature, such as TGA and WBMP.
    const Case cases[] = {{1, "jpg"},  {2, "gif"},  {3, "png"},  {4, "bmp"},  {5, "tif"},
                          {6, "tga"},  {7, "xpm"},  {13, "pbm"}, {14, "pgm"}, {15, "ppm"},
                          {17, "mif"}, {18, "xbm"}, {24, "vst"}, {27, "cin"}, {32, "mtv"},
                          {34, "jif"}, {45, "wbmp"}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.code);
        Picture p = Gradient(17, 9);
        p.SetSaveFormat(c.code);
        const std::string path = PathOf(std::string("out.") + c.extension);
        ASSERT_TRUE(p.SaveBitmap(path)) << p.LastError();
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(p.FileByteSize(), static_cast<int64_t>(fs::file_size(path)));
        Picture back;
        ASSERT_TRUE(back.LoadBitmap(path)) << back.LastError();
        // Size is compared but not colour, because some of these formats, XBM and WBMP among them,
        // hold black and white only.
        EXPECT_EQ(back.PictureWidth(), 17);
        EXPECT_EQ(back.PictureHeight(), 9);
        EXPECT_EQ(back.FileByteSize(), static_cast<int64_t>(fs::file_size(path)));
    }
    // Codes without an encoder write nothing.
    for (int code : {0, 9, 19, 23, 99}) {
        Picture p = Gradient(5, 5);
        p.SetSaveFormat(code);
        EXPECT_FALSE(p.SaveBitmap(PathOf("none.x")));
        EXPECT_FALSE(p.LastError().empty());
    }
    EXPECT_TRUE(fs::is_empty(dir_) || !fs::exists(PathOf("none.x")));
}

TEST_F(ImagingTest, SaveReplacesWholeOrLeavesTheOldFile) {
    Picture p = Gradient(8, 8);
    const std::string path = PathOf("pic.png");
    { std::ofstream(path) << "old"; }
    EXPECT_FALSE(p.Save(PathOf("no-such-folder/pic.png"), "PNG"));
    EXPECT_FALSE(p.Save(path, "NO-SUCH-FORMAT"));
    // Still the 3 bytes of "old": neither the missing folder nor the unknown format name may touch
    // the existing file.
    EXPECT_EQ(fs::file_size(path), 3u);
    ASSERT_TRUE(p.Save(path, "PNG"));
    // Colour type 2 is true colour without alpha, which also shows that the old text was replaced
    // by a real PNG.
    EXPECT_EQ(PngColorType(path), 2);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left beside it
}

TEST_F(ImagingTest, LoadFallsBackOnContentAndRejectsGarbage) {
    Picture p = Gradient(7, 5);
    ASSERT_TRUE(p.Save(PathOf("real.png"), "PNG"));
    // PNG bytes under a BMP name: the signature has to win over the extension.
    fs::copy_file(PathOf("real.png"), PathOf("named.bmp"));
    Picture q;
    ASSERT_TRUE(q.LoadBitmap(PathOf("named.bmp"))) << q.LastError();
    EXPECT_EQ(q.PictureWidth(), 7);

    // A type without a signature is read through its extension.
    ASSERT_TRUE(p.Save(PathOf("pic.tga"), "TGA"));
    ASSERT_TRUE(q.LoadBitmap(PathOf("pic.tga")));
    EXPECT_EQ(q.PictureHeight(), 5);

    { std::ofstream(PathOf("tiny.ico"), std::ios::binary) << TinyIcon(); }
    ASSERT_TRUE(q.LoadBitmap(PathOf("tiny.ico"))) << q.LastError();
    EXPECT_EQ(q.PictureWidth(), 2);
    // Checks that the rows come out top first although the icon stores them bottom first.
    EXPECT_EQ(q.PixelColor(0, 0), Blue);
    EXPECT_EQ(q.PixelColor(1, 0), White);
    EXPECT_EQ(q.PixelColor(0, 1), Red);

    { std::ofstream(PathOf("junk.png"), std::ios::binary) << "not a picture at all"; }
    // Loads a good picture 7 wide over the icon 2 wide, so that the width checked after the failed
    // load can come from this picture alone.
    ASSERT_TRUE(q.Load(PathOf("real.png"), "PNG"));
    EXPECT_FALSE(q.LoadBitmap(PathOf("junk.png")));
    EXPECT_FALSE(q.LastError().empty());
    EXPECT_EQ(q.PictureWidth(), 7);  // the picture before stays

    // Script and vector formats are never picked from the content.
    {
        std::ofstream(PathOf("draw.png"))
            << "push graphic-context\nviewbox 0 0 10 10\npop graphic-context\n";
    }
    EXPECT_FALSE(q.LoadBitmap(PathOf("draw.png")));
}

// A PNG whose header gives the size; the rest is no picture data.
std::string PngHeaderOfSize(uint32_t width, uint32_t height) {
    auto big = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The type name and 13 bytes of data: both sides with the high byte first, then depth 8,
    // colour type 2 and three zeros. The explicit length 5 is needed because a plain literal would
    // end at its first zero byte.
    const std::string ihdr = "IHDR" + big(width) + big(height) + std::string("\x08\x02\0\0\0", 5);
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : ihdr) {
        crc ^= c;
        // The standard PNG checksum, bit by bit. 0u - (crc & 1) is all ones when the low bit is
        // set and zero otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    // The length 13 leaves out the four letters of the type, while the checksum covers them. The
    // header must be valid so that the size is what gets the file refused, not damage.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + ihdr + big(~crc) + big(4) + "IDATjunk" +
           big(0);
}

// A picture larger than any book picture is refused as too large from its
// header, before its pixels take memory, not called damaged.
TEST_F(ImagingTest, APictureTooLargeIsRefusedFromItsHeader) {
    // The last case has just 400,000 pixels, so it has to be refused for its long side; the first
    // two have 900 and 100 million.
    for (const auto& [width, height] :
         {std::pair{30000u, 30000u}, std::pair{10000u, 10000u}, std::pair{40000u, 10u}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        { std::ofstream(PathOf("huge.png"), std::ios::binary) << PngHeaderOfSize(width, height); }
        Picture picture;
        EXPECT_FALSE(picture.LoadBitmap(PathOf("huge.png")));
        EXPECT_NE(picture.LastError().find("too large"), std::string::npos) << picture.LastError();
        EXPECT_EQ(picture.DamageText(), "");
    }
}

TEST_F(ImagingTest, PngColourTypeAndAlpha) {
    Picture p;
    ASSERT_TRUE(p.Create(4, 4, Red, true));
    p.SetPixel(1, 1, Blue, 10);
    ASSERT_TRUE(p.Save(PathOf("rgba.png"), "PNG"));
    // Colour type 6 is true colour with alpha; 3, further down, is a palette.
    EXPECT_EQ(PngColorType(PathOf("rgba.png")), 6);
    Picture back;
    ASSERT_TRUE(back.LoadBitmap(PathOf("rgba.png")));
    EXPECT_TRUE(back.HasAlpha());
    EXPECT_EQ(back.PixelAlpha(1, 1), 10);

    ASSERT_TRUE(p.CreatePaletted(2, 1, {Red, Blue}, {1, 0}));
    ASSERT_TRUE(p.Save(PathOf("pal.png"), "PNG"));
    EXPECT_EQ(PngColorType(PathOf("pal.png")), 3);
    ASSERT_TRUE(p.Save(PathOf("pal.gif"), "GIF"));
    // A GIF and a missing file give the same -1, so the result alone does not tell them apart.
    EXPECT_EQ(PngColorType(PathOf("pal.gif")), -1);
    EXPECT_EQ(PngColorType(PathOf("missing.png")), -1);
}

TEST(StandardPalette, CubeAndGreyRamp) {
    const auto& palette = StandardPalette();
    std::set<uint32_t> distinct;
    for (const Rgb c : palette) distinct.insert((c.Red << 16) | (c.Green << 8) | c.Blue);
    EXPECT_EQ(distinct.size(), 256u);
    EXPECT_EQ(palette[0], Black);
    EXPECT_EQ(palette[215], White);
    // Index 36 r + 6 g + b with r = 5 and the others 0 is full red; 215 is 180 + 30 + 5, white.
    EXPECT_EQ(palette[36 * 5], Red);
    for (int i = 216; i < 256; ++i) {
        EXPECT_EQ(palette[i].Red, palette[i].Blue);
        // The cube's greys are the multiples of 51, so a remainder shows that the ramp repeats
        // none of them.
        EXPECT_NE(palette[i].Red % 51, 0);
    }
    EXPECT_FALSE(LibraryVersion().empty());
}

TEST_F(ImagingTest, StandardPaletteReductionTakesTheNearestColour) {
    Picture p;
    ASSERT_TRUE(p.Create(3, 1, {250, 3, 8}));
    // Grey 62 from the ramp is 2 away, while the cube's nearest grey, 51, is 9 away.
    p.SetPixel(1, 0, {60, 60, 61});
    // Each channel goes to its nearest cube level: 10 to 0, 130 to 153 (23 away, against 28 to
    // 102) and 240 to 255.
    p.SetPixel(2, 0, {10, 130, 240});
    ASSERT_TRUE(p.DecreaseToStandardPalette());
    EXPECT_EQ(p.PaletteSize(), 256);
    EXPECT_EQ(p.PixelColor(0, 0), Red);
    EXPECT_EQ(p.PixelColor(1, 0), (Rgb{62, 62, 62}));
    EXPECT_EQ(p.PixelColor(2, 0), (Rgb{0, 153, 255}));
    EXPECT_FALSE(p.DecreaseToStandardPalette());  // already a palette picture

    // A grey picture keeps its grey values.
    Picture grey;
    ASSERT_TRUE(grey.Create(2, 1, {37, 37, 37}));
    // The call reports success for a grey picture, yet 37 must not move to a standard entry.
    ASSERT_TRUE(grey.DecreaseToStandardPalette());
    EXPECT_EQ(grey.PixelColor(0, 0), (Rgb{37, 37, 37}));
}

TEST(ImagingAdjustments, BrightnessContrastCropAndRgbRoundTrip) {
    // Two pixels across, one down: dark grey and light grey.
    imaging::Picture picture;
    ASSERT_TRUE(picture.FromRgb(2, 1, {64, 64, 64, 192, 192, 192}));
    ASSERT_TRUE(picture.AdjustBrightness(127));
    EXPECT_EQ(picture.PixelColor(0, 0), (imaging::Rgb{255, 255, 255}));
    // Adjustments change the picture in place, so the same two pixels are loaded afresh before
    // each one.
    ASSERT_TRUE(picture.FromRgb(2, 1, {64, 64, 64, 192, 192, 192}));
    ASSERT_TRUE(picture.AdjustContrast(-127));
    EXPECT_EQ(picture.PixelColor(1, 0), picture.PixelColor(0, 0));
    EXPECT_NEAR(picture.PixelColor(1, 0).Red, 128, 1);
    ASSERT_TRUE(picture.FromRgb(2, 1, {64, 64, 64, 192, 192, 192}));
    // The factor is (127 + 127) / 127 = 2: 64 lies about 64 below mid-grey and ends at 0, and 192
    // passes the top and is held at 255.
    ASSERT_TRUE(picture.AdjustContrast(127));
    EXPECT_EQ(picture.PixelColor(0, 0).Red, 0);
    EXPECT_EQ(picture.PixelColor(1, 0).Red, 255);
    ASSERT_TRUE(
        picture.FromRgb(3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // From (1, 1) a 3 x 2 picture has just 2 x 1 pixels left, so the 5 x 5 request shrinks to the
    // bytes 13 to 18.
    ASSERT_TRUE(picture.Crop(1, 1, 5, 5));
    EXPECT_EQ(picture.PictureWidth(), 2);
    EXPECT_EQ(picture.PictureHeight(), 1);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(picture.ToRgb(rgb));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{13, 14, 15, 16, 17, 18}));
    // The rectangle starts at column 5 of a picture 2 wide, so nothing would remain.
    EXPECT_FALSE(picture.Crop(5, 0, 1, 1));
    EXPECT_TRUE(picture.Equalize());
}

namespace {

// Rows of RGB bytes in which pixel (x, y) is (x, y, x + y).
std::vector<uint8_t> CoordinateBytes(int width, int height) {
    // Pixels tell their own position, so a shifted or swapped cut is noticed. Values fit a byte
    // while width + height - 2 stays within 255; 40 x 30 reaches 68.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c : {x, y, x + y}) rgb.push_back(static_cast<uint8_t>(c));
    return rgb;
}

}  // namespace

TEST_F(ImagingTest, PiecesCutFromACapturedPageKeepTheirPixelsAndAreWhiteOutside) {
    const std::vector<uint8_t> rgb = CoordinateBytes(40, 30);
    Picture page;
    // Passing data() picks the overload that takes a bare pointer, which cannot check the length:
    // the buffer must hold 40 * 30 * 3 bytes.
    ASSERT_TRUE(page.FromRgb(40, 30, rgb.data()));
    EXPECT_EQ(page.PixelColor(7, 5), (Rgb{7, 5, 12}));

    Picture piece;
    ASSERT_TRUE(piece.CutFrom(page, 10, 20, 8, 5));
    ASSERT_EQ(piece.PictureWidth(), 8);
    ASSERT_EQ(piece.PictureHeight(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(piece.PixelColor(x, y), page.PixelColor(10 + x, 20 + y)) << x << "," << y;

    // A band above the page and a piece reaching past its right edge.
    Picture band, edge;
    ASSERT_TRUE(band.CutFrom(page, 0, -4, 40, 4));
    EXPECT_EQ(band.PixelColor(0, 0), White);
    EXPECT_EQ(band.PixelColor(39, 3), White);
    // Columns 36 to 43 are asked for and the page ends at 39, so piece column 3 is the last real
    // one and column 4 is white.
    ASSERT_TRUE(edge.CutFrom(page, 36, 0, 8, 2));
    EXPECT_EQ(edge.PixelColor(3, 1), (Rgb{39, 1, 40}));
    EXPECT_EQ(edge.PixelColor(4, 1), White);

    EXPECT_FALSE(piece.CutFrom(Picture{}, 0, 0, 2, 2));
    EXPECT_FALSE(piece.CutFrom(page, 0, 0, 0, 2));
    // Both refused cuts leave the earlier 8 x 5 piece in place.
    EXPECT_EQ(piece.PictureWidth(), 8);
}

TEST_F(ImagingTest, NegativeInvertsAndEqualizeSpreadsTheLevels) {
    Picture p;
    ASSERT_TRUE(p.Create(4, 1, Rgb{100, 100, 100}));
    ASSERT_TRUE(p.SetPixel(0, 0, Rgb{110, 110, 110}));
    ASSERT_TRUE(p.Negative());
    // 255 - 100 = 155 and 255 - 110 = 145, so the two greys are still 10 apart before the
    // histogram is spread.
    EXPECT_EQ(p.PixelColor(1, 0), (Rgb{155, 155, 155}));
    EXPECT_EQ(p.PixelColor(0, 0), (Rgb{145, 145, 145}));

    ASSERT_TRUE(p.Equalize());
    // Two close greys end far apart.
    const Rgb a = p.PixelColor(0, 0), b = p.PixelColor(1, 0);
    EXPECT_GT(std::abs(int(a.Red) - int(b.Red)), 60);
    EXPECT_FALSE(Picture{}.Negative());
}
