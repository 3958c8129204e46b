/*
 * Pins down the text form of a MultiBook job by building it from a sample job, parsing it back and
 * sending it through real files. The text holds one value per line, ended by CR LF: the row count,
 * four settings, six check values, eight column widths, then eleven lines for a row. Expected text
 * and sample job belong together, so a change to the format or to the sample has to be made in
 * both. Further tests cover odd widths, short and refused texts, and naming, saving and deleting
 * under a fixed clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "multibook/JobFile.h"

namespace {

using multibook::JobRow;

multibook::JobSettings SampleSettings() {
    multibook::JobSettings s;
    // The double blank has to come through unchanged: settings keep their blanks, while cells such
    // as the author have theirs folded.
    s.PathOut = "D:\\out  books\\";
    s.OutFileType = "Foliocrafter (*.html0)";
    s.ShelfStyle = "last name+title";
    s.Language = "Russian";
    s.Checks = {1, 0, 1, 0, 2, 1};
    return s;
}

// Job rows count from 1, so the two rows sit at indexes 1 and 2 once ResizeJob has made room for
// them.
multibook::MultiBookJobState TwoRowJob() {
    multibook::MultiBookJobState job;
    job.ColumnWidths = {100, 120, 130, 80, 90, 80, 81, 200};
    job.JobRowCount = 2;
    multibook::ResizeJob(job, 2);
    JobRow& a = job.JobRows[1];
    // Saving trims the author and type cells and folds a run of blanks, or the CR LF in the title,
    // into one blank. The explicit length 8 keeps both zero characters of the last cell, where a
    // plain literal would end at "One"; in the file each zero is written as <end>.
    a = {"C:\\books\\a.txt",
         "  Leo   Tolstoy ",
         "War\r\nand Peace",
         "novel <end> x",
         "Saga 2",
         "C:\\p\\c.jpg",
         "Tolstoy_War",
         "war",
         " txt ",
         "Text",
         std::string("One\0Two\0", 8)};
    job.JobRows[2].InputFile = "C:\\books\\b.fb2";
    job.JobRows[2].InputType = "fb2";
    return job;
}

// Cells are found by position, so an empty one still takes its line: after b.fb2 come seven empty
// lines, then fb2, then two more, eleven in all.
const std::string TwoRowText =
    "2\r\nD:\\out  books\\\r\nFoliocrafter (*.html0)\r\nlast name+title\r\nRussian\r\n"
    "1\r\n0\r\n1\r\n0\r\n2\r\n1\r\n"
    "100\r\n120\r\n130\r\n80\r\n90\r\n80\r\n81\r\n200\r\n"
    "C:\\books\\a.txt\r\nLeo Tolstoy\r\nWar and Peace\r\nnovel <end> x\r\nSaga "
    "2\r\nC:\\p\\c.jpg\r\n"
    "Tolstoy_War\r\nwar\r\ntxt\r\nText\r\nOne<end>Two<end>\r\n"
    "C:\\books\\b.fb2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nfb2\r\n\r\n\r\n";

// With no rows the sum is 1 + 4 + 6 + 8 = 19 lines. The widths are the ones a new job state starts
// with.
TEST(JobFile, EmptyJobIsNineteenLines) {
    multibook::MultiBookJobState job;
    const std::string text = multibook::BuildJobFileText(job, SampleSettings());
    EXPECT_EQ(text,
              "0\r\nD:\\out  books\\\r\nFoliocrafter (*.html0)\r\nlast name+title\r\nRussian\r\n"
              "1\r\n0\r\n1\r\n0\r\n2\r\n1\r\n192\r\n192\r\n192\r\n80\r\n80\r\n80\r\n80\r\n80\r\n");
    multibook::LoadedJob loaded;
    std::string error;
    ASSERT_TRUE(multibook::ParseJobFileText(text, loaded, error));
    EXPECT_TRUE(loaded.Rows.empty());
    EXPECT_EQ(loaded.Widths, job.ColumnWidths);
}

TEST(JobFile, TwoRowsByteForByteAndBack) {
    const multibook::MultiBookJobState job = TwoRowJob();
    EXPECT_EQ(multibook::BuildJobFileText(job, SampleSettings()), TwoRowText);
    multibook::LoadedJob loaded;
    std::string error;
    ASSERT_TRUE(multibook::ParseJobFileText(TwoRowText, loaded, error)) << error;
    EXPECT_EQ(loaded.Settings.PathOut, "D:\\out  books\\");
    EXPECT_EQ(loaded.Settings.Checks, (std::array<int, 6>{1, 0, 1, 0, 2, 1}));
    EXPECT_EQ(loaded.Widths, job.ColumnWidths);
    ASSERT_EQ(loaded.Rows.size(), 2u);
    // The loaded list counts from 0, so this is row 1 of the job.
    const JobRow& a = loaded.Rows[0];
    EXPECT_EQ(a.Author, "Leo Tolstoy");
    EXPECT_EQ(a.Title, "War and Peace");
    // An <end> typed into the genre stays plain text; in BookStart the same mark turns back into a
    // zero character.
    EXPECT_EQ(a.Genre, "novel <end> x");
    EXPECT_EQ(a.InputType, "txt");
    EXPECT_EQ(a.BookStart, std::string("One\0Two\0", 8));
    EXPECT_EQ(loaded.Rows[1].InputFile, "C:\\books\\b.fb2");

    multibook::MultiBookJobState back;
    // Applying moves the rows back to counting from 1. The list is then 4 long for 2 rows, with a
    // spare entry before the first and after the last.
    multibook::ApplyLoadedJob(back, loaded);
    EXPECT_EQ(back.JobRowCount, 2);
    EXPECT_EQ(back.JobRows[2].InputType, "fb2");
    EXPECT_EQ(back.JobRows.size(), 4u);
}

// Builds the first eleven lines: the count, four one-letter settings, five checks of 0 and a sixth
// of 7. The caller supplies the width lines.
std::string Header(const std::string& count, const std::string& widths) {
    return count + "\r\np\r\nt\r\ns\r\nl\r\n0\r\n0\r\n0\r\n0\r\n0\r\n7\r\n" + widths;
}

TEST(JobFile, WidthsChecksAndShortFiles) {
    multibook::LoadedJob loaded;
    std::string error;
    ASSERT_TRUE(multibook::ParseJobFileText(
        Header("0", "40\r\n0\r\n\r\n120\r\n80\r\n79\r\n81abc\r\n-5\r\n"), loaded, error));
    // Widths below 80 are raised to 80, and so is an empty line. Leading digits count, so "81abc"
    // gives 81, while 79 and -5 both become 80.
    EXPECT_EQ(loaded.Widths, (multibook::ColumnWidthList{80, 80, 80, 120, 80, 80, 81, 80}));
    EXPECT_EQ(loaded.Settings.Checks[5], -1);  // 7 is no check box state: the box stays

    // A count larger than the file: the two rows it holds.
    const std::string widths = "80\r\n80\r\n80\r\n80\r\n80\r\n80\r\n80\r\n80\r\n";
    std::string rows;
    for (int r = 0; r < 2; ++r)
        rows += "C:\\" + std::to_string(r) +
                ".txt\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\ntxt\r\nText\r\n\r\n";
    ASSERT_TRUE(multibook::ParseJobFileText(Header("1000", widths) + rows, loaded, error));
    // Stops the test here if fewer rows came back, since the next lines index Rows[1].
    ASSERT_EQ(loaded.Rows.size(), 2u);
    EXPECT_EQ(loaded.Rows[1].InputFile, "C:\\1.txt");
    EXPECT_EQ(loaded.Rows[1].OutputFile, "g");

    // Lone CR ends a line; a lone LF belongs to it.
    ASSERT_TRUE(multibook::ParseJobFileText(Header("0", "80\r90\nx\r80\r80\r80\r80\r80\r80\r"),
                                            loaded, error));
    // The second line is "90\nx", read by its leading digits like "81abc" above.
    EXPECT_EQ(loaded.Widths[1], 90);
}

TEST(JobFile, NoJobFileIsRefusedWithAMessage) {
    // The last text has all nineteen lines, so the negative count alone is what gets it refused.
    const char* bad[] = {"", "hello\r\n", "2\r\nonly three\r\nlines\r\n",
                         "-3\r\np\r\nt\r\ns\r\nl\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n2\r\n3\r\n4"
                         "\r\n5\r\n6\r\n7\r\n8\r\n"};
    for (const char* text : bad) {
        multibook::LoadedJob loaded;
        // A value set beforehand shows that a refused text leaves the caller's job as it was.
        loaded.Settings.PathOut = "kept";
        std::string error;
        EXPECT_FALSE(multibook::ParseJobFileText(text, loaded, error)) << text;
        EXPECT_NE(error.find("not a MultiBook job file"), std::string::npos);
        EXPECT_EQ(loaded.Settings.PathOut, "kept");
    }
    core::TempProgramFolder folder;
    const std::string picture = folder / "x.mbj";
    // The length 11 is given because the bytes end in three zeros, which a plain literal would
    // drop.
    core::WriteWholeFile(picture, std::string("\x89PNG\r\n\x1a\n\0\0\0", 11));
    multibook::LoadedJob loaded;
    std::string error;
    EXPECT_FALSE(multibook::ReadJobFile(picture, loaded, error));
    EXPECT_NE(error.find(picture), std::string::npos);
    EXPECT_FALSE(multibook::ReadJobFile(folder / "missing.mbj", loaded, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(JobFile, SavedUnderTheMomentAndDeleted) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    // The file name comes from the date and time, so the clock is held still to make it
    // predictable. Separators of the date pattern turn into underscores, and the time follows
    // after two more.
    core::Clock().FixedNow = core::DateTime{2009, 4, 23, 15, 17, 44};
    const std::string jobs = core::Globals().MultiBookJobsFolder;
    EXPECT_EQ(multibook::JobFileName(core::Today()), jobs + "\\23_04_2009__15_17_44.mbj");
    core::Clock().ShortDatePattern = "%m/%d/%Y";
    EXPECT_EQ(multibook::JobFileName(core::Today()), jobs + "\\04_23_2009__15_17_44.mbj");
    // Back to day first, which the name expected from the save below relies on.
    core::Clock().ShortDatePattern = "%d.%m.%Y";

    multibook::MultiBookJobState job = TwoRowJob();
    const std::string saved = multibook::SaveJobFile(job, nullptr, SampleSettings());
    ASSERT_EQ(saved, jobs + "\\23_04_2009__15_17_44.mbj");
    EXPECT_EQ(core::ReadWholeFile(saved), TwoRowText);
    multibook::LoadedJob loaded;
    std::string error;
    ASSERT_TRUE(multibook::ReadJobFile(saved, loaded, error));
    EXPECT_EQ(loaded.Rows.size(), 2u);

    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) {
        files.push_back(jobs + "\\" + std::to_string(i) + ".mbj");
        core::WriteWholeFile(files.back(), "0\r\n");
    }
    // One name, then several, then none: the list may have any of these lengths. The files hold
    // just a count line, so deleting does not depend on a complete job.
    multibook::DeleteJobFiles({files[0]});
    EXPECT_FALSE(core::FileExists(files[0]));
    multibook::DeleteJobFiles({files[1], files[2], files[3]});
    for (const auto& f : files) EXPECT_FALSE(core::FileExists(f));
    multibook::DeleteJobFiles({});  // cancelled: nothing chosen
    EXPECT_TRUE(core::FileExists(saved));
    // A file that is no job shows that the work folder goes together with whatever is left in it,
    // the saved job included.
    core::WriteWholeFile(jobs + "\\notes.txt", "x");
    multibook::DeleteWorkFolder();
    EXPECT_FALSE(core::FolderExists(jobs));
    // The clock is shared state; left fixed, it would give later tests in the same process the
    // 2009 time.
    core::ResetClock();
}

}  // namespace
