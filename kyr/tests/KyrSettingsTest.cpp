#include <gtest/gtest.h>

#include <cstring>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/ToolLists.h"
#include "kyr/tests/KyrFixture.h"

namespace {

using kyrtest::KyrFixture;

// A string field as the file holds it: 16-bit little-endian length, bytes.
std::string Field(const std::string& text) {
    return std::string{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)} +
           text;
}
std::string Short(int value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string Single(float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return std::string(bytes, 4);
}

class KyrSettingsFile : public KyrFixture {};

TEST_F(KyrSettingsFile, DefaultRecordHasTheFieldsInFileOrder) {
    Define();
    const kyr::KyrState& k = kyr::Kyr();
    const std::string expected =
        Field("original") + Short(1) + Field("original") + Field("tags tree") + Short(1) +
        Short(1) + Field("Verdana") + Field("10pt") + Field("normal") + Field("left") +
        Field("2px") + Field("2px") + Field("#000000") + Field("#F5F5F5") + Short(5) +
        Field("#0000FF") + Field("#A52A2A") + Field("#008000") + Field("bold") + Short(1) +
        Short(1) + Short(1) + Field("schema") + Field(k.SchemasFolder + "\\VuviderBook.xsd") +
        Field(k.BookSamplesFolder) + Field("c:\\") + Field("c:\\") + Field("") +
        Single(10 * k.TwipsPerPixelX) + Single(10 * k.TwipsPerPixelY) +
        Single(700 * k.TwipsPerPixelX) + Single(500 * k.TwipsPerPixelY);
    EXPECT_EQ(kyr::EncodeSettingsRecord(kyr::DefaultKyrSettings()), expected);
    EXPECT_EQ(kyr::EncodeSettingsRecord(kyr::KyrSettings{}).size(), kyr::EmptyRecordSize);
}

TEST_F(KyrSettingsFile, EveryFieldSurvivesTheRoundTrip) {
    kyr::KyrSettings s;
    int n = 0;
    auto text = [&] { return "value " + std::to_string(++n) + " \xE9"; };
    for (std::string* field :
         {&s.InputEncoding,   &s.OutputEncoding, &s.OutputStyle,    &s.ViewFontName,
          &s.ViewFontSize,    &s.ViewFontWeight, &s.ViewTextAlign,  &s.ViewLeftMargin,
          &s.ViewRightMargin, &s.ForeColor,      &s.BackColor,      &s.TagColor,
          &s.AttrNameColor,   &s.AttrValColor,   &s.TagFontWeight,  &s.ValidationMode,
          &s.SchemaPath,      &s.LastOpenFolder, &s.LastSaveFolder, &s.LastImageFolder,
          &s.LastFile})
        *field = text();
    int16_t number = -3;
    for (int16_t* field : {&s.NamespaceErrorWarning, &s.TagHighlighting, &s.PreviewOnChange,
                           &s.NodeShift, &s.Sounds, &s.ShowNbsp, &s.CommandLineInfo})
        *field = number += 1000;
    s.WindowLeft = -150.5f;
    s.WindowTop = 15;
    s.WindowWidth = 10500.25f;
    s.WindowHeight = 7500;
    const auto back = kyr::DecodeSettingsRecord(kyr::EncodeSettingsRecord(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST_F(KyrSettingsFile, ZeroBytesGiveEmptyValuesAndTheDefaultSchema) {
    Define();
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().SettingsFile, std::string(72, '\0')));
    kyr::RestoreKyrSettings(false);
    const kyr::KyrSettings& s = kyr::Kyr().Settings;
    EXPECT_EQ(s.InputEncoding, "");
    EXPECT_EQ(s.ViewFontName, "");
    EXPECT_EQ(s.LastOpenFolder, "");
    EXPECT_EQ(s.Sounds, 0);
    EXPECT_EQ(s.NodeShift, 0);
    EXPECT_EQ(s.WindowWidth, 0);
    EXPECT_EQ(s.WindowHeight, 0);
    EXPECT_EQ(s.SchemaPath, kyr::Kyr().SchemasFolder + "\\VuviderBook.xsd");
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(KyrSettingsFile, TruncatedFileIsReportedDeletedAndTheDefaultsStand) {
    Define();
    const std::string whole = kyr::EncodeSettingsRecord(kyr::DefaultKyrSettings());
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().SettingsFile, whole.substr(0, whole.size() - 3)));
    kyr::Kyr().Settings.Sounds = 7;
    kyr::RestoreKyrSettings(false);
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Shown[0].Message,
              "error reading Kyrcheck.ini file\r\nThe default settings will be used");
    EXPECT_EQ(box.Shown[0].Title, "Kyr");
    EXPECT_EQ(kyr::Kyr().Settings, kyr::DefaultKyrSettings());
    EXPECT_FALSE(core::FileExists(kyr::Kyr().SettingsFile));
}

