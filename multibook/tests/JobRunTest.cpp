#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/OwnBookFile.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/OpenBook.h"
#include "multibook/JobNames.h"
#include "multibook/JobRun.h"
#include "multibook/JobWindowRules.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/tests/JobRunFixture.h"

namespace {

class CountingProgress : public multibook::IJobRunProgress {
  public:
    int Range = 0, Done = 0, Shown = 0;
    void SetRowRange(int rows) override { Range = rows; }
    void ShowRow(int, const std::string&) override { ++Shown; }
    void SetRowsDone(int done) override { Done = done; }
};

class JobRun : public multibooktest::JobRunFixture {
  protected:
    // A VuviderBook cut short before its notes.
    std::string CutBook() {
        const std::string cut = folder / "cut.fb2";
        const std::string whole = core::ReadWholeFile(Data("saga.fb2"));
        core::WriteWholeFile(cut, whole.substr(0, whole.find("<body name=\"notes\">")));
        return cut;
    }
};

TEST_F(JobRun, ThreeBooksMadeAsOwnBookFilesAndAMissingOneLogged) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    multibook::AddBooksToJob(job, nullptr,
                             {Data("harbour.txt"), Data("saga.fb2"), Data("quiet.html0")}, options);
    ASSERT_EQ(job.JobRowCount, 3);
    job.JobRows[1].Author = "Ivan Petrov";
    job.JobRows[1].Title = "The Northern Harbour";
    multibook::MakeShelfAndOutputNames(job, nullptr,
                                       {"last name+title", "last name+title", false, false});
    // A fourth row whose input went away.
    job.JobRowCount = 4;
    multibook::ResizeJob(job, 4);
    job.JobRows[4].InputFile = folder / "gone.txt";
    job.JobRows[4].OutputFile = "gone";

    ASSERT_TRUE(multibook::JobRunAvailable(job, "Foliocrafter (*.html0)"));
    EXPECT_FALSE(multibook::JobRunAvailable(job, "no such type"));
    EXPECT_FALSE(multibook::JobRunAvailable(multibook::MultiBookJobState{}, "Psion"));
    CountingProgress progress;
    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Foliocrafter (*.html0)", out, false}, &progress);
    EXPECT_EQ(r.Made, 3);
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(progress.Range, 4);
    EXPECT_EQ(progress.Done, 4);
    ASSERT_EQ(r.Outputs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(r.Outputs[i]);
        EXPECT_TRUE(core::FileExists(r.Outputs[i]));
        EXPECT_EQ(core::FileOperation(core::FaFolderPart, r.Outputs[i]), out + "\\");
        bookdoc::FcHeaderFields fields;
        std::string text = core::ReadWholeFile(r.Outputs[i]);
        bookdoc::ReadFcFileHeader("", true, text, fields);
        EXPECT_EQ(fields.Author, job.JobRows[i + 1].Author);
        EXPECT_EQ(fields.Title, job.JobRows[i + 1].Title);
    }
    EXPECT_EQ(r.Outputs[0], out + "\\Petrov_The Northern Harbour.html0");
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    size_t done = 0;
    for (size_t p = log.find("\ndone\n"); p != std::string::npos; p = log.find("\ndone\n", p + 1))
        ++done;
    EXPECT_EQ(done, 3u) << log;
    EXPECT_NE(log.find("gone.txt\n"), std::string::npos);
    EXPECT_NE(log.find("failed: the input file cannot be opened"), std::string::npos);
    EXPECT_TRUE(box.Shown.empty()) << box.Messages[0];
}

TEST_F(JobRun, OutputNamesStayInTheOutputFolderAndOffTheInputs) {
    multibook::AddBooksOptions options;
    options.DoNotGetInfo = true;
    const std::string input = Data("harbour.txt");
    multibook::AddBooksToJob(job, nullptr, {input}, options);
    job.JobRows[1].OutputFile = "..\\x";
    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Foliocrafter (*.html0)", out, false}, nullptr);
    ASSERT_EQ(r.Made, 1);
    EXPECT_EQ(r.Outputs[0], out + "\\x.html0");

    struct Case {
        const char* name;
        const char* safe;
    };
    const Case cases[] = {{"a:b*c?\"d<e>|f", "a_b_c__d_e__f"},
                          {"C:\\dir\\..\\book", "book"},
                          {"..", "untitled"},
                          {"  spaced  ", "spaced"},
                          {"harbour", "harbour_1"}};
    for (const Case& c : cases)
        EXPECT_EQ(multibook::SafeOutputName(c.name, folder.Path(), "txt", job), c.safe) << c.name;
    EXPECT_EQ(multibook::SafeOutputName(std::string(300, 'n'), out, "html0", job).size(), 200u);
    // A maker that picks its own extension may pick the input's.
    EXPECT_EQ(multibook::SafeOutputName("harbour", folder.Path(), "pdb", job), "harbour");
    EXPECT_EQ(multibook::SafeOutputName("HARBOUR", folder.Path(), "", job), "HARBOUR_1");
}

}  // namespace

