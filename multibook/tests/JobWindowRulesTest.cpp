/*
 * Checks the rules behind a job window through plain function calls: which files a job takes, what
 * its menus offer, where an info line goes and how the window is laid out. The fixture loads a
 * page built from an empty job, and AddBooksToJob then changes the job's rows and that page
 * together, so the tests look at both. The menu, info line and layout tests need no fixture, since
 * each passes its whole input as arguments and compares the whole result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "multibook/JobWindowRules.h"
#include "platform/html/Dom.h"

namespace {

using multibook::MultiBookJobState;

class AddingBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        // The charset named in the page and the code page number given to the document must stand
        // for the same page, here Windows-1251.
        doc.Load(multibook::BuildJobPage(job, "windows-1251"), 1251);
        // The books made below hold nothing but the letter x, so reading author and title stays
        // off unless a test turns it on.
        options.DoNotGetInfo = true;
    }
    std::string Book(const std::string& name, size_t bytes) {
        const std::string path = folder / name;
        core::WriteWholeFile(path, std::string(bytes, 'x'));
        return path;
    }
    core::TempProgramFolder folder;
    MultiBookJobState job;
    html::Document doc{1251};
    multibook::AddBooksOptions options;
};

TEST_F(AddingBooks, InputCheckAndRows) {
    // 9 and 10 bytes lie on either side of the size limit: nine.txt is refused as too short,
    // ten.txt is taken.
    const std::string nine = Book("nine.txt", 9), ten = Book("ten.txt", 10);
    const std::string zip = Book("a.zip", 50), pdf = Book("a.pdf", 50),
                      upper = Book("BOOK.TXT", 50);
    // The files the job cannot take are named, with why, and kept for the run.
    EXPECT_EQ(
        multibook::AddBooksToJob(job, &doc, {nine, zip, pdf, folder / "missing.txt"}, options),
        "not added:\r\n1. nine.txt (empty: shorter than 10 bytes)\r\n2. a.zip (a kind of file the "
        "job does not take)\r\n3. a.pdf (a kind of file the job does not take)\r\n4. missing.txt "
        "(not found)");
    // A call in which each file is refused adds no row.
    EXPECT_EQ(job.JobRowCount, 0);
    EXPECT_EQ(job.LeftOut.size(), 4u);
    EXPECT_EQ(multibook::AddBooksToJob(job, &doc, {ten, upper}, options), "");
    ASSERT_EQ(job.JobRowCount, 2);
    // Rows count from 1 in the order given, so row 2 is BOOK.TXT; its type comes out in lower
    // case.
    EXPECT_EQ(job.JobRows[2].InputType, "txt");
    EXPECT_EQ(job.JobRows[2].InputKind, "Text");
    EXPECT_EQ(job.JobRows[2].Author, "");  // "do not get info"
    html::Element* cell = doc.GetElementById("InpFile_2");
    ASSERT_TRUE(cell);
    // The cell shows the file name without its extension but in its own letter case.
    EXPECT_EQ(cell->GetAttribute("value"), "BOOK");
    EXPECT_NE(cell->GetAttribute("title").find("file type=txt (Text file)"), std::string::npos);
    EXPECT_TRUE(doc.GetElementById("OutFile_2"));
}

TEST_F(AddingBooks, DuplicatesInOneMessageNumbered) {
    const std::string a = Book("alpha.txt", 20), b = Book("beta.txt", 20);
    multibook::AddBooksToJob(job, &doc, {a, b}, options);
    // Another file on this file system, the same one where names ignore case.
    const std::string upperA = Book("ALPHA.txt", 20);
    // The comparison ignores letter case, and the message names the file as it was passed now, not
    // as it stands in the list.
    EXPECT_EQ(multibook::AddBooksToJob(job, &doc, {upperA}, options),
              "not added because already in the list:\r\n1. ALPHA");
    // Numbering starts again at 1 in each message.
    EXPECT_EQ(multibook::AddBooksToJob(job, &doc, {a, b}, options),
              "not added because already in the list:\r\n1. alpha\r\n2. beta");
    EXPECT_EQ(job.JobRowCount, 2);
}

TEST_F(AddingBooks, InformationReadFromTheBook) {
    options.DoNotGetInfo = false;
    options.Language = "English";
    // The book is copied into the temporary folder and added from there.
    const std::string fb2 = folder / "saga.fb2";
    core::WriteWholeFile(
        fb2, core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/saga.fb2")));
    multibook::AddBooksToJob(job, &doc, {fb2}, options);
    ASSERT_EQ(job.JobRowCount, 1);
    EXPECT_NE(job.JobRows[1].Author.find("Lee"), std::string::npos);
    EXPECT_EQ(job.JobRows[1].Title, "The Long Road");
    EXPECT_NE(doc.GetElementById("Author_1")->GetAttribute("value").find("Lee"), std::string::npos);
}

TEST(JobWindowMenus, WhatTheTwoMenusOffer) {
    using E = multibook::EditMenuState;
    // The last flag is on for "doc" but not for "docx"; the first three depend on the field, and a
    // genre field turns the first and third off and the second on.
    EXPECT_EQ(multibook::EditMenuFor("Genre_2", "doc"), (E{false, true, false, true}));
    EXPECT_EQ(multibook::EditMenuFor("Genre_2", "docx"), (E{false, true, false, false}));
    EXPECT_EQ(multibook::EditMenuFor("Author_2", "txt"), (E{true, false, true, false}));
    EXPECT_EQ(multibook::EditMenuFor("Title_1", "doc"), (E{true, false, true, true}));
    // A field counts with a row number or with "Whole" after its name; no row count is passed, so
    // Shelf_9 fits whether or not the job has nine rows.
    for (const char* id : {"Author_1", "Title_3", "GenreWhole", "Serie_2", "Shelf_9"})
        EXPECT_TRUE(multibook::IsTextFieldId(id)) << id;
    for (const char* id : {"InpFile_1", "Cover_1", "OutFile_1", "ButAut_1", "caption3", ""})
        EXPECT_FALSE(multibook::IsTextFieldId(id)) << id;
    using M = multibook::MainMenuState;
    const std::pair<const char*, bool> removable[] = {
        {"InpFile_1", true},    {"Cover_2", true},   {"OutFile_3", true},  {"ButAut_4", true},
        {"InpFileWhole", true}, {"caption1", false}, {"caption13", false}, {"", false}};
    // The id decides the first flag and the number decides the second, which goes off at 0 in the
    // last check.
    for (const auto& [id, on] : removable)
        EXPECT_EQ(multibook::MainMenuFor(id, 3), (M{on, true})) << id;
    EXPECT_EQ(multibook::MainMenuFor("InpFile_1", 0), (M{true, false}));
}

TEST(JobWindowMenus, InfoLineReplacesOrAppends) {
    struct Case {
        const char* field;
        const char* current;
        bool ctrl;
        bool taken;
        const char* value;
    };
    // The line is trimmed before use. Without ctrl it replaces the field's text; with ctrl it
    // follows the trimmed old text after one blank, so " Old " gives "Old Line", and an empty
    // field gives "Line" with no blank in front.
    const Case cases[] = {
        {"Author_1", "Old", false, true, "Line"}, {"Author_1", " Old ", true, true, "Old Line"},
        {"Title_2", "", true, true, "Line"},      {"ShelfWhole", "x", false, true, "Line"},
        {"Genre_1", "x", false, false, ""},       {"OutFile_1", "x", false, false, ""}};
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(multibook::InfoLineIntoField(c.field, c.current, "  Line ", c.ctrl, value),
                  c.taken)
            << c.field;
        if (c.taken) {
            EXPECT_EQ(value, c.value) << c.field;
        }
    }
}

TEST(JobWindowLayout, RowsFromTheBottomUp) {
    // Each top is the one below it less the row's own height and a gap: 500 - 22 = 478, then 457,
    // 425, 394, 373 and 342, which leaves the table 334.
    const multibook::LayoutHeights h{22, 19, 28, 27, 17, 27};
    const multibook::LayoutTops t = multibook::MultiBookLayout(500, h);
    EXPECT_EQ(t.Status, 478);
    EXPECT_EQ(t.Progress, 478 - 19 - 2);
    EXPECT_EQ(t.Buttons, t.Progress - 28 - 4);
    EXPECT_EQ(t.Lists, t.Buttons - 27 - 4);
    EXPECT_EQ(t.Labels, t.Lists - 17 - 4);
    EXPECT_EQ(t.Path, t.Labels - 27 - 4);
    EXPECT_EQ(t.TableHeight, t.Path - 8);
    using S = multibook::SizeSnap;
    // One call mends one side, the width first: 700 by 400 becomes 800 by 400, and the height is
    // raised to 600 when the width already fits. A size that is large enough gives the default
    // result.
    EXPECT_EQ(multibook::SnapToLoadSize(700, 400, 800, 600), (S{true, 800, 400}));
    EXPECT_EQ(multibook::SnapToLoadSize(800, 400, 800, 600), (S{true, 800, 600}));
    EXPECT_EQ(multibook::SnapToLoadSize(900, 700, 800, 600), S{});
}

}  // namespace
