// The multi-book batch with a fake batch window and a fake pagination and
// capture: the log, names, the stall limit and the globals it puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CaptureFixture.h"
#include "bookdoc/BookMakerHost.h"
#include "bookimage/BookImageParameters.h"
#include "bookimage/MultiBookImages.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "platform/tools/imppublisher/ImpPublisher.h"

namespace {

using bookimage::BookImage;

class FakeBatchWindow : public bookimage::BookImageBatchWindow {
  public:
    std::vector<std::string> Books;
    std::vector<std::string> Calls;
    std::vector<std::string> BookPaths() const override { return Books; }
    void EnableCommands(bool on) override { Calls.push_back(on ? "on" : "off"); }
    void ShowCurrentBook(int i) override { Calls.push_back("book " + std::to_string(i)); }
    void SetOverallProgress(int done, int total) override {
        Calls.push_back(std::to_string(done) + "/" + std::to_string(total));
    }
    void SetBookProgress(int) override {}
    void SetCounts(int made, int failed) override {
        Calls.push_back("made " + std::to_string(made) + " failed " + std::to_string(failed));
    }
    void ShowRunDevice(const std::string& device) override { Calls.push_back("device " + device); }
    bool StopRequested() const override { return Stop; }
    // The window closed during the run.
    bool Stop = false;
};

class Batch : public bookimagetest::CaptureTest {
  protected:
    void SetUp() override {
        CaptureTest::SetUp();
        core::Clock().FixedNow = core::DateTime{2026, 12, 18, 9, 30, 0};
        core::Settings().BookImgDeviceType = "GEB1150";
        // The IMP publisher is in place; the fake pagination writes the books.
        imppub::RegisterImpPublisher([] { return imppub::ImpPublisher{}; });
        core::MakeDir(core::Settings().BookImgOutputFolder);
        bookimage::CaptureSteps().NowMs = [this] { return clock += 250; };
        // The pagination: a made book gets 3 pages and its file; a stalled
        // one never loads.
        bookimage::PaginationWindow().Use(&pagination);
    }
    void TearDown() override {
        imppub::RegisterImpPublisher(nullptr);
        bookimage::PaginationWindow().Use(nullptr);
        core::ResetClock();
        CaptureTest::TearDown();
    }
    std::string AddBook(const std::string& name) {
        const std::string path = core::JoinPath(core::Core().ProgramFolder, name);
        core::WriteWholeFile(path, "<HTML><BODY><DIV>Some text of the book.</DIV></BODY></HTML>");
        window.Books.push_back(path);
        return path;
    }
    std::string Log() const { return core::ReadWholeFile(core::Globals().MultiBookImageLogFile); }
    FakeBatchWindow window;
    int64_t clock = 0;
    int started = 0;
    std::set<int> fails, stalls;
    // The book after which the window is closed (-1: never).
    int closeAfter = -1;
    struct Pagination : bookimage::IPaginationWindow {
        Batch& test;
        explicit Pagination(Batch& t) : test(t) {}
        void ShowPaginationWindow() override {
            const int n = test.started++;
            if (test.stalls.count(n)) return;
            if (!test.fails.count(n)) {
                core::WriteWholeFile(BookImage().BookImageOutputPath, std::string(12000, 'x'));
                BookImage().CapturedPageCount = 3;
            }
            BookImage().BookImageBusy = false;
            if (n == test.closeAfter) test.window.Stop = true;
        }
    } pagination{*this};
};

TEST_F(Batch, TheLogOfAMadeAndAFailedBookMatchesTheGoldenFile) {
    fails = {1};
    const std::string first = AddBook("first.html0");
    const std::string second = AddBook("second.html0");
    bookimage::MakeMultiBookImages(window);
    std::string golden =
        core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/MultiBookImage.log"));
    // A log for people: UTF-8, the desktop's line ends and paths.
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"<first>", core::ToFsPath(first)},
          {"<second>", core::ToFsPath(second)},
          {"<out>", core::ToFsPath(core::Settings().BookImgOutputFolder)}})
        core::ReplaceAll(golden, mark, value);
    EXPECT_EQ(Log(), golden);
    EXPECT_EQ(window.Calls.front(), "off");
    EXPECT_EQ(window.Calls.back(), "on");
    EXPECT_FALSE(BookImage().MultiBookImageRunning);
}

