// The Book Image dialog's logic: output names by device, the title and
// author as devices change, dropped files, the book estimate and the preview
// page taken and processed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "CaptureFixture.h"
#include "bookdoc/LiveDocument.h"
#include "bookimage/BookImageServices.h"
#include "bookimage/BookImageState.h"
#include "bookimage/BookImgDialog.h"
#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/WaitFunction.h"

namespace {

using bookimage::BookImage;

// "Война и мир" in the system code page.
const std::string WarAndPeace = "\xC2\xEE\xE9\xED\xE0 \xE8 \xEC\xE8\xF0";

// The dialog's logic without its window: d holds what the controls would show, book is the open
// document and box answers and records the message boxes.
class BookImgDialog : public bookimagetest::CaptureTest {
  protected:
    void SetUp() override {
        CaptureTest::SetUp();
        core::SetMsgBoxHost(&box);
        // The hook captures this fixture, so TearDown has to reset it before the book is
        // destroyed.
        bookdoc::LiveDocHooks().FileDoc = [this] { return &book; };
        d.DeviceTypeL = "GEB1150";
        // Starts with the chosen device counted as applied, so the first real change is the one a
        // test makes.
        previous = d.DeviceTypeL;
    }
    void TearDown() override {
        bookdoc::ResetLiveDocHooks();
        core::SetMsgBoxHost(nullptr);
        CaptureTest::TearDown();
    }
    // The title must come as windows-1251 bytes: both the META line and the code page passed to
    // Load say so.
    void LoadBook(const std::string& title) {
        book.Load(
            "<HTML><HEAD><META content=\"text/html; charset=windows-1251\"></HEAD><BODY>"
            "<H2 id=BookTitle align=center>" +
                title + "</H2><DIV>text</DIV></BODY></HTML>",
            1251);
    }
    std::string Out(const std::string& name) const {
        return core::Settings().BookImgOutputFolder + "\\" + name;
    }
    core::ScriptedMsgBox box;
    html::Document book{1251};
    bookimage::BookImgControls d = bookimage::MakeBookImgControls();
    std::string previous;
};

TEST_F(BookImgDialog, OutputNamesFollowTheDevice) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GEB1150", ".imp"}, {"GEB2150", ".imp"}, {"REB1200", ".imp"},     {"SoftBook", ".imp"},
        {"REB1100", ".rb"},  {"Hiebook", ".kml"}, {"Kavo Varnel", ".lrf"}, {"Kavo Reader", ".lrf"},
    };
    for (const auto& [device, extension] : cases) {
        d.DeviceTypeL = device;
        d.BookTitleB = "Sea Tales";
        d.BookAuthorB = "Jo";
        bookimage::MakeBookImgFileName(d);
        EXPECT_EQ(d.FileSavedB, Out("Sea Tales" + extension)) << device;
        EXPECT_EQ(BookImage().BookImageOutputPath, d.FileSavedB);
    }
    // Empty fields are filled in themselves, not just in the file name. The device is still the
    // loop's last, Kavo Reader, hence the .lrf.
    d.BookTitleB = d.BookAuthorB = "";
    bookimage::MakeBookImgFileName(d);
    EXPECT_EQ(d.BookTitleB, "untitled");
    EXPECT_EQ(d.BookAuthorB, "unknown");
    EXPECT_EQ(d.FileSavedB, Out("untitled.lrf"));
}

TEST_F(BookImgDialog, KavoModelsKeepTheCyrillicTitleAndSwitchingBackTransliteratesIt) {
    LoadBook(WarAndPeace);
    // Text that must disappear: changing to a Kavo model takes the title from the book again,
    // while the file name stays in Latin letters.
    d.BookTitleB = "typed";
    d.DeviceTypeL = "Kavo Reader";
    bookimage::ApplyDevice(d, previous);
    EXPECT_EQ(d.BookTitleB, WarAndPeace);
    EXPECT_EQ(d.FileSavedB, Out("Voyna i mir.lrf"));
    EXPECT_EQ(d.PgWidthB, "584");

    // The applied device again changes nothing, not even a typed page size.
    d.PgWidthB = "500";
    // The test never sets previous between the calls, so ApplyDevice itself has to record the
    // applied device there. That is how it knows that the typed 500 must stay.
    bookimage::ApplyDevice(d, previous);
    EXPECT_EQ(d.PgWidthB, "500");

    d.DeviceTypeL = "GEB1150";
    bookimage::ApplyDevice(d, previous);
    EXPECT_EQ(d.BookTitleB, "Voyna i mir");
    EXPECT_EQ(d.FileSavedB, Out("Voyna i mir.imp"));
    EXPECT_TRUE(d.ImpPrevEnabled);
    // This model's books are .rb files, which the viewer does not open, so its preview is switched
    // off.
    d.DeviceTypeL = "REB1100";
    bookimage::ApplyDevice(d, previous);
    EXPECT_FALSE(d.ImpPrevEnabled);
}

