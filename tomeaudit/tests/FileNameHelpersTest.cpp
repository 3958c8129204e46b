/*
 * Checks the text helpers that take book file names, paths and drives apart, mostly without
 * touching a file. Several helpers return results through reference arguments, so the tests give
 * these a marker value first to tell an untouched output from a cleared one. Paths use
 * backslashes, and the single root counts as the only drive.
 */
#include <gtest/gtest.h>

#include "tomeaudit/FileNameHelpers.h"

using namespace tomeaudit;

namespace {

TEST(TomeauditNames, SplitBookFileName) {
    // One underscore separates author and title; with two, the whole name becomes the title. A
    // bracketed series needs a space after it: (Saga3)Dune stays in the title and the series is
    // emptied.
    struct Case {
        const char* name;
        const char* author;
        const char* title;
        const char* series;
    };
    // Outputs start as "-" to show which ones the split leaves alone.
    const Case cases[] = {
        {"Smith_Dune", "Smith", "Dune", "-"},
        {"Smith_(Saga3) Dune", "Smith", "Dune", "Saga3"},
        {"Smith_(Very long saga) Dune", "Smith", "(Very long saga) Dune", "-"},
        {"Smith_(Saga3)Dune", "Smith", "(Saga3)Dune", ""},
        {"Smith_Dune_2", "-", "Smith_Dune_2", "-"},
        {"Dune", "Dune", "-", "-"},
        {"_Dune", "-", "Dune", "-"},
        {" Smith _ ", "Smith", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string author = "-", title = "-", series = "-";
        SplitBookFileName(c.name, author, title, series);
        EXPECT_EQ(author, c.author);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(series, c.series);
    }
}

TEST(TomeauditNames, FileCodesAndTrailingBackslash) {
    EXPECT_EQ(FileOperation(TfExtension, "\\Books\\book.fb2"), "fb2");
    EXPECT_EQ(FileOperation(TfExtension, "\\Books\\book.backup"), "");
    EXPECT_EQ(FileOperation(TfExtension, "\\Books\\book"), "");
    // Only the last extension is removed, so book.fb2.zip keeps its fb2.
    EXPECT_EQ(FileOperation(TfFileNameNoExtension, "\\Books\\book.fb2.zip"), "book.fb2");
    EXPECT_EQ(FileOperation(TfFileNameNoExtension, "\\Books\\book"), "book");
    EXPECT_EQ(FileOperation(TfFileName, "\\Books\\book.fb2"), "book.fb2");
    EXPECT_EQ(FileOperation(TfExtension, ""), "");

    for (auto [in, out] : {std::pair{"\\Books", "\\Books\\"}, std::pair{"\\", "\\"},
                           std::pair{"  ", ""}, std::pair{" \\a\\ ", "\\a\\"}}) {
        std::string path = in;
        // The argument itself is changed as well as returned: it is trimmed first, and a blank
        // path stays empty and gets no backslash.
        EXPECT_EQ(WithTrailingBackslash(path), out);
        EXPECT_EQ(path, out);
    }
}

TEST(TomeauditNames, TheRootIsTheOneFixedDrive) {
    std::string drive = "x";
    EXPECT_TRUE(DriveExists("\\Books\\Fb2", drive));
    EXPECT_EQ(drive, "\\");
    for (const char* path : {"C:\\Books", "\\\\server\\share\\books", "", "D"}) {
        SCOPED_TRACE(path);
        // A failed check empties the output, so no drive from an earlier call remains in it.
        EXPECT_FALSE(DriveExists(path, drive));
        EXPECT_EQ(drive, "");
    }
    std::string ready;
    EXPECT_TRUE(DriveIsReady("\\", ready));
    EXPECT_EQ(ready, "\\");
    EXPECT_FALSE(DriveIsReady("C:", ready));
    EXPECT_EQ(ready, "");

    DriveList list;
    ASSERT_TRUE(ListDrives(list));
    // Element 0 is a blank placeholder in all three lists, so the drives count from 1.
    EXPECT_EQ(list.Drives, (std::vector<std::string>{"", "\\"}));
    EXPECT_EQ(list.DriveTypes, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(list.DriveTypeNames, (std::vector<std::string>{"", "Fixed Drive"}));
}

}  // namespace
