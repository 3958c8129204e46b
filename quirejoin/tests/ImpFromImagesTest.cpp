// "make imp" through a fake IMP publisher: the page list page, the book data
// and the calls the publisher gets, the status texts and the viewer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "devwriters/tests/ImpFixture.h"
#include "leafsprout/ImpPackager.h"
#include "platform/winapi/Process.h"
#include "quirejoin/ImpFromImages.h"
#include "quirejoin/QuirejoinState.h"

namespace {

using quirejoin::Quirejoin;
using Strings = std::vector<std::string>;

// Runs the build without a window: a fake publisher records its calls in run_, the message box is
// scripted, and status_ collects the texts that the window would show.
class QuireBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        quirejoin::ResetQuirejoin();
        quirejoin::InitDefinitions();
        core::SetMsgBoxHost(&box_);
        imptest::RegisterFakePublisher(run_);
        core::MakeDir(folder_ / "pages");
        // The names are not in alphabetical order, so a build that sorted its pages instead of
        // keeping the list order would be noticed.
        for (const char* name : {"c.png", "a.png", "b.png"}) {
            pages_.push_back(core::JoinPath(folder_ / "pages", name));
            core::WriteWholeFile(pages_.back(), "png");
        }
    }
    void TearDown() override {
        // A test may leave its viewer running, so it is ended here before the temporary folder
        // goes. The publisher and the message box host are unset because they refer to members of
        // this fixture.
        leafsprout::CloseQuireview(Quirejoin().ViewerProcessId);
        imppub::RegisterImpPublisher(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
    void Make(const quirejoin::ImpRequest& request) {
        // Cleared for each build, so status_.back() is the outcome of this build and not of an
        // earlier one.
        status_.clear();
        quirejoin::MakeImpFile(request, [this](const std::string& s) { status_.push_back(s); });
    }
    std::string Identifier() const {
        // "project.Identifier " is 19 characters long, so the rest of the call is the identifier.
        // An empty result means that the publisher was never given one.
        for (const std::string& c : run_.Calls)
            if (c.rfind("project.Identifier ", 0) == 0) return c.substr(19);
        return "";
    }
    // A viewer that records its arguments, written aside and renamed into
    // place, and stays until it is ended.
    std::string WriteViewer() {
        const std::string args = folder_.Fs() + "/viewer-args";
        const std::string path = folder_ / "Quireview";
        // The exec puts sleep in the place of the shell, so the process id that was started is the
        // one that has to be ended, and no child is left behind.
        core::WriteWholeFile(path, "#!/bin/sh\necho \"$@\" > '" + args + ".part' && mv '" + args +
                                       ".part' '" + args + "'\nexec sleep 30\n");
        // Without the execute permission the script could not be started as a viewer.
        std::filesystem::permissions(core::ToFsPath(path), std::filesystem::perms::owner_all);
        return args;
    }
    static bool WaitForFile(const std::string& fsPath) {
        // The viewer renames its record into place: it is whole once it is there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(fsPath)) {
            // Gives up after 20 seconds, so a viewer that never starts fails the test instead of
            // hanging it.
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    imptest::FakeImpRun run_;
    Strings pages_;
    Strings status_;
};

// The missing image stands first in the list, so the output folder has to come from the first
// image that exists, and the page must leave the missing one out without a gap.
TEST_F(QuireBuild, PageListPageHoldsTheImagesThatExistInListOrder) {
    const std::string missing = core::JoinPath(folder_ / "gone", "x.png");
    Strings found;
    ASSERT_TRUE(quirejoin::WriteJoinedPngPage({missing, pages_[0], pages_[1], pages_[2]},
                                              [&](const std::string& s) { found.push_back(s); }));
    const std::string page = core::JoinPath(Quirejoin().WorkFolder, "JoinedPng.html");
    EXPECT_EQ(Quirejoin().PageListPage, page);
    EXPECT_EQ(core::ReadWholeFile(page), "<HTML><BODY><img src=\"" + pages_[0] + "\"><img src=\"" +
                                             pages_[1] + "\"><img src=\"" + pages_[2] +
                                             "\"></BODY></HTML>");
    EXPECT_EQ(Quirejoin().OutputFolder, (folder_ / "pages") + "\\");
    EXPECT_EQ(found.back(), "images found: 4");

    const std::string quoted = core::JoinPath(folder_ / "pages", "say \"hi\".png");
    core::WriteWholeFile(quoted, "png");
    ASSERT_TRUE(quirejoin::WriteJoinedPngPage({quoted}, [](const std::string&) {}));
    // A quote mark in a file name would end the src attribute early, so it has to be written as a
    // reference.
    EXPECT_NE(core::ReadWholeFile(page).find("say &quot;hi&quot;.png\">"), std::string::npos);

    EXPECT_FALSE(quirejoin::WriteJoinedPngPage({missing}, [](const std::string&) {}));
    // A failed page also empties the path, so the path of an earlier page cannot be taken for a
    // new one. A missing image brings up no message box.
    EXPECT_EQ(Quirejoin().PageListPage, "");
    EXPECT_TRUE(box_.Messages.empty());
}

TEST_F(QuireBuild, BookDataFromTheBoxes) {
    struct Case {
        std::string Box, Author, Title;
    };
    // The same text goes through both functions: blanks alone count as empty, outer blanks are
    // cut, and Cyrillic letters become Latin ones. Only the fallback differs, "no author" or
    // "untitled".
    for (const Case& c : std::vector<Case>{{"", "no author", "untitled"},
                                           {"   ", "no author", "untitled"},
                                           {"  Jane Roe ", "Jane Roe", "Jane Roe"},
                                           {core::AnsiText("Мир"), "Mir", "Mir"}}) {
        EXPECT_EQ(quirejoin::ImpAuthor(c.Box), c.Author) << c.Box;
        EXPECT_EQ(quirejoin::ImpTitle(c.Box), c.Title) << c.Box;
    }
    const std::string id = quirejoin::ImpBookId();
    // The three characters "fc-" and 17 digits make 20.
    ASSERT_EQ(id.size(), 20u);
    EXPECT_EQ(id.substr(0, 3), "fc-");
    EXPECT_EQ(id.find_first_not_of("0123456789", 3), std::string::npos) << id;
}

// The two halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Rounding halves up
// would give 13 in the first case.
TEST_F(QuireBuild, ProgressIsAWholePercentOfThePageSize) {
    EXPECT_EQ(quirejoin::ImpProgressText(50, 100.0f), "...making imp-file...50 %");
    EXPECT_EQ(quirejoin::ImpProgressText(1, 8.0f), "...making imp-file...12 %");  // 12.5
    EXPECT_EQ(quirejoin::ImpProgressText(3, 8.0f), "...making imp-file...38 %");  // 37.5
    EXPECT_EQ(quirejoin::ImpProgressText(8, 8.0f), "...making imp-file...100 %");
}

TEST_F(QuireBuild, ThePublisherGetsItsCallsInOrderAndTheViewerStarts) {
    const std::string args = WriteViewer();
    // With both boxes empty the fallbacks "no author" and "untitled" have to reach the publisher,
    // and the last value asks for the preview.
    Make({pages_, "", "", true});
    const std::string out = (folder_ / "pages") + "\\";
    const std::string book = out + "untitled.imp";
    const std::string source = core::JoinPath(Quirejoin().WorkFolder, "JoinedPng.html");
    // The whole list is compared, so an additional, absent or moved call fails. The identifier is
    // read back from the calls because it is not known beforehand; this checks its place, and its
    // length is checked below.
    EXPECT_EQ(run_.Calls,
              (Strings{"project.Reset", "project.SourceFile " + source, "project.Language en",
                       "project.FirstSwitch 0", "project.SecondSwitch 1", "project.Device 1",
                       "builder.Device 1", "project.Author no author", "project.Title untitled",
                       "project.Identifier " + Identifier(), "project.OutputFile " + book,
                       "project.OutputFolder " + out, "builder.Attach 1", "builder.Switch 1",
                       "builder.Build", "release builder", "release project"}));
    EXPECT_TRUE(run_.SourceSeen);
    EXPECT_EQ(Identifier().size(), 20u);
    EXPECT_EQ(core::ReadWholeFile(book), "IMP book");
    EXPECT_EQ(status_.back(), "file saved as: " + core::ShownPath(book));
    EXPECT_NE(
        std::find(status_.begin(), status_.end(), "...making imp-file...preparing project..."),
        status_.end());
    EXPECT_NE(std::find(status_.begin(), status_.end(), "...building imp-file..."), status_.end());
    // The work folder is gone after the build, although the page in it was there while the
    // publisher ran.
    EXPECT_FALSE(core::FolderExists(Quirejoin().WorkFolder));

    ASSERT_NE(Quirejoin().ViewerProcessId, 0);
    // The viewer is a process of its own and may be slower than the test, so its record has to be
    // awaited.
    ASSERT_TRUE(WaitForFile(args));
    // The line end comes from echo, not from the arguments.
    EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(args)), "-r " + core::ToFsPath(book) + "\n");
    // The next build ends the viewer first.
    const int32_t pid = Quirejoin().ViewerProcessId;
    // The builder's last message decides about the preview: the book is still written and
    // reported, but after this message no viewer is started although the request asks for one.
    run_.Messages = {"Syntax error"};
    Make({pages_, "", "", true});
    // The process of the first viewer must have ended, and with no new one started its stored id
    // is back at 0.
    EXPECT_NE(winapi::GetProcessExitCode(pid), winapi::StillActive);
    // A book after another last message is announced but not opened.
    EXPECT_EQ(status_.back(), "file saved as: " + core::ShownPath(book));
    EXPECT_EQ(Quirejoin().ViewerProcessId, 0);
}

