// Fetchmoor's jobs: adding dropped links with the duplicate questions, and
// running them on their own connections against a loopback server.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "shelfscope/DownloadRunner.h"
#include "shelfscope/DownloaderColumns.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

using namespace shelfscope;
using namespace shelftest;
namespace fs = std::filesystem;

namespace {

// Each test gets its own program and settings folders, and message boxes are answered by the
// scripted box instead of appearing. The box must be taken out again in TearDown, before it is
// destroyed with the fixture.
struct FetchmoorFixture : ::testing::Test {
    ScratchFolder program;
    core::ScriptedMsgBox box;
    std::string downloads, partial;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", program.File("config").c_str(), 1);
        InitFetchmoor(program.path.string());
        downloads = Fetchmoor().settings.downloadFolder;
        partial = Fetchmoor().PartialFolder();
        fs::create_directories(downloads);
        fs::create_directories(partial);
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    // Gives a reference into the job list, looked up by index at each call. Deleting a job moves
    // the later ones down, so a reference should not be kept across that.
    DownloadJob& Job(int32_t index) { return Fetchmoor().jobs[static_cast<size_t>(index)]; }
};

using AddDownloadTest = FetchmoorFixture;

TEST_F(AddDownloadTest, NamesQuestionsAndRefusals) {
    struct Case {
        const char* name;
        std::string link;
        std::vector<std::string> existing;  // below the program folder
        std::string answer;
        std::string fileName;  // empty: nothing added
        std::string question;  // a line of the question; empty: none asked
    };
    std::string longName(300, 'n');
    // Names in use get a number from (0) upwards: with tale.zip and tale(0).zip present the next
    // is tale(1).zip. Closing the box without an answer counts as consent, "no" does not.
    // Separators, colons and control characters become underscores, also when escaped, and a name
    // that is empty or ".." becomes "download". Escapes that do not form UTF-8 are read in the
    // system code page, and long names are cut at 200 bytes.
    std::vector<Case> cases = {
        {"new", "http://h/books/tale.zip", {}, "", "tale.zip", ""},
        {"in the download list",
         "http://h/books/tale.zip",
         {"Downloads/partial/tale.zip"},
         "yes",
         "tale(0).zip",
         "is already in the download list"},
        {"already downloaded",
         "http://h/tale.zip",
         {"Downloads/tale.zip", "Downloads/tale(0).zip"},
         "yes",
         "tale(1).zip",
         "has already been downloaded "},
        {"no cancels", "http://h/tale.zip", {"Downloads/tale.zip"}, "no", "", "tale(0).zip"},
        {"a closed box consents",
         "http://h/tale.zip",
         {"Downloads/tale.zip"},
         "",
         "tale(0).zip",
         "do you want to download it again?"},
        {"no extension",
         "http://h/get/readme",
         {"Downloads/partial/readme"},
         "yes",
         "readme(0)",
         "readme(0)"},
        {"upper-case scheme", "HTTP://h/tale.zip", {}, "", "", ""},
        {"ftp", "ftp://h/tale.zip", {}, "", "", ""},
        {"empty last element", "http://h/books/", {}, "", "download", ""},
        {"dot dot", "http://h/books/..", {}, "", "download", ""},
        {"backslash dot dot", "http://h/books\\..", {}, "", "download", ""},
        {"colon", "http://h/a:b.zip", {}, "", "a_b.zip", ""},
        {"control character",
         "http://h/a\x01"
         "b.zip",
         {},
         "",
         "a_b.zip",
         ""},
        {"300 bytes", "http://h/" + longName, {}, "", std::string(200, 'n'), ""},
        {"escaped Cyrillic",
         "http://h/%D0%9F%D1%83%D1%88%D0%BA%D0%B8%D0%BD.fb2",
         {},
         "",
         "Пушкин.fb2",
         ""},
        {"escaped Cyrillic already here",
         "http://h/%D0%9F%D1%83.fb2",
         {"Downloads/Пу.fb2"},
         "yes",
         "Пу(0).fb2",
         "Пу.fb2\r\nhas already been downloaded"},
        {"escapes in the system code page", "http://h/%CF%F3%F8.txt", {}, "", "Пуш.txt", ""},
        {"an escaped blank and a plus",
         "http://h/War%20and+Peace.zip",
         {},
         "",
         "War and+Peace.zip",
         ""},
        {"an escaped slash", "http://h/a%2Fb%5Cc.zip", {}, "", "a_b_c.zip", ""},
        {"escaped dots", "http://h/%2E%2E", {}, "", "download", ""},
        {"an escaped control character", "http://h/a%00b%0A.zip", {}, "", "a_b_.zip", ""},
        {"a lone percent sign", "http://h/100%.zip", {}, "", "100%.zip", ""},
        {"letters outside the code page", "http://h/%E4%B8%AD%D0%AF.txt", {}, "", "中Я.txt", ""},
        {"unescaped Cyrillic", "http://h/Пушкин.fb2", {}, "", "Пушкин.fb2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to start each row with a fresh model, so that the added job has index 2
        // again.
        SetUp();
        for (const std::string& e : c.existing) WriteFile(program.File(e), "x");
        box.Answers = {{c.answer, 0}};
        box.Messages.clear();
        box.Shown.clear();
        int32_t added = AddDownload(c.link);
        if (c.fileName.empty()) {
            // 0 means that nothing was added; the list then still has just its two leading
            // entries, 0 and 1.
            EXPECT_EQ(added, 0);
            EXPECT_EQ(Fetchmoor().HighestIndex(), 1);
        } else {
            ASSERT_EQ(added, 2);
            const DownloadJob& j = Job(2);
            EXPECT_EQ(j.fileName, c.fileName);
            EXPECT_EQ(j.status, "guerring");
            EXPECT_EQ(j.fileLocation, c.link);
            EXPECT_EQ(j.fileSize, "");
            EXPECT_EQ(j.bytesReceived, 0);
            EXPECT_EQ(j.connectionSlot, -1);
            // Whatever the link looked like, both paths must lie directly in their folders; this
            // is what the rows with dots and slashes are about.
            EXPECT_EQ(fs::path(j.savedAs).parent_path(), fs::path(downloads));
            EXPECT_EQ(fs::path(j.tmpFile).parent_path(), fs::path(partial));
            EXPECT_EQ(Fetchmoor().currentJobIndex, 2);
        }
        if (c.question.empty()) {
            EXPECT_TRUE(box.Messages.empty());
        } else {
            ASSERT_EQ(box.Messages.size(), 1u);
            EXPECT_NE(box.Messages[0].find(c.question), std::string::npos) << box.Messages[0];
        }
        // SetUp does not empty the folders, so files left here would make the next row's name
        // count as taken.
        for (const std::string& e : c.existing) fs::remove(program.File(e));
    }
}

TEST(FetchmoorTexts, ProgressAndFailureTexts) {
    struct Case {
        std::string size;
        int32_t bytes;
        std::string text;
    };
    // Halves go to the even number: 91 of 200 is 45.5 and shows 46%, 25 of 200 is 12.5 and shows
    // 12%. Where the size is unknown, empty or 0 there is nothing to divide by, and the byte count
    // is shown.
    for (const Case& c : std::vector<Case>{{"200", 91, "46%"},
                                           {"200", 25, "12%"},
                                           {"200", 200, "100%"},
                                           {"unknown", 50, "50"},
                                           {"", 7, "7"},
                                           {"0", 9, "9"}}) {
        DownloadJob job;
        job.fileSize = c.size;
        job.bytesReceived = c.bytes;
        EXPECT_EQ(ProgressText(job), c.text) << c.size << " " << c.bytes;
    }
    EXPECT_EQ(ShortFailureText(11), "file not found");
    EXPECT_EQ(ShortFailureText(12), "timed out");
    EXPECT_EQ(ShortFailureText(14), "redirect loop");
    EXPECT_EQ(ShortFailureText(19), "unknown error");
    EXPECT_EQ(ShortFailureText(1), "user abort");
}

// --- jobs on connections ---------------------------------------------------------

struct Rows : JobRows {
    std::vector<int32_t> changed;
    void RowChanged(int32_t job) override { changed.push_back(job); }
};

// The sounds are recorded by file name instead of played. The runner is made after the model is
// set up and destroyed before the message box host is taken away, since it works with both.
struct RunnerFixture : FetchmoorFixture {
    Rows rows;
    std::vector<std::string> sounds;
    std::unique_ptr<DownloadRunner> runner;

    void SetUp() override {
        FetchmoorFixture::SetUp();
        runner = std::make_unique<DownloadRunner>(&rows);
        runner->playSound = [this](const std::string& path) {
            sounds.push_back(fs::path(path).filename().string());
        };
    }
    void TearDown() override {
        runner.reset();
        FetchmoorFixture::TearDown();
    }
    // Pumps the runner as well as the connections on each pass. The prefix match lets "failed"
    // stand for a failure with whatever reason, which the tests then compare in full.
    bool PumpUntilStatus(int32_t job, const std::string& prefix) {
        return PumpUntil([&] {
            runner->Pump(0);
            return Job(job).status.rfind(prefix, 0) == 0;
        });
    }
};

// A server whose answers the test gives by request number; it records each
// request before answering.
struct ScriptedServer {
    // Must be filled before the first request: with an empty list the index of the last answer
    // would wrap around. The list and the counter are declared before the server, so they exist
    // when it starts and outlast it.
    std::vector<std::function<void(Peer&)>> answers;
    std::atomic<size_t> served{0};
    LoopbackServer* self = nullptr;
    LoopbackServer server{[this](Peer& peer) {
        self->Record(peer.ReadRequest());
        // The turn counts over all connections, and the last answer is repeated: with two answers
        // the turns 0, 1, 2 get answers 0, 1, 1.
        size_t turn = served++;
        answers[std::min(turn, answers.size() - 1)](peer);
    }};
    ScriptedServer() { self = &server; }
    std::string Url(const std::string& leaf) const { return server.Origin() + "/" + leaf; }
};

// With hold the connection stays open until the client closes it; without it the handler returns
// and the download sees the end of the connection.
std::function<void(Peer&)> Answer(const std::string& reply, bool hold = false) {
    return [reply, hold](Peer& peer) {
        peer.Send(reply);
        if (hold) peer.WaitForClose();
    };
}

// The length is independent of the body, so Ok(300, Body(100)) makes a download that is short of
// 200 bytes.
std::string Ok(size_t length, const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n" + body;
}

using RunnerTest = RunnerFixture;

// A 300-byte file whose first answer stops after 100 bytes and holds the
// connection open; the second answer is the rest from byte 100.
int32_t StartHeldAt100(ScriptedServer& s, DownloadRunner& runner) {
    // The second answer has 300 - 100 = 200 bytes, as its header says. It fits a request from byte
    // 100, and the tests that use it check that the client asked for just that.
    s.answers = {
        Answer(Ok(300, Body(100)), true),
        Answer("HTTP/1.0 206 Partial\r\nContent-Length: 200\r\n\r\n" + Body(300).substr(100))};
    return runner.AddAndStart(s.Url("tale.zip"));
}

// Slots count from 1. With 1 and 3 held the gap at 2 is taken before a new number, and a slot that
// no job holds gives -1.
TEST_F(RunnerTest, FreeSlotIsTheSmallestNotHeld) {
    AddDownload("http://h/a.zip");
    AddDownload("http://h/b.zip");
    EXPECT_EQ(runner->GetFreeConnectionSlot(), 1);
    Job(2).connectionSlot = 1;
    Job(3).connectionSlot = 3;
    EXPECT_EQ(runner->GetFreeConnectionSlot(), 2);
    EXPECT_EQ(runner->FindJobByConnection(3), 3);
    EXPECT_EQ(runner->FindJobByConnection(2), -1);
}

// Follows one job to its end: the file moves from the partial folder to the download folder, the
// slot is given back, and the row, the progress and the sound all tell of the finish.
TEST_F(RunnerTest, DownloadFinishesIntoTheDownloadFolder) {
    ScriptedServer s;
    s.answers = {Answer(Ok(200, Body(200)))};
    int32_t job = runner->AddAndStart(s.Url("tale.zip"));
    ASSERT_EQ(job, 2);
    EXPECT_EQ(Job(job).connectionSlot, 1);
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), Body(200));
    EXPECT_FALSE(fs::exists(partial + "/tale.zip"));
    EXPECT_EQ(Job(job).fileSize, "200");
    EXPECT_EQ(Job(job).bytesReceived, 200);
    EXPECT_EQ(Job(job).connectionSlot, -1);
    EXPECT_TRUE(Job(job).startTime.has_value());
    EXPECT_EQ(runner->Look(job).progress, "100%");
    EXPECT_EQ(runner->Look(job).colour, RowColour::Finished);
    EXPECT_EQ(sounds, (std::vector<std::string>{"FileDownloaded.wav"}));
    EXPECT_EQ(rows.changed.back(), job);
}