namespace {

// Stops the run once `after` books are done, as a closed window asks.
class StoppingProgress : public CountingProgress {
  public:
    explicit StoppingProgress(int after) : after_(after) {}
    bool StopRequested() override { return Done >= after_; }

  private:
    int after_;
};

// Two rows of one title and a row whose fields are empty: every book kept
// under a name of its own, the empty row made with the book's own title and
// author, and a log in UTF-8 with the desktop's line ends and paths.
TEST_F(JobRun, BooksOfOneNameAreAllKeptUnderTheBooksOwnTitles) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    const std::string saga = Data("saga.fb2");
    const std::string again = folder / "saga again.fb2";
    core::WriteWholeFile(again, core::ReadWholeFile(saga));
    multibook::AddBooksToJob(job, nullptr, {Data("harbour.txt"), saga, again}, options);
    ASSERT_EQ(job.JobRowCount, 3);
    ASSERT_TRUE(job.JobRows[1].Title.empty());
    multibook::MakeShelfAndOutputNames(job, nullptr, {"title", "title", false, false});
    ASSERT_EQ(job.JobRows[2].OutputFile, job.JobRows[3].OutputFile);

    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Foliocrafter (*.html0)", out, false}, nullptr);
    ASSERT_EQ(r.Made, 3);
    ASSERT_EQ(r.Outputs.size(), 3u);
    EXPECT_EQ(std::set<std::string>(r.Outputs.begin(), r.Outputs.end()).size(), 3u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToFsPath(out)))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);
    bookdoc::FcHeaderFields fields;
    std::string text = core::ReadWholeFile(r.Outputs[0]);
    bookdoc::ReadFcFileHeader("", true, text, fields);
    EXPECT_EQ(fields.Title, "The Northern Harbour");
    EXPECT_EQ(fields.Author, "Ivan Petrov");
    EXPECT_EQ(job.JobRows[1].Title, "The Northern Harbour");

    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_EQ(log.find('\\'), std::string::npos) << log;
    EXPECT_NE(log.find("input file: " + core::ToFsPath(again) + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("title: The Northern Harbour; author: Ivan Petrov"), std::string::npos)
        << log;
    EXPECT_EQ(multibooktest::Count(log, "\ndone\n"), 3u) << log;
    // The second book of the name is told under the name it got.
    const std::string second = core::FileOperation(core::FaFileNameNoExtension, r.Outputs[2]);
    EXPECT_NE(second, job.JobRows[3].OutputFile);
    EXPECT_NE(log.find(second), std::string::npos) << log;
    EXPECT_TRUE(box.Shown.empty()) << box.Messages[0];
}

// A VuviderBook cut short is made from what it holds and named as damaged;
// a stop asked after the first book ends the run there, and the log says so.
TEST_F(JobRun, ACutBookIsNamedAndAStopEndsTheRunAfterTheBookInHand) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    const std::string cut = CutBook();
    multibook::AddBooksToJob(job, nullptr, {cut, Data("harbour.txt"), Data("quiet.html0")},
                             options);
    ASSERT_EQ(job.JobRowCount, 3);
    StoppingProgress progress(1);
    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Foliocrafter (*.html0)", out, false}, &progress);
    EXPECT_EQ(r.Made, 1);
    EXPECT_TRUE(r.Stopped);
    ASSERT_EQ(r.Damaged.size(), 1u);
    EXPECT_EQ(r.Damaged[0].Input, cut);
    EXPECT_NE(r.Damaged[0].Note.find("cut short"), std::string::npos) << r.Damaged[0].Note;
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    EXPECT_NE(log.find("cut short"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped after book 1 of 3"), std::string::npos) << log;
    EXPECT_EQ(multibooktest::Count(log, "input file: "), 1u) << log;
    // Only the first book was opened: the editor held none before the run.
    EXPECT_EQ(opened, 1);
}

// A library named as a text and an empty file make no book: the message of
// the adding names the empty one, and the run's log and end message name
// both, with why, among the books not made.
TEST_F(JobRun, FilesThatHoldNoBookAreToldAndCountedAsNotMade) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    std::string bytes =
        "\x7F"
        "ELF\x02\x01\x01";
    for (int i = 0; i < 400; ++i) bytes += std::string("\0\0\x10\x03\0\x3E\0\x01", 8) + "lib.so";
    const std::string library = folder / "library.txt";
    const std::string empty = folder / "empty.txt";
    core::WriteWholeFile(library, bytes);
    core::WriteWholeFile(empty, "");
    const std::string told =
        multibook::AddBooksToJob(job, nullptr, {Data("harbour.txt"), library, empty}, options);
    EXPECT_EQ(job.JobRowCount, 2);
    EXPECT_NE(told.find("empty.txt (empty"), std::string::npos) << told;

    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Foliocrafter (*.html0)", out, false}, nullptr);
    EXPECT_EQ(r.Made, 1);
    EXPECT_EQ(r.Failed, 2);
    ASSERT_EQ(r.Outputs.size(), 1u);
    const std::string end = multibook::RunEndMessage(r);
    EXPECT_NE(end.find("not made: 2"), std::string::npos) << end;
    EXPECT_NE(end.find("library.txt: The file holds no text"), std::string::npos) << end;
    EXPECT_NE(end.find("empty.txt: empty"), std::string::npos) << end;
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    EXPECT_EQ(multibooktest::Count(log, "\ndone\n"), 1u) << log;
    EXPECT_EQ(multibooktest::Count(log, "\nfailed: "), 2u) << log;
    EXPECT_NE(log.find("failed: The file holds no text"), std::string::npos) << log;
    EXPECT_NE(log.find("failed: not taken into the job: empty"), std::string::npos) << log;
}

