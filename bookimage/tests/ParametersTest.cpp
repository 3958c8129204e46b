/*
 * Checks how values travel between the parameter dialog and core::Settings(). Opening a dialog
 * fills its controls from the settings, and may correct the settings on the way; reading it back
 * with ImgGetCurrentParameters stores the typed values and rewrites some boxes with the value that
 * was accepted. Choosing a device changes the dialog only through ApplyDeviceChoice. The settings
 * are shared state, so a dialog opened later in a test shows what an earlier one stored.
 */
#include "bookimage/BookImageLists.h"
#include "bookimage/BookImageParameters.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/BookSession.h"

using namespace bookimage;

namespace {

class Parameters : public bookimagetest::BookImageTest {
  protected:
    // The dialog as it opens on the current settings.
    BookImgControls Opened() {
        // The controls are made first and filled second; the fill also writes to the settings, so
        // a test has to change them before it calls this.
        BookImgControls d = MakeBookImgControls();
        ImgShowCurrentParameters(d);
        return d;
    }
};

TEST_F(Parameters, FirstStartShowsTheDefaults) {
    const BookImgControls d = Opened();
    EXPECT_EQ(d.DeviceTypeL, "GEB1150");
    EXPECT_EQ((std::vector<std::string>{d.PgWidthB, d.PgHeightB, d.ImgLeftMarT, d.ImgRightMarT,
                                        d.ImgTopMarT, d.ImgBotMarT, d.ParIndB, d.RotateAngle}),
              (std::vector<std::string>{"318", "448", "5", "5", "2", "0", "2", "0"}));
    EXPECT_EQ(d.CurFontNameB, "Microsoft Sans Serif");
    EXPECT_EQ(d.CurScreenB, "black");
    EXPECT_EQ((std::vector<std::string>{d.HeaderSizeC, d.TitleSizeC, d.SubTitleSizeC, d.TextSizeC,
                                        d.DashesL, d.LineHeightC.Text(), d.BackgroundOptB}),
              (std::vector<std::string>{"24", "14", "12", "10", "middle", "normal", "fast"}));
    // The flags are compared as one list, so a failure shows which position differs. The round
    // brackets in the expected vector matter: (7, 1) is seven ones, while braces would give the
    // two elements 7 and 1.
    EXPECT_EQ((std::vector<int16_t>{d.Bold, d.ColoredPicturesB, d.ClickAbleLinksB, d.PageBreaksB,
                                    d.HyphenateB, d.ImpPrevB, d.HideWindowB}),
              std::vector<int16_t>(7, 1));
    EXPECT_EQ((std::vector<int16_t>{d.GrayScaleB, d.EqualizeB, d.InvertB, d.MakeTestB}),
              std::vector<int16_t>(4, 0));
    // Both follow from the defaults: the GEB1150 offers the preview, and the background choice is
    // open while the window is hidden.
    EXPECT_TRUE(d.ImpPrevEnabled);
    EXPECT_TRUE(d.BackgroundOptEnabled);
    EXPECT_EQ(d.FontNameL.ListCount(), 14);
    EXPECT_TRUE(d.FontNameL.Selected(0));
    EXPECT_FALSE(d.FontNameL.Selected(1));
    EXPECT_EQ(d.LineHeightC.Entries(), DefaultLineHeightList());
    EXPECT_EQ(d.ScreenL.SelCount(), 1);
    EXPECT_TRUE(d.ScreenL.Selected(0));    // "black"
    EXPECT_TRUE(d.FontSizeL.Selected(2));  // "small"
    // The checked points fit a list that runs from 8 to 18 by ones and on to 34 by twos: 11 + 8 =
    // 19 entries, with 18 at index 10 and 20 at index 11.
    EXPECT_EQ(PointSizeChoices().size(), 19u);
    EXPECT_EQ(PointSizeChoices()[10], "18");
    EXPECT_EQ(PointSizeChoices()[11], "20");
    EXPECT_EQ(PointSizeChoices().back(), "34");
    // Opening also puts a value in the settings: the output folder is the program's BookImage
    // folder afterwards.
    EXPECT_EQ(core::Settings().BookImgOutputFolder, core::Globals().OutFolderBookImage);
}

TEST_F(Parameters, OpeningForcesTheCoverFlagAndAllowedValues) {
    // A reference to the live settings, so the checks after Opened see what the opening changed in
    // them.
    auto& s = core::Settings();
    s.BookImgRotateFlag = 0;
    s.BookImgRotateAngle = 45;
    s.ParIndent = 9;
    s.BookImgFontName = "";
    s.BookImgHideWindow = 0;
    s.BookImgDeviceType = "REB1100";
    const BookImgControls d = Opened();
    EXPECT_EQ(s.BookImgRotateFlag, 1);
    // 45 is not a right angle and falls back to 0, while the indent of 9 is only brought down to
    // its upper limit of 6.
    EXPECT_EQ(d.RotateAngle, "0");
    EXPECT_EQ(d.ParIndB, "6");
    EXPECT_EQ(d.CurFontNameB, "Microsoft Sans Serif");
    // The hidden window was switched off above, which closes the background choice; the REB1100
    // closes the preview.
    EXPECT_FALSE(d.BackgroundOptEnabled);
    EXPECT_FALSE(d.ImpPrevEnabled);
}

TEST_F(Parameters, NumberBoxesAreReadByTheirRules) {
    struct Case {
        // A pointer to the member names the box, so one table can type into different boxes of the
        // dialog.
        std::string BookImgControls::*box;
        std::string typed;
        std::string boxAfter;
    } cases[] = {
        {&BookImgControls::ParIndB, "7", "6"},
        {&BookImgControls::ParIndB, "-1", "0"},
        {&BookImgControls::ParIndB, "2.9", "2"},
        {&BookImgControls::RotateAngle, "45", "0"},
        {&BookImgControls::RotateAngle, "90.5", "0"},
        {&BookImgControls::RotateAngle, "270", "270"},
        {&BookImgControls::PgWidthB, "318px", "318px"},
    };
    for (const Case& c : cases) {
        BookImgControls d = Opened();
        d.*c.box = c.typed;
        ImgGetCurrentParameters(d);
        // The indent is cut to a whole number and held within 0 to 6. The angle is not cut first:
        // 90.5 becomes 0, not 90. The page width keeps the text as typed, even though only its
        // number is stored.
        EXPECT_EQ(d.*c.box, c.boxAfter) << c.typed;
    }
    auto& s = core::Settings();
    // These checks look at the stored numbers and not at the boxes: "318px" is stored as its
    // leading number 318, and "abc", which has none, as 0.
    BookImgControls d = Opened();
    d.ParIndB = "2.9";
    d.RotateAngle = "270";
    d.PgWidthB = "318px";
    d.PgHeightB = "abc";
    d.ImgLeftMarT = "40000";
    ImgGetCurrentParameters(d);
    EXPECT_EQ(s.ParIndent, 2);
    EXPECT_EQ(s.BookImgRotateAngle, 270);
    EXPECT_EQ(s.BookImgPageWidth, 318);
    EXPECT_EQ(s.BookImgPageHeight, 0);
    EXPECT_EQ(s.BookImgLeftMargin, 5);  // beyond 16 bits: the old value stays
}

// Blanks are dropped and a missing percent sign is added, so " 120 % " gives "120%" and "1.5"
// gives "1.5%". An empty text, a zero or a text that starts with no number gives "normal".
TEST_F(Parameters, LineHeightIsNormalised) {
    struct Case {
        std::string typed, result;
    } cases[] = {
        {"", "normal"},    {"normal", "normal"}, {" 120 % ", "120%"}, {"0%", "normal"},
        {"abc", "normal"}, {"1.5", "1.5%"},      {"12abc", "12abc%"}, {"-5", "-5%"},
    };
    for (const Case& c : cases) {
        BookImgControls d = Opened();
        d.LineHeightC.SetText(c.typed);
        ImgGetCurrentParameters(d);
        EXPECT_EQ(core::Settings().BookImgLineHeight, c.result) << c.typed;
        // The corrected text goes back into the box too, so the dialog and the settings agree
        // after reading.
        EXPECT_EQ(d.LineHeightC.Text(), c.result) << c.typed;
    }
}

TEST_F(Parameters, ChecksAndTextsGoToTheSettings) {
    // Each value typed below differs from the default the dialog opens with, so a control that was
    // not read would show up as its old value.
    BookImgControls d = Opened();
    d.DeviceTypeL = "SoftBook";
    d.CurScreenB = "16 colors";
    d.TextSizeC = "13";
    d.GrayScaleB = 1;
    d.Bold = 0;
    d.HideWindowB = 0;
    d.BackgroundOptB = "slow";
    ImgGetCurrentParameters(d);
    const auto& s = core::Settings();
    EXPECT_EQ(s.BookImgDeviceType, "SoftBook");
    EXPECT_EQ(s.BookImgScreen, "16 colors");
    EXPECT_EQ(s.BookImgTextSize, "13");
    EXPECT_EQ(s.BookImgGrayScale, 1);
    EXPECT_EQ(s.BookImgBold, 0);
    EXPECT_EQ(s.BookImgHideWindow, 0);
    EXPECT_EQ(s.BookImgBackgroundOpt, "slow");
}

TEST_F(Parameters, ChoosingADevicePutsOnlyItsPageSize) {
    struct Case {
        std::string device, width, height;
        bool preview;
    } cases[] = {
        {"Hiebook", "290", "430", false}, {"GEB2150", "470", "590", true},
        {"REB1100", "312", "470", false}, {"Kavo Reader", "584", "754", true},
        {"Unknown", "318", "448", true},
    };
    for (const Case& c : cases) {
        BookImgControls d = Opened();
        // 7 is not the default margin of 5, so a choice that also reset the margins would be
        // noticed.
        d.ImgLeftMarT = "7";
        d.DeviceTypeL = c.device;
        ApplyDeviceChoice(d);
        // An unknown device name gets the 318 x 448 page, the same size as the default device, and
        // keeps the preview.
        EXPECT_EQ(d.PgWidthB, c.width) << c.device;
        EXPECT_EQ(d.PgHeightB, c.height) << c.device;
        EXPECT_EQ(d.ImgLeftMarT, "7") << c.device;
        EXPECT_EQ(d.ImpPrevEnabled, c.preview) << c.device;
    }
    // The extensions are C strings: EXPECT_STREQ compares their characters, where EXPECT_EQ would
    // compare the pointers.
    EXPECT_STREQ(FindDevicePreset("Unknown").Extension, ".imp");
    EXPECT_TRUE(FindDevicePreset("Unknown").Transliterate);
    EXPECT_STREQ(FindDevicePreset("Hiebook").Extension, ".kml");
    EXPECT_FALSE(FindDevicePreset("Kavo Varnel").Transliterate);
}

}  // namespace

namespace {

// The genre box shows the open book's genre; a book without one shows none,
// never the genre made before, which the kept list holds first.
TEST_F(Parameters, TheGenreBoxFollowsTheOpenBook) {
    // Each entry of the genres file ends with a carriage return, so this is a list of two, with
    // "children" first.
    core::WriteWholeFile(core::Globals().BookImageGenresFile, "children\rnovel\r");
    core::Session().BookGenre = "adventure";
    // The genre is shown although the kept list does not hold it.
    EXPECT_EQ(Opened().GenreC.Text(), "adventure");
    core::Session().BookGenre.clear();
    const BookImgControls d = Opened();
    EXPECT_EQ(d.GenreC.Text(), "");
    // Only the text is empty; the list is still filled and can be chosen from.
    EXPECT_EQ(d.GenreC.ListCount(), 2);
}

}  // namespace