// The server is asked for the address as it stands; the file takes the
// name it spells, whatever its letters, and a long one keeps its extension.
// The name lasts through the job list's file.
TEST_F(RunnerTest, AnEscapedNameIsSavedDecoded) {
    // The letter takes two bytes in UTF-8, so 150 of them are 300 bytes. Of the 200 allowed the
    // extension needs 4, which leaves 196 bytes or 98 letters. No letter is cut in half.
    std::string longLeaf, longName;
    for (int i = 0; i < 150; ++i) longLeaf += "%D0%94";
    for (int i = 0; i < 98; ++i) longName += "Д";
    const struct {
        std::string leaf, name;
    } cases[] = {
        {"%D0%9F%D1%83%D1%88%D0%BA%D0%B8%D0%BD.fb2", "Пушкин.fb2"},
        {"caf%C3%A9%20cr%C3%A8me.fb2", "café crème.fb2"},
        {longLeaf + ".fb2", longName + ".fb2"},
    };
    std::vector<int32_t> jobs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer s;
        const std::string book = Body(500);
        s.answers = {Answer(Ok(book.size(), book))};
        const int32_t job = runner->AddAndStart(s.Url(c.leaf));
        jobs.push_back(job);
        // Waits for the slot to be free and not for "finished", so that a failed job ends the wait
        // too and shows its status in the check below.
        ASSERT_TRUE(PumpUntil([&] {
            runner->Pump(0);
            return Job(job).connectionSlot == -1;
        }));
        EXPECT_EQ(Job(job).status, "finished");
        EXPECT_EQ(Job(job).fileName, c.name);
        EXPECT_EQ(Job(job).savedAs, downloads + "/" + c.name);
        EXPECT_EQ(ReadFile(downloads + "/" + c.name), book);
        ASSERT_EQ(s.server.Records().size(), 1u);
        EXPECT_EQ(s.server.Records()[0].rfind("GET /" + c.leaf + " ", 0), 0u)
            << s.server.Records()[0];
    }
    // The record is written with this count, so it has to match the list before saving.
    Fetchmoor().jobCount = static_cast<int32_t>(jobs.size());
    ASSERT_TRUE(SaveDownloaderSettings());
    // A fresh model followed by a load stands for the next run of the program.
    InitFetchmoor(program.path.string());
    RestoreDownloaderSettings();
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(Job(jobs[i]).fileName, cases[i].name);
        EXPECT_EQ(Job(jobs[i]).savedAs, downloads + "/" + cases[i].name);
    }
}

