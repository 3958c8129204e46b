/*
 * Checks how a font name typed by the user becomes the value of a field, and how the list of
 * external fonts is stored. ReadFontChoice answers through its two string arguments and, when
 * registering, also through RegistFontTags in the writer state and a font file in the work folder.
 * The list test runs on one file in the program folder, so each of its steps starts from what the
 * step before left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "lrf/tests/FakeTypemill.h"
#include "reader2/ReaderFonts.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

namespace fs = std::filesystem;

class FontsTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        // gtest runs only the most derived SetUp, so the base one has to be called by hand, or
        // settings, globals and writer state stay unprepared.
        ReaderTest::SetUp();
        fs::create_directories(lrftest::WorkFolder());
    }
    static std::string ListFile() {
        return core::JoinPath(core::Core().ProgramFolder, "ReaderExternalFonts.dat");
    }
};

TEST_F(FontsTest, OwnFontsStayExternalOnesAreRegisteredOnce) {
    std::string field, list = " swis721 bt roman ";
    reader2::ReadFontChoice(field, list, true, "Dutch801 Rm BT Roman");
    EXPECT_EQ(field, "swis721 bt roman");
    EXPECT_EQ(State().RegistFontTags, "");
    // The text is passed by reference and may be rewritten, hence a new copy each round. Three
    // rounds must still leave a single RegistFont tag.
    for (int element = 0; element < 3; ++element) {
        std::string text = "DejaVu Sans";
        reader2::ReadFontChoice(field, text, true, "Dutch801 Rm BT Roman");
        EXPECT_EQ(field, "DejaVu Sans");
    }
    EXPECT_EQ(State().RegistFontTags,
              "<RegistFont fontfilename=\"DejaVu Sans.ttf\" file=\"DejaVu Sans.ttf\" "
              "fontname=\"DejaVu Sans\" encoding=\"TTF\"/>\r\n");
    const fs::path file = lrftest::WorkFolder() / "DejaVu Sans.ttf";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 10000u);
    // An unknown face replaces both the field and the caller's text with the fallback name.
    std::string unknown = "No Such Font Face";
    reader2::ReadFontChoice(field, unknown, true, "Dutch801 Rm BT Roman");
    EXPECT_EQ(field, "Dutch801 Rm BT Roman");
    EXPECT_EQ(unknown, "Dutch801 Rm BT Roman");
}

TEST_F(FontsTest, WithoutRegisteringNothingIsWritten) {
    std::string field, text = "DejaVu Sans";
    reader2::ReadFontChoice(field, text, false, "x");
    EXPECT_EQ(field, "DejaVu Sans");
    EXPECT_EQ(State().RegistFontTags, "");
    EXPECT_FALSE(fs::exists(lrftest::WorkFolder() / "DejaVu Sans.ttf"));
}

TEST_F(FontsTest, TheExternalFontList) {
    // With no list file on disk, the flag decides between an empty list and five built-in names.
    EXPECT_EQ(reader2::LoadExternalFontList(false), std::vector<std::string>{});
    EXPECT_EQ(reader2::LoadExternalFontList(true),
              (std::vector<std::string>{"Times New Roman", "Microsoft Sans Serif", "Verdana",
                                        "Tahoma", "Courier New"}));
    // Saving trims the names, drops empty ones and joins the rest with a lone CR, none at the end.
    // Loading also takes CR LF pairs.
    reader2::SaveExternalFontList({" Verdana ", "", "Tahoma"}, false);
    EXPECT_EQ(core::ReadWholeFile(ListFile()), "Verdana\rTahoma");
    ASSERT_TRUE(core::WriteWholeFile(ListFile(), "Verdana\r\nTahoma\r\n"));
    EXPECT_EQ(reader2::LoadExternalFontList(false),
              (std::vector<std::string>{"Verdana", "Tahoma"}));
    ASSERT_TRUE(core::WriteWholeFile(ListFile(), "   "));
    EXPECT_EQ(reader2::LoadExternalFontList(false), std::vector<std::string>{});
    // The blank file written above still exists here, so its absence afterwards proves that saving
    // an empty result deletes it.
    reader2::SaveExternalFontList({"No Such Font Face"}, true);  // nothing usable kept
    EXPECT_FALSE(core::FileExists(ListFile()));
    reader2::SaveExternalFontList({"DejaVu Sans"}, true);
    EXPECT_EQ(core::ReadWholeFile(ListFile()), "DejaVu Sans");
    reader2::SaveExternalFontList({}, false);
    EXPECT_FALSE(core::FileExists(ListFile()));
}

}  // namespace