TEST_F(QuireBuild, ProgressReportsHalfThePageAsFifty) {
    // The page of three images is fixed, so its size is known beforehand.
    const size_t size = 12 + 3 * (12 + pages_[0].size()) + 14;
    // The page has 12 characters before the images and 14 after them, and each image adds 12
    // around its path; the three paths are equally long. An odd size still gives 50: for a size of
    // 185 the position is 92, which is 49.7 percent and rounds to 50.
    run_.Positions = {static_cast<int32_t>(size / 2)};
    Make({pages_, "Author", "Title", false});
    EXPECT_NE(std::find(status_.begin(), status_.end(), "...making imp-file...50 %"),
              status_.end());
}

// The good book stays on disk under the same title, so the later builds may not mistake it for
// their own result.
TEST_F(QuireBuild, EmptyListAndNoImageEndInFailureEvenAfterAGoodBook) {
    Make({pages_, "", "Same", false});
    const std::string book = (folder_ / "pages") + "\\Same.imp";
    ASSERT_EQ(status_.back(), "file saved as: " + core::ShownPath(book));
    // Cleared so that the empty list below proves that the publisher was not called at all.
    run_.Calls.clear();

    Make({{}, "", "Same", false});
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0],
              "the list \"number of files\" is empty\r\ndrag and drop png-files to the list "
              "window\r\nand press again \"make imp\" bitton ");
    EXPECT_EQ(status_.back(), "failed to make imp-file");
    EXPECT_TRUE(run_.Calls.empty());
    EXPECT_FALSE(core::FolderExists(Quirejoin().WorkFolder));

    Make({{folder_ / "nowhere.png"}, "", "Same", false});
    EXPECT_EQ(status_.back(), "failed to make imp-file");
    // The count stays at 1: a list whose images are all missing fails without a message box, while
    // an empty list explains itself in one.
    EXPECT_EQ(box_.Messages.size(), 1u);
    EXPECT_TRUE(run_.Calls.empty());
}

