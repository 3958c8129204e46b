// The unattended makers of every output type, as the job run calls them: the
// book the editor holds made with the row's values into the run's folder,
// with fake outside tools and components; without them each fails with a
// text for the log and writes nothing. Then whole jobs through the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/TCR/TcrCodec.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PageHtml.h"
#include "core/ExportRun.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/MakerWindows.h"
#include "multibook/JobNames.h"
#include "multibook/JobRun.h"
#include "multibook/JobWindowRules.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/OutputTypes.h"
#include "multibook/tests/JobRunFixture.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace {

// A publisher that writes a book with a blank name field, as the real one does.
class BatchMobiPublisher : public mobipub::IMobiPublisher {
  public:
    std::string Publish(const std::string& packagePath, bool) override {
        const std::string folder = core::FileOperation(core::FaFolderPart, packagePath);
        core::WriteWholeFile(core::JoinPath(folder, "mobitmp.prc"),
                             std::string(32, '\0') + "MOBI " + core::ReadWholeFile(packagePath));
        return "";
    }
};

// The IMP component: the book it builds names the title it was given.
struct BatchImpRun {
    std::string Title, Output;
};
class BatchImpProject : public imppub::IImpProject {
  public:
    explicit BatchImpProject(BatchImpRun& run) : run_(run) {}
    void Reset() override {}
    void SetSourceFile(const std::string&) override {}
    void SetLanguage(const std::string&) override {}
    void SetFirstSwitch(bool) override {}
    void SetSecondSwitch(bool) override {}
    void SetDevice(int32_t) override {}
    void SetTitle(const std::string& v) override { run_.Title = v; }
    void SetAuthor(const std::string&) override {}
    void SetGenre(const std::string&) override {}
    void SetIdentifier(const std::string&) override {}
    void SetOutputFile(const std::string& v) override { run_.Output = v; }
    void SetOutputFolder(const std::string&) override {}

  private:
    BatchImpRun& run_;
};
class BatchImpBuilder : public imppub::IImpBuilder {
  public:
    explicit BatchImpBuilder(BatchImpRun& run) : run_(run) {}
    void SetEvents(imppub::ImpBuilderEvents) override {}
    void SetDevice(int32_t) override {}
    void AttachProject(imppub::IImpProject&, int32_t) override {}
    void SetBuilderSwitch(int32_t) override {}
    void Build(imppub::IImpProject&) override {
        core::WriteWholeFile(run_.Output, "IMP " + run_.Title);
    }

  private:
    BatchImpRun& run_;
};

class BatchEntries : public multibooktest::JobRunFixture {
  protected:
    void SetUp() override {
        JobRunFixture::SetUp();
        core::MakeDirWithParents(out);
    }
    void TearDown() override {
        bookimage::PaginationWindow().Use(nullptr);
        mobipub::RegisterMobiPublisher(nullptr);
        imppub::RegisterImpPublisher(nullptr);
        JobRunFixture::TearDown();
    }
    void OpenBook(const std::string& name) {
        multibook::MultiBookWork()->OpenBookForJob(Data(name));
        ASSERT_TRUE(core::FileExists(core::CurrentBookFile()));
    }
    static void Script(const std::string& path, const std::string& body) {
        core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, path));
        core::WriteWholeFile(path, "#!/bin/sh\n" + body);
        chmod(core::ToFsPath(path).c_str(), 0755);
    }
    std::string InProgram(const std::string& name) { return folder / name; }
    mainwin::BatchOutcome Make(const std::string& type, const mainwin::BatchBookValues& values) {
        mainwin::MakerKind kind{};
        EXPECT_TRUE(multibook::OutputKindForType(type, kind)) << type;
        const mainwin::MakerBatchEntry* entry = mainwin::MakerBatchEntryFor(kind);
        if (!entry) {
            ADD_FAILURE() << type << " has no batch entry";
            return {};
        }
        return (*entry)(values);
    }
    // The page-image maker's pagination: the capture's book names the row's title.
    struct Pagination : bookimage::IPaginationWindow {
        void ShowPaginationWindow() override {
            bookimage::BookImageState& st = bookimage::BookImage();
            core::WriteWholeFile(st.BookImageOutputPath, "PAGES " + st.BatchBookHeader.Title);
            st.BookImageBusy = false;
        }
    } pagination;
    void FakePagination() { bookimage::PaginationWindow().Use(&pagination); }

    BatchImpRun imp;
};

