/*
 * Runs the page-image book maker against a fake five-page document and checks which pages are
 * rendered, how their pictures are processed and what reaches the packager. Input comes from the
 * shared Leaf() state and from the texts of the fake tools window, which the fixture fills before
 * a test changes single values. Renders, image steps and packager calls are recorded as strings,
 * so order and arguments can be compared directly. One test uses the real image code instead and
 * reads the written pictures back.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"
#include "platform/imaging/Imaging.h"

using namespace leafsprout;

namespace {

class LeafBook : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    FakeToolsWindow tools;
    FakeDocument* doc = nullptr;
    std::vector<std::string> steps;
    std::vector<std::string> packaged;
    // While true, the maker set in SetUp hands out recording steps, which write no picture files.
    bool recordOps = true;

    void SetUp() override {
        ResetLeaf();
        core::SetMsgBoxHost(&box);
        InitDefinitions();
        InitViewGeometry();
        SetToolsWindow(&tools);
        auto document = std::make_unique<FakeDocument>();
        for (int i = 0; i < 5; ++i) document->Pages.push_back({200, 300, 10, 20, 30});
        doc = document.get();
        SetCurrentDocument(std::move(document));
        Leaf().View.PageCount = 5;
        Leaf().View.CurrentZoom = 80;
        // With the crop rule of 1 pixel in and 6 pixels less, this box gives a crop at 13,23 of 50
        // by 80 pixels.
        Leaf().Boxes.CurrentBox = {12 * Px, 22 * Px, 56 * Px, 86 * Px};
        tools.Texts["ReaderListL"] = "REB1200";
        tools.Texts["ScreenL"] = "16 colors";
        SetImageOpsMaker([this]() -> std::unique_ptr<IPageImageOps> {
            if (!recordOps) return nullptr;
            auto ops = std::make_unique<RecordingOps>();
            ops->Steps = &steps;
            return ops;
        });
        // The lrf packager is given its file list as text, while the imp packager takes no
        // argument. The fake therefore reads ImagesHtml.htm during the call; after the run that
        // file is already deleted.
        SetPackagers({[this](const std::string& list) { packaged.push_back("lrf " + list); },
                      [this] {
                          packaged.push_back("imp " +
                                             core::ReadWholeFile(core::JoinPath(
                                                 Leaf().Defs.PageImageFolder, "ImagesHtml.htm")));
                      }});
        Leaf().Book.StartPageText = "1";
        Leaf().Book.EndPageText = "5";
        Leaf().Book.KeepImages = true;
    }
    void TearDown() override {
        // The maker and the packagers capture this fixture, and the window and message box are its
        // members, so the shared state must let go of them before the fixture is destroyed.
        SetImageOpsMaker(nullptr);
        SetPackagers({});
        SetToolsWindow(nullptr);
        SetCurrentDocument(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
    // Picks the file names out of the recorded steps in the order of saving; the 5 characters cut
    // off are the "save " prefix.
    std::vector<std::string> Saved() {
        std::vector<std::string> names;
        for (const auto& s : steps)
            if (s.rfind("save ", 0) == 0) names.push_back(s.substr(5));
        return names;
    }
};

}  // namespace

// Test mode ignores the typed range and takes pages 1 to 3, or fewer if the document is shorter.
// Otherwise 4.6 rounds to 5, a start of 4 beyond an end of 2 is lowered to 2, and 0 to 9 is
// clamped to 1 to 5.
TEST_F(LeafBook, PageRanges) {
    const struct {
        bool test;
        int count;
        std::string start, end;
        int first, last;
    } cases[] = {
        {true, 5, "4", "5", 1, 3},  {true, 1, "", "", 1, 1},    {false, 5, "2", "4.6", 2, 5},
        {false, 5, "4", "2", 2, 2}, {false, 5, "0", "9", 1, 5},
    };
    for (const auto& c : cases) {
        Leaf().View.TestBookMode = c.test;
        Leaf().View.PageCount = static_cast<int16_t>(c.count);
        Leaf().Book.StartPageText = c.start;
        Leaf().Book.EndPageText = c.end;
        int first = 0, last = 0;
        BookPageRange(first, last);
        EXPECT_EQ(first, c.first) << c.start << "-" << c.end;
        EXPECT_EQ(last, c.last) << c.start << "-" << c.end;
    }
}

TEST_F(LeafBook, TestModeMakesTheFirstThreePagesAsImpPageList) {
    Leaf().View.TestBookMode = true;
    Leaf().Settings.Brightness = 5;
    tools.Texts["EqualizeB"] = "1";
    tools.Texts["GrayScaleB"] = "1";
    ASSERT_TRUE(MakePageImageBook());
    // Test mode lasts for one run: the maker switches it off itself.
    EXPECT_FALSE(Leaf().View.TestBookMode);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    // Page 1 takes six steps here. The order matters, since brightness and equalizing work on the
    // full colours before these are reduced to 16, and the format is set before saving. No
    // contrast step is recorded.
    const std::vector<std::string> firstPage(steps.begin(), steps.begin() + 6);
    EXPECT_EQ(firstPage, (std::vector<std::string>{"load 50x80", "brightness 5", "equalize",
                                                   "reduce 16,0,1", "format 3", "save 1.png"}));
    const std::string folder = Leaf().Defs.PageImageFolder;
    ASSERT_EQ(packaged.size(), 1u);
    EXPECT_EQ(packaged[0], "imp <HTML><BODY><div align=center><img src=\"" + folder +
                               "\\1.png\"></div><div align=center><img src=\"" + folder +
                               "\\2.png\"></div><div align=center><img src=\"" + folder +
                               "\\3.png\"></div></BODY></HTML>");
    // Kept images: the page list goes, the pictures stay.
    EXPECT_FALSE(core::FileExists(core::JoinPath(folder, "ImagesHtml.htm")));
    EXPECT_TRUE(core::FolderExists(folder));
    // Renders count pages from 0, while the picture files count from 1.
    EXPECT_EQ(doc->Renders[0], "0 z80 13,23 50x80");
}

TEST_F(LeafBook, BoxesExclusionsAndTheLrfFileList) {
    tools.Texts["ReaderListL"] = "Kavo Varnel";
    tools.Texts["ScreenL"] = "black";
    BoxStore& s = Leaf().Boxes;
    // Both lists are indexed by page number from 1, so five pages need six entries and entry 0
    // stays unused.
    s.ExcludedPages.assign(6, false);
    s.ExcludedPages[2] = true;
    s.ParticularBoxes.assign(6, CropBox{});
    s.ParticularBoxes[3] = {2 * Px, 2 * Px, 26 * Px, 26 * Px, 100, -10};
    s.OddBox = {2 * Px, 2 * Px, 36 * Px, 36 * Px, 120, 0};
    s.RegularBox = {2 * Px, 2 * Px, 46 * Px, 46 * Px, 140, -4};
    Leaf().Book.KeepImages = false;
    ASSERT_TRUE(MakePageImageBook());
    // The vertical offset is subtracted from the top of the crop: page 3 has 3 - (-10) = 13 and
    // page 4 has 3 - (-4) = 7. Page 4 has no even box and falls back to the regular one.
    EXPECT_EQ(doc->Renders, (std::vector<std::string>{"0 z120 3,3 30x30", "2 z100 3,13 20x20",
                                                      "3 z140 3,7 40x40", "4 z120 3,3 30x30"}));
    // An excluded page leaves a gap in the numbering; the later pages keep their own numbers.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1.gif", "3.gif", "4.gif", "5.gif"}));
    EXPECT_EQ(steps[1], "reduce 1,0,1");
    EXPECT_EQ(steps[2], "format 2");
    ASSERT_EQ(packaged.size(), 1u);
    EXPECT_EQ(packaged[0], "lrf 1.gif\r\n3.gif\r\n4.gif\r\n5.gif\r\n");
    EXPECT_FALSE(core::FolderExists(Leaf().Defs.PageImageFolder));
}

// "black" asks for grey even when the grey argument is 0. An unknown text counts as true colours,
// and the text passed in is rewritten to the spelling "true colors".
TEST_F(LeafBook, ColourReductionAndPageReferences) {
    const struct {
        std::string text;
        int16_t grey;
        ColourReduction expected;
        std::string after;
    } cases[] = {
        {"black", 0, {1, 0, 1}, "black"},
        {"4 colors", 1, {4, 0, 1}, "4 colors"},
        {"256 colors", 0, {256, 0, 0}, "256 colors"},
        {"True colors", 1, {0, 0, 1}, "true colors"},
        {"purple", 0, {0, 0, 0}, "true colors"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ColourReductionFor(text, c.grey), c.expected) << c.text;
        EXPECT_EQ(text, c.after);
    }
    tools.Texts["ScreenL"] = "True colors";
    Leaf().Settings.ColourMode = "16 colors";
    // The advanced call stores its reduction separately and leaves the colour mode in force; the
    // plain call takes the mode from the tools window and stores it in the settings.
    SetColourReduction(true, "8 colors", 1);
    EXPECT_EQ(Leaf().AdvancedColourReduction, (ColourReduction{8, 0, 1}));
    EXPECT_EQ(Leaf().Settings.ColourMode, "16 colors");
    SetColourReduction(false);
    EXPECT_EQ(Leaf().Settings.ColourMode, "true colors");

    EXPECT_EQ(DeviceKindOf("Hiebook"), "Hiebook");
    EXPECT_EQ(DeviceKindOf("REB1100"), "REB");
    EXPECT_EQ(DeviceKindOf("SoftBook"), "GEB");
    std::string text;
    // The REB reference holds the bare file name, the Hiebook one the full path. Both calls append
    // to the same text.
    AppendPageReference(text, "REB", 7);
    AppendPageReference(text, "Hiebook", 8);
    EXPECT_EQ(text, "<IMG SRC=\"7.png\"><img src=\"" + Leaf().Defs.PageImageFolder + "\\8.png\">");
}

TEST_F(LeafBook, AFailedPageStopsTheRunAndMakesNoBook) {
    // This index counts from 0, so the second page fails after 1.png has been saved.
    doc->FailPage = 1;
    EXPECT_FALSE(MakePageImageBook());
    EXPECT_TRUE(packaged.empty());
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"cannot create imp-file"}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1.png"}));
    tools.Texts["ReaderListL"] = "Kavo Varnel";
    box.Messages.clear();
    EXPECT_FALSE(MakePageImageBook());
    EXPECT_EQ(box.Messages, (std::vector<std::string>{"cannot create lrf-file"}));
}

TEST_F(LeafBook, PagePicturesHoldTheCropOfTheRenderedPage) {
    recordOps = false;
    // Without a maker of its own, the book maker falls back to the real image steps, so files
    // appear on disk. KeepImages is still true from SetUp, which leaves them there to be read.
    SetImageOpsMaker(nullptr);
    doc->Pages[0] = {200, 300, 200, 0, 0};
    tools.Texts["ScreenL"] = "True colors";
    for (const char* device : {"Kavo Varnel", "SoftBook"}) {
        tools.Texts["ReaderListL"] = device;
        Leaf().Book.EndPageText = "1";
        ASSERT_TRUE(MakePageImageBook()) << device;
        const bool gif = std::string(device) == "Kavo Varnel";
        const std::string path =
            core::JoinPath(Leaf().Defs.PageImageFolder, gif ? "1.gif" : "1.png");
        imaging::Picture picture;
        ASSERT_TRUE(picture.LoadBitmap(core::ToFsPath(path))) << path;
        EXPECT_EQ(picture.PictureWidth(), 50);
        EXPECT_EQ(picture.PictureHeight(), 80);
        // The middle pixel proves that the page colour survives both formats in true colours.
        EXPECT_EQ(picture.PixelColor(25, 40), (imaging::Rgb{200, 0, 0}));
        EXPECT_EQ(core::ReadFileStart(path, 3), gif ? "GIF" : "\x89PN");
    }
}