// Without the program that packs the device's books the batch says so and
// opens no book: nothing is laid out, captured or logged.
TEST_F(Batch, BooksThatCannotBePackedHereAreRefusedBeforeTheFirstOpens) {
    imppub::RegisterImpPublisher(nullptr);
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    AddBook("one.html0");
    AddBook("two.html0");
    for (const char* device : {"GEB1150", "REB1200", "Hiebook"}) {
        SCOPED_TRACE(device);
        core::Settings().BookImgDeviceType = device;
        box.Messages.clear();
        bookimage::MakeMultiBookImages(window);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("cannot be made here"), std::string::npos)
            << box.Messages[0];
        EXPECT_EQ(started, 0);
        EXPECT_EQ(window.Calls, std::vector<std::string>{});
        EXPECT_FALSE(core::FileExists(core::Globals().MultiBookImageLogFile));
    }
    core::SetMsgBoxHost(nullptr);
}

TEST_F(Batch, AnEmptyListWritesOnlyTheFooterAndTheGlobalsComeBack) {
    core::WriteWholeFile(core::Globals().MultiBookImageLogFile, "old\r\n");
    core::Session().BookFolder = "folder";
    core::CurrentBookFile() = "current.html0";
    core::Settings().BookCharset = "Win1252";
    core::Settings().BookLanguage = "English";
    bookimage::MakeMultiBookImages(window);
    EXPECT_EQ(Log(), "old\r\n     all finished\n     Date: 18.12.2026. Time: 09:30:00\n");
    AddBook("one.html0");
    bookimage::MakeMultiBookImages(window);
    EXPECT_EQ(core::Session().BookFolder, "folder");
    EXPECT_EQ(core::CurrentBookFile(), "current.html0");
    EXPECT_EQ(core::Settings().BookCharset, "Win1252");
    EXPECT_EQ(core::Settings().BookLanguage, "English");
}

// The window's status line names the device of the run: the Book Image
// window's choice, which the settings hold only once that window stores it.
TEST_F(Batch, TheWindowIsToldTheDeviceTheRunMakesBooksFor) {
    AddBook("one.html0");
    bookimage::CaptureSteps().DialogControls = [] {
        bookimage::BookImgControls dialog = bookimage::MakeBookImgControls();
        bookimage::ImgShowCurrentParameters(dialog);
        dialog.DeviceTypeL = "REB1200";
        return dialog;
    };
    bookimage::MakeMultiBookImages(window);
    bookimage::CaptureSteps().DialogControls = nullptr;
    ASSERT_GE(window.Calls.size(), 2u);
    EXPECT_EQ(window.Calls[1], "device REB1200");
    EXPECT_EQ(std::count(window.Calls.begin(), window.Calls.end(), "device GEB1150"), 0);
}

TEST_F(Batch, ARepeatedTitleGetsANumberAndABookThatNeverLoadsFailsAfterTheLimit) {
    stalls = {1};
    AddBook("a.html0");
    AddBook("b.html0");
    AddBook("c.html0");
    bookimage::MakeMultiBookImages(window);
    const std::string out = core::Settings().BookImgOutputFolder;
    EXPECT_TRUE(core::FileExists(out + "\\untitled.imp"));
    EXPECT_TRUE(core::FileExists(out + "\\untitled_1.imp"));
    EXPECT_EQ(started, 3);
    EXPECT_NE(window.Calls.end(),
              std::find(window.Calls.begin(), window.Calls.end(), "made 2 failed 1"));
    EXPECT_GT(clock, bookimage::BatchBookStallMs);
}

TEST_F(Batch, NamesKeepCyrillicForLrfAndEveryNameTakenFailsTheBook) {
    const std::string title = "\xC2\xEE\xE9\xED\xE0";  // "Война"
    bookimage::BatchBookNames names{title, "", ""};
    std::string path;
    ASSERT_TRUE(bookimage::MakeMultiBookImageName(".lrf", names, path));
    EXPECT_EQ(path, core::Settings().BookImgOutputFolder + "\\" + title + ".lrf");
    EXPECT_EQ(names.Author, "unknown");
    names = {title, "", ""};
    ASSERT_TRUE(bookimage::MakeMultiBookImageName(".imp", names, path));
    EXPECT_EQ(names.Title, "Voyna");

    const std::string base = core::Settings().BookImgOutputFolder + "\\Voyna";
    core::WriteWholeFile(base + ".imp", "kept");
    for (int n = 1; n <= 100; ++n)
        core::WriteWholeFile(base + "_" + std::to_string(n) + ".imp", "kept");
    names = {"Voyna", "", ""};
    EXPECT_FALSE(bookimage::MakeMultiBookImageName(".imp", names, path));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(core::ReadWholeFile(base + "_100.imp"), "kept");
}