TEST_F(BatchEntries, EveryTypeMakesTheRowsBookOrFailsForItsMissingTool) {
    struct Case {
        const char* type;
        const char* extension;
        // What the output holds of the row or the book.
        const char* holds;
        // The tool or component put in place; null when the type needs none.
        std::function<void()> tool;
        // What the log is told without it.
        const char* missing;
    };
    const Case cases[] = {
        {"Rocket eBook/REB1100 (*.rb)", ".rb", "TITLE=Lantern Coast", nullptr, ""},
        {"VuviderBook (*.fb2)", ".fb2", "<book-title>Lantern Coast</book-title>", nullptr, ""},
        {"MS Reader (*.lit)", ".lit", "Lantern Coast",
         [this] { Script(InProgram("makelit"), "cp tmp.opf \"$2\"\n"); },
         "makelit is missing from the program folder"},
        {"Palm ebooks (*.prc,*.pdb)", ".pdb", "Lantern Coast",
         [this] { Script(InProgram("dropbook.exe"), "cp tmp.pml tmp.pdb\n"); },
         "dropbook.exe is missing from the program folder"},
        {"Hiebook (*.kml)", ".kml", "Lantern Coast",
         [] {
             Script(core::JoinPath(core::Globals().HiebookToolsFolder, "HiBuilderBatch"),
                    "printf '%s ' \"$@\" > hietmp.kml\n");
         },
         "HiBuilderBatch is missing from the Hiebook tools folder"},
        {"GEB1150/GEB2150/REB1200", ".imp", "IMP Lantern Coast",
         [this] {
             imppub::RegisterImpPublisher([this] {
                 return imppub::ImpPublisher{std::make_unique<BatchImpProject>(imp),
                                             std::make_unique<BatchImpBuilder>(imp)};
             });
         },
         "no IMP publisher component is present"},
        {"Book Image", ".imp", "PAGES Lantern Coast", [this] { FakePagination(); },
         "the pagination window that captures the pages is not available"},
        {"Franklin eBookMan", ".prc", "Lantern Coast",
         [] {
             mobipub::RegisterMobiPublisher([] { return std::make_unique<BatchMobiPublisher>(); });
         },
         "no MobiPocket publisher component is present"},
        {"Psion", ".tcr", "The boats came home.",
         [this] { Script(InProgram("TCR.exe"), "cp tmp.txt tmp.tcr\n"); },
         "TCR is missing from the program folder"},
    };
    core::Settings().PalmFileType = "Palm Reader";
    // The start-up put the suite's own publisher in place; the eBookMan case
    // starts without one.
    mobipub::RegisterMobiPublisher(nullptr);
    const std::string fb2Folder = core::Settings().Fb2OutputFolder;
    OpenBook("quiet.html0");
    // The opening names the web picture it left out; the makes add no box.
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("http://example.org/x.png"), std::string::npos);
    box.Shown.clear();
    box.Messages.clear();
    const mainwin::BatchBookValues row{
        "Mira Voss", "Lantern Coast", "prose_history", "Coast Tales 2", "", out, "lantern"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string expected = out + "\\lantern" + c.extension;
        // The page-image book for the IMP device takes the IMP book's name.
        core::DeleteFiles(expected);
        if (c.tool) {
            const mainwin::BatchOutcome failed = Make(c.type, row);
            EXPECT_FALSE(failed.Made);
            EXPECT_EQ(failed.Failure, c.missing);
            EXPECT_FALSE(core::FileExists(expected));
            c.tool();
        }
        const mainwin::BatchOutcome made = Make(c.type, row);
        ASSERT_TRUE(made.Made) << made.Failure;
        EXPECT_EQ(made.OutputPath, expected);
        EXPECT_NE(core::ReadWholeFile(expected).find(c.holds), std::string::npos);
        EXPECT_FALSE(core::ExportRunning());
    }
    // The user's own output folders are left as they were.
    EXPECT_EQ(core::Settings().Fb2OutputFolder, fb2Folder);
    EXPECT_TRUE(box.Shown.empty()) << box.Messages[0];
}

// A Psion book there already that the person keeps is told as kept, not as
// a book TCR failed to make, and the run counts it among the kept ones.
TEST_F(BatchEntries, ABookThePersonKeepsIsToldAsKept) {
    Script(InProgram("TCR.exe"), "cp tmp.txt tmp.tcr\n");
    OpenBook("quiet.html0");
    const std::string there = out + "\\lantern.tcr";
    core::WriteWholeFile(there, "the book of before");
    box.Answers = {{"", 0}};  // the question closed: neither replace nor a new name
    const mainwin::BatchOutcome kept =
        Make("Psion", {"Mira Voss", "Lantern Coast", "", "", "", out, "lantern"});
    EXPECT_FALSE(kept.Made);
    EXPECT_TRUE(kept.Kept) << kept.Failure;
    EXPECT_EQ(core::ReadWholeFile(there), "the book of before");

    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Psion, [](const auto&) {
        return mainwin::BatchOutcome{false, "", "", true};
    });
    multibook::AddBooksOptions options;
    options.Language = "English";
    multibook::AddBooksToJob(job, nullptr, {Data("harbour.txt")}, options);
    const multibook::JobRunResult r = multibook::RunJob(job, {"Psion", out, false}, nullptr);
    EXPECT_EQ(r.Kept, 1);
    EXPECT_EQ(r.Failed, 0);
    EXPECT_TRUE(r.NotMade.empty());
}

