/*
 * Checks how shelf and output names are made for the rows of a job. It goes from the small steps
 * to the whole: a tag from the serie text, a name from a style and its parts, the parts from a
 * row, and last the run over a job with its HTML page. That run reads cells from the page, writes
 * names to both the row and the page, and depends on the shared document charset, which the test
 * resets when done.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "multibook/JobNames.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace {

TEST(JobNames, SerieTags) {
    // A tag is made of lower-case initials and the closing number, in brackets: "Night-Watch 12"
    // gives n, w and 12. Middle words leave nothing, so "Long Road Saga 3" is (ls3), and so do
    // inner numbers, as in "Book 1 of 3". Text without a number gets no tag, nor does "X 1". A
    // number joined to its word keeps the whole word after the initial.
    const std::pair<const char*, const char*> cases[] = {{"Harbour 2", "(h2)"},
                                                         {"Long Road Saga 3", "(ls3)"},
                                                         {"Book 1 of 3", "(bo3)"},
                                                         {"(Tower 3)", "(t3)"},
                                                         {"Saga", ""},
                                                         {"Tower", ""},
                                                         {"X 1", ""},
                                                         {"Saga3", "(sSaga3)"},
                                                         {"", ""},
                                                         {" \t  ", ""},
                                                         {"  Harbour\t\t 2 ", "(h2)"},
                                                         {"Night-Watch 12", "(nw12)"}};
    for (const auto& [serie, tag] : cases) EXPECT_EQ(multibook::MakeSerieTag(serie), tag) << serie;
}

TEST(JobNames, SixStylesOverKnownAndEmptyParts) {
    const multibook::NameParts full{"file", "Title", "Last", "First", "(h2)"};
    // Without a last name the title stands alone: first name and tag are dropped too, and no
    // underscore is left in front.
    const multibook::NameParts noLast{"file", "Title", "", "First", "(h2)"};
    // Missing first name and tag leave no stray blank before the underscore.
    const multibook::NameParts noFirstNoTag{"file", "Title", "Last", "", ""};
    struct Case {
        const char* style;
        const multibook::NameParts* parts;
        const char* name;
    };
    // A style that is not known returns the third argument, here "kept".
    const Case cases[] = {
        {"title", &full, "Title"},
        {"input file", &full, "file"},
        {"last name+title", &full, "Last_Title"},
        {"last name+serie+title", &full, "Last (h2)_Title"},
        {"last+first name+title", &full, "Last First_Title"},
        {"last+first name+serie+title", &full, "Last First (h2)_Title"},
        {"last name+title", &noLast, "Title"},
        {"last name+serie+title", &noLast, "Title"},
        {"last+first name+serie+title", &noLast, "Title"},
        {"last name+serie+title", &noFirstNoTag, "Last_Title"},
        {"last+first name+serie+title", &noFirstNoTag, "Last_Title"},
        {"something else", &full, "kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multibook::NameByStyle(c.style, *c.parts, "kept"), c.name) << c.style;
}

TEST(JobNames, PartsOfARow) {
    multibook::JobRow row;
    // Just the last extension is cut, so the inner dots stay in the name.
    row.InputFile = "C:\\books\\war.and.peace.txt";
    row.Author = "  Leo Tolstoy ";
    // A title of blanks counts as empty, and the file name takes its place.
    row.Title = "  ";
    row.Serie = "Harbour 2";
    const multibook::NameParts p = multibook::RowNameParts(row);
    EXPECT_EQ(p.FileName, "war.and.peace");
    EXPECT_EQ(p.Title, "war.and.peace");
    EXPECT_EQ(p.LastName, "Tolstoy");
    EXPECT_EQ(p.FirstName, "Leo");
    EXPECT_EQ(p.SerieTag, "(h2)");
    EXPECT_EQ(multibook::NameByStyle("last name+title", p, ""), "Tolstoy_war.and.peace");
}

TEST(JobNames, RowsWithAnInputFileGetNamesAndCells) {
    core::TempProgramFolder folder;
    const std::string present = folder / "book.txt";
    ASSERT_TRUE(core::WriteWholeFile(present, "some text of the book"));
    multibook::MultiBookJobState job;
    job.JobRowCount = 2;
    multibook::ResizeJob(job, 2);
    // Row 1 names a file that exists. Row 2 names one that does not, so its old names must come
    // through both columns untouched.
    job.JobRows[1].InputFile = present;
    job.JobRows[1].Author = core::AnsiText("Лев Толстой");
    job.JobRows[2].InputFile = folder / "deleted.txt";
    job.JobRows[2].Shelf = "old shelf";
    job.JobRows[2].OutputFile = "old out";
    html::Document doc(1251);
    doc.Load(multibook::BuildJobPage(job, "windows-1251"), 1251);
    // The title is set in the page and not in the row, so an output name of "War" proves that the
    // page was read first; from the row alone it would have been "book".
    doc.GetElementById("Title_1")->SetAttribute("value", "War");

    // The first style shapes the shelf name, the second the output name.
    const multibook::NameStyles styles{"last name+title", "title", true, false};
    textlib::TextLib().OwnDocumentCharset = "windows-1252";
    multibook::MakeShelfAndOutputNames(job, &doc, styles);
    EXPECT_EQ(job.JobRows[1].Shelf, core::AnsiText("Толстой_War"));  // not a 1251 document: kept
    EXPECT_EQ(job.JobRows[1].OutputFile, "War");
    EXPECT_EQ(doc.GetElementById("OutFile_1")->GetAttribute("value"), "War");
    EXPECT_EQ(job.JobRows[2].Shelf, "old shelf");
    EXPECT_EQ(job.JobRows[2].OutputFile, "old out");

    // The same rows under a 1251 charset: the shelf name is made anew and now spelled in Latin
    // letters.
    textlib::TextLib().OwnDocumentCharset = "windows-1251";
    multibook::MakeShelfAndOutputNames(job, &doc, styles);
    EXPECT_EQ(job.JobRows[1].Shelf, "Tolstoy_War");
    EXPECT_EQ(doc.GetElementById("Shelf_1")->GetAttribute("value"), "Tolstoy_War");
    // The charset lives in shared state and would otherwise reach later tests.
    textlib::ResetTextLib();
}

}  // namespace