// With no Content-Length the end of the connection is the end of the file, so the job finishes and
// does not count as cut off. The progress then has no percentage to show.
TEST_F(RunnerTest, NoLengthShowsUnknownAndTheByteCount) {
    ScriptedServer s;
    s.answers = {Answer("HTTP/1.0 200 OK\r\n\r\n" + Body(77))};
    int32_t job = runner->AddAndStart(s.Url("tale.zip"));
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    EXPECT_EQ(Job(job).fileSize, "unknown");
    EXPECT_EQ(runner->Look(job).sizeCell, "unknown");
    EXPECT_EQ(runner->Look(job).progress, "77");
}

TEST_F(RunnerTest, FailuresReadTheirShortText) {
    ScriptedServer s;
    s.answers = {Answer("HTTP/1.0 404 Not Found\r\n\r\n")};
    int32_t missing = runner->AddAndStart(s.Url("gone.zip"));
    ASSERT_TRUE(PumpUntilStatus(missing, "failed"));
    EXPECT_EQ(Job(missing).status, "failed: file not found");
    // The https address is refused before AddAndStart returns, so the status can be read without
    // pumping. The job is in the list all the same and can be looked at as a failed row.
    int32_t https = runner->AddAndStart("https://h/secure.zip");
    EXPECT_EQ(Job(https).status, "failed: file not found");
    EXPECT_EQ(runner->Look(https).colour, RowColour::Failed);
    EXPECT_EQ(sounds, (std::vector<std::string>{"DownloadError.wav", "DownloadError.wav"}));
}