TEST_F(QuireBuild, OutcomesOfTheBuilder) {
    struct Case {
        const char* Name;
        std::string BookBytes, Title, Status;
    };
    const std::string out = (folder_ / "pages") + "\\";
    // The status follows the file the builder leaves: with no file or an empty one the build has
    // failed. A title made up only of characters that file names cannot hold leaves ".imp" as the
    // whole name.
    for (const Case& c :
         std::vector<Case>{{"book written", "IMP book", "My Book",
                            "file saved as: " + core::ShownPath(out + "My Book.imp")},
                           {"nothing written", "<none>", "My Book", "failed to make imp-file"},
                           {"empty file written", "", "My Book", "failed to make imp-file"},
                           {"title of removed characters", "IMP book", "?*",
                            "file saved as: " + core::ShownPath(out + ".imp")}}) {
        // An old book lies at the target before each case, so "nothing written" fails only if the
        // build does not take the old file for a new one.
        core::WriteWholeFile(out + "My Book.imp", "old book");
        run_.BookBytes = c.BookBytes;
        Make({pages_, "", c.Title, false});
        EXPECT_EQ(status_.back(), c.Status) << c.Name;
        EXPECT_FALSE(core::FolderExists(Quirejoin().WorkFolder)) << c.Name;
    }
    // The publisher that is not installed builds nothing, says so and leaves
    // the earlier book.
    imppub::RegisterImpPublisher(nullptr);
    // The title is empty this time, so the old book is placed under the fallback name that the
    // build would use.
    core::WriteWholeFile(out + "untitled.imp", "old book");
    box_.Messages.clear();
    Make({pages_, "", "", false});
    EXPECT_EQ(status_.back(), "failed to make imp-file");
    EXPECT_EQ(box_.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::ImpPublisher)});
    EXPECT_EQ(core::ReadWholeFile(out + "untitled.imp"), "old book");
}

}  // namespace