// A damaged book whose making fails is named among the books not made, not
// as one made of what could be read.
TEST_F(JobRun, ADamagedBookThatWasNotMadeIsNotCalledMade) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    const std::string cut = CutBook();
    multibook::AddBooksToJob(job, nullptr, {cut}, options);
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Hiebook, [](const auto&) {
        return mainwin::BatchOutcome{false, "", "the book builder made no file"};
    });
    const multibook::JobRunResult r =
        multibook::RunJob(job, {"Hiebook (*.kml)", out, false}, nullptr);
    EXPECT_EQ(r.Made, 0);
    EXPECT_EQ(r.Failed, 1);
    EXPECT_TRUE(r.Damaged.empty());
    ASSERT_EQ(r.NotMade.size(), 1u);
    EXPECT_NE(r.NotMade[0].Note.find("cut short"), std::string::npos) << r.NotMade[0].Note;
    const std::string end = multibook::RunEndMessage(r);
    EXPECT_EQ(end.find("made from what could be read"), std::string::npos) << end;
}

}  // namespace

namespace {

// A job run again over the books it made (a restart) asks once what to do
// with them: a closed box runs nothing, "go on" makes only the books not
// made yet, "new names" keeps every earlier book beside the new ones, and
// "replace" makes them again in their places.
TEST_F(JobRun, ARunOverItsOwnBooksAsksOnceAndCanGoOn) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    multibook::AddBooksToJob(job, nullptr, {Data("harbour.txt"), Data("saga.fb2")}, options);
    multibook::MakeShelfAndOutputNames(job, nullptr, {"title", "title", false, false});
    const multibook::JobRunRequest request{"Foliocrafter (*.html0)", out, false};
    const multibook::JobRunResult first = multibook::RunJob(job, request, nullptr);
    ASSERT_EQ(first.Made, 2);
    EXPECT_TRUE(box.Shown.empty());
    // The second book went away: a restart finds the first one only.
    core::DeleteFiles(first.Outputs[1]);
    core::WriteWholeFile(first.Outputs[0], "the book of the run before");
    EXPECT_EQ(multibook::RowsMadeBefore(job, request), std::vector<int32_t>{1});
    const auto files = [&] {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(core::ToFsPath(out)))
            n += entry.is_regular_file() && entry.path().extension() == ".html0" ? 1 : 0;
        return n;
    };
    struct Case {
        const char* answer;  // "" the box closed; "cancel" its third button
        int made, kept;
        size_t files;
        bool earlierStays;
    };
    const Case cases[] = {{"", 0, 0, 1, true},
                          {"cancel", 1, 1, 2, true},
                          {"no", 2, 0, 4, true},
                          {"yes", 2, 0, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        box.Shown.clear();
        box.Messages.clear();
        box.Answers = {{c.answer, 0}};
        const multibook::JobRunResult r = multibook::RunJob(job, request, nullptr);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("already"), std::string::npos) << box.Messages[0];
        EXPECT_EQ(r.Cancelled, std::string(c.answer).empty());
        EXPECT_EQ(r.Made, c.made);
        EXPECT_EQ(r.Kept, c.kept);
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(core::ReadWholeFile(first.Outputs[0]) == "the book of the run before",
                  c.earlierStays);
    }
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    EXPECT_NE(log.find("output type: Foliocrafter (*.html0)\n"), std::string::npos) << log;
    // A page-image run says which device its books are for.
    core::Settings().BookImgDeviceType = "Kavo Varnel";
    EXPECT_EQ(multibook::OutputTypeShown("Book Image"), "Book Image (Kavo Varnel)");
}

}  // namespace
