/*
 * Checks the logic behind a width table window: stepping and validating number boxes, previewing
 * one character, saving the full table and loading a dropped font file. The tests work with real
 * fonts, so DejaVu Sans has to be installed and the default family must be absent. Files go into a
 * temporary program folder whose paths use backslashes and are converted before the standard
 * library sees them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "hyphen/WidthTableFile.h"
#include "hyphen/WidthTableWindow.h"
#include "platform/fonts/TrueTypeFaces.h"

namespace {

constexpr char Family[] = "DejaVu Sans";

TEST(WidthTableWindow, NumberBoxesKeepTheirRanges) {
    struct Case {
        const char* box;
        int step, lower, upper;
        bool redraw;
        const char* shown;
    };
    // The lower bound is exclusive: 1 - 1 would give 0, so the box stays as it is and no redraw is
    // asked for. Text that is no number counts as 0, so "abc" steps to 1. "17.6" goes down to 17,
    // where cutting off the fraction first would give 16.
    const Case steps[] = {
        {"72", 1, 0, 72, false, "72"},    {"1", -1, 0, 72, false, "1"},
        {"17", 1, 0, 72, true, "18"},     {"17.6", -1, 0, 72, true, "17"},
        {"255", 1, 0, 255, false, "255"}, {"abc", 1, 0, 255, true, "1"},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.step));
        std::string box = c.box;
        EXPECT_EQ(hyphen::StepNumberBox(c.step, box, c.lower, c.upper), c.redraw);
        EXPECT_EQ(box, c.shown);
    }
    for (const char* refused : {"0", "256", "x", "-3"})
        EXPECT_FALSE(hyphen::FieldEnterAccepted(refused, 0, 255)) << refused;
    for (const char* taken : {"1", "193", "255", "254.6"})
        EXPECT_TRUE(hyphen::FieldEnterAccepted(taken, 0, 255)) << taken;
}

TEST(WidthTableWindow, PreviewMeasuresTheCharacterOrNamesTheFault) {
    hyphen::CharPreviewRequest request{.Family = Family, .CodePage = "1252", .Size = "16"};
    request.Code = "87";  // W
    const hyphen::CharPreview wide = hyphen::MeasureCharPreview(request);
    request.Code = "105";  // i
    const hyphen::CharPreview narrow = hyphen::MeasureCharPreview(request);
    EXPECT_EQ(wide.Error, "");
    EXPECT_GT(wide.Width, narrow.Width);
    EXPECT_GT(wide.Height, 16);
    // The three parts A, B and C have to add up to the full advance of the character.
    EXPECT_EQ(wide.A + wide.B + wide.C, wide.Width);
    request.Bold = true;
    request.Code = "87";
    EXPECT_GT(hyphen::MeasureCharPreview(request).Width, wide.Width);

    // An empty family is an error in the preview, unlike in the table maker, which falls back to
    // its default family.
    for (const char* family : {"dejavu sans", "", "No Such Family 1234"}) {
        request.Family = family;
        EXPECT_EQ(hyphen::MeasureCharPreview(request).Error, "not valid font") << family;
    }
}

TEST(WidthTableWindow, SaveWritesTheFamilysTableIntoTheBoxFolder) {
    core::TempProgramFolder folder;
    // Only the folder of this path is used: the table is named after the family, so example.swt
    // itself is not the file written.
    const std::string box = folder / "Tables\\example.swt";
    core::MakeDir(folder / "Tables");
    const std::string table = core::ToFsPath(folder / "Tables\\DejaVu Sans.swt");
    // An older table of the same name must be replaced, which the exact size check below confirms.
    core::WriteWholeFile(core::FromFsPath(table), "old");

    const hyphen::WidthTableResult made = hyphen::MakeDefaultVarnelWidthTable(box, Family);
    ASSERT_TRUE(made.Written) << made.Error;
    EXPECT_EQ(made.Path, table);
    EXPECT_EQ(std::filesystem::file_size(table), 255u + 348u * 257u);
    hyphen::WidthTableRecord header;
    ASSERT_TRUE(
        hyphen::ParseWidthTableHeader(core::ReadWholeFile(core::FromFsPath(table)), header));
    EXPECT_EQ(header.FontFamily, Family);
    EXPECT_EQ(header.Sizes.size(), 29u);

    // The default family is not installed here: nothing is written.
    const hyphen::WidthTableResult none = hyphen::MakeDefaultVarnelWidthTable(box, "");
    EXPECT_FALSE(none.Written);
    EXPECT_EQ(none.Error, "not valid font name");
    EXPECT_FALSE(std::filesystem::exists(core::ToFsPath(folder / "Tables\\Vellumin-Th.swt")));
    // A box text without a folder gives no place to write to and is refused.
    EXPECT_FALSE(hyphen::MakeDefaultVarnelWidthTable("example.swt", Family).Written);
}

TEST(WidthTableWindow, DroppedFontStaysRegisteredOnceWhileTheWindowIsOpen) {
    core::TempProgramFolder folder;
    const std::string ttf = folder / "dropped.ttf";
    const std::string installed = fonts::FaceFileFor(Family, false, false);
    ASSERT_FALSE(installed.empty());
    // The copy has a different file name, yet Load has to return the family, so the name comes
    // from the font data and not from the path.
    std::filesystem::copy_file(installed, core::ToFsPath(ttf));
    core::WriteWholeFile(folder / "notes.txt", "x");
    {
        // The inner scope ends the object's life before the last check: loading the same path
        // twice counts as one registration, and the destructor takes it back, leaving 0.
        hyphen::DroppedTtfFont dropped;
        EXPECT_EQ(dropped.Load(folder / "notes.txt"), "");
        EXPECT_EQ(dropped.Load(ttf), Family);
        EXPECT_EQ(dropped.Load(ttf), Family);
        EXPECT_EQ(fonts::FontFileRegistrations(core::ToFsPath(ttf)), 1);
        EXPECT_EQ(dropped.Path(), ttf);
    }
    EXPECT_EQ(fonts::FontFileRegistrations(core::ToFsPath(ttf)), 0);
}

}  // namespace
