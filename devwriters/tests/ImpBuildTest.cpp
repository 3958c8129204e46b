/*
 * Drives the making of IMP books from start to end against a fake publisher and compares the
 * recorded calls, the files left on disk and the texts shown to the user. The text-book tests set
 * up a book and options, call ImpMakeBook, and then look at its result, at run_ and at the work
 * folder, which is gone again by then. A small shell script stands in for the viewer, so that
 * starting and ending it can be checked on a real process. The page-image tests go through
 * BookImgMakeImpFile with a request of their own. The remaining tests check device codes, language
 * codes, file names and the cleaning of the program's IMP folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/AbsentTools.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "devwriters/ImpBuild.h"
#include "devwriters/ImpBuilderF.h"
#include "devwriters/tests/ImpFixture.h"
#include "platform/winapi/Process.h"

namespace {

using imptest::ImpTest;
using Strings = std::vector<std::string>;

// Every test starts with a one-word book and a full set of options, and changes just the option it
// is about.
class ImpBuild : public ImpTest {
  protected:
    // The base SetUp has to run first: it resets the settings and sets ImpOutputFolder, from which
    // OutputPath is built below.
    void SetUp() override {
        ImpTest::SetUp();
        WriteBook("<P>word</P>");
        options_.Hyphenate = false;
        options_.Title = "Title";
        options_.Author = "Author";
        options_.Device = "GEB2150";
        options_.Language = "German";
        options_.OutputPath = core::JoinPath(core::Settings().ImpOutputFolder, "Title.imp");
    }
    // A viewer that records its arguments, written aside and renamed into
    // place, and stays until it is ended.
    std::string WriteViewer() {
        // This is the file-system form of the path, since the shell and std::filesystem use it
        // directly. Callers turn it back with FromFsPath before handing it to core functions.
        const std::string args = folder_.Fs() + "/viewer-args";
        // The exec replaces the shell by sleep under the same process id, so ending the recorded
        // pid ends the sleeping process itself and leaves no child behind.
        const std::string script = "#!/bin/sh\necho \"$@\" > '" + args + ".part' && mv '" + args +
                                   ".part' '" + args + "'\nexec sleep 30\n";
        const std::string path = folder_ / "Quireview";
        core::WriteWholeFile(path, script);
        // A freshly written file need not be executable, and the script can't be started without
        // that right.
        std::filesystem::permissions(core::ToFsPath(path), std::filesystem::perms::owner_all);
        return args;
    }
    // Polls every 5 ms and gives up after 20 seconds, so a viewer that never starts makes the test
    // fail rather than hang. The steady clock keeps the limit independent of changes to the system
    // time.
    static bool WaitForFile(const std::string& fsPath) {
        // The viewer renames its record into place: it is whole once it is there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(fsPath)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The identifier the publisher got.
    std::string Identifier() const {
        // The prefix "project.Identifier " is 19 characters long, hence substr(19). The first
        // match wins, so a test that builds twice must clear Calls in between. Without such a call
        // the result is empty.
        for (const std::string& c : run_.Calls)
            if (c.rfind("project.Identifier ", 0) == 0) return c.substr(19);
        return "";
    }
    devwriters::ImpOptions options_;
};

// Pins the whole conversation with the publisher, including its order: the project is reset before
// any value is set, the builder is attached after the project is complete, and the project is
// released before the builder.
TEST_F(ImpBuild, ThePublisherGetsTheBookInItsOrderAndTheBookIsMade) {
    const std::string args = WriteViewer();
    const devwriters::ImpMakeResult result = devwriters::ImpMakeBook(options_);
    const std::string source = core::JoinPath(devwriters::ImpWorkFolder(), "ImpHtml.html");
    // The identifier differs from build to build, so it is read from the record and put back into
    // the expected list. This checks its position; its form is checked in the next test.
    const std::string id = Identifier();
    EXPECT_EQ(
        run_.Calls,
        (Strings{"project.Reset", "project.SourceFile " + source, "project.Language de",
                 "project.FirstSwitch 0", "project.SecondSwitch 1", "project.Device 1",
                 "builder.Device 1", "project.Title Title", "project.Author Author",
                 "project.Identifier " + id, "project.OutputFile " + options_.OutputPath,
                 "project.OutputFolder " + core::Settings().ImpOutputFolder, "builder.Attach 1",
                 "builder.Switch 1", "builder.Build", "release project", "release builder"}));
    // The fake looked for the source while Build ran. Afterwards it would be too late, as the work
    // folder has been removed by the time ImpMakeBook returns.
    EXPECT_TRUE(run_.SourceSeen);
    EXPECT_TRUE(result.Made);
    EXPECT_EQ(result.Label, "the file has been saved a");
    EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), "IMP book");
    EXPECT_FALSE(core::FolderExists(devwriters::ImpWorkFolder()));
    // "Processing Successful" starts the viewer on the book.
    ASSERT_NE(devwriters::Imp().QuireviewPid, 0);
    // The pid is known as soon as the process starts, but the script needs a moment to write its
    // record, so the test waits before reading it.
    ASSERT_TRUE(WaitForFile(args));
    // The viewer gets "-r" and the book's path in file-system form; the final line break comes
    // from echo.
    EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(args)),
              "-r " + core::ToFsPath(options_.OutputPath) + "\n");
    // CloseQuireview sets the stored pid to 0, so a copy is needed to ask afterwards whether the
    // process has really ended.
    const int32_t pid = devwriters::Imp().QuireviewPid;
    devwriters::CloseQuireview();
    EXPECT_EQ(devwriters::Imp().QuireviewPid, 0);
    EXPECT_NE(winapi::GetProcessExitCode(pid), winapi::StillActive);
}

TEST_F(ImpBuild, EveryBuildHasItsOwnIdentifier) {
    devwriters::ImpMakeBook(options_);
    const std::string first = Identifier();
    // Without this, Identifier() would find the first build's entry again and the two values would
    // be equal.
    run_.Calls.clear();
    devwriters::ImpMakeBook(options_);
    const std::string second = Identifier();
    EXPECT_NE(first, second);
    for (const std::string& id : {first, second}) {
        // An identifier is "fc-" plus 17 lower-case letters or digits, 20 characters in all. The
        // search below starts at position 3 because the hyphen of the prefix is not in the
        // permitted set.
        ASSERT_EQ(id.size(), 20u) << id;
        EXPECT_EQ(id.rfind("fc-", 0), 0u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 3),
                  std::string::npos)
            << id;
    }
}

// The percentage is the parser's position against SourceSize: 114 of 200 gives 57 %. Reaching the
// full size shows the writing text in place of 100 %, unless ShowWriting is off.
TEST_F(ImpBuild, ProgressShowsPercentThenWriting) {
    devwriters::ImpBuildEvents events;
    events.SourceSize = 200;
    // The shown texts pile up in one string, with a "|" after each, so it is emptied before each
    // group of calls.
    status_.shown.clear();
    events.OnParserFeedback(114);
    events.OnParserFeedback(200);
    EXPECT_EQ(status_.shown, "...making imp-file...57 %|...writing imp-file...wait please...|");
    // A preparation that wrote nothing shows 0 %, not a division by zero.
    events.SourceSize = 0;
    status_.shown.clear();
    events.OnParserFeedback(50);
    EXPECT_EQ(status_.shown, "...making imp-file...0 %|");
    // The page-image builder has no "writing" step.
    events.SourceSize = 200;
    events.ShowWriting = false;
    status_.shown.clear();
    events.OnParserFeedback(200);
    EXPECT_EQ(status_.shown, "...making imp-file...100 %|");
}

// The last message alone decides on the preview: an earlier "Processing Successful" does not count
// once another message follows it. The book is made either way.
TEST_F(ImpBuild, AnotherLastMessageMakesTheBookWithoutPreview) {
    // The viewer is put in place so that a pid of 0 comes from the decision not to start it and
    // not from a viewer that can't be found.
    WriteViewer();
    run_.Messages = {"Processing Successful", "Done with warnings"};
    const devwriters::ImpMakeResult result = devwriters::ImpMakeBook(options_);
    EXPECT_TRUE(result.Made);
    EXPECT_EQ(result.LastPublisherMessage, "Done with warnings");
    EXPECT_EQ(devwriters::Imp().QuireviewPid, 0);
    // Now the message is the successful one again, and the switched-off preview is what keeps the
    // viewer closed.
    options_.Preview = false;
    run_.Messages = {"Processing Successful"};
    devwriters::ImpMakeBook(options_);
    EXPECT_EQ(devwriters::Imp().QuireviewPid, 0);
}

// A failed build must not cost the user the previous book. In the "empty" case the fake writes
// zero bytes to the output path itself, so finding "old book" there afterwards means that the old
// content was put back.
TEST_F(ImpBuild, NoBookKeepsTheOldOneAndTellsTheUser) {
    core::MakeDirWithParents(core::Settings().ImpOutputFolder);
    const std::string project = core::JoinPath(core::Settings().ImpOutputFolder, "Title.oeb");
    struct Case {
        const char* Name;
        std::string Book;  // what the publisher writes
        bool Present;      // a publisher component is there
    };
    // The case without a component has to stay last, because the publisher it unregisters is not
    // registered again within the loop.
    for (const Case& c : {Case{"nothing", "<none>", true},
                          {"empty", "", true},
                          {"no component", "IMP book", false}}) {
        // Both files are written anew in each round, since a failed build removes the project
        // file.
        core::WriteWholeFile(options_.OutputPath, "old book");
        core::WriteWholeFile(project, "project");
        run_.BookBytes = c.Book;
        if (!c.Present) imppub::RegisterImpPublisher(nullptr);
        box_.Messages.clear();
        const devwriters::ImpMakeResult result = devwriters::ImpMakeBook(options_);
        EXPECT_FALSE(result.Made) << c.Name;
        EXPECT_EQ(result.Label, "failed to create the file");
        // Without the component it is said plainly, and nothing is touched.
        EXPECT_EQ(box_.Messages,
                  Strings{c.Present ? "Gemstar Publisher error: wrong memory usage\r\nre-run "
                                      "Foliocrafter, and try to create again the imp-file"
                                    : core::AbsentToolMessage(core::AbsentTool::ImpPublisher)})
            << c.Name;
        EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), "old book") << c.Name;
        // The project file goes when the publisher ran and gave no usable book, and stays when
        // there was no publisher to run.
        EXPECT_EQ(core::FileExists(project), !c.Present) << c.Name;
        EXPECT_FALSE(core::FolderExists(devwriters::ImpWorkFolder()));
        // No side copy of the old book may remain next to the restored one.
        EXPECT_EQ(core::FileExists(options_.OutputPath + ".kept"), false);
    }
}

TEST_F(ImpBuild, AMakeWhileAnotherExportRunsDoesNothing) {
    // An ExportRun object counts as a running export for as long as it lives, here until the end
    // of the test. The make then returns with Ran false before it reaches the publisher.
    core::ExportRun other;
    const devwriters::ImpMakeResult result = devwriters::ImpMakeBook(options_);
    EXPECT_FALSE(result.Ran);
    EXPECT_TRUE(run_.Calls.empty());
}

TEST(ImpCodes, DevicesAndLanguagesGiveThePublishersCodes) {
    struct Device {
        const char* Name;
        bool PageImage;
        int32_t Code;
    };
    // The code depends on the device name and on the kind of book: the fifth and sixth rows share
    // a name but give 3 for a text book and 1 for page images, while the third and seventh rows
    // give 2 for both.
    for (const Device& d : {Device{"GEB2150", false, 1},
                            {"REB1200", false, 1},
                            {"GEB1150", false, 2},
                            {"Hiebook", false, 3},
                            {"SoftBook", false, 3},
                            {"SoftBook", true, 1},
                            {"GEB1150", true, 2}})
        EXPECT_EQ(devwriters::ImpDeviceCode(d.Name, d.PageImage), d.Code) << d.Name;
    EXPECT_EQ(devwriters::ImpLanguageCode("German"), "de");
    EXPECT_EQ(devwriters::ImpLanguageCode("French"), "fr");
    EXPECT_EQ(devwriters::ImpLanguageCode("Spanish"), "es");
    // An empty or unknown name falls back to "en". The match is case-sensitive, so "german" is
    // unknown too.
    EXPECT_EQ(devwriters::ImpLanguageCode(""), "en");
    EXPECT_EQ(devwriters::ImpLanguageCode("german"), "en");
}

TEST_F(ImpBuild, NamesFollowTheTitleAndMultiBookEmptiesThem) {
    const std::string folder = core::Settings().ImpOutputFolder;
    const devwriters::ImpNames empty = devwriters::MakeImpFileName("", "", false);
    EXPECT_EQ(empty.Title, "untitled");
    EXPECT_EQ(empty.Author, "unknown");
    EXPECT_EQ(empty.OutputPath, core::JoinPath(folder, "untitled.imp"));
    // Quotes, "?", "&" and "*" vanish, while ":", "|" and "/" leave a space between their
    // neighbours. No double spaces remain: the part after "b" becomes a single space before "c".
    EXPECT_EQ(devwriters::MakeImpFileName("A \"b\"?&* c:d|e/f", "x", false).OutputPath,
              core::JoinPath(folder, "A b c d e f.imp"));
    // The title has 60 + 1 + 60 = 121 characters, so a limit of 100 falls inside the second word.
    // Cutting back to a word end drops that word entirely, which is why no "b" may be left in the
    // name.
    const std::string longTitle = std::string(60, 'a') + " " + std::string(60, 'b');
    // Cut at a word, the core's way (the cut is marked).
    const std::string cut = devwriters::MakeImpFileName(longTitle, "x", false).OutputPath;
    // Skips the folder and the one separator after it, leaving the bare file name.
    const std::string name = cut.substr(folder.size() + 1);
    // The limit of 100 holds for the name without its extension; ".imp" adds the other 4.
    EXPECT_LE(name.size(), 100u + 4u) << name;
    EXPECT_EQ(name.rfind(std::string(60, 'a'), 0), 0u) << name;
    EXPECT_EQ(name.find('b'), std::string::npos) << name;
    // With several books, one title can't name them, so even a given title and author are emptied
    // and making is disabled.
    const devwriters::ImpNames multi = devwriters::MakeImpFileName("T", "A", true);
    EXPECT_EQ(multi.Title, "");
    EXPECT_EQ(multi.OutputPath, "");
    EXPECT_FALSE(multi.MakeEnabled);
}

// Two folders hold IMP books: the program's own, which is removed with its contents, and the
// user's output folder, whose books must survive.
TEST_F(ImpBuild, CleanImpDirRemovesOnlyTheProgramsImpFolder) {
    const std::string own = devwriters::ProgramImpFolder();
    core::MakeDir(own);
    core::WriteWholeFile(core::JoinPath(own, "a.imp"), "x");
    core::MakeDirWithParents(core::Settings().ImpOutputFolder);
    core::WriteWholeFile(options_.OutputPath, "kept");
    devwriters::CleanImpDir();
    EXPECT_FALSE(core::FolderExists(own));
    EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), "kept");
}

// Supplies a page-image request whose window values and batch values differ throughout, so a
// mix-up of the two sets shows in the recorded calls.
class PageImageImp : public ImpTest {
  protected:
    devwriters::BookImgImpRequest Request() {
        devwriters::BookImgImpRequest r;
        r.HtmlFile = folder_ / "ImagesHtml.htm";
        core::WriteWholeFile(r.HtmlFile, "<IMG src=\"p1.png\"><IMG src=\"p2.png\">");
        r.OutputFolder = folder_ / "BookImg";
        r.Window = {"SoftBook", "Window title", "Window author", "", folder_ / "BookImg\\w.imp"};
        r.BatchBook = {"untitled", "unknown", "", folder_ / "BookImg\\batch.imp"};
        return r;
    }
};

// The expected list has no "project.Genre" entry, as the genre is empty. Unlike a text book, the
// project is reset a second time after the build and before its release.
TEST_F(PageImageImp, BatchValuesAreUsedAndAnEmptyGenreIsNotSent) {
    devwriters::BookImgImpRequest r = Request();
    r.Batch = true;
    const devwriters::BookImgImpResult result = devwriters::BookImgMakeImpFile(r);
    // Reads the identifier from the record as ImpBuild::Identifier() does; that method belongs to
    // the other fixture and can't be used here.
    const std::string id = [&] {
        for (const std::string& c : run_.Calls)
            if (c.rfind("project.Identifier ", 0) == 0) return c.substr(19);
        return std::string();
    }();
    EXPECT_EQ(
        run_.Calls,
        (Strings{"project.Reset", "project.SourceFile " + r.HtmlFile, "project.Language en",
                 "project.FirstSwitch 0", "project.SecondSwitch 1", "project.Device 1",
                 "builder.Device 1", "project.Title untitled", "project.Author unknown",
                 "project.Identifier " + id, "project.OutputFile " + r.BatchBook.OutputPath,
                 "project.OutputFolder " + r.OutputFolder, "builder.Attach 1", "builder.Switch 1",
                 "builder.Build", "project.Reset", "release project", "release builder"}));
    EXPECT_EQ(result.OutputPath, r.BatchBook.OutputPath);
    EXPECT_EQ(result.LastPublisherMessage, "Processing Successful");
    EXPECT_EQ(core::ReadWholeFile(r.BatchBook.OutputPath), "IMP book");
}

TEST_F(PageImageImp, TheWindowsValuesAndGenreAndASecondCallFresh) {
    devwriters::BookImgImpRequest r = Request();
    r.Window.Genre = "poetry";
    // The publisher's message is handed on unchanged, whatever it says.
    run_.Messages = {"Bad page"};
    EXPECT_EQ(devwriters::BookImgMakeImpFile(r).LastPublisherMessage, "Bad page");
    // Captures run_ by reference, so it looks at the current list and still works after Calls has
    // been cleared.
    auto has = [&](const std::string& call) {
        return std::find(run_.Calls.begin(), run_.Calls.end(), call) != run_.Calls.end();
    };
    EXPECT_TRUE(has("project.Title Window title"));
    EXPECT_TRUE(has("project.Genre poetry"));
    EXPECT_TRUE(has("project.OutputFile " + r.Window.OutputPath));
    // A second call starts with an empty last message.
    run_.Messages = {};
    // Leaves the second call's entries alone in the list, so the "project.Reset" found below can't
    // be the first call's.
    run_.Calls.clear();
    // The fake sends no message this time, so a "Bad page" kept from the first call would show up
    // here.
    EXPECT_EQ(devwriters::BookImgMakeImpFile(r).LastPublisherMessage, "");
    EXPECT_TRUE(has("project.Reset"));
}

}  // namespace