// The stop keeps the 100 bytes already in the partial file. The restart asks for the rest, so 100
// + 200 bytes make the whole file and the progress is counted against all 300.
TEST_F(RunnerTest, StopThenRestartResumesFromThePartialFile) {
    ScriptedServer s;
    int32_t job = StartHeldAt100(s, *runner);
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(job).bytesReceived == 100;
    }));
    runner->Stop({job});
    EXPECT_EQ(Job(job).status, "failed: user abort");
    EXPECT_EQ(runner->Look(job).colour, RowColour::Failed);
    EXPECT_EQ(Job(job).connectionSlot, -1);
    // The marker is set by stopping a running job; deleting idle ones leaves it empty, as the
    // delete test shows.
    EXPECT_EQ(runner->SuppressMarker(), "stop");
    EXPECT_EQ(ReadFile(partial + "/tale.zip"), Body(100));
    runner->Restart({job});
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    ASSERT_EQ(s.server.Records().size(), 2u);
    EXPECT_NE(s.server.Records()[1].find("Range: bytes=100-\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), Body(300));
    EXPECT_EQ(runner->Look(job).progress, "100%");
}

// After the restart and one pump a single connection is live: the old one was dropped and does not
// write to the partial file beside the new one. The second request continues from the 100 bytes it
// left.
TEST_F(RunnerTest, RestartOfARunningJobStopsItFirst) {
    ScriptedServer s;
    int32_t job = StartHeldAt100(s, *runner);
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(job).bytesReceived == 100;
    }));
    runner->Restart({job});
    runner->Pump(0);
    EXPECT_EQ(router::LiveCount(), 1);
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    EXPECT_NE(s.server.Records()[1].find("Range: bytes=100-\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), Body(300));
}

// The job claims 500 bytes but its partial file has 40. The file decides: the request starts at
// 40, and 40 + 260 gives the 300 bytes of the whole.
TEST_F(RunnerTest, ResumeAsksFromWhatThePartialFileHolds) {
    ScriptedServer s;
    s.answers = {
        Answer("HTTP/1.0 206 Partial\r\nContent-Length: 260\r\n\r\n" + Body(300).substr(40))};
    ASSERT_EQ(AddDownload(s.Url("tale.zip")), 2);
    Job(2).status = "failed: connection lost";
    Job(2).bytesReceived = 500;
    WriteFile(Job(2).tmpFile, Body(40));
    runner->Restart({2});
    ASSERT_TRUE(PumpUntilStatus(2, "finished"));
    EXPECT_NE(s.server.Records()[0].find("Range: bytes=40-\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), Body(300));
}

TEST_F(RunnerTest, FinishedRestartAsksAndAFileInTheWayGivesANewName) {
    ScriptedServer s;
    s.answers = {Answer(Ok(5, "first")), Answer(Ok(6, "second"))};
    int32_t job = runner->AddAndStart(s.Url("tale.zip"));
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    // For a finished job both "no" and a closed box leave it alone, so after two restarts the
    // server has still seen one connection. This differs from adding a link, where closing the box
    // consents.
    box.Answers = {{"no", 0}, {"", 0}, {"yes", 0}};
    runner->Restart({job});
    runner->Restart({job});
    EXPECT_EQ(s.server.Accepted(), 1);
    EXPECT_NE(box.Messages[0].find("has already been downloaded\r\n"), std::string::npos);
    runner->Restart({job});
    // The old status already reads "finished", so waiting for it could end at once. A second
    // accepted connection and a free slot show that the new download is over.
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return s.server.Accepted() == 2 && Job(job).connectionSlot == -1;
    }));
    EXPECT_EQ(Job(job).status, "finished");
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), "first");
    // The earlier file is not overwritten. The new one gets the number 1, not the 0 with which
    // names start when a link is added, and the job's path follows.
    EXPECT_EQ(ReadFile(downloads + "/tale(1).zip"), "second");
    EXPECT_EQ(Job(job).savedAs, downloads + "/tale(1).zip");
}

