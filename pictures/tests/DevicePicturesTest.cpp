/*
 * Runs the picture makers for several reading devices on generated pictures and checks the files
 * they write for size, signature and colours. Most makers go through one table of cases; separate
 * tests cover refused sources, turned covers, the iLiad cover tag and the pass of paletted PNGs
 * through an external program. Makers answer in three ways that the tests check together: the
 * return value, arguments changed in place, and files. Many outputs have fixed names in TmpOut, so
 * a test must read or delete one before another call reuses it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pictures/DevicePictures.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

using testing::PictureFixture;
using testing::Written;

// The colours a made picture may have. Makers that reduce before they resize
// blend new shades on resizing, so only their hue is checked.
struct ColourRule {
    bool Grey = false;       // only greys
    int64_t AtMost = 0;      // 0: no limit
    bool Colourful = false;  // some pixel has a hue
};
// Two is an upper limit, so a picture of a single grey passes as well.
const ColourRule BlackAndWhiteRule{true, 2, false};

class DevicePicturesTest : public PictureFixture {};

TEST_F(DevicePicturesTest, MakersFitColourAndWriteForTheirDevice) {
    // The 2:1 shape shows what happens to proportions: the page images keep it at 308 x 154 and
    // 574 x 287, while the LRF files come out at 60 x 80 and 598 x 798.
    const std::string wide = MakePicture("wide.png", 100, 50);
    const std::string small = MakePicture("small.png", 20, 10);
    // Both sides grow by 1.6 in the Hiebook case: 10 x 40 becomes 16 x 64.
    const std::string narrow = MakePicture("narrow.png", 10, 40);
    const std::string tall = MakePicture("tall.jpg", 16, 32);
    // The IMP cases ask for 940 x 300, the same shape as 94 x 30. GEB2150 gets half of that, 470 x
    // 150; GEB1150 gets a width of 318, and 318 * 30 / 94 = 101.5 ends as 101.
    const std::string large = MakePicture("large.png", 94, 30);
    const std::string square = MakePicture("square.png", 50, 30);
    const std::string portrait = MakePicture("portrait.png", 50, 100);
    // These two names are changed by their makers, which put ".png" in place of ".bmp" or add it
    // where there is no extension. The lambdas hold them by reference, so the new names can be
    // checked after the loop.
    std::string rocketOut = dir / "rocket.bmp";
    std::string franklinOut = dir / "franklin";
    PagePictureRequest page{portrait, dir / "page.png", 0, 30, 0};
    ReaderOptions adjust;
    adjust.PictureSize = "adjust";
    struct Case {
        const char* Name;
        // Called from the loop, not while the table is built. The lambdas capture locals of this
        // test by reference and are valid only while it runs.
        std::function<bool()> Make;
        std::string Output;
        int Width, Height;
        const char* Signature;
        ColourRule Colours;
    } cases[] = {
        {"LRF thumbnail",
         [&] { return MakeLrfThumbnail(wide); },
         TmpOut("VarnelImgTumb.gif"),
         60,
         80,
         "GIF",
         {false, 0, true}},
        {"LRF cover full screen",
         [&] {
             // Starting from 0 shows that the maker itself reports 598 x 798.
             int32_t w = 0, h = 0;
             return MakeLrfCoverImage(wide, w, h) && w == 598 && h == 798;
         },
         TmpOut("VarnelImgCover.gif"),
         598,
         798,
         "GIF",
         {true, 0, false}},
        {"iLiad given 8 x 8: own size",
         [&] { return MakeILiadPicture(small, "a.bmp", 8, 8, dir.Path()); },
         dir / "a.bmp",
         20,
         10,
         "BM",
         {true, 16, false}},
        {"iLiad given 9 x 8",
         [&] { return MakeILiadPicture(small, "b.bmp", 9, 8, dir.Path()); },
         dir / "b.bmp",
         9,
         8,
         "BM",
         {true, 0, false}},
        {"Rocket width only 0",
         [&] { return MakeRocketPicture(tall, rocketOut, 0, 0, true, false); }, dir / "rocket.png",
         32, 64, "PNG", BlackAndWhiteRule},
        {"Hiebook grows to 16",
         [&] { return MakeHiebookPicture(narrow, dir / "hb.png", 0, 0, false); },
         dir / "hb.png",
         16,
         64,
         "PNG",
         {false, 0, true}},
        {"IMP GEB2150 in colour",
         [&] { return MakeImpPicture(large, dir / "imp.png", true, true, 940, 300, "GEB2150"); },
         dir / "imp.png",
         470,
         150,
         "PNG",
         {false, 0, true}},
        {"IMP GEB1150 black and white",
         [&] { return MakeImpPicture(large, dir / "imp1.png", true, true, 940, 300, "GEB1150"); },
         dir / "imp1.png", 318, 101, "PNG", BlackAndWhiteRule},
        {"Franklin keeps picture sizes",
         [&] { return MakeFranklinCoverImage(square, franklinOut, true); },
         dir / "franklin.png",
         50,
         30,
         "PNG",
         {true, 16, false}},
        {"page image of an unknown device",
         [&] { return !MakeBookImageCover(wide, "XYZ").empty(); },
         TmpOut("ImgCov.png"),
         308,
         154,
         "PNG",
         {true, 128, false}},
        {"page image of the first reader",
         [&] { return MakeBookImageCover(wide, "Kavo Reader") == TmpOut("ImgCov.gif"); },
         TmpOut("ImgCov.gif"),
         574,
         287,
         "GIF",
         {false, 128, true}},
        {"second reader adjust doubles a small picture",
         [&] { return MakeReaderPagePicture(page, adjust) && page.Height == 200; },
         dir / "page.png",
         100,
         200,
         "PNG",
         {true, 0, false}},
    };
    for (const Case& c : cases) {
        // The maker has to run before its output is read; a failure ends the test here, since
        // there may be no file to measure.
        ASSERT_TRUE(c.Make()) << c.Name;
        const Written w = Read(c.Output);
        EXPECT_EQ(w.Width, c.Width) << c.Name;
        EXPECT_EQ(w.Height, c.Height) << c.Name;
        EXPECT_EQ(w.Signature, c.Signature) << c.Name;
        if (c.Colours.Grey) {
            EXPECT_TRUE(w.Grey) << c.Name;
        }
        if (c.Colours.Colourful) {
            EXPECT_FALSE(w.Grey) << c.Name;
        }
        if (c.Colours.AtMost) {
            EXPECT_LE(w.Colours, c.Colours.AtMost) << c.Name;
        }
    }
    EXPECT_EQ(rocketOut, dir / "rocket.png");
    EXPECT_EQ(franklinOut, dir / "franklin.png");
    // The 50 x 100 portrait was doubled, and the maker stored the new size in the request.
    EXPECT_FLOAT_EQ(page.Width, 100);
}

TEST_F(DevicePicturesTest, MissingSourceKeepsTheOldOutputAndASmallPictureDeletesIt) {
    // The text "old" is only a marker: finding it afterwards shows that the failed call neither
    // deleted nor overwrote the file.
    core::WriteWholeFile(TmpOut("VarnelImgTumb.gif"), "old");
    EXPECT_FALSE(MakeLrfThumbnail(dir / "missing.png"));
    EXPECT_EQ(core::ReadWholeFile(TmpOut("VarnelImgTumb.gif")), "old");

    const std::string output = dir / "page.png";
    core::WriteWholeFile(output, "old");
    PagePictureRequest request{MakePicture("tiny.png", 20, 40), output, 0, 100, 30};
    // The picture is 20 pixels wide and the minimum is 30, so it is refused. Unlike a missing
    // source, this refusal removes the earlier output.
    EXPECT_FALSE(MakeLrfPicture(request, 0));
    EXPECT_FALSE(core::FileExists(output));
    // At the minimum on both sides the picture is made.
    request.Minimum = 20;
    // Height 40 grows to the requested 100, a factor of 2.5, so the width goes from 20 to 50.
    EXPECT_TRUE(MakeLrfPicture(request, 0));
    EXPECT_FLOAT_EQ(request.Height, 100);
    EXPECT_FLOAT_EQ(request.Width, 50);
}

TEST_F(DevicePicturesTest, ReaderCoverTurnsForLandscapeAndSkipsWhenAsked) {
    const std::string source = MakePicture("cover.png", 100, 50);
    ReaderOptions options;
    options.CoverStyle = "original size";
    options.Orientation = "landscape";
    int32_t width = 0, height = 0;
    ASSERT_TRUE(MakeReaderCoverImage(source, width, height, options));
    // The 100 x 50 source is reported as 50 x 100, because landscape orientation turns the cover
    // by a quarter.
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 100);
    options.SkipCover = true;
    // Clearing the name first makes the last check meaningful: a file found there could only come
    // from the skipped call.
    core::DeleteFiles(TmpOut("VarnelImgCover.gif"));
    EXPECT_FALSE(MakeReaderCoverImage(source, width, height, options));
    EXPECT_FALSE(core::FileExists(TmpOut("VarnelImgCover.gif")));
}

TEST_F(DevicePicturesTest, ILiadCoverTagFollowsTheCoverSize) {
    const std::string source = MakePicture("cover.png", 40, 20);
    // A src in the book's tag is replaced and the other attributes stay, so width=40 survives. A
    // tag without src is dropped for a new one that holds only the src, and its width is lost.
    struct Case {
        const char* Setting;
        std::string BookTag, Tag;
    } cases[] = {
        {"html size", "<IMG src=\"pics/cover.png\" width=40>",
         "<IMG src=\"iLiadCoverImage.bmp\" width=40>"},
        {"html size", "<IMG width=40>", "<IMG src=\"iLiadCoverImage.bmp\">"},
        {"full screen", "<IMG src=\"pics/cover.png\">", "<IMG src=\"iLiadCoverImage.bmp\">"},
    };
    for (const Case& c : cases) {
        // The setting is global, so the last case leaves "full screen" in force, and its picture
        // is the one measured after the loop.
        core::Settings().IliadCoverPicture = c.Setting;
        std::string tag;
        ASSERT_TRUE(MakeILiadCoverImage(source, c.BookTag, tag, dir.Path())) << c.Setting;
        EXPECT_EQ(tag, c.Tag) << c.Setting;
    }
    // "full screen" with the PDF output fills the page less its margins.
    const Written w = Read(dir / "iLiadCoverImage.bmp");
    // The source is 40 x 20, so filling 461 x 563 does not keep its proportions.
    EXPECT_EQ(w.Width, 461);
    EXPECT_EQ(w.Height, 563);
}

// A paletted PNG, as the second reader's pictures are cleaned.
std::string MakePalettePng(const std::string& path) {
    imaging::Picture picture;
    const std::vector<imaging::Rgb> palette = {{10, 200, 30}, {255, 255, 255}, {7, 7, 99}};
    std::vector<uint8_t> indexes;
    // Cycling through 0, 1 and 2 over the 12 pixels uses each palette colour four times.
    for (int i = 0; i < 12; ++i) indexes.push_back(static_cast<uint8_t>(i % 3));
    picture.CreatePaletted(4, 3, palette, indexes);
    picture.Save(core::ToFsPath(path), "PNG");
    return path;
}

class ClearcastPassTest : public PictureFixture {
  protected:
    // A stand-in that records its arguments and working folder and copies.
    void InstallRecorder() {
        const std::string program = TmpOut("Clearcast.exe");
        // The script ends each argument with '|', so the count and order can be read back. It
        // writes args.txt by a relative name, so finding that file in TmpOut also proves which
        // folder the program ran in.
        core::WriteWholeFile(program,
                             "#!/bin/sh\nprintf '%s|' \"$@\" > args.txt\ncp \"$1\" \"$2\"\n");
        // Without the execute bit the script could not be started.
        chmod(core::ToFsPath(program).c_str(), 0755);
    }
};

TEST_F(ClearcastPassTest, OnlyPalettedPngsGoThroughTheProgramInTmpOut) {
    const std::string paletted = MakePalettePng(dir / "pal.png");
    // Colour type 3 is a PNG with a palette, the kind that the pass accepts.
    ASSERT_EQ(imaging::PngColorType(core::ToFsPath(paletted)), 3);
    EXPECT_EQ(RunClearcastOnPng(paletted), "") << "no program in TmpOut";

    InstallRecorder();
    EXPECT_EQ(RunClearcastOnPng(paletted), TmpOut("$$$111tmp.png"));
    // The program gets bare file names, which resolve only because it runs in TmpOut. The source
    // is handed over as a copy under the first name, and that copy is gone after the run.
    EXPECT_EQ(core::ReadWholeFile(TmpOut("args.txt")), "$$$000tmp.png|$$$111tmp.png|");
    EXPECT_FALSE(core::FileExists(TmpOut("$$$000tmp.png")));
    // The recorder only copies, so equal bytes mean that the source reached it unchanged.
    EXPECT_EQ(core::ReadWholeFile(TmpOut("$$$111tmp.png")), core::ReadWholeFile(paletted));

    // Removes the record of the first run, so that its absence at the end proves the program was
    // not started for the other pictures.
    core::DeleteFiles(TmpOut("args.txt"));
    imaging::Picture alpha;
    alpha.Create(4, 4, {1, 2, 3}, true);
    alpha.Save(core::ToFsPath(dir / "alpha.png"), "PNG");
    for (const std::string& skipped : {MakePicture("true.png", 4, 4), dir / "alpha.png"}) {
        const int16_t type = imaging::PngColorType(core::ToFsPath(skipped));
        // Type 2 is true colour and type 6 is true colour with alpha; neither has a palette, so
        // both are skipped.
        EXPECT_TRUE(type == 2 || type == 6) << type;
        EXPECT_EQ(RunClearcastOnPng(skipped), "");
    }
    EXPECT_FALSE(core::FileExists(TmpOut("args.txt")));
}

TEST_F(ClearcastPassTest, TheBuildsClearcastCleansAPalettedPng) {
    std::error_code ec;
    // Copied without ".exe", while the recorder has that extension: the lookup has to accept both
    // names.
    std::filesystem::copy_file(FC_CLEARCAST, core::ToFsPath(TmpOut("Clearcast")), ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string cleaned = RunClearcastOnPng(MakePalettePng(dir / "pal.png"));
    ASSERT_EQ(cleaned, TmpOut("$$$111tmp.png"));
    const Written w = Read(cleaned);
    EXPECT_EQ(w.Signature, "PNG");
    EXPECT_EQ(w.Width, 4);
    // The cleaned picture is still a paletted one.
    EXPECT_EQ(imaging::PngColorType(core::ToFsPath(cleaned)), 3);

    // The reader's page picture loads the cleaned copy and removes it.
    PagePictureRequest request{dir / "pal.png", dir / "page.png", 0, 3, 0};
    ASSERT_TRUE(MakeReaderPagePicture(request, {}));
    // The cleaned copy has a fixed name, so a leftover from the call above would also show up
    // here.
    EXPECT_FALSE(core::FileExists(cleaned));
}

}  // namespace
}  // namespace pictures