TEST_F(BatchEntries, AJobMadeAsVuviderBooksAndRocketBooksAndFailedForAMissingTool) {
    multibook::AddBooksOptions options;
    options.Language = "English";
    multibook::AddBooksToJob(job, nullptr,
                             {Data("harbour.txt"), Data("saga.fb2"), Data("quiet.html0")}, options);
    ASSERT_EQ(job.JobRowCount, 3);
    job.JobRows[1].Author = "Ivan Petrov";
    job.JobRows[1].Title = "The Northern Harbour";
    job.JobRows[3].Title = "Lantern Coast";
    multibook::MakeShelfAndOutputNames(job, nullptr,
                                       {"last name+title", "last name+title", false, false});
    const auto log = [] { return core::ReadWholeFile(core::Globals().MultiBookLogFile); };

    const multibook::JobRunResult fb2 =
        multibook::RunJob(job, {"VuviderBook (*.fb2)", out, false}, nullptr);
    ASSERT_EQ(fb2.Made, 3) << log();
    EXPECT_EQ(fb2.Outputs[0], out + "\\Petrov_The Northern Harbour.fb2");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(fb2.Outputs[i]);
        const std::string book = core::ReadWholeFile(fb2.Outputs[i]);
        EXPECT_NE(book.find("<book-title>" + job.JobRows[i + 1].Title + "</book-title>"),
                  std::string::npos);
    }
    EXPECT_NE(core::ReadWholeFile(fb2.Outputs[0]).find("<last-name>Petrov</last-name>"),
              std::string::npos);
    EXPECT_EQ(multibooktest::Count(log(), "\ndone\n"), 3u) << log();

    const multibook::JobRunResult rb =
        multibook::RunJob(job, {"Rocket eBook/REB1100 (*.rb)", out, true}, nullptr);
    ASSERT_EQ(rb.Made, 3) << log();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rb.Outputs[i]);
        EXPECT_EQ(core::FileOperation(core::FaExtension, rb.Outputs[i]), "rb");
        EXPECT_NE(core::ReadWholeFile(rb.Outputs[i]).find("TITLE=" + job.JobRows[i + 1].Title),
                  std::string::npos);
    }
    // "keep html0 files": the working book beside each output.
    EXPECT_TRUE(core::FileExists(out + "\\Petrov_The Northern Harbour_html0.html0"));

    // Without its compressor every Psion row fails with the reason; the run
    // goes on to the end.
    struct Progress : multibook::IJobRunProgress {
        int Done = 0;
        void SetRowRange(int) override {}
        void ShowRow(int, const std::string&) override {}
        void SetRowsDone(int done) override { Done = done; }
    } progress;
    const multibook::JobRunResult tcr = multibook::RunJob(job, {"Psion", out, false}, &progress);
    EXPECT_EQ(tcr.Made, 0);
    EXPECT_EQ(tcr.Failed, 3);
    EXPECT_EQ(progress.Done, 3);
    EXPECT_EQ(multibooktest::Count(log(), "failed: TCR is missing from the program folder\n"), 3u)
        << log();

    // With the suite's own compressor in the program folder the same job
    // makes every Psion book, which decodes to the book's text.
    std::filesystem::copy_file(FC_TCR_EXE, core::ToFsPath(InProgram("TCR")));
    const multibook::JobRunResult made = multibook::RunJob(job, {"Psion", out, false}, nullptr);
    ASSERT_EQ(made.Made, 3) << log();
    for (const std::string& output : made.Outputs) {
        SCOPED_TRACE(output);
        std::string text, error;
        ASSERT_TRUE(tcr::DecompressText(core::ReadWholeFile(output), text, error, 1 << 20))
            << error;
        EXPECT_TRUE(text.starts_with("PPL\r\n"));
        EXPECT_NE(text.find("Foliocrafter program\r\n"), std::string::npos);
    }
    std::string quiet, error;
    tcr::DecompressText(core::ReadWholeFile(made.Outputs[2]), quiet, error, 1 << 20);
    EXPECT_NE(quiet.find("The boats came home."), std::string::npos) << quiet;
    EXPECT_TRUE(box.Shown.empty()) << box.Messages[0];
}

}  // namespace
