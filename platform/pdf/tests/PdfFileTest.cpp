/*
 * Runs PdfFile against small PDFs written to disk by the fixture helpers, covering page sizes,
 * document information, rendered pixels and failed opens. Expected values follow from the numbers
 * passed in Fixture, so a change there must be carried into the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pdf/PdfFile.h"
#include "platform/pdf/tests/PdfFixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary directory named after it, so that tests do not overwrite each
// other's files; TearDown removes it with its contents.
class PdfLayer : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fc-pdf-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Fixture() {
        const std::string path = (dir / "book.pdf").string();
        EXPECT_TRUE(pdf::fixture::WritePdf(
            path, {{200, 300, {{20, 30, 40, 50, 1, 0, 0}}}, {612, 792, {}}, {400, 100, {}}},
            "\xD0\x9C\xD0\xB8\xD1\x80 & war", "\xD0\x9B\xD0\xB5\xD0\xB2 T."));
        return path;
    }
};

}  // namespace

TEST_F(PdfLayer, OpensAndMeasuresThePages) {
    pdf::PdfFile file;
    ASSERT_TRUE(file.Open(Fixture()));
    EXPECT_EQ(file.PageCount(), 3);
    double w = 0, h = 0;
    ASSERT_TRUE(file.PageSize(1, w, h));
    EXPECT_DOUBLE_EQ(w, 612);
    EXPECT_DOUBLE_EQ(h, 792);
    // Indexes are 0-based, so 3 is one past the last page.
    EXPECT_FALSE(file.PageSize(3, w, h));
    EXPECT_EQ(file.Info("Title"), "\xD0\x9C\xD0\xB8\xD1\x80 & war");
    EXPECT_EQ(file.Info("Author"), "\xD0\x9B\xD0\xB5\xD0\xB2 T.");
}

TEST_F(PdfLayer, RendersARectangleWhereTheFixtureHasIt) {
    pdf::PdfFile file;
    ASSERT_TRUE(file.Open(Fixture()));
    pdf::RgbPicture picture;
    // At 200 percent the red fill lies at 40..120 across and 60..160 down;
    // the rectangle starts at (30, 50).
    ASSERT_TRUE(file.Render(0, 200, 30, 50, 150, 150, picture));
    ASSERT_EQ(picture.Width, 150);
    ASSERT_EQ(picture.Height, 150);
    // Returns the colour as text, so a failed comparison prints all three channels.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * picture.Width + x) * 3;
        return std::to_string(picture.Rgb[i]) + "," + std::to_string(picture.Rgb[i + 1]) + "," +
               std::to_string(picture.Rgb[i + 2]);
    };
    // Less the rectangle's start, the fill covers 10..89 across and 10..109 down in the picture;
    // the probes stay five pixels inside, away from antialiased edges.
    EXPECT_EQ(at(10 + 5, 10 + 5), "255,0,0");
    EXPECT_EQ(at(89 - 5, 109 - 5), "255,0,0");
    EXPECT_EQ(at(5, 5), "255,255,255");
    // Past both the right and the bottom edge of the fill.
    EXPECT_EQ(at(100, 120), "255,255,255");
    // A zoom of zero is refused.
    EXPECT_FALSE(file.Render(0, 0, 0, 0, 10, 10, picture));
}

TEST_F(PdfLayer, BrokenFileKeepsTheOpenOne) {
    pdf::PdfFile file;
    ASSERT_TRUE(file.Open(Fixture()));
    const std::string broken = (dir / "broken.pdf").string();
    std::ofstream(broken) << "%PDF-1.4\nnothing here\n";
    std::vector<std::string> messages;
    pdf::SetMessageSink([&](const std::string& m) { messages.push_back(m); });
    EXPECT_FALSE(file.Open(broken));
    EXPECT_FALSE(file.Open((dir / "missing.pdf").string()));
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns.
    pdf::SetMessageSink(nullptr);
    // Still three pages: both failed opens left the first document in place.
    EXPECT_EQ(file.PageCount(), 3);
    EXPECT_FALSE(messages.empty());
}
