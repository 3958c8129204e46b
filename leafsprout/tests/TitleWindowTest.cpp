/*
 * Checks the fields of the title window from loading to making the book. Loading combines the
 * document's metadata, the page count and reader from the tools window and the genre file into one
 * TitleFields value, which the tests edit as a user would. Rereading, rebuilding the path, closing
 * and making the book then work on that value and write to the shared state.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/TitleWindow.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

class LeafTitle : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    FakeToolsWindow tools;
    FakeDocument* doc = nullptr;
    void SetUp() override {
        ResetLeaf();
        InitDefinitions();
        Leaf().Settings.Encoding = "windows-1251";
        SetToolsWindow(&tools);
        auto document = std::make_unique<FakeDocument>();
        document->Pages = {{100, 100, 0, 0, 0}};
        document->Author = "  \xCB\xE5\xE2 ";
        document->Title = "\xC2\xEE\xE9\xED\xE0 \xE8 \xEC\xE8\xF0";
        // The pointer is taken before the move and stays usable only while this document is the
        // current one.
        doc = document.get();
        SetCurrentDocument(std::move(document));
        tools.Texts["TotPdfPgNumT"] = "7";
        tools.Texts["ReaderListL"] = "Kavo Varnel";
        // Genres are stored one after another, each ended by a carriage return, and the path is
        // known only after InitDefinitions.
        ASSERT_TRUE(core::WriteWholeFile(Leaf().Defs.GenreFilePath, "poetry\rnovel\r"));
    }
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetCurrentDocument(nullptr);
        // The packagers a test sets capture its local counter, so they must not outlast the test.
        SetPackagers({});
    }
};

}  // namespace

TEST_F(LeafTitle, LoadsTheDocumentsTitleAndTheOutputPath) {
    TitleFields f;
    LoadTitleFields(f);
    EXPECT_TRUE(Leaf().View.TitleWindowShown);
    EXPECT_EQ(f.StartPage, "1");
    EXPECT_EQ(f.EndPage, "7");
    // The extension follows the reader: lrf for the Kavo Varnel here, imp for the REB1200 in the
    // next test.
    EXPECT_EQ(f.Extension, "lrf");
    // The blanks around the author are trimmed, and under windows-1251 the letters are written in
    // Latin ones.
    EXPECT_EQ(f.Author, "Lev");
    EXPECT_EQ(f.Title, "Voyna i mir");
    EXPECT_EQ(f.Genre, "poetry");
    EXPECT_EQ(f.Genres, (std::vector<std::string>{"poetry", "novel"}));
    EXPECT_EQ(f.Output, dir / "BookImg\\Voyna i mir.lrf");

    // Another encoding keeps the Cyrillic letters.
    f.Encoding = "windows-1252";
    RereadPdfMetadata(f);
    // The path is built from the title in the fields, so this has to follow the reread.
    RebuildOutputPath(f);
    EXPECT_EQ(f.Title, "\xC2\xEE\xE9\xED\xE0 \xE8 \xEC\xE8\xF0");
    EXPECT_EQ(f.Output, dir / "BookImg\\\xC2\xEE\xE9\xED\xE0 \xE8 \xEC\xE8\xF0.lrf");
    CloseTitleFields(f);
    EXPECT_EQ(Leaf().Settings.Encoding, "windows-1252");
    EXPECT_FALSE(Leaf().View.TitleWindowShown);
}

TEST_F(LeafTitle, EmptyAndBlankTitles) {
    doc->Author = "";
    doc->Title = "";
    tools.Texts["ReaderListL"] = "REB1200";
    TitleFields f;
    LoadTitleFields(f);
    EXPECT_EQ(f.Title, "untitled");
    EXPECT_EQ(f.Author, "unknown");
    EXPECT_EQ(f.Output, dir / "BookImg\\untitled.imp");
    f.Title = "   ";
    RebuildOutputPath(f);
    // A blank title is left as typed, and only the file name falls back to "untitled".
    EXPECT_EQ(f.Title, "   ");
    EXPECT_EQ(f.Output, dir / "BookImg\\untitled.imp");
}

TEST_F(LeafTitle, MakeBookTrimsAllButTheOutputPath) {
    int made = 0;
    // Both packagers raise the same counter, so a final count of 1 shows that just one of them
    // ran.
    SetPackagers({[&](const std::string&) { ++made; }, [&] { ++made; }});
    Leaf().View.PageCount = 1;
    Leaf().Boxes.CurrentBox = {30, 30, 600, 600};
    TitleFields f;
    LoadTitleFields(f);
    f.Author = " A ";
    f.Title = " T ";
    f.Genre = " drama ";
    // The list holds the trimmed spelling, so " drama " must match it after trimming; the file
    // ends up with a single drama.
    f.Genres.push_back("drama");
    f.Output = " \\out\\b.lrf ";
    f.KeepImages = true;
    MakeBookFromTitle(f);
    const BookData& b = Leaf().Book;
    EXPECT_EQ(b.Author, "A");
    EXPECT_EQ(b.Title, "T");
    EXPECT_EQ(b.Genre, "drama");
    // Blanks may belong to a path, so this field is taken over exactly as typed.
    EXPECT_EQ(b.OutputPath, " \\out\\b.lrf ");
    EXPECT_TRUE(b.KeepImages);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(core::ReadWholeFile(Leaf().Defs.GenreFilePath), "poetry\rnovel\rdrama\r");
}

TEST(LeafTitleFont, CharsetFallsBackWhenTheFontLacksIt) {
    // The encoding is the same in both calls, so the different results come from the font family.
    EXPECT_EQ(TitleFontCharset("No Such Font Family", "windows-1251"), 0);
    EXPECT_EQ(TitleFontCharset("DejaVu Sans", "windows-1251"), 204);
}