// Books without a header of their own are named, and logged, by their
// author and title headings, as the dialog takes them; the Cyrillic of a
// reader book's name is written into the log as UTF-8. No work file of the
// pages is left once the batch is over.
TEST_F(Batch, BooksWithoutAHeaderAreNamedByTheirHeadingsAndLeaveNoWorkFiles) {
    core::Settings().BookImgDeviceType = "Kavo Varnel";
    const std::string night = core::JoinPath(core::Core().ProgramFolder, "night.html0");
    core::WriteWholeFile(night,
                         "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
                         "<H2 id=BookTitle align=center><FONT color=#000000>Night Train</FONT>"
                         "</H2><DIV>Some text of the book.</DIV></BODY></HTML>");
    const std::string morning = core::JoinPath(core::Core().ProgramFolder, "morning.html0");
    core::WriteWholeFile(morning, core::AnsiText("<HTML><BODY><H2 id=BookTitle align=center>"
                                                 "Утро</H2><DIV>Текст книги.</DIV></BODY></HTML>"));
    window.Books = {night, morning};
    bookimage::MakeMultiBookImages(window);
    const std::string out = core::Settings().BookImgOutputFolder;
    EXPECT_TRUE(core::FileExists(out + "\\Night Train.lrf"));
    EXPECT_TRUE(core::FileExists(out + "\\" + core::AnsiText("Утро") + ".lrf"));
    const std::string log = Log();
    EXPECT_NE(log.find("title: Night Train; author: Ann Lee; genre: General interest\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("title: Утро; author: unknown;"), std::string::npos) << log;
    EXPECT_NE(log.find("output file: " + core::ToFsPath(out) + "/Утро.lrf\n"), std::string::npos)
        << log;
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
}

// With the Book Image dialog closed the books are made with the stored
// options, and the options stay as the user left them.
TEST_F(Batch, TheStoredOptionsMakeTheBooksAndSurviveTheRun) {
    core::SettingsState& s = core::Settings();
    s.BookImgDeviceType = "REB1200";
    s.BookImgPageWidth = 412;
    s.BookImgLeftMargin = 7;
    s.BookImgFontName = "Georgia";
    const core::SettingsState before = s;
    AddBook("one.html0");
    bookimage::MakeMultiBookImages(window);
    EXPECT_TRUE(core::FileExists(s.BookImgOutputFolder + "\\untitled.imp")) << Log();
    EXPECT_EQ(s.BookImgDeviceType, before.BookImgDeviceType);
    EXPECT_EQ(s.BookImgPageWidth, before.BookImgPageWidth);
    EXPECT_EQ(s.BookImgLeftMargin, before.BookImgLeftMargin);
    EXPECT_EQ(s.BookImgFontName, before.BookImgFontName);
    EXPECT_EQ(s.BookImgTextSize, before.BookImgTextSize);
}

// An empty book file and one that holds no text make no page-image book:
// each is counted as failed and the log says why; the book between them is
// made.
TEST_F(Batch, FilesThatHoldNoBookFailWithWhyInTheLog) {
    const std::string empty = core::JoinPath(core::Core().ProgramFolder, "empty.html0");
    core::WriteWholeFile(empty, "");
    window.Books.push_back(empty);
    AddBook("good.html0");
    const std::string binary = core::JoinPath(core::Core().ProgramFolder, "library.html0");
    std::string bytes =
        "\x7F"
        "ELF";
    for (int i = 0; i < 300; ++i) bytes += std::string("\0\0\x10\x03\0\x3E\0\x01", 8);
    core::WriteWholeFile(binary, bytes);
    window.Books.push_back(binary);
    bookimage::MakeMultiBookImages(window);
    EXPECT_EQ(window.Calls[window.Calls.size() - 2], "made 1 failed 2");
    EXPECT_EQ(started, 1);  // only the good book was laid out
    const std::string log = Log();
    EXPECT_NE(log.find("title: ; author: ; genre: General interest\noutput file: \nfailed: "
                       "the file is empty"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("title: ; author: ; genre: General interest\noutput file: \nfailed: "
                       "the file holds no text"),
              std::string::npos)
        << log;
}

// The window closed while the first of three books is made: the run ends
// after it, and the log says where.
TEST_F(Batch, AStopEndsTheRunAfterTheBookInHand) {
    closeAfter = 0;
    for (const char* name : {"one.html0", "two.html0", "three.html0"}) AddBook(name);
    bookimage::MakeMultiBookImages(window);
    EXPECT_EQ(started, 1);
    const std::string log = Log();
    EXPECT_EQ(std::count(window.Calls.begin(), window.Calls.end(), "book 1"), 0);
    EXPECT_NE(log.find("stopped after book 1 of 3"), std::string::npos) << log;
    EXPECT_NE(log.find("run stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find("all finished"), std::string::npos) << log;
    EXPECT_EQ(window.Calls.back(), "on");
    EXPECT_FALSE(BookImage().MultiBookImageRunning);
}

}  // namespace
