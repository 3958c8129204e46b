#include <gtest/gtest.h>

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

using JobRun = multibooktest::JobRunFixture;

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
    for (size_t p = log.find("\r\ndone\r\n"); p != std::string::npos;
         p = log.find("\r\ndone\r\n", p + 1))
        ++done;
    EXPECT_EQ(done, 3u) << log;
    EXPECT_NE(log.find("gone.txt\r\n"), std::string::npos);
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
