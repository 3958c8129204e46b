// The capture run on the headless layout: pictures, page lists, packing by
// device, the one-page book, cancel and a picture that never comes.
#include <gtest/gtest.h>

#include "CaptureFixture.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PictureMakers.h"
#include "core/SettingsStore.h"

namespace {

using bookimage::BookImage;
using bookimagetest::CaptureTest;

class Capture : public CaptureTest {
  protected:
    // Runs a whole book for one device. The cover maker only returns a path and creates no file,
    // so tests can look for the cover's name in the lists but not for the picture. Steps a test
    // wants to replace must be replaced before this call, as the capture has ended when it
    // returns.
    void Make(const std::string& device, int lines) {
        core::Settings().BookImgDeviceType = device;
        bookimage::Makers().MakeBookImageCover = [this](const std::string&, const std::string&) {
            return TmpOut("cover.png");
        };
        BookImage().BookImageCoverPicture = "cover source";
        Lay(Lines(lines));
        bookimage::CaptureBookImagePages(false);
    }
    std::string Ref(int page) const {
        return "<img src=\"" + TmpOut(std::to_string(page) + ".png") + "\">";
    }
};

// A 448-pixel view holds 22 whole lines of 20 pixels, so 50 lines fill pages of 22, 22 and 6.
TEST_F(Capture, AThreePageGebBookListsTheCoverAndThreePicturesForThePublisher) {
    Make("GEB1150", 50);
    EXPECT_EQ(taken, 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(core::FileExists(TmpOut(std::to_string(page) + ".png"))) << page;
    EXPECT_FALSE(core::FileExists(TmpOut("4.png")));
    EXPECT_EQ(core::ReadWholeFile(TmpOut("ImagesHtml.htm")),
              "<HTML><BODY><P align=center><img src=\"" + TmpOut("cover.png") + "\"></P>" + Ref(1) +
                  Ref(2) + Ref(3) + "</BODY></HTML>");
    EXPECT_EQ(impRequest.HtmlFile, TmpOut("ImagesHtml.htm"));
    EXPECT_EQ(packs, 1);
    // Exactly one result is shown, and it is a success; a second report would make the vector
    // longer.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(pageWindowUnloads, 1);
    EXPECT_EQ(BookImage().CapturedPageCount, 3);
    EXPECT_FALSE(BookImage().BookImageBusy);
    EXPECT_FALSE(BookImage().BookImgMaking);
    EXPECT_TRUE(BookImage().BookImageOutputPath.empty());
}

// The page names its pictures without a folder, while the list passed to the packer carries full
// paths. The list also starts with an empty entry, ahead of the cover, so the first page picture
// is at index 2.
TEST_F(Capture, TheRocketBookGetsItsPageAndAPictureListEndingInAnEmptyEntry) {
    Make("REB1100", 50);
    const std::string page = core::ReadWholeFile(TmpOut("FcRbBook.html"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(page.rfind("<HTML><BODY>", 0), 0u);
    EXPECT_NE(page.find("<IMG SRC=\"1.png\"><IMG SRC=\"2.png\"><IMG SRC=\"3.png\"></BODY></HTML>"),
              std::string::npos);
    const std::vector<std::string> expected{
        "", TmpOut("cover.png"), TmpOut("1.png"), TmpOut("2.png"), TmpOut("3.png"), ""};
    EXPECT_EQ(rbList, expected);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// The writer gets page and object text instead of html, hence the checks that no html tags are
// left in it. ShowResult is not called for this device, so results stays empty even though the
// book was made.
TEST_F(Capture, KavoReaderHandsLrsPagesToTheLrfWriterAndLeavesTheLabelAlone) {
    Make("Kavo Reader", 50);
    EXPECT_EQ(packs, 1);
    EXPECT_EQ(lrfPages.find("<HTML>"), std::string::npos);
    EXPECT_EQ(lrfPages.find("</BODY>"), std::string::npos);
    size_t pages = 0;
    // The space in the searched text keeps longer tag names that begin with Page out of the count.
    // Stepping one character past each hit stops the same tag from being found again.
    for (size_t at = 0; (at = lrfPages.find("<Page ", at)) != std::string::npos; ++at) ++pages;
    EXPECT_EQ(pages, 3u);
    EXPECT_NE(lrfObjects.find("file=\"3.png\""), std::string::npos);
    EXPECT_EQ(lrfBook.Device, "Kavo Reader");
    EXPECT_EQ(lrfBook.PageNumber, 3);
    EXPECT_TRUE(results.empty());
    // The dialog's commands are free again once the book is made.
    EXPECT_FALSE(BookImage().BookImgMaking);
    EXPECT_FALSE(BookImage().BookImageBusy);
}

TEST_F(Capture, AOnePageBookLoopsOnce) {
    Make("GEB1150", 5);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(BookImage().CapturedPageCount, 1);
    EXPECT_TRUE(core::FileExists(TmpOut("1.png")));
    EXPECT_FALSE(core::FileExists(TmpOut("2.png")));
}

// 70 lines need four pages (22, 22, 22 and 4), so the stop comes with two pages still to do. The
// flag is raised inside the step, and page two is still taken, which is why taken is 2 and not 1.
TEST_F(Capture, CancelAfterPageTwoPacksNothingDeletesTmpOutAndUnloadsTheWindows) {
    // Copied first so that the replacement can still draw and count the page through the fixture's
    // own step.
    auto take = bookimage::CaptureSteps().TakePage;
    bookimage::CaptureSteps().TakePage = [&](imaging::Picture& p) {
        if (BookImage().CurrentCapturePage == 2) BookImage().BookImgStopRequested = true;
        return take(p);
    };
    Make("GEB1150", 70);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(packs, 0);
    EXPECT_EQ(allWindowUnloads, 1);
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_FALSE(BookImage().BookImageBusy);
    EXPECT_TRUE(results.empty());
}

// Only the first page is taken: the run waits for its picture, gives up and reports a failure, but
// still unloads the page window and clears the busy flag.
TEST_F(Capture, APictureThatNeverComesEndsTheRunAfterTheLimit) {
    imagerWrites = false;
    int64_t clock = 0;
    // Each reading moves the clock on by a second, so the wait ends without real time passing. The
    // bounds below accept a limit reached after 11 to 19 readings.
    bookimage::CaptureSteps().NowMs = [&clock] { return clock += 1000; };
    Make("GEB1150", 50);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(packs, 0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_GT(clock, 10000);
    EXPECT_LT(clock, 20000);
    EXPECT_EQ(pageWindowUnloads, 1);
    EXPECT_FALSE(BookImage().BookImageBusy);
}

// The settings supply inversion and screen, the dialog supplies equalizing and angle. Equalizing
// and inverting come before the colour depth is reduced, and turning comes after it. A step that
// is switched off leaves no entry at all, as the first case shows with no rotate line for angle 0.
TEST_F(Capture, EveryPageGoesThroughTheImageComponentInOrder) {
    struct Case {
        int Equalize, Invert;
        const char* Screen;
        const char* Angle;
        std::vector<std::string> Steps;
    };
    // The rotation background 16777215 is 0xFFFFFF, white in all three channels.
    const std::vector<Case> cases = {
        {0, 0, "black", "0", {"load im.bmp", "depth 1,0,1", "format 3", "save 1.png"}},
        {1,
         1,
         "16 colors",
         "90",
         {"load im.bmp", "equalize", "negative", "depth 16,0,0", "rotate 90 16777215", "format 3",
          "save 1.png"}},
    };
    for (const Case& c : cases) {
        imagerLog.clear();
        core::Settings().BookImgInvert = static_cast<int16_t>(c.Invert);
        core::Settings().BookImgScreen = c.Screen;
        bookimage::CaptureSteps().DialogControls = [&c] {
            bookimage::BookImgControls d = bookimage::MakeBookImgControls();
            d.DeviceTypeL = "GEB1150";
            d.EqualizeB = static_cast<int16_t>(c.Equalize);
            d.RotateAngle = c.Angle;
            return d;
        };
        Lay(Lines(5));
        bookimage::CaptureBookImagePages(false);
        EXPECT_EQ(imagerLog, c.Steps) << c.Screen;
    }
}

// The name's prefix does not decide the family: REB1100 is REB while REB1200 belongs to GEB, and
// the two Kavo devices stay families of their own.
TEST(DeviceFamily, ByDevice) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"Hiebook", "Hiebook"},
                                                                    {"REB1100", "REB"},
                                                                    {"Kavo Varnel", "Kavo Varnel"},
                                                                    {"Kavo Reader", "Kavo Reader"},
                                                                    {"GEB1150", "GEB"},
                                                                    {"GEB2150", "GEB"},
                                                                    {"REB1200", "GEB"},
                                                                    {"SoftBook", "GEB"}};
    for (const auto& [device, family] : cases)
        EXPECT_EQ(bookimage::DeviceFamilyOf(device), family) << device;
}

}  // namespace