TEST_F(RunnerTest, AFinishedFileThatCannotBeMovedFailsTheJob) {
    ScriptedServer s;
    s.answers = {Answer(Ok(5, "bytes"))};
    // A file where the chosen download folder should be: the folder cannot be made.
    Fetchmoor().settings.downloadFolder = program.File("books");
    WriteFile(program.File("books"), "in the way");
    int32_t job = runner->AddAndStart(s.Url("tale.zip"));
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(job).connectionSlot == -1;
    }));
    // The whole body arrived, but the job counts as failed because the file could not be put in
    // place. The bytes stay in the partial folder and are not lost.
    EXPECT_EQ(Job(job).status, "failed: cannot create output file");
    EXPECT_EQ(ReadFile(partial + "/tale.zip"), "bytes");
}

TEST_F(RunnerTest, DeleteKeepsTheModelEqualToTheRows) {
    for (const char* leaf : {"a.zip", "b.zip", "c.zip", "d.zip", "e.zip"}) {
        AddDownload(std::string("http://h/") + leaf);
    }
    // The indexes refer to the list as it was before the call: the jobs a to e are 2 to 6, so 3
    // and 5 are b and d. Taken out one by one from the front, index 5 would have become e after
    // the first removal.
    runner->Delete({3, 5});
    ASSERT_EQ(Fetchmoor().HighestIndex(), 4);
    EXPECT_EQ(Job(2).fileName, "a.zip");
    EXPECT_EQ(Job(3).fileName, "c.zip");
    EXPECT_EQ(Job(4).fileName, "e.zip");
    EXPECT_EQ(Fetchmoor().jobCount, 3);
    EXPECT_EQ(runner->SuppressMarker(), "");
    runner->Delete({2, 3, 4});
    EXPECT_EQ(Fetchmoor().HighestIndex(), 1);
    EXPECT_EQ(Fetchmoor().jobCount, 0);
    // With no job left the current index falls back to 1, the last of the two leading entries.
    EXPECT_EQ(Fetchmoor().currentJobIndex, 1);
}

// Deleting a running job has to hide the failure its stop causes. Nothing runs behind the idle
// one, so no such wish may be left over to hide the next real failure.
TEST_F(RunnerTest, DeletingAnIdleJobDoesNotSwallowAnotherFailure) {
    ScriptedServer s;
    s.answers = {[&](Peer& peer) { peer.Send(Ok(1000, Body(10))); }};
    AddDownload("http://h/idle.zip");
    int32_t running = runner->AddAndStart(s.Url("tale.zip"));
    runner->Delete({2});
    // The job before it is gone, so the running one moved from index 3 to 2, and its connection's
    // events must find it there.
    running -= 1;
    ASSERT_TRUE(PumpUntilStatus(running, "failed"));
    EXPECT_EQ(Job(running).status, "failed: connection lost");
}

// Both jobs hold open connections with 10 of 1000 bytes. Closing ends them as stopped by the user,
// without the error sound that other failures make, and brings the stored list up to date.
TEST_F(RunnerTest, ClosingStopsEveryRunningJobWithoutSounds) {
    ScriptedServer s;
    s.answers = {Answer(Ok(1000, Body(10)), true)};
    int32_t a = runner->AddAndStart(s.Url("a.zip"));
    int32_t b = runner->AddAndStart(s.Url("b.zip"));
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(a).bytesReceived == 10 && Job(b).bytesReceived == 10;
    }));
    runner->CloseAll();
    EXPECT_EQ(Job(a).status, "failed: user abort");
    EXPECT_EQ(Job(b).status, "failed: user abort");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(Fetchmoor().jobCount, 2);
    // The stored list keeps both as stopped, ready for a resume.
    RestoreDownloaderSettings();
    ASSERT_EQ(Fetchmoor().HighestIndex(), 3);
    EXPECT_EQ(Job(a).status, "failed: user abort");
    EXPECT_EQ(Job(b).status, "failed: user abort");
    EXPECT_EQ(Job(b).bytesReceived, 10);
}

// The program closed or ended while two jobs ran, its record written as they
// were (as the browser's close writes it): in the next run nothing runs, so
// both read as stopped, and each resumes where its partial file ends.
TEST_F(RunnerTest, JobsRunningWhenTheProgramClosedReadStoppedAndResume) {
    ScriptedServer s;
    const std::string book = Body(300);
    // Counts the requests of both jobs together: the first two get 100 bytes and are held, the
    // later two get the remaining 200.
    std::atomic<int> turn{0};
    s.answers = {[&](Peer& peer) {
        if (turn++ < 2) {
            peer.Send(Ok(300, book.substr(0, 100)));
            peer.WaitForClose();
        } else {
            peer.Send("HTTP/1.0 206 Partial\r\nContent-Length: 200\r\n\r\n" + book.substr(100));
        }
    }};
    int32_t a = runner->AddAndStart(s.Url("a.zip"));
    int32_t b = runner->AddAndStart(s.Url("b.zip"));
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(a).bytesReceived == 100 && Job(b).bytesReceived == 100;
    }));
    ASSERT_EQ(Job(a).status, "downloading");
    // The highest index is 3, and less the one that the two leading entries account for this gives
    // 2 jobs.
    Fetchmoor().jobCount = Fetchmoor().HighestIndex() - 1;
    ASSERT_TRUE(SaveDownloaderSettings());
    runner.reset();  // the program ends: its connections go with it

    InitFetchmoor(program.path.string());
    RestoreDownloaderSettings();
    runner = std::make_unique<DownloadRunner>(&rows);
    ASSERT_EQ(Fetchmoor().HighestIndex(), 3);
    for (int32_t job : {a, b}) {
        // The record said "downloading", which cannot be true of a job without a connection;
        // loading turns it into the stopped status, from which a restart resumes.
        EXPECT_EQ(Job(job).status, "failed: user abort");
        EXPECT_EQ(Job(job).connectionSlot, -1);
        EXPECT_EQ(Job(job).bytesReceived, 100);
    }
    EXPECT_EQ(router::LiveCount(), 0);
    runner->Restart({a, b});
    ASSERT_TRUE(PumpUntil([&] {
        runner->Pump(0);
        return Job(a).status == "finished" && Job(b).status == "finished";
    }));
    const auto records = s.server.Records();
    ASSERT_EQ(records.size(), 4u);
    // The two resumes can arrive in either order, and both must ask from byte 100.
    for (size_t r : {2u, 3u})
        EXPECT_NE(records[r].find("Range: bytes=100-\r\n"), std::string::npos) << records[r];
    EXPECT_EQ(ReadFile(downloads + "/a.zip"), book);
    EXPECT_EQ(ReadFile(downloads + "/b.zip"), book);
}

}  // namespace

