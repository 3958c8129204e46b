// Shelfscope's folder test, folder maker and the move that answers "ok"
// only when the file arrived.
#include <gtest/gtest.h>

#include "shelfscope/FolderServices.h"
#include "shelfscope/tests/ConnectionKit.h"

using namespace shelfscope;
using namespace shelftest;
namespace fs = std::filesystem;

namespace {

TEST(FolderServices, FolderTestAndMaker) {
    ScratchFolder f;
    WriteFile(f.File("file"), "x");
    // Existence alone is not enough: the path is there, but it is a plain file, so the answer is
    // false.
    EXPECT_FALSE(IsExistingFolder(f.File("file")));
    EXPECT_TRUE(IsExistingFolder(f.path.string()));
    EXPECT_FALSE(IsExistingFolder(""));
    // False also covers a folder that already exists, so a caller can't read it as "no folder
    // there".
    EXPECT_FALSE(MakeFolder(f.path.string()));
    // Only the last level may be new; the next check proves that a refused call leaves no
    // half-made parent behind.
    EXPECT_FALSE(MakeFolder(f.File("missing/deeper")));
    EXPECT_FALSE(fs::exists(f.File("missing")));
    EXPECT_TRUE(MakeFolder(f.File("made")));
    EXPECT_TRUE(IsExistingFolder(f.File("made")));
}

TEST(FolderServices, MoveAnswersOkOnlyWhenTheFileArrived) {
    ScratchFolder f;
    WriteFile(f.File("a.zip"), "book");
    EXPECT_EQ(ShelfFileOperation(3, f.File("a.zip"), f.File("b.zip")), "ok");
    EXPECT_EQ(ReadFile(f.File("b.zip")), "book");
    // The first move took a.zip away, so this one has no source; a copy would have answered "ok"
    // again.
    EXPECT_EQ(ShelfFileOperation(3, f.File("a.zip"), f.File("c.zip")), "");
    // A fresh source makes the missing target folder the only reason for the empty answer that
    // follows.
    WriteFile(f.File("d.zip"), "more");
    EXPECT_EQ(ShelfFileOperation(3, f.File("d.zip"), f.File("no/such/folder/d.zip")), "");
    EXPECT_EQ(ShelfFileOperation(3, f.File("d.zip"), ""), "");
    EXPECT_EQ(ShelfFileOperation(3, "", f.File("e.zip")), "");
    EXPECT_EQ(ShelfFileOperation(10, f.File("d.zip"), ""), "");
}

}  // namespace
