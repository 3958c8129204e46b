/*
 * Runs the whole picture tool inside the test process on real files and checks its exit code,
 * messages and output. A test writes an input picture, calls the tool through the fixture and
 * loads the result again; where the tool must refuse, the test also checks that no output
 * appeared. The fixture gives each test its own folder and keeps the error text of the latest run
 * in messages_. The later tests feed it cut, corrupt and disguised files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "clearcast/Clearcast.h"
#include "platform/imaging/Imaging.h"
#include "platform/imaging/tests/HostilePictures.h"

using namespace clearcast;
using imaging::Picture;
using imaging::Rgb;
namespace fs = std::filesystem;

namespace {

class ClearcastRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in different
        // processes out of each other's folder.
        dir_ = fs::temp_directory_path() /
               ("clearcast-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run with the same name may have left, as some tests expect an
        // empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Puts the program path in front, as Run expects it, so callers pass only the real arguments.
    // Each call overwrites messages_, which therefore has to be checked before the next run.
    int Clearcast(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "tools/Clearcast");
        std::ostringstream err;
        const int code = clearcast::Run(arguments, err);
        messages_ = err.str();
        return code;
    }

    fs::path dir_;
    std::string messages_;
};

// Bytes of the PLTE chunk of a PNG file, empty when it has none.
std::string PaletteChunk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG chunk is a four-byte length, a four-byte type and then the data. The find stops at the
    // type, so the length starts four bytes before it and the data four bytes after it.
    const size_t at = bytes.find("PLTE");
    // With fewer than four bytes in front there is no room for a length, and the pointer below
    // would start before the buffer.
    if (at == std::string::npos || at < 4) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at - 4;
    // The length is stored with its highest byte first. That byte is widened before the shift,
    // since a value of 128 or more shifted by 24 does not fit an int.
    const size_t length = (size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    return bytes.substr(at + 4, length);
}

}  // namespace

TEST(ClearcastNames, ExtensionsAndTypes) {
    struct Case {
        const char* path;
        const char* extension;
        int type;
    };
    // "pic." and "noextension" both give an empty extension and so type 0. In "a/b.c/pic.jpeg" the
    // last dot wins, while "pics.old/cover" has only the folder's dot and yields "old/cover",
    // which no table entry matches.
    const Case cases[] = {
        {"cover.png", "png", 4}, {"a/b.c/pic.jpeg", "jpeg", 3}, {"pic.tiff", "tiff", 6},
        {"x.j2c", "j2c", 12},    {"x.ras", "ras", 15},          {"x.ppm", "ppm", 14},
        {"x.emf", "emf", 10},    {"noextension", "", 0},        {"pics.old/cover", "old/cover", 0},
        {"pic.", "", 0},         {"pic.png.bak", "bak", 0},     {"pic.jpe", "jpe", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
        EXPECT_EQ(ImageTypeOf(ExtensionOf(c.path)), c.type) << c.path;
    }
    // The table itself is exact: upper case is lowered by the caller.
    EXPECT_EQ(ImageTypeOf("PNG"), 0);
}

TEST_F(ClearcastRun, UsageAndUnknownExtensions) {
    // Only the program path is left, so the usage text is printed with that path in it.
    EXPECT_EQ(Clearcast({}), 1);
    EXPECT_EQ(messages_,
              imaging::LibraryVersion() +
                  "\nStrip alpha channel\nusage: tools/Clearcast input-file output-file\n");

    // Only the input: the missing output's extension is unknown, and the
    // input (which does not even exist) is never read.
    EXPECT_EQ(Clearcast({PathOf("missing.png")}), 1);
    EXPECT_EQ(messages_, "unknown extension for \n");

    EXPECT_EQ(Clearcast({PathOf("pics.old/cover"), PathOf("out.png")}), 1);
    EXPECT_EQ(messages_, "unknown extension for " + PathOf("pics.old/cover") + "\n");
    // The complaint is about the output name although the input is missing too: both names are
    // checked before the input is opened.
    EXPECT_EQ(Clearcast({PathOf("missing.png"), PathOf("out.xyz")}), 1);
    EXPECT_EQ(messages_, "unknown extension for " + PathOf("out.xyz") + "\n");
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ClearcastRun, LoadAndSaveFailures) {
    EXPECT_EQ(Clearcast({PathOf("missing.png"), PathOf("out.png")}), 1);
    EXPECT_NE(messages_.find("\nerror loading " + PathOf("missing.png") + "\n"), std::string::npos)
        << messages_;
    // Run prints the library's text, a line break and then its own message. Had the library said
    // nothing, the message would start at position 1, so a larger position proves there was text.
    EXPECT_GT(messages_.find("error loading"), 1u);  // the library's text comes first

    { std::ofstream(PathOf("junk.png"), std::ios::binary) << "no picture here"; }
    // The file exists but is no picture. It is reported as a loading error and not as damage,
    // because Run chooses between the two by whether DamageText is empty.
    EXPECT_EQ(Clearcast({PathOf("junk.png"), PathOf("out.png")}), 1);
    EXPECT_NE(messages_.find("error loading " + PathOf("junk.png")), std::string::npos);
    EXPECT_FALSE(fs::exists(PathOf("out.png")));

    Picture p;
    ASSERT_TRUE(p.Create(3, 3, {1, 2, 3}));
    ASSERT_TRUE(p.Save(PathOf("in.bmp"), "BMP"));
    // The input loads, so this failure comes from saving: the missing folder is not created.
    EXPECT_EQ(Clearcast({PathOf("in.bmp"), PathOf("no-folder/out.png")}), 1);
    EXPECT_NE(messages_.find("\nerror saving " + PathOf("no-folder/out.png") + "\n"),
              std::string::npos);
    // A type that can be named but not written here.
    EXPECT_EQ(Clearcast({PathOf("in.bmp"), PathOf("out.ico")}), 1);
    EXPECT_NE(messages_.find("error saving " + PathOf("out.ico")), std::string::npos);
    EXPECT_FALSE(fs::exists(PathOf("out.ico")));
}

TEST_F(ClearcastRun, TransparencyIsBlendedWithWhite) {
    Picture p;
    // All four pixels start as opaque red with an alpha channel; pixel 0 stays that way and must
    // come out unchanged.
    ASSERT_TRUE(p.Create(4, 1, {255, 0, 0}, true));
    p.SetPixel(1, 0, {0, 0, 255}, 0);    // fully transparent
    p.SetPixel(2, 0, {0, 0, 0}, 128);    // half: (0 * 128 + 255 * 128) >> 8 = 127
    p.SetPixel(3, 0, {0, 0, 255}, 128);  // half blue: 127, 127, 255
    // The upper-case extension also checks that Run lowers it before the exact table lookup.
    ASSERT_TRUE(p.Save(PathOf("in.PNG"), "PNG"));
    // Colour type 6 is true colour with alpha, so the input really carries transparency. The 3
    // expected of the output means a palette.
    ASSERT_EQ(imaging::PngColorType(PathOf("in.PNG")), 6);

    ASSERT_EQ(Clearcast({PathOf("in.PNG"), PathOf("out.png")}), 0) << messages_;
    EXPECT_EQ(messages_, "");
    EXPECT_EQ(imaging::PngColorType(PathOf("out.png")), 3);
    Picture out;
    ASSERT_TRUE(out.LoadBitmap(PathOf("out.png")));
    EXPECT_FALSE(out.HasAlpha());
    EXPECT_EQ(out.PixelColor(0, 0), (Rgb{255, 0, 0}));
    // The blue under a fully transparent pixel disappears; only the white shows.
    EXPECT_EQ(out.PixelColor(1, 0), (Rgb{255, 255, 255}));
    // The blends then take their nearest standard colours, undithered.
    EXPECT_EQ(out.PixelColor(2, 0), (Rgb{125, 125, 125}));
    // Red and green are 127, which is 25 away from 102 but 26 away from 153, so 102 is taken.
    EXPECT_EQ(out.PixelColor(3, 0), (Rgb{102, 102, 255}));
}

TEST_F(ClearcastRun, PalettePictureWithoutAlphaIsUnchangedEvenInPlace) {
    // Colours such as 10, 200, 30 would be moved by a reduction to the standard palette, so
    // finding them unchanged shows that the existing palette was kept.
    const std::vector<Rgb> palette = {{10, 200, 30}, {255, 255, 255}, {7, 7, 99},
                                      {77, 77, 77},  {1, 2, 3},       {250, 128, 64}};
    std::vector<uint8_t> indexes;
    // Since 5 and 6 share no factor, each row runs through 0, 5, 4, 3, 2, 1 and uses all six
    // palette entries.
    for (int i = 0; i < 6 * 4; ++i) indexes.push_back(static_cast<uint8_t>((i * 5) % 6));
    Picture p;
    ASSERT_TRUE(p.CreatePaletted(6, 4, palette, indexes));
    const std::string path = PathOf("pic.png");
    ASSERT_TRUE(p.Save(path, "PNG"));
    ASSERT_EQ(imaging::PngColorType(path), 3);
    const std::string paletteBefore = PaletteChunk(path);
    // Six colours of three bytes each.
    ASSERT_EQ(paletteBefore.size(), 18u);

    // Input and output are the same file, which works because Run has read the picture completely
    // before it saves.
    ASSERT_EQ(Clearcast({path, path}), 0) << messages_;
    EXPECT_EQ(PaletteChunk(path), paletteBefore);
    Picture out;
    ASSERT_TRUE(out.LoadBitmap(path));
    ASSERT_EQ(out.PaletteSize(), 6);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Indexes are compared as well as colours, so a reordered palette would show even if
            // the picture looked the same.
            EXPECT_EQ(out.PixelIndex(x, y), indexes[y * 6 + x]);
            EXPECT_EQ(out.PixelColor(x, y), palette[indexes[y * 6 + x]]);
        }
}

TEST_F(ClearcastRun, ConvertsBetweenTypes) {
    Picture p;
    ASSERT_TRUE(p.Create(5, 5, {250, 3, 8}));
    p.SetPixel(2, 2, {10, 130, 240});
    ASSERT_TRUE(p.Save(PathOf("in.bmp"), "BMP"));
    for (const char* name : {"out.gif", "out.bmp", "out.tif", "out.png"}) {
        ASSERT_EQ(Clearcast({PathOf("in.bmp"), PathOf(name)}), 0) << name << messages_;
        Picture out;
        ASSERT_TRUE(out.LoadBitmap(PathOf(name))) << name;
        // The input colours are not standard ones and move to the nearest: 250, 3, 8 becomes 255,
        // 0, 0. In the other pixel 130 is 23 away from 153 and 28 from 102, so 10, 130, 240
        // becomes 0, 153, 255.
        EXPECT_EQ(out.PixelColor(0, 0), (Rgb{255, 0, 0})) << name;
        EXPECT_EQ(out.PixelColor(2, 2), (Rgb{0, 153, 255})) << name;
    }
}

// A picture file cut at a third of its length: a JPEG decodes with its lower
// part made up in grey, the others fail to decode. Each is refused and
// nothing is written; the whole file converts.
TEST_F(ClearcastRun, APictureCutShortIsRefusedAsDamaged) {
    const int width = 160, height = 120;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int v : {x % 256, (y * 5) % 256, (x * y) % 256})
                rgb.push_back(static_cast<uint8_t>(v));
    Picture p;
    ASSERT_TRUE(p.FromRgb(width, height, rgb.data()));
    // GIF stands last because preparing it reduces p itself; a type after it would be saved from
    // the reduced picture.
    struct Type {
        const char *type, *format;
        std::string says;
    } types[] = {{"jpg", "JPEG", "the picture " + PathOf("cut.jpg") + " is damaged"},
                 {"png", "PNG", "the picture " + PathOf("cut.png") + " is damaged"},
                 {"bmp", "BMP", "the picture " + PathOf("cut.bmp") + " is damaged"},
                 {"gif", "GIF", "the picture " + PathOf("cut.gif") + " is damaged"}};
    for (const auto& [type, format, says] : types) {
        SCOPED_TRACE(type);
        const std::string whole = PathOf(std::string("whole.") + type);
        // A GIF holds a palette: made from one, it is written at once.
        if (std::string(format) == "GIF") p.DecreaseToStandardPalette();
        ASSERT_TRUE(p.Save(whole, format));
        std::ifstream in(whole, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::string cut = PathOf(std::string("cut.") + type);
        // The unnamed stream is closed at the end of this statement, so the cut file is complete
        // on disk before the tool reads it.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        const std::string out = PathOf(std::string("cut-") + type + ".png");
        EXPECT_EQ(Clearcast({cut, out}), 1);
        // Run has two ways to this message: the load fails with a damage text, or it succeeds and
        // leaves one. Both must read the same to the user.
        EXPECT_NE(messages_.find(says), std::string::npos) << messages_;
        EXPECT_NE(messages_.find(cut), std::string::npos) << messages_;
        // In the program's words, not the library's.
        EXPECT_EQ(messages_.find("reported by"), std::string::npos) << messages_;
        EXPECT_FALSE(fs::exists(out));
    }
    // The uncut file goes through, so the refusals above come from the cut and not from the
    // picture.
    ASSERT_EQ(Clearcast({PathOf("whole.jpg"), PathOf("whole.png")}), 0) << messages_;
    EXPECT_EQ(messages_, "");
}

TEST_F(ClearcastRun, CorruptJpegDataIsDamageButAMissingEndMarkerIsNot) {
    const int width = 320, height = 240;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int v : {x % 256, (y * 3) % 256, (x + y) % 256})
                rgb.push_back(static_cast<uint8_t>(v));
    Picture p;
    ASSERT_TRUE(p.FromRgb(width, height, rgb.data()));
    ASSERT_TRUE(p.Save(PathOf("whole.jpg"), "JPEG"));
    std::ifstream in(PathOf("whole.jpg"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // These two bytes are the JPEG marker that starts a scan; the compressed data follows its
    // short header.
    const size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // Overwrites bytes in a copy of the file, first 40 bytes past the scan marker and then at
    // every step, without changing the length. The loop condition spares the last two bytes, the
    // end marker. A step of the whole file size gives exactly one change.
    auto changed = [&](size_t step, const std::string& put) {
        std::string bytes = whole;
        for (size_t at = scan + 40; at + put.size() + 2 < bytes.size(); at += step)
            bytes.replace(at, put.size(), put);
        return bytes;
    };
    // In compressed JPEG data an FF byte followed by anything but zero is read as a marker, which
    // is how these changes break the scan. The undamaged case has to stay last, as its out.png is
    // compared after the loop.
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"a restart marker inside the data", changed(whole.size(), "\xFF\xD3"), true},
        {"every 97th byte a marker start", changed(97, "\xFF"), true},
        {"every 500th byte a marker start", changed(500, "\xFF"), true},
        {"no end marker", whole.substr(0, whole.size() - 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(PathOf("in.jpg"), std::ios::binary) << c.bytes;
        // Clears any earlier result, so the existence check below speaks of this run alone.
        fs::remove(PathOf("out.png"));
        EXPECT_EQ(Clearcast({PathOf("in.jpg"), PathOf("out.png")}), c.damaged ? 1 : 0);
        EXPECT_EQ(fs::exists(PathOf("out.png")), !c.damaged);
        EXPECT_EQ(
            messages_.find("the picture " + PathOf("in.jpg") + " is damaged") != std::string::npos,
            c.damaged)
            << messages_;
    }
    // The one without its end marker came out as the whole one does.
    ASSERT_EQ(Clearcast({PathOf("whole.jpg"), PathOf("whole.png")}), 0);
    std::ifstream a(PathOf("out.png"), std::ios::binary), b(PathOf("whole.png"), std::ios::binary);
    // Passing both end positions makes the comparison fail on different lengths too, not only on
    // different bytes.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                           std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()));
}

// Files that are programs or drawings named as pictures are refused at once:
// nothing is started, nothing written, and the tool does not hang.
TEST_F(ClearcastRun, ProgramsAndDrawingsNamedAsPicturesAreRefusedAtOnce) {
    // The path given to the files' builder as the one to create; if it exists after a run, a
    // file's content was carried out.
    const std::string made = PathOf("made-by-the-file");
    for (const auto& hostile : imaging::testing::HostileFiles(made)) {
        SCOPED_TRACE(hostile.What);
        const std::string input = PathOf(hostile.Name);
        std::ofstream(input, std::ios::binary) << hostile.Bytes;
        const std::string output = PathOf("out.png");
        // Runs the tool under watch with a limit of 5, and the lambda's exit code comes back as
        // Result. A hang therefore shows as an unfinished run instead of stopping the whole test
        // program.
        const auto run = imaging::testing::RunWatched(
            [&] {
                return Clearcast({input, output});
            },
            5);
        EXPECT_TRUE(run.Finished);
        EXPECT_FALSE(run.StartedProgram);
        EXPECT_EQ(run.Result, 1);
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(made));
        // The input has to go first, so that an empty folder proves the tool left nothing behind
        // under any name.
        fs::remove(input);
        EXPECT_TRUE(fs::is_empty(dir_));
    }
}