namespace {

TEST(DownloaderColumnsTest, HeaderClickWidensAndRestores) {
    auto wide = shelfscope::ColumnClick(shelfscope::ColumnWidths, "file location");
    // The clicked column takes the whole width of 8300 and the others go to 0. A second click on
    // it brings back the standard widths.
    EXPECT_EQ(wide.widths[2], 8300);
    for (int i = 0; i < shelfscope::ColumnCount; ++i) {
        if (i != 2) {
            EXPECT_EQ(wide.widths[static_cast<size_t>(i)], 0) << i;
        }
    }
    EXPECT_EQ(wide.tooltip, "click on column header to see all columns");
    auto back = shelfscope::ColumnClick(wide.widths, "file location");
    EXPECT_EQ(back.widths, shelfscope::ColumnWidths);
    EXPECT_EQ(back.tooltip, "click on column header to see full text");
    // A column resized by hand past 0.8 of the list restores too.
    auto resized = shelfscope::ColumnWidths;
    // 0.8 of 8300 is 6640: at that width the column counts as widened and is restored, while 6639
    // is one short and gets widened.
    resized[1] = 6640;
    EXPECT_EQ(shelfscope::ColumnClick(resized, "status").widths, shelfscope::ColumnWidths);
    resized[1] = 6639;
    EXPECT_EQ(shelfscope::ColumnClick(resized, "status").widths[1], 8300);
}

}  // namespace

namespace {

TEST_F(RunnerTest, AFastDownloadDoesNotFloodTheList) {
    ScriptedServer s;
    const size_t size = 3 << 20;
    s.answers = {Answer(Ok(size, Body(size)))};
    int32_t job = runner->AddAndStart(s.Url("big.zip"));
    // Cleared after the start, so the count below covers the progress and the end of the download.
    rows.changed.clear();
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    // 3072 chunks of 1024 bytes; the row follows at most every 100 ms.
    EXPECT_LT(rows.changed.size(), 300u);
    EXPECT_EQ(runner->Look(job).progress, "100%");
    EXPECT_EQ(Job(job).bytesReceived, static_cast<int32_t>(size));
}

// The handler plays a SOCKS5 proxy that asks for a user and password. It keeps what the client
// sent, grants the connection and then answers the HTTP request itself, so nothing has to listen
// at the address in the URL.
TEST_F(RunnerTest, AStoredSocks5UserIsOfferedTheUserPasswordMethod) {
    LoopbackServer* self = nullptr;
    LoopbackServer proxy([&self](Peer& peer) {
        // The greeting is version 5, the number of methods and then the methods: 2, user and
        // password, comes before 0, no login.
        std::string got = peer.ReadExactly(4);
        peer.Send(std::string{5, 2});
        std::string auth = peer.ReadExactly(2);
        // The second byte is the length of the user name. One more byte is read with it, the
        // length of the password: for "fred" that is 4 + 1 = 5 bytes, and the last of them tells
        // how much the next read takes.
        auth += peer.ReadExactly(static_cast<unsigned char>(auth[1]) + 1u);
        auth += peer.ReadExactly(static_cast<unsigned char>(auth.back()));
        self->Record(got + auth);
        peer.Send(std::string{1, 0});
        // The connect request for an IPv4 address has 4 bytes of header, 4 of address and 2 of
        // port.
        peer.ReadExactly(10);
        peer.Send(std::string{5, 0, 0, 1, 0, 0, 0, 0, 0, 0});
        peer.ReadRequest();
        peer.Send(Ok(2, "ok"));
    });
    self = &proxy;
    DownloaderSettings& settings = Fetchmoor().settings;
    settings.proxyType = 3;
    settings.proxyHost = "127.0.0.1";
    // The port setting is text, and the leading digits count even with a letter behind them.
    settings.proxyPort = std::to_string(proxy.Port()) + "x";
    settings.proxyUser = "fred";
    settings.proxyPassword = "secret";
    int32_t job = runner->AddAndStart("http://127.0.0.1:8080/tale.zip");
    ASSERT_TRUE(PumpUntilStatus(job, "finished"));
    ASSERT_EQ(proxy.Records().size(), 1u);
    const std::string offered = std::string{5, 2, 2, 0, 1, 4} + "fred" + "\6" + "secret";
    EXPECT_EQ(proxy.Records()[0], offered);
    EXPECT_EQ(ReadFile(downloads + "/tale.zip"), "ok");
}

}  // namespace

