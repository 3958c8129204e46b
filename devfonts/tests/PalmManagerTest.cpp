/*
 * Drives the Palm font manager without a window: a test calls its operations and reads the lists,
 * flags and captions it leaves behind. Fonts are loaded from files or drops into the found list,
 * then added to the fonts folder, where they can be picked, renamed, removed or listed by width. A
 * fake Palm window supplies the selection and screen width, and a fake prompt supplies names and
 * records messages. The manager also works on global settings, the loaded book, the device font
 * state and the preview, so these are set up before it is opened and reset after it is closed. The
 * last two tests check the name prompt and line measuring without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/PalmManager.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/tests/FontFixtures.h"

namespace {

using namespace devfontstest;

// The Palm output window: its installed list follows the fonts folder.
class FakePalmWindow : public devfonts::PalmOutputView {
  public:
    std::vector<int> Selected;
    std::string Width = "160";
    int Relisted = 0;
    std::vector<int> SelectedFonts() override { return Selected; }
    // Replaces the whole selection, so a test can see which line the manager passed on last.
    void SelectFont(int line) override { Selected = {line}; }
    std::string ScreenWidthText() override { return Width; }
    // Counts the relist requests, which the tests expect once per add, rename or removal and not
    // after a cancel.
    void MakePalmAvaliableFontsList() override { ++Relisted; }
};

// The prompt answers in turn (nullopt: the user gives up; no answer left:
// the user gives up); the box records its messages.
class FakeUi : public devfonts::PalmManagerUi {
  public:
    std::vector<std::optional<std::string>> Answers;
    std::vector<std::string> Proposals, Messages;
    // An empty string in Answers is a name the user confirmed, unlike nullopt, which gives up.
    // When the user gives up, `name` is left as it was.
    bool AskFontName(std::string& name) override {
        Proposals.push_back(name);
        if (Answers.empty()) return false;
        const std::optional<std::string> answer = Answers.front();
        Answers.erase(Answers.begin());
        if (!answer) return false;
        name = *answer;
        return true;
    }
    void ShowMessage(const std::string& message) override { Messages.push_back(message); }
};

// Glyphs from 32 to `last` are 5 wide and the missing symbol 7. `last` is what the minimum symbol
// count is compared with, and `height` turns up in the proposed name, as in "palm_11pt".
std::string FontEndingAt(int last, int height = 10) {
    std::vector<uint32_t> l = EvenLocations(last - 32 + 1, 5);
    l.push_back(l.back() + 7);
    return PalmFont(32, last, height, static_cast<int>((l.back() + 15) / 16), l);
}

class PalmManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        devfonts::ResetDeviceFonts();
        devfonts::ResetPalmPreview();
        devfonts::SetPalmOutput(&palm_);
        // A book of exactly two paragraphs, so the preview can step forward once and then reaches
        // the end.
        core::Session().LoadedPath =
            Write("book.htm",
                  "<BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One two three.</DIV>\r\n"
                  "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Four five six.</DIV></BODY>");
        // Opened last, when the Palm window, the book and the fresh state it works with are in
        // place.
        manager_.Open();
    }
    void TearDown() override {
        // Closed before the state it uses is reset. A test may have closed the manager already, so
        // a second Close must do no harm.
        manager_.Close();
        devfonts::SetPalmOutput(nullptr);
        devfonts::ResetDeviceFonts();
        devfonts::ResetPalmPreview();
        core::ResetSession();
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // Writes straight into the fonts folder without telling the manager. The tests call
    // UpdatePalmPreview afterwards to bring the new file into its list.
    std::string Installed(const std::string& file, const std::string& bytes) {
        const std::string path = core::JoinPath(core::Globals().FontsFolder, file);
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    core::TempProgramFolder folder_;
    FakePalmWindow palm_;
    FakeUi ui_;
    // Built from ui_, so it has to stay below it: members are constructed in the order of
    // declaration and destroyed in reverse.
    devfonts::PalmFontManager manager_{ui_};
};

TEST_F(PalmManagerTest, AFoundFontIsAddedUnderTheProposedName) {
    EXPECT_FALSE(manager_.AddEnabled);
    const std::string prc = Write("palm.prc", Prc({{"nFNT", FontEndingAt(255, 11)}}));
    manager_.LoadFontSourceFile(prc);
    EXPECT_EQ(manager_.Caption, prc);
    // The name comes from the work file, without its extension. The first font found is selected
    // and previewed without a pick.
    ASSERT_EQ(manager_.ExtractedNames, std::vector<std::string>{"font0"});
    EXPECT_EQ(manager_.ExtractedSelected, 0);
    EXPECT_TRUE(manager_.GlyphsShown);
    EXPECT_TRUE(manager_.ScreenShown);
    EXPECT_TRUE(manager_.AddEnabled);
    EXPECT_TRUE(manager_.NextParEnabled);
    EXPECT_FALSE(manager_.PreviousParEnabled);
    EXPECT_TRUE(core::Settings().PalmFont.empty());  // a found font is not the device font

    ui_.Answers = {"palm_11pt"};
    manager_.AddFont();
    // The proposal joins the name of the source file, not of the work file font0, with the font's
    // height of 11.
    EXPECT_EQ(ui_.Proposals, std::vector<std::string>{"palm_11pt"});
    const std::string added = core::JoinPath(core::Globals().FontsFolder, "palm_11pt.pft");
    EXPECT_TRUE(core::FileExists(added));
    // Adding takes the font out of the found list and selects it among the installed ones. It then
    // becomes the device font, and the Palm window is told to select the same line and to relist.
    EXPECT_TRUE(manager_.ExtractedNames.empty());
    EXPECT_TRUE(devfonts::DeviceFonts().ExtractedFonts.empty());
    ASSERT_EQ(manager_.InstalledNames, std::vector<std::string>{"palm_11pt"});
    EXPECT_EQ(manager_.InstalledSelected, 0);
    EXPECT_EQ(core::Settings().PalmFont, added);
    EXPECT_EQ(palm_.Selected, std::vector<int>{0});
    EXPECT_EQ(palm_.Relisted, 1);
    EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(PalmManagerTest, AddTestsTheSelectedFontNotTheHeaderReadLast) {
    manager_.MinSymNumChanged("200");
    // 210 is over the minimum of 200, so this font may be added.
    manager_.LoadFontSourceFile(Write("f.pft", FontEndingAt(210)));
    // The device hyphenation reads the device font's header meanwhile.
    core::Settings().PalmFont = Installed("small.pft", FontEndingAt(150));
    // This overwrites the shared font header with one ending at 150. If the add relied on that
    // header it would refuse the font, as 150 is below 200.
    devfonts::LoadSelectedPalmFontWidths();
    ui_.Answers = {std::nullopt};
    manager_.AddFont();
    // The recorded proposal shows that the font passed the symbol test, since the prompt comes
    // after it. The nullopt answer then cancels the add.
    EXPECT_EQ(ui_.Proposals, std::vector<std::string>{"f_10pt"});
    EXPECT_TRUE(ui_.Messages.empty());

    // The same font with a higher minimum: 210 is below 255, so the add ends with a message.
    manager_.MinSymNumChanged("255");
    manager_.AddFont();
    EXPECT_EQ(ui_.Messages,
              std::vector<std::string>{"no font added: selected font containes too few symbols"});
}

TEST_F(PalmManagerTest, InstalledFontsListPalmFontsFirstAndFollowThePalmWindow) {
    Installed("c.pft", FontEndingAt(255));
    Installed("b.mtf", "GLYT b");
    Installed("a.pft", FontEndingAt(255));
    palm_.Selected = {1};
    manager_.UpdatePalmPreview();
    EXPECT_EQ(manager_.InstalledNames, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(manager_.InstalledSelected, 1);
    EXPECT_EQ(core::FileOperation(core::FaFileName, core::Settings().PalmFont), "c.pft");
    EXPECT_TRUE(manager_.RenameEnabled);
    EXPECT_FALSE(manager_.AddEnabled);

    // A MobiType font shows the notice in place of the previews.
    manager_.PickInstalled(2);
    EXPECT_TRUE(manager_.MobiNotice);
    EXPECT_FALSE(manager_.ScreenShown);
    EXPECT_FALSE(manager_.NextParEnabled);
    // A pick in the manager is passed on to the Palm window, so both show the same line.
    EXPECT_EQ(palm_.Selected, std::vector<int>{2});
    manager_.PickInstalled(0);
    EXPECT_FALSE(manager_.MobiNotice);
    EXPECT_TRUE(manager_.ScreenShown);
}

TEST_F(PalmManagerTest, TheMinimumSymbolCountTakesOnlyCountsFromTwoTo255) {
    const std::string font = Write("f.pft", FontEndingAt(210));
    // The order matters. The refused texts follow "200" and must leave it in place. "199.5" comes
    // after "2", so the 200 expected there can only come from rounding, and it is also the count
    // used by the rest of the test.
    const std::pair<const char*, int> cases[] = {
        {"200", 200}, {"1", 200}, {"256", 200}, {"abc", 200}, {"", 200}, {"2", 2}, {"199.5", 200}};
    for (const auto& [text, count] : cases) {
        manager_.MinSymNumChanged(text);
        EXPECT_EQ(devfonts::DeviceFonts().MinSymbolCount, count) << text;
    }
    // A font ending at 210 passes the extraction, the pick and the add.
    manager_.LoadFontSourceFile(font);
    EXPECT_TRUE(manager_.GlyphsShown);
    ui_.Answers = {"f210"};
    manager_.AddFont();
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_EQ(manager_.InstalledNames, std::vector<std::string>{"f210"});

    // The refresh picks the Palm window's font again, now a poor one.
    manager_.UpdatePalmPreview();
    // The refresh puts the count back to 255 and shows it in the box, so the font ending at 210
    // that was just added no longer passes and its previews are hidden.
    EXPECT_EQ(devfonts::DeviceFonts().MinSymbolCount, 255);
    EXPECT_EQ(manager_.MinSymNum, "255");
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{"poor font: very few symbols"});
    EXPECT_FALSE(manager_.GlyphsShown);
    EXPECT_FALSE(manager_.ScreenShown);
}

TEST_F(PalmManagerTest, NamesAreAskedAgainUntilFree) {
    Installed("taken.mtf", "GLYT t");
    manager_.UpdatePalmPreview();
    manager_.LoadFontSourceFile(Write("new.pft", FontEndingAt(255)));
    // "taken" belongs to a MobiType font, yet it blocks a Palm font of that name, and the
    // comparison ignores case. The empty name and the two with forbidden characters get the other
    // message. Five refusals and one accepted name make six prompts.
    ui_.Answers = {"taken", "TAKEN", "", "../x", "a:b", "fresh"};
    manager_.AddFont();
    const std::string exists = devfonts::FontExistsMessage;
    const std::string bad = "Enter a font name without any of \\ / : * ? \" < > |";
    EXPECT_EQ(ui_.Messages, (std::vector<std::string>{exists, exists, bad, bad, bad}));
    // The add proposes its name afresh each time.
    EXPECT_EQ(ui_.Proposals, std::vector<std::string>(6, "new_10pt"));
    EXPECT_EQ(manager_.InstalledNames, (std::vector<std::string>{"fresh", "taken"}));
    EXPECT_FALSE(core::FileExists(core::JoinPath(core::Globals().FontsFolder, "x.pft")));
}

TEST_F(PalmManagerTest, RenameKeepsTheKindAndAsksAgainWithTheNameEntered) {
    Installed("a.pft", FontEndingAt(255));
    Installed("m.mtf", "GLYT m");
    manager_.UpdatePalmPreview();

    // The Palm window has no selection, so the refresh picked nothing and the rename stops before
    // the prompt.
    manager_.RenameFont();
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{
                                "no font renamed: nothing selected in \"installed fonts\" list"});
    // Cleared so that the exact comparison further down sees just the messages of the second
    // rename.
    ui_.Messages.clear();

    manager_.PickInstalled(1);
    ui_.Answers = {"m", "M", "n"};
    manager_.RenameFont();
    // After a refusal the prompt starts from the name just entered, here "m" and then "M". The
    // font's own name counts as taken too.
    EXPECT_EQ(ui_.Proposals, (std::vector<std::string>{"m", "m", "M"}));
    EXPECT_EQ(ui_.Messages, std::vector<std::string>(2, devfonts::FontExistsMessage));
    EXPECT_EQ(manager_.InstalledNames, (std::vector<std::string>{"a", "n"}));
    EXPECT_EQ(manager_.InstalledSelected, 1);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Globals().FontsFolder, "n.mtf")));
    EXPECT_EQ(palm_.Relisted, 1);

    // Cancelling changes nothing.
    ui_.Answers.clear();
    manager_.PickInstalled(0);
    manager_.RenameFont();
    EXPECT_EQ(manager_.InstalledNames, (std::vector<std::string>{"a", "n"}));
    // Still 1 from the first rename: a cancelled one does not relist.
    EXPECT_EQ(palm_.Relisted, 1);
}

TEST_F(PalmManagerTest, AddCancelledOrWithoutSelectionChangesNothing) {
    manager_.LoadFontSourceFile(Write("f.pft", FontEndingAt(255)));
    manager_.AddFont();  // no answer: cancel
    EXPECT_TRUE(manager_.InstalledNames.empty());
    // After a cancel the font stays in the found list and its work file is kept, so the add can be
    // tried again.
    EXPECT_EQ(manager_.ExtractedNames, std::vector<std::string>{"f"});
    EXPECT_TRUE(core::FileExists(devfonts::DeviceFonts().ExtractedFonts[0]));

    // -1 clears the selection, which leads to the message in place of a prompt.
    manager_.PickExtracted(-1);
    manager_.AddFont();
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{
                                "no font added: nothing selected in \"new fonts found\" list"});
}

TEST_F(PalmManagerTest, AMobiTypeDatabaseIsSplitShownAsANoticeAndInstalled) {
    // One glyph is enough, as the minimum symbol count is not applied to MobiType fonts.
    const std::string glyphs = MobiRecord(65, {{1, 5, 1}});
    manager_.LoadFontSourceFile(
        Write("fonts.pdb", MobiDatabase({{12, false, true, "Alpha", glyphs}})));
    ASSERT_EQ(manager_.ExtractedNames, std::vector<std::string>{"12pt Alpha"});
    EXPECT_EQ(manager_.ExtractedSelected, 0);
    EXPECT_TRUE(manager_.MobiNotice);
    EXPECT_EQ(manager_.FontResourceFile, devfonts::DeviceFonts().ExtractedFonts[0]);

    Installed("Taken.pft", FontEndingAt(255));
    manager_.UpdatePalmPreview();
    manager_.PickExtracted(0);
    // "taken" clashes with Taken.pft although the case and the kind of font differ, so the user is
    // asked a second time.
    ui_.Answers = {"taken", "Bold Alpha"};
    manager_.AddFont();
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{devfonts::FontExistsMessage});
    EXPECT_EQ(manager_.InstalledNames, (std::vector<std::string>{"Taken", "Bold Alpha"}));
    EXPECT_EQ(manager_.InstalledSelected, 1);
    EXPECT_EQ(core::FileOperation(core::FaFileName, core::Settings().PalmFont), "Bold Alpha.mtf");
    EXPECT_TRUE(manager_.ExtractedNames.empty());
}

TEST_F(PalmManagerTest, RemoveDeletesTheSelectedFont) {
    // On an empty list the call returns without a message. The comparison below would fail if it
    // had left one.
    manager_.RemoveFont();  // an empty list: nothing
    const std::string a = Installed("a.pft", FontEndingAt(255));
    Installed("b.pft", FontEndingAt(255));
    manager_.UpdatePalmPreview();
    manager_.RemoveFont();
    // With fonts listed but none selected, the user is told why nothing happened.
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{
                                "no font removed: nothing selected in \"installed fonts\" list"});
    manager_.PickInstalled(0);
    EXPECT_TRUE(manager_.GlyphsShown);
    manager_.RemoveFont();
    EXPECT_FALSE(core::FileExists(a));
    EXPECT_EQ(manager_.InstalledNames, std::vector<std::string>{"b"});
    // No other font is picked in place of the removed one: the previews are hidden and the
    // resource file name is emptied, so nothing refers to the deleted file.
    EXPECT_FALSE(manager_.GlyphsShown);
    EXPECT_FALSE(manager_.ScreenShown);
    EXPECT_EQ(manager_.FontResourceFile, "");
    EXPECT_EQ(palm_.Relisted, 1);
}

TEST_F(PalmManagerTest, DropsTakeOnlyPalmFiles) {
    const std::string text = Write("notes.txt", "text");
    manager_.DropFiles({text});
    EXPECT_EQ(ui_.Messages, std::vector<std::string>{"only pdb, prc and pft files can be loaded"});
    // A refused drop leaves the caption it had after opening.
    EXPECT_EQ(manager_.Caption, "Palm Font Manager");

    // The extension is in capitals because file types are matched without regard to case.
    const std::string font = Write("Drop.PFT", FontEndingAt(255));
    // Of several dropped files the font is loaded and the text file beside it does not get in the
    // way. The folder of the font is remembered in the settings.
    manager_.DropFiles({font, text});
    EXPECT_EQ(manager_.Caption, font);
    EXPECT_EQ(manager_.ExtractedNames, std::vector<std::string>{"Drop"});
    EXPECT_EQ(manager_.ExtractedSelected, 0);
    EXPECT_EQ(core::Settings().PalmFontFolder, core::FileOperation(core::FaFolderPart, font));

    // A whole font file is taken as it is; with the count at 255 a font
    // ending at 254 is refused when picked.
    manager_.DropFiles({Write("poor.pft", FontEndingAt(254))});
    EXPECT_EQ(manager_.ExtractedNames, std::vector<std::string>{"poor"});
    EXPECT_EQ(ui_.Messages.back(), "poor font: very few symbols");
    EXPECT_FALSE(manager_.GlyphsShown);

    // Closing deletes the work folder with the fonts found.
    manager_.Close();
    EXPECT_FALSE(core::FolderExists(devfonts::FontWorkFolder()));
}

TEST_F(PalmManagerTest, ScreenHeightSwitchAndParagraphs) {
    const auto height = [] { return devfonts::PalmPreview().Geometry.ScreenHeight(); };
    // The caption names the screen the next switch leads to, not the one shown: it says "full"
    // while the height is the standard 160.
    EXPECT_EQ(manager_.HiLowRes, "Trov full screen");
    EXPECT_EQ(height(), 160);
    manager_.LoadFontSourceFile(Write("f.pft", FontEndingAt(255)));
    const int shown = manager_.ScreenVersion;
    manager_.SwitchScreenHeight();
    EXPECT_EQ(manager_.HiLowRes, "Trov standard screen");
    // The full screen is one and a half times as high as it is wide: 160 gives 240, and the width
    // of 320 below gives 480.
    EXPECT_EQ(height(), 240);
    EXPECT_EQ(manager_.ScreenVersion, shown);  // not laid out again
    EXPECT_TRUE(manager_.ScreenShown);

    // The Palm window's width changes: the chosen height stays with its caption.
    palm_.Width = "320";
    manager_.UpdatePalmPreview();
    EXPECT_EQ(height(), 480);
    EXPECT_EQ(manager_.HiLowRes, "Trov standard screen");
    EXPECT_EQ(manager_.ExtractedSelected, 0);  // a refresh leaves the found font picked
    manager_.SwitchScreenHeight();
    EXPECT_EQ(height(), 320);
    EXPECT_EQ(manager_.HiLowRes, "Trov full screen");
    palm_.Width = "abc";
    manager_.UpdatePalmPreview();
    // A width that is not a number falls back to 160, and with the standard screen chosen the
    // height follows it.
    EXPECT_EQ(devfonts::PalmPreview().Geometry.ScreenWidth, 160);
    EXPECT_EQ(height(), 160);

    manager_.PickExtracted(0);
    manager_.NextParagraph();
    // Paragraphs are counted from 1, so 2 is the last one in the book and stepping further is
    // disabled.
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 2);
    EXPECT_TRUE(manager_.PreviousParEnabled);
    EXPECT_FALSE(manager_.NextParEnabled);
    // The selected text takes the place of the book in the preview and the count starts again at
    // 1. With one paragraph in it there is nothing to step to.
    manager_.PreviewSelection("<DIV align=justify>Chosen words</DIV>");
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 1);
    EXPECT_NE(devfonts::PalmPreview().LaidOut.find("Chosen words"), std::string::npos);
    EXPECT_FALSE(manager_.NextParEnabled);
}

TEST_F(PalmManagerTest, WidthListingOfTheSelectedInstalledFont) {
    Installed("a.pft", FontEndingAt(255));
    manager_.UpdatePalmPreview();
    EXPECT_EQ(manager_.InstalledWidthListing(), "");  // none selected
    manager_.PickInstalled(0);
    const std::string listing = manager_.InstalledWidthListing();
    // Codes 32 to 255 make 224 lines. The line ends stand between them and not after the last one,
    // hence 223.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 223);
    // A line is the code, five spaces, the character as a raw byte, four spaces and the width. For
    // code 32 the character is itself a space, written apart here to make it visible.
    EXPECT_EQ(listing.substr(0, 15), "32     " + std::string(" ") + "    5\r\n");
    EXPECT_EQ(listing.substr(listing.size() - 15), "\n255     \xff    5");
}

TEST(FontNamePrompt, TrimsOnOkAndAnswersCancelOtherwise) {
    devfonts::ResetDeviceFonts();
    devfonts::OpenFontNamePrompt("proposal");
    // The answer is preset to "cancel" on opening, so a prompt that is closed without confirming
    // counts as given up.
    EXPECT_EQ(devfonts::DeviceFonts().FontNamePromptAnswer, "cancel");
    EXPECT_EQ(devfonts::DeviceFonts().FontNamePromptText, "proposal");
    devfonts::ConfirmFontNamePrompt("  x y  ");
    EXPECT_EQ(devfonts::DeviceFonts().FontNamePromptAnswer, "ok");
    EXPECT_EQ(devfonts::DeviceFonts().FontNamePromptText, "x y");
    devfonts::ResetDeviceFonts();
}

TEST(LineWidth, SumsTheWidthsOfTheFontsCodesOnly) {
    devfonts::ResetDeviceFonts();
    devfonts::DeviceFontState& f = devfonts::DeviceFonts();
    // Bytes 3 and 5 are the low bytes of the big-endian first and last code; the reset leaves the
    // high bytes zero.
    f.Header.Bytes[3] = 65;  // A ..
    f.Header.Bytes[5] = 90;  // .. Z
    // Codes outside the range get a width as well, so a sum of 0 proves that the range was tested
    // and not that the table was empty.
    for (int c = 0; c < 257; ++c) f.GlyphWidthTable[static_cast<size_t>(c)] = 9;
    EXPECT_EQ(devfonts::MeasureLineWidth("abc 123"), 0);
    // '@' is 64 and '[' is 91, the codes just outside 65 to 90. Only A and Z count, 2*9 = 18.
    EXPECT_EQ(devfonts::MeasureLineWidth("AZ[@"), 18);
    // 5000*9 = 45000 is over 32767, the largest signed 16-bit value, so the sum needs a wider
    // type.
    EXPECT_EQ(devfonts::MeasureLineWidth(std::string(5000, 'Q')), 45000);  // past 16 bits
    devfonts::ResetDeviceFonts();
}

}  // namespace
