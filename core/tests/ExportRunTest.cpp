#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/FileSystem.h"

using namespace core;

namespace {

TEST(ExportRun, OneMakeAtATime) {
    TempProgramFolder dir;
    EXPECT_FALSE(ExportRunning());
    {
        const ExportRun first;
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(ExportRunning());
        Core().ExportLeftOutPictures = {"cut.jpg (damaged)"};
        {
            const ExportRun second;
            EXPECT_FALSE(second.Held());
        }
        // The refused second run leaves the flag to the first, and what the
        // first left out.
        EXPECT_TRUE(ExportRunning());
        EXPECT_EQ(Core().ExportLeftOutPictures.size(), 1u);
    }
    EXPECT_FALSE(ExportRunning());
    // A new export starts with no picture left out by an earlier one.
    const ExportRun next;
    EXPECT_TRUE(Core().ExportLeftOutPictures.empty());
}

TEST(ExportRun, PlaceMadeBookCountsOnlyAWrittenCopy) {
    TempProgramFolder dir;
    const std::string out = dir / "out";
    MakeDir(out);
    const std::string made = dir / "made.rb";
    const std::string empty = dir / "empty.rb";
    const std::string old = JoinPath(out, "Book.rb");
    ASSERT_TRUE(WriteWholeFile(made, "new book"));
    ASSERT_TRUE(WriteWholeFile(empty, ""));
    ASSERT_TRUE(WriteWholeFile(old, "old"));

    // Nothing made, or an empty file: the old book stays.
    EXPECT_FALSE(PlaceMadeBook(dir / "missing.rb", old, false));
    EXPECT_FALSE(PlaceMadeBook(empty, old, false));
    EXPECT_EQ(ReadWholeFile(old), "old");

    // A target that cannot be written (a folder stands there) is a failure.
    EXPECT_FALSE(PlaceMadeBook(made, out, false));
    EXPECT_TRUE(FileExists(made));

    EXPECT_TRUE(PlaceMadeBook(made, old, false));
    EXPECT_EQ(ReadWholeFile(old), "new book");
    EXPECT_TRUE(FileExists(made));
    ASSERT_TRUE(WriteWholeFile(made, "newer book"));
    EXPECT_TRUE(PlaceMadeBook(made, old, true));
    EXPECT_EQ(ReadWholeFile(old), "newer book");
    EXPECT_FALSE(FileExists(made));
}

}  // namespace