TEST_F(BookImgDialog, OnlyImpBooksAreOpenedInTheViewer) {
    // The viewer records its arguments aside and renames the record into
    // place: the record is whole once it is there.
    const std::string viewer =
        core::ToFsPath(core::JoinPath(core::Core().ProgramFolder, "Quireview"));
    const std::string record = viewer + ".args";
    // A shell script stands in for the viewer and writes each argument followed by a bar. The
    // stream is a temporary, closed at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << record << ".part' && mv '"
                          << record << ".part' '" << record << "'\n";
    // A newly written file is not executable, and the script could not be started without this.
    chmod(viewer.c_str(), 0755);

    EXPECT_FALSE(bookimage::OpenDroppedBook("C:\\books\\tale.rb"));
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "wrong file type\r\nOnly imp-files preview is supported");
    // Switches the messages to Russian. The check below, rfind from position 0 compared with 0,
    // tests that the message begins with the text.
    core::Settings().RusHelp = 1;
    bookimage::OpenDroppedBook("tale.txt");
    EXPECT_EQ(box.Messages[1].rfind("неправильный тип файла\r\n", 0), 0u);

    // The capital extension must be accepted like a small one, and the space in the name must not
    // split the path into two arguments.
    const std::string book = core::JoinPath(core::Core().ProgramFolder, "My Tale.IMP");
    ASSERT_TRUE(bookimage::OpenDroppedBook(book));
    // The viewer is a process of its own, so its record is awaited, for at most 500 times 10 ms.
    for (int i = 0; i < 500 && !core::FileExists(core::FromFsPath(record)); ++i) core::WaitMs(10);
    EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(record)), "-r|" + core::ToFsPath(book) + "|");
    EXPECT_EQ(box.Messages.size(), 2u);
    bookimage::CloseQuireview();
}

// Size and time are the page's figures times the pages: 12345 bytes by 200 is 2469000, shown as
// 2469 kb, and 180 ms by 200 is 36 seconds. The last case comes to 6000000000 bytes, more than 32
// bits hold, so the product needs a wider type.
TEST(EstimateReport, SizeTimeAndTypeByDevice) {
    EXPECT_EQ(bookimage::PreviewPageReport(12345, 200, 180, "GEB1150"),
              "estimated book parameters\r\n\r\npage size: 12345 bytes\r\nN of pages: 200\r\n"
              "file size: 2469 kb\r\ncreation time: 36 sec\r\nfile type: imp");
    // 2 ms by 200 pages is 0.4 seconds, which is shown as 1 and not as 0.
    const std::string quick = bookimage::PreviewPageReport(12345, 200, 2, "Kavo Varnel");
    EXPECT_NE(quick.find("creation time: 1 sec"), std::string::npos);
    EXPECT_NE(quick.find("file type: lrf"), std::string::npos);
    EXPECT_NE(bookimage::PreviewPageReport(1, 1, 1, "Hiebook").find("file type: kml"),
              std::string::npos);
    EXPECT_NE(bookimage::PreviewPageReport(1, 1, 1, "REB1100").find("file type: rb"),
              std::string::npos);
    // Beyond 32767 the figures are shown as they are.
    EXPECT_NE(bookimage::PreviewPageReport(200000, 30000, 10, "GEB1150").find("file size: 6000000"),
              std::string::npos);
}

TEST_F(BookImgDialog, ThePreviewPageIsProcessedAsABookPageAndTimed) {
    bookimage::CaptureSteps().MakeImager = bookimage::MakePictureImager;
    int64_t clock = 0;
    // Each reading is 90 ms after the one before, so the measured time depends only on how often
    // the clock is read.
    bookimage::CaptureSteps().NowMs = [&clock] { return clock += 90; };
    // Three steps of 90 ms make 270 ms a page, and 200 pages make the 54 seconds expected below.
    BookImage().Pages.EstimatedPageCount = 200;
    std::string shownReport;
    bookimage::DialogSteps().ShowBookParams = [&](const std::string& r) { shownReport = r; };
    // A quarter turn swaps the sides: the page of 318 by 448 is shown as 448 by 318.
    d.RotateAngle = "90";
    imaging::Picture shown;
    std::string report;
    ASSERT_TRUE(bookimage::MakePagePreviewAndEstimate(d, shown, report));
    // The hook refers to the local shownReport, so it is removed before the test can end.
    bookimage::DialogSteps() = {};
    EXPECT_EQ(report, shownReport);
    // A page takes its photograph, its processing and its step to the next
    // page: 90 ms each.
    EXPECT_NE(report.find("creation time: 54 sec"), std::string::npos) << report;
    EXPECT_EQ(report.find("page size: 0 bytes"), std::string::npos);
    // Turned: the picture is laid out as the device will show it.
    EXPECT_EQ(shown.PictureWidth(), 448);
    EXPECT_EQ(shown.PictureHeight(), 318);
    // The picture saved to measure the page's size must not stay behind.
    EXPECT_FALSE(core::FileExists(TmpOut("SizeTestPng.png")));
}

// The result tells the caller whether to close the window: true when no make is running, false
// when one is and has only been asked to stop.
TEST_F(BookImgDialog, CancelStopsAMakeAndClosesOtherwise) {
    BookImage().BookImgMaking = false;
    EXPECT_TRUE(bookimage::BookImgCancel());
    BookImage().BookImgMaking = true;
    EXPECT_FALSE(bookimage::BookImgCancel());
    EXPECT_TRUE(BookImage().BookImgStopRequested);
    // The preview does nothing while the stop is requested.
    int closed = 0;
    // Counts the closing of an older preview, so a count of 0 shows that ImgShowPreview turned
    // back before that step.
    bookimage::DialogSteps().ClosePreviewWindow = [&] { ++closed; };
    bookimage::ImgShowPreview(d);
    bookimage::DialogSteps() = {};
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(BookImage().BookImgMaking);
}

}  // namespace