TEST_F(KyrSettingsFile, StoredValuesComeBackAndAMissingLastBookIsForgotten) {
    Define();
    kyr::Kyr().Settings.ViewFontName = "Courier";
    kyr::Kyr().CurrentFile = folder / "gone.fb2";
    ASSERT_TRUE(kyr::SaveKyrSettings({100, 200, 9000, 6000, false}));
    const std::string book = folder / "kept.fb2";
    ASSERT_TRUE(core::WriteWholeFile(book, "<VuviderBook/>"));
    kyr::Kyr().CurrentFile = book;
    ASSERT_TRUE(kyr::SaveKyrSettings({100, 200, 9000, 6000, false}));
    core::DeleteFiles(book);
    kyr::RestoreKyrSettings(false);
    EXPECT_EQ(kyr::Kyr().Settings.ViewFontName, "Courier");
    EXPECT_EQ(kyr::Kyr().Settings.WindowLeft, 100);
    EXPECT_EQ(kyr::Kyr().Settings.WindowHeight, 6000);
    EXPECT_EQ(kyr::Kyr().Settings.LastFile, "");
}

TEST_F(KyrSettingsFile, MaximisedWindowIsStoredOnePixelInside) {
    Define();
    const float x = kyr::Kyr().TwipsPerPixelX, y = kyr::Kyr().TwipsPerPixelY;
    ASSERT_TRUE(kyr::SaveKyrSettings({-4 * x, -4 * y, 1288 * x, 1000 * y, true}));
    const auto read = kyr::DecodeSettingsRecord(core::ReadWholeFile(kyr::Kyr().SettingsFile));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->WindowLeft, -3 * x);
    EXPECT_EQ(read->WindowTop, -3 * y);
    EXPECT_EQ(read->WindowWidth, 1286 * x);
    EXPECT_EQ(read->WindowHeight, 998 * y);
}

TEST_F(KyrSettingsFile, EnsureValueInListComparesExactly) {
    Define();
    const std::vector<std::string>& styles = kyr::Kyr().OutputStyleList;
    struct Case {
        std::string value, expected;
    };
    for (const Case& c : {Case{"Tags Tree", "tags tree"}, Case{"compact", "compact"},
                          Case{"line ends", "line ends"}, Case{"", "tags tree"}}) {
        std::string value = c.value;
        kyr::EnsureValueInList(styles, value, "tags tree");
        EXPECT_EQ(value, c.expected) << c.value;
    }
}

TEST_F(KyrSettingsFile, FreshProgramFolderGetsItsSixFolders) {
    Define();
    const kyr::KyrState& k = kyr::Kyr();
    for (const std::string& made :
         {k.DozeviFolder, k.SchemasFolder, k.TempFolder, k.TempImagesFolder, k.UserCleanUpFolder,
          k.FindReplaceHistoryFolder})
        EXPECT_TRUE(core::FolderExists(made)) << made;
    EXPECT_FALSE(core::FolderExists(k.ExtractedImagesFolder));
    EXPECT_FALSE(core::FolderExists(k.BookSamplesFolder));
    EXPECT_EQ(k.SettingsFile, folder / "Kyr.ini");
    EXPECT_EQ(k.CleanUpFileSignature, "KyrCleanUpFile\xE9\xFE");
    EXPECT_EQ(k.MarkerChar, "\x7F");
}

TEST_F(KyrSettingsFile, InLineTagsAreReadAtBlanksAndLineEnds) {
    kyr::InitKyrDefinitions(folder.Path());
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().InLineTagsFile, "<a>\r\n</a>  <strong>\r\n\r\n"));
    kyr::LoadInLineTags();
    EXPECT_EQ(kyr::Kyr().InLineTags, (std::vector<std::string>{"<a>", "</a>", "<strong>"}));
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().InLineTagsFile, "<a> "));
    kyr::LoadInLineTags();
    EXPECT_TRUE(kyr::Kyr().InLineTags.empty());
}

// A fresh program has the in-line tag list that "default" gives: the file
// ships in the program's folder.
TEST_F(KyrSettingsFile, TheShippedInLineTagsAreTheDefaults) {
    kyr::InitKyrDefinitions(folder.Path());
    const std::string shipped =
        core::ReadWholeFile(core::FromFsPath(std::string(FC_KYR_DOZEVI) + "/InLineTags.dat"));
    ASSERT_TRUE(core::WriteWholeFile(kyr::Kyr().InLineTagsFile, shipped));
    kyr::LoadInLineTags();
    EXPECT_EQ(kyr::Kyr().InLineTags, kyr::DefaultInlineTags());
}

}  // namespace
