/*
 * Builds width table files in a temporary folder and checks them both as raw bytes and through the
 * reading functions. A table is a 255-byte header followed by blocks of 257 bytes, ordered by code
 * page section, then size, then style. Most tests use a made-up measure whose values can be
 * predicted, and one uses a real installed font. Reading a block fills a shared width array, which
 * the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hyphen/WidthTableFile.h"
#include "hyphen/WidthTableMaker.h"

namespace {

namespace fs = std::filesystem;

class WidthTableFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture do not see each
        // other's files, and the check for an empty folder stays meaningful.
        Folder = fs::temp_directory_path() /
                 ("swt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Folder);
    }
    void TearDown() override {
        fs::remove_all(Folder);
        hyphen::ResetTtfCharWidths();
    }
    static std::string ReadAll(const std::string& path) {
        // Binary mode keeps line-end translation from changing bytes, on which the size and offset
        // checks depend. A file that cannot be opened yields an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path Folder;
};

// Every block tells where it came from: code = its section, size and style.
bool FixtureMeasure(int codePage, float size, bool bold, bool italic, hyphen::WidthBlock& b) {
    for (int code = 0; code < 256; ++code)
        b[static_cast<size_t>(code)] = static_cast<std::uint8_t>(code % 7 + 1 + (bold ? 20 : 0));
    // These three marks sit below code 32, where the written table holds zeros, so they do not
    // survive into the file. A block read back is recognised by entry 256, the size plus 3, and by
    // the 20 added to the codes from 32 up when bold.
    b[0] = static_cast<std::uint8_t>(codePage - 1250);
    b[1] = static_cast<std::uint8_t>(size);
    b[2] = static_cast<std::uint8_t>((bold ? 1 : 0) + (italic ? 2 : 0));
    b[256] = static_cast<std::uint8_t>(size + 3);
    return true;
}

TEST_F(WidthTableFile, DefaultLayout) {
    hyphen::WidthTableRequest request;
    request.Folder = Folder.string();
    request.Sizes = hyphen::DefaultWidthTableSizes();
    const hyphen::WidthTableResult r = hyphen::MakeWholeWidthTable(request, FixtureMeasure);
    ASSERT_TRUE(r.Written) << r.Error;
    EXPECT_EQ(fs::path(r.Path).filename(), "Vellumin-Th.swt");
    const std::string bytes = ReadAll(r.Path);
    // Three code pages x 29 sizes x 4 styles make 348 blocks. The header's used part is 32 + 11
    // letters of family name + 29 x 4 = 159 bytes, and zeros fill it up to 255.
    ASSERT_EQ(bytes.size(), 255u + 348u * 257u);
    EXPECT_EQ(bytes.substr(159, 255 - 159), std::string(96, '\0'));
    EXPECT_NE(bytes[158], '\0');  // the block length's high byte is 1
    hyphen::WidthTableRecord header;
    ASSERT_TRUE(hyphen::ParseWidthTableHeader(bytes, header));
    EXPECT_EQ(header.LastSizeIndex, 28);
    EXPECT_EQ(header.FontFamily, "Vellumin-Th");
    EXPECT_EQ(header.SmallestSize, 8.0f);
    EXPECT_EQ(header.LargestSize, 36.0f);
    EXPECT_EQ(header.CodePageCount, 3);
    EXPECT_EQ(header.BlockLength, 257);

    struct BlockCase {
        int Section;
        float Size;
        int Style;
        std::int32_t Position;
    };
    // Positions count from 1, so block n starts at 256 + n x 257. The block number is section x
    // 116 + size index x 4 + style: for section 2, size 36 and style 3 it is 232 + 112 + 3 = 347.
    const BlockCase blocks[] = {
        {0, 8, 1, 513},                 // block 1: byte 512
        {1, 8, 0, 256 + 116 * 257},     // block 116
        {2, 36, 3, 256 + 347 * 257},    // the last block, past 16-bit section offsets
        {2, 8.4f, 0, 256 + 232 * 257},  // a size read as its nearest whole point
    };
    for (const BlockCase& c : blocks) {
        EXPECT_EQ(hyphen::WidthBlockPosition(header, c.Section, c.Size, c.Style), c.Position)
            << c.Section << " " << c.Size;
        hyphen::ReadWidthTableBytes(r.Path, c.Position);
        const hyphen::WidthBlock& w = hyphen::TtfCharWidths();
        EXPECT_EQ(w[0], 0) << "codes below 32 are zero";
        EXPECT_EQ(w[10], 0);
        EXPECT_EQ(w[13], 0);
        EXPECT_NE(w[32], 0);
        EXPECT_EQ(w[256], static_cast<int>(std::lround(c.Size)) + 3);
        // Code 33 holds 33 % 7 + 1 = 6 in a plain block and 26 in a bold one, so 20 separates
        // them. Styles 1 and 3 are the ones with the bold bit.
        EXPECT_EQ(w[33] > 20, c.Style == 1 || c.Style == 3) << "bold blocks";
    }
}

TEST_F(WidthTableFile, ReadingEdges) {
    const std::string path = (Folder / "short.swt").string();
    {
        // The inner scope closes the stream, so all 300 bytes are in the file before it is read.
        std::ofstream out(path, std::ios::binary);
        out << std::string(300, '\x05');
    }
    hyphen::ReadWidthTableBytes(path, 0);
    EXPECT_EQ(hyphen::TtfCharWidths()[256], 5) << "position 0 reads from the start";
    // Position 200 is byte offset 199, which leaves 101 of the 300 bytes: entries 0 to 100 are
    // filled and entry 101 is the first past the end.
    hyphen::ReadWidthTableBytes(path, 200);
    EXPECT_EQ(hyphen::TtfCharWidths()[100], 5);
    EXPECT_EQ(hyphen::TtfCharWidths()[101], 0) << "past the end reads 0";
    hyphen::ReadWidthTableBytes((Folder / "missing.swt").string(), 0);
    // The read before this one left fives in the shared array, so all zeros here prove that a
    // missing file clears it and does not keep old widths.
    EXPECT_EQ(hyphen::TtfCharWidths(), hyphen::WidthBlock{});
}

TEST_F(WidthTableFile, FamilyLengthAndName) {
    const std::vector<std::string> sizes = hyphen::DefaultWidthTableSizes();
    hyphen::WidthTableRecord header;
    // With 29 sizes the fixed part takes 32 + 29 x 4 = 148 bytes, which leaves 107 of the 255 for
    // the family name; one letter more is refused.
    EXPECT_TRUE(hyphen::FillWidthTableHeader(std::string(107, 'F'), sizes, header, 3));
    EXPECT_EQ(hyphen::HeaderBytes(header).size(), 255u);
    EXPECT_FALSE(hyphen::FillWidthTableHeader(std::string(108, 'F'), sizes, header, 3));

    hyphen::WidthTableRequest request;
    request.Folder = Folder.string();
    request.Sizes = {"8", "9"};
    request.Family = std::string(216, 'F');  // 32 + 216 + 2 x 4 = 256
    EXPECT_FALSE(hyphen::MakeWholeWidthTable(request, FixtureMeasure).Written);
    EXPECT_TRUE(fs::is_empty(Folder)) << "a refused family writes nothing";

    // Slashes and the colon turn into underscores, so the family name cannot lead out of the
    // folder. The two dots may stay, because without a separator they are just part of a file
    // name.
    request.Family = "../up/Sans:1";
    const hyphen::WidthTableResult r = hyphen::MakeWholeWidthTable(request, FixtureMeasure);
    ASSERT_TRUE(r.Written);
    EXPECT_EQ(fs::path(r.Path).parent_path(), Folder);
    EXPECT_EQ(fs::path(r.Path).filename(), ".._up_Sans_1.swt");
    EXPECT_EQ(ReadAll(r.Path).size(), 255u + 3u * 2u * 4u * 257u);

    // A font that cannot be measured leaves the old table as it was.
    const std::string before = ReadAll(r.Path);
    // The measure reports failure by returning false, and the table written just before must then
    // keep its bytes.
    EXPECT_FALSE(
        hyphen::MakeWholeWidthTable(request, [](int, float, bool, bool, hyphen::WidthBlock&) {
            return false;
        }).Written);
    EXPECT_EQ(ReadAll(r.Path), before);
}

// Needs DejaVu Sans installed on the machine. Real widths vary, so the checks rest on the layout,
// on non-zero entries and on bold being wider than plain.
TEST_F(WidthTableFile, MeasuredWithAnInstalledFont) {
    hyphen::WidthTableRequest request;
    request.Folder = Folder.string();
    request.Family = "DejaVu Sans";
    request.Sizes = {"8", "9"};
    const hyphen::WidthTableResult r =
        hyphen::MakeWholeWidthTable(request, hyphen::FontWidthMeasure(request.Family));
    ASSERT_TRUE(r.Written) << r.Error;
    const std::string bytes = ReadAll(r.Path);
    ASSERT_EQ(bytes.size(), 255u + 3u * 2u * 4u * 257u);
    for (int block = 0; block < 24; ++block) {
        const std::string b = bytes.substr(255 + static_cast<size_t>(block) * 257, 257);
        EXPECT_EQ(b.substr(0, 32), std::string(32, '\0')) << block;
        EXPECT_NE(b[32], '\0') << block;
        EXPECT_NE(b[256], '\0') << block;
    }
    // Block 0 is the plain and block 1 the bold style of the same code page and size, so their
    // sums compare like with like. The cast matters where char is signed, since widths above 127
    // would otherwise be subtracted.
    auto widthSum = [&bytes](int block) {
        int sum = 0;
        for (int code = 32; code < 256; ++code)
            sum += static_cast<unsigned char>(
                bytes[255 + static_cast<size_t>(block) * 257 + static_cast<size_t>(code)]);
        return sum;
    };
    EXPECT_GT(widthSum(1), widthSum(0)) << "the bold block is wider";
    // Family names are matched with their case, so the lower-case spelling is refused although the
    // font is installed.
    request.Family = "dejavu sans";
    EXPECT_FALSE(
        hyphen::MakeWholeWidthTable(request, hyphen::FontWidthMeasure(request.Family)).Written);
}

}  // namespace