namespace {

// Hostile and broken servers: each download ends, is named for what went
// wrong, and keeps no partial file that cannot be trusted (nor an empty one).
TEST_F(RunnerTest, HostileServersEndTheirJobsByName) {
    struct Case {
        const char* name;
        std::vector<std::function<void(Peer&)>> answers;
        std::string status;
        // True where the partial file can be resumed later, as after a silence.
        bool partialKept = false;
        int64_t diskMargin = DefaultDiskMargin;
    };
    // Announces 5000 bytes, of which the first row sends 100, so the silence comes in the middle
    // of the body. In the second row everything announced has come, and the silence no longer
    // matters.
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n";
    auto endless = [](Peer& peer) {
        peer.Send("HTTP/1.0 200 OK\r\n\r\n");
        const std::string chunk = Body(64 * 1024);
        // Until the client gives up, never longer than the peer's bound.
        for (int i = 0; i < 2000; ++i) peer.Send(chunk);
    };
    // Gives each redirect a new address, so the chain is not taken for a loop and has to be ended
    // by the limit on their number.
    std::atomic<int> hop{0};
    auto chain = [&hop](Peer& peer) {
        peer.Send("HTTP/1.0 302 Found\r\nLocation: /hop" + std::to_string(++hop) + "\r\n\r\n");
    };
    // A margin of 2^62 bytes is more than a disk has free, so those rows fail as full whatever
    // machine they run on, with or without an announced length.
    const std::vector<Case> cases = {
        {"a header, then silence", {Answer(header + Body(100), true)}, "failed: timed out", true},
        {"all it announced, then silence", {Answer(Ok(100, Body(100)), true)}, "finished", false},
        {"a body longer than its length",
         {Answer(Ok(1000, Body(5000)), true)},
         "failed: longer than announced"},
        {"a 1 MB header line",
         {Answer("HTTP/1.0 200 OK\r\nX-Filler: " + std::string(1 << 20, 'f') + "\r\n\r\n")},
         "failed: header too long"},
        {"a redirect loop",
         {Answer("HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\n"),
          Answer("HTTP/1.0 302 Found\r\nLocation: /tale.zip\r\n\r\n")},
         "failed: redirect loop"},
        {"a chain of redirects", {chain}, "failed: too many redirects"},
        {"an announced length past the free disk",
         {Answer(Ok(5000, Body(5000)), true)},
         "failed: disk full",
         false,
         int64_t{1} << 62},
        {"an endless body past the free disk",
         {endless},
         "failed: disk full",
         false,
         int64_t{1} << 62},
        {"a missing file", {Answer("HTTP/1.0 404 Not Found\r\n\r\n")}, "failed: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer s;
        s.answers = c.answers;
        // Both limits are set before the start and for each row: 300 ms keep the silent rows
        // short, and the margin of one row must not carry over to the next.
        runner->silenceLimitMs = 300;
        runner->diskMargin = c.diskMargin;
        int32_t job = runner->AddAndStart(s.Url("tale.zip"));
        ASSERT_TRUE(PumpUntil([&] {
            runner->Pump(0);
            return Job(job).connectionSlot == -1;
        }));
        EXPECT_EQ(Job(job).status, c.status);
        EXPECT_EQ(fs::exists(Job(job).tmpFile), c.partialKept);
        // The paths come from the job, so the files go before it is deleted. That leaves the name
        // free and the next row's job at index 2.
        fs::remove(Job(job).tmpFile);
        fs::remove(Job(job).savedAs);
        runner->Delete({job});
    }
}

// A body that never ends stops where the file may grow no further, and its
// partial file goes; the limit is set in a child process of its own.
TEST_F(RunnerTest, AnEndlessBodyStopsAtTheFileSizeLimit) {
    ScriptedServer s;
    s.answers = {[](Peer& peer) {
        peer.Send("HTTP/1.0 200 OK\r\n\r\n");
        const std::string chunk = Body(64 * 1024);
        for (int i = 0; i < 2000; ++i) peer.Send(chunk);
    }};
    // The limit holds for a whole process, and a lowered hard limit cannot be raised again without
    // privileges, so it must not be set in the test process. Just the forking thread lives on in
    // the child; the parent's server answers it.
    const pid_t child = fork();
    if (child == 0) {
        // Writing past the limit raises this signal, which by default ends the process. When it is
        // ignored the write fails with an error instead, and the job can report it.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 1 MiB; the server offers up to 2000 chunks of 64 KiB, or 125 MiB.
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        int32_t job = runner->AddAndStart(s.Url("endless.zip"));
        const bool ended = PumpUntil([&] {
            runner->Pump(0);
            return Job(job).connectionSlot == -1;
        });
        const bool named = Job(job).status == "failed: file too large";
        // Leaves without running destructors or the test framework's exit work, which belong to
        // the parent.
        _exit(!ended ? 2 : !named ? 3 : fs::exists(Job(job).tmpFile) ? 4 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no end, 3: another status, 4: partial file kept";
}

// A partial file of nearly 2 GB, sparse so that it costs no disk, stands for
// the bytes a stopped job already has.
std::string PartialPast(int64_t size, const std::string& path) {
    // resize_file needs an existing file, so an empty one is made first; the added part reads as
    // zeros.
    WriteFile(path, "");
    fs::resize_file(path, static_cast<uintmax_t>(size));
    return path;
}

// -1 stands for a file that is missing or cannot be measured, which sets it apart from an empty
// one.
int64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// Returns fewer than n bytes when the file ends sooner. Asking for one byte more than expected
// therefore also shows that nothing follows.
std::string ReadAt(const std::string& path, int64_t from, size_t n) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// A resumed body of unknown length counts on past 2 GB: one that ends
// arrives whole, an endless one ends where the disk margin leaves the disk
// full (set here a few megabytes above what the disk has free).
TEST_F(RunnerTest, ABodyOfUnknownLengthCountsPast2Gb) {
    // 256 KiB below 2^31, that is 2147221504. The tail of 1 MiB takes the count to 2148270080,
    // beyond the 2147483647 that 32 bits with a sign can hold.
    const int64_t had = (int64_t{1} << 31) - 256 * 1024;
    const std::string tail = Body(1 << 20, 'A');
    const std::string head = "HTTP/1.0 206 Partial Content\r\n\r\n";
    auto endless = [head](Peer& peer) {
        peer.Send(head);
        const std::string chunk = Body(64 * 1024);
        // Until the client gives up, never longer than the peer's bound.
        for (int i = 0; i < 4096; ++i) peer.Send(chunk);
    };
    struct Case {
        const char* name;
        std::function<void(Peer&)> answer;
        bool endless;
    };
    const std::vector<Case> cases = {
        {"a body that ends", Answer(head + tail), false},
        {"an endless body", endless, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer s;
        s.answers = {c.answer};
        const int32_t job = AddDownload(s.Url("big.zip"));
        ASSERT_EQ(job, 2);
        PartialPast(had, Job(job).tmpFile);
        Job(job).bytesReceived = had;
        Job(job).status = StoppedStatus();
        // Set back in each row, as the endless one changes it.
        runner->diskMargin = DefaultDiskMargin;
        if (c.endless) {
            // The margin is what must stay free. At 16 MiB less than the free space, about 16 MiB
            // may still be written, while the server offers up to 256 MiB.
            runner->diskMargin = static_cast<int64_t>(fs::space(partial).available) - (16 << 20);
        }
        runner->Restart({job});
        ASSERT_TRUE(PumpUntil([&] {
            runner->Pump(0);
            return Job(job).connectionSlot == -1;
        }));
        ASSERT_EQ(s.server.Records().size(), 1u);
        EXPECT_NE(s.server.Records()[0].find("Range: bytes=" + std::to_string(had) + "-\r\n"),
                  std::string::npos);
        if (c.endless) {
            EXPECT_EQ(Job(job).status, "failed: disk full");
            EXPECT_FALSE(fs::exists(Job(job).tmpFile));
        } else {
            EXPECT_EQ(Job(job).status, "finished");
            const int64_t whole = had + static_cast<int64_t>(tail.size());
            EXPECT_EQ(Job(job).bytesReceived, whole);
            // The length is unknown, so the progress is the plain byte count, the resumed part
            // included.
            EXPECT_EQ(runner->Look(job).progress, std::to_string(whole));
            EXPECT_EQ(SizeOf(Job(job).savedAs), whole);
            // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of text.
            EXPECT_TRUE(ReadAt(Job(job).savedAs, had, tail.size() + 1) == tail);
        }
        fs::remove(Job(job).tmpFile);
        fs::remove(Job(job).savedAs);
        runner->Delete({job});
    }
}

// The settings file keeps a job's count in 32 bits: a count beyond them is
// kept as the largest it holds, and the resume then asks from what the
// partial file has.
TEST_F(RunnerTest, AJobStoppedPast2GbResumesAfterARestart) {
    ScriptedServer s;
    s.answers = {Answer("HTTP/1.0 206 Partial Content\r\n\r\n" + Body(100))};
    // 3221225472 bytes, well past what the record's 32 bits can hold.
    const int64_t had = int64_t{3} << 30;
    ASSERT_EQ(AddDownload(s.Url("big.zip")), 2);
    PartialPast(had, Job(2).tmpFile);
    Job(2).bytesReceived = had;
    // 99 % of the file was there when it stopped.
    Job(2).fileSize = std::to_string(had * 100 / 99);
    Job(2).status = StoppedStatus();
    Fetchmoor().jobCount = 1;
    ASSERT_TRUE(SaveDownloaderSettings());
    // From here on the model comes from the file, where the count was cut to 2147483647.
    InitFetchmoor(program.path.string());
    RestoreDownloaderSettings();
    ASSERT_EQ(Fetchmoor().HighestIndex(), 2);
    // Against the stored size the cut count would read as 66%, so 99% shows that the size of the
    // partial file is what counts after loading.
    EXPECT_EQ(ProgressText(Job(2)), "99%");
    runner->Restart({2});
    ASSERT_TRUE(PumpUntilStatus(2, "finished"));
    ASSERT_EQ(s.server.Records().size(), 1u);
    EXPECT_NE(s.server.Records()[0].find("Range: bytes=" + std::to_string(had) + "-\r\n"),
              std::string::npos)
        << s.server.Records()[0];
    // The reply has no length, so its 100 bytes are added to the full 3 GiB and not to the count
    // kept in the record.
    EXPECT_EQ(Job(2).bytesReceived, had + 100);
    EXPECT_EQ(SizeOf(Job(2).savedAs), had + 100);
    fs::remove(Job(2).savedAs);
}

}  // namespace
