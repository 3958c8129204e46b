/*
 * Runs the font manager through user sessions of loading, opening, adding, renaming, removing,
 * previewing and closing, then checks the lists, messages, settings and files left behind. Fonts
 * are real files in a temporary program folder, while the message box, the name prompt and the
 * Franklin window's list are scripted objects held by the fixture. The manager works on
 * process-wide state (settings, globals, fonts, preview), so SetUp and TearDown reset it around
 * each test. Fonts that a test wants listed as installed are written before manager_.Load runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFontManager.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"
#include "devwriters/tests/EbmFontFixtures.h"

namespace {

using namespace ebmtest;
using devwriters::EbmFontManager;

// The Franklin window's font list as the manager sees it: the same listing.
class FakeFranklinList : public devwriters::FranklinFontListView {
  public:
    // The first element of a non-empty listing is dropped before rows are counted. One test
    // compares Items with the manager's FontFiles element by element, so both must be cut alike.
    // The selection goes back to -1 because an old index could stand for another file after the
    // rebuild.
    void MakeFranklinAvaliableFontsList() override {
        int32_t count = 0;
        Items = core::ListFiles(core::JoinPath(core::Globals().FontsFolder, "*.fns"), count);
        if (!Items.empty()) Items.erase(Items.begin());
        Selected = -1;
        ++Rebuilds;
    }
    int SelectedAvaliableFont() override { return Selected; }
    void SelectAvaliableFont(int index) override { Selected = index; }
    void ClearAvaliableFonts() override { Items.clear(), Selected = -1; }
    std::vector<std::string> Items;
    int Selected = -1, Rebuilds = 0;
};

class EbmFontManagerTest : public ::testing::Test {
  protected:
    // folder_ is a member and so already exists when this runs. The global definitions are
    // therefore set up with the temporary folder in place, and Fonts() reads its path from them.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box_);
        devwriters::ResetEbmFonts();
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmManager();
        devwriters::SetFranklinFontList(&list_);
        // Each prompt records the name it was offered and then takes the next queued answer. An
        // empty queue or a nullopt at the front means cancel. The nullopt is not removed, so it
        // goes on cancelling until a test assigns answers_ again.
        manager_.PromptFontName = [this](std::string& name) {
            proposals_.push_back(name);
            if (answers_.empty() || !answers_.front()) return false;
            name = *answers_.front();
            answers_.erase(answers_.begin());
            return true;
        };
    }
    // The list and the message box host are registered by address and are members of this fixture.
    // Both registrations must be withdrawn before the fixture is destroyed, or global pointers
    // would dangle into the next test.
    void TearDown() override {
        devwriters::SetFranklinFontList(nullptr);
        core::SetMsgBoxHost(nullptr);
        devwriters::ResetEbmManager();
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Fonts(const std::string& name) const {
        return core::JoinPath(core::Globals().FontsFolder, name);
    }
    // Writes a file with two fonts: entry 1 is 9 pt, entry 2 is 12 pt of style 2, where 'A' is 7
    // wide and the other codes 4. Tests recognise entry 2 by that 7. The check is an EXPECT
    // because ASSERT macros cannot be used in a function that returns a value.
    std::string WriteFnt(const std::string& name) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(core::WriteWholeFile(
            path,
            MakeFnt({{EvenFont(9)}, {MakeFont(12, 2, [](int c) { return c == 'A' ? 7 : 4; })}})));
        return path;
    }
    // An installed font made as the manager makes one, without the manager.
    void Install(const std::string& name) {
        // The order is fixed: the chosen file names what the directory is read from, the directory
        // locates the glyphs, and the save uses the loaded font. The reset at the end lets the
        // manager start with no font chosen. A failing ASSERT here leaves only this helper, not
        // the calling test.
        devwriters::EbmFonts().ChosenFontFile = WriteFnt("source.fnt");
        ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
        ASSERT_TRUE(devwriters::SaveSelectedFontAsFns(Fonts(name + ".fns"), 1));
        devwriters::ResetEbmFonts();
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    FakeFranklinList list_;
    EbmFontManager manager_;
    std::vector<std::optional<std::string>> answers_;
    std::vector<std::string> proposals_;
};

TEST_F(EbmFontManagerTest, NoInstalledFontsDisablesRenameRemoveAndEmptiesTheFranklinList) {
    // A leftover row shows that Load really refreshes the Franklin list; with an empty list to
    // start from, the check below would prove nothing.
    list_.Items = {"stale"};
    manager_.Load("");
    EXPECT_TRUE(devwriters::EbmManager().FranklinManagerOpen);
    EXPECT_TRUE(manager_.InstalledFonts.empty());
    EXPECT_FALSE(manager_.RenameRemoveEnabled);
    EXPECT_TRUE(list_.Items.empty());
    // Both are called although the buttons are disabled, so the methods themselves must cope with
    // having no selection. Each reports it in its own words and asks for no name.
    manager_.RenameFont();
    manager_.RemoveFont();
    EXPECT_EQ(box_.Messages, (std::vector<std::string>{
                                 "no font renamed: nothing selected in \"installed fonts\" list",
                                 "no font removed: nothing selected in \"installed fonts\" list"}));
}

TEST_F(EbmFontManagerTest, LoadPicksTheFontTheFranklinWindowHasSelected) {
    for (const char* name : {"one", "two"}) Install(name);
    list_.MakeFranklinAvaliableFontsList();
    // Row 1 is used rather than row 0, so a Load that simply picked the first font would fail
    // here.
    list_.Selected = 1;
    manager_.Load("<DIV align=justify>text</DIV>");
    EXPECT_EQ(manager_.InstalledSelected, 1);
    EXPECT_EQ(core::Settings().FranklinFont, manager_.FontFiles[1]);
    EXPECT_EQ(devwriters::EbmFonts().ChosenFontFile, manager_.FontFiles[1]);
    // A freshly shown font starts with code 0 selected in the strip.
    EXPECT_EQ(manager_.Strip.SymASCIINum, "ASCII=0");
    EXPECT_EQ(devwriters::EbmPreview().PageNumberText, "- 1 -");
}

TEST_F(EbmFontManagerTest, OpeningFilesByDialogAndDrop) {
    manager_.Load("");
    // A marker value: the cancelled dialog, which passes an empty path, must leave it alone, while
    // the successful one below replaces it with the file's folder and a closing backslash.
    core::Settings().PalmFontFolder = "C:\\";
    EXPECT_FALSE(manager_.LoadFontFileFromDialog(""));  // cancel
    EXPECT_EQ(core::Settings().PalmFontFolder, "C:\\");
    EXPECT_TRUE(manager_.ExtractedFontNames.empty());

    const std::string seb = folder_ / "dev.seb";
    ASSERT_TRUE(core::WriteWholeFile(
        seb, MakeSeb({{EvenFont(9, 1)}, {EvenFont(12, 3)}, {EvenFont(12, 2)}, {EvenFont(16, 1)}})));
    ASSERT_TRUE(manager_.LoadFontFileFromDialog(seb));
    // The file holds four entries, but the 12 pt one of style 3 is not offered, which leaves three
    // names.
    EXPECT_EQ(manager_.ExtractedFontNames,
              (std::vector<std::string>{"Normal 9 pt", "Bold 12 pt", "Normal 16 pt"}));
    EXPECT_EQ(manager_.FoundSelected, 0);
    EXPECT_EQ(manager_.Caption, seb + " ");
    EXPECT_EQ(core::Settings().PalmFontFolder, folder_.Path() + "\\");
    EXPECT_EQ(manager_.Strip.SymASCIINum, "ASCII=0");

    // Of two dropped files the first counts; another kind is refused.
    const std::string fnt = WriteFnt("dev.fnt");
    manager_.DropFiles({fnt, seb});
    EXPECT_EQ(manager_.Caption, fnt + " ");
    // Two names, not five: the newly opened file replaces the found fonts of the .seb instead of
    // adding to them.
    EXPECT_EQ(manager_.ExtractedFontNames.size(), 2u);
    // The first file alone decides. The valid .seb behind it is not tried as a substitute, so the
    // caption still shows the .fnt.
    manager_.DropFiles({folder_ / "notes.txt", seb});
    EXPECT_EQ(manager_.Caption, fnt + " ");
    EXPECT_EQ(box_.Messages,
              std::vector<std::string>{"only *.seb, *.fnt and  *.fns file types allowed"});

    // A refused file keeps the file chosen before.
    ASSERT_TRUE(core::WriteWholeFile(folder_ / "bad.fnt", "FNT"));
    EXPECT_FALSE(manager_.LoadFontFileFromDialog(folder_ / "bad.fnt"));
    EXPECT_EQ(devwriters::EbmFonts().ChosenFontFile, fnt);
    EXPECT_EQ(manager_.Caption, fnt + " ");
}

TEST_F(EbmFontManagerTest, AddingAsksAgainForTakenAndUnusableNames) {
    Install("Normal 9 pt");
    manager_.Load("");
    ASSERT_TRUE(manager_.LoadFontFileFromDialog(WriteFnt("dev.fnt")));
    // One name that is taken, one of blanks only, three with path characters and finally a usable
    // one. The first five each cost a message and bring the prompt back.
    answers_ = {"Normal 9 pt", "  ", "..\\x", "a/b", "x:y", "Mine"};
    manager_.AddFont();
    // Every round offers the found font's own name again, not the refused answer, so six prompts
    // record six equal proposals.
    EXPECT_EQ(proposals_, std::vector<std::string>(6, "Normal 9 pt"));
    ASSERT_EQ(box_.Messages.size(), 5u);
    EXPECT_EQ(box_.Messages[0], "Font already exists. Choose another name");
    EXPECT_TRUE(core::FileExists(Fonts("Mine.fns")));
    EXPECT_FALSE(core::FileExists(Fonts("x.fns")));
    EXPECT_EQ(manager_.InstalledFonts.size(), 2u);
    EXPECT_EQ(manager_.InstalledSelected, -1);
    // After the install both windows must list the same files in the same order, because a
    // selection is passed between them as a bare row index.
    EXPECT_EQ(list_.Items, manager_.FontFiles);
    EXPECT_EQ(list_.Selected, -1);

    answers_ = {std::nullopt};
    manager_.AddFont();  // cancelled: nothing more installed
    EXPECT_EQ(manager_.InstalledFonts.size(), 2u);
    // Picking an installed font takes the selection away from the found list; the two lists do not
    // keep a selection at the same time. AddFont then has nothing to work on.
    manager_.PickInstalledFont(0);
    manager_.AddFont();  // the found list lost its selection
    EXPECT_EQ(box_.Messages.back(), "no font added: nothing selected in \"new fonts found\" list");
}

TEST_F(EbmFontManagerTest, RenamedFontStaysSelectedInBothLists) {
    for (const char* name : {"b", "c", "d"}) Install(name);
    manager_.Load("");
    // The row is looked up by name, so the test does not depend on the order in which the folder
    // is listed.
    const int c = static_cast<int>(
        std::find(manager_.InstalledFonts.begin(), manager_.InstalledFonts.end(), "c") -
        manager_.InstalledFonts.begin());
    manager_.PickInstalledFont(c);
    EXPECT_EQ(core::Settings().FranklinFont, Fonts("c.fns"));
    EXPECT_EQ(list_.Selected, c);

    answers_ = {std::nullopt};
    manager_.RenameFont();  // cancelled: the file stays
    EXPECT_TRUE(core::FileExists(Fonts("c.fns")));

    // The font's present name counts as taken, so answering "c" for "c" is refused and the prompt
    // comes back. The second answer goes through.
    answers_ = {"c", "a"};
    proposals_.clear();
    manager_.RenameFont();
    EXPECT_EQ(proposals_, (std::vector<std::string>{"c", "c"}));
    EXPECT_EQ(box_.Messages.back(), "Font already exists. Choose another name");
    EXPECT_FALSE(core::FileExists(Fonts("c.fns")));
    // The index is checked before it is cast to size_t, since -1 would become a huge subscript.
    // The row is read from the manager again because the new name may sit elsewhere in the list.
    ASSERT_GE(manager_.InstalledSelected, 0);
    EXPECT_EQ(manager_.InstalledFonts[static_cast<size_t>(manager_.InstalledSelected)], "a");
    EXPECT_EQ(list_.Selected, manager_.InstalledSelected);
    EXPECT_EQ(core::Settings().FranklinFont, Fonts("a.fns"));
}

TEST_F(EbmFontManagerTest, RemovingKeepsTheFoundFontsWhileTheirFileExists) {
    Install("only");
    manager_.Load("");
    const std::string fnt = WriteFnt("dev.fnt");
    ASSERT_TRUE(manager_.LoadFontFileFromDialog(fnt));
    // Picking the installed font takes over from the .fnt opened before. The removal then has to
    // bring the .fnt back as the chosen file, which is checked below.
    manager_.PickInstalledFont(0);
    manager_.RemoveFont();
    EXPECT_TRUE(manager_.InstalledFonts.empty());
    EXPECT_FALSE(manager_.RenameRemoveEnabled);
    EXPECT_EQ(manager_.ExtractedFontNames.size(), 2u);
    EXPECT_EQ(devwriters::EbmFonts().ChosenFontFile, fnt);
    EXPECT_EQ(core::Settings().FranklinFont, "");
    EXPECT_EQ(list_.Selected, -1);
    // No font is shown after the removal, although the found names are listed again.
    EXPECT_TRUE(manager_.Strip.SymASCIINum.empty());

    // The found font installs again; its file then goes before the removal.
    manager_.PickFoundFont(1);
    answers_ = {"again"};
    manager_.AddFont();
    ASSERT_EQ(manager_.InstalledFonts, std::vector<std::string>{"again"});
    manager_.PickInstalledFont(0);
    // With the .fnt gone there is no file to return to. The removal must then clear the found
    // names, the loaded file and the chosen file together, so that none of them refers to a
    // deleted file.
    ASSERT_TRUE(core::DeleteFiles(fnt));
    manager_.RemoveFont();
    EXPECT_TRUE(manager_.ExtractedFontNames.empty());
    EXPECT_EQ(devwriters::EbmManager().LoadedFontFile, "");
    EXPECT_EQ(devwriters::EbmFonts().ChosenFontFile, "");
}

TEST_F(EbmFontManagerTest, ABrokenInstalledFontIsRefusedAndTheListRebuilt) {
    Install("good");
    ASSERT_TRUE(core::WriteWholeFile(Fonts("broken.fns"), "not a font"));
    manager_.Load("");
    ASSERT_EQ(manager_.InstalledFonts.size(), 2u);
    // The position of the broken font depends on the listing order, so it is found by name among
    // the two.
    const int broken = manager_.InstalledFonts[0] == "broken" ? 0 : 1;
    manager_.PickInstalledFont(broken);
    EXPECT_EQ(box_.Messages, std::vector<std::string>{"Cannot get the fonts"});
    EXPECT_EQ(devwriters::EbmFonts().ChosenFontFile, "");
    // Refusing the font does not delete its file: it is still listed after the rebuild, only
    // without a selection.
    EXPECT_EQ(manager_.InstalledFonts.size(), 2u);
    EXPECT_EQ(manager_.InstalledSelected, -1);
    EXPECT_GE(list_.Rebuilds, 1);
}

TEST_F(EbmFontManagerTest, WidthTableListsCodes32To255) {
    manager_.Load("");
    ASSERT_TRUE(manager_.LoadFontFileFromDialog(WriteFnt("dev.fnt")));
    manager_.PickFoundFont(1);
    const std::string text = manager_.WidthTableText();
    std::vector<std::string> lines;
    // Splits at "\r\n". The condition is <= so that a table ending in a separator would yield one
    // more, empty line and fail the count. After the last line end equals text.size(), at moves
    // two past it and the loop stops.
    for (size_t at = 0, end; at <= text.size(); at = end + 2) {
        end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 224u);
    EXPECT_EQ(lines[65 - 32], "65     A    7");
    // Code 32 is printed as itself in the character column, so only blanks stand between the
    // number and the width.
    EXPECT_EQ(lines.front(), "32          4");
    EXPECT_EQ(lines.back().substr(0, 4), "255 ");
    EXPECT_NE(text.back(), '\n');
}

TEST_F(EbmFontManagerTest, SelectedTextPreview) {
    manager_.Load("<DIV align=justify>book</DIV>");
    const std::string selection =
        "<DIV align=justify>first one</DIV>\r\n<DIV align=justify>second one</DIV>";
    // Without a chosen font the request ends in a message, even though the selection holds text.
    manager_.PreviewSelectedText("Text", selection);
    EXPECT_EQ(box_.Messages,
              std::vector<std::string>{
                  "the preview is not avaliable because the font has not been chosen"});

    ASSERT_TRUE(manager_.LoadFontFileFromDialog(WriteFnt("dev.fnt")));
    devwriters::EbmPreviewState& s = devwriters::EbmPreview();
    // A copy, whereas s is a reference to the live state and follows each call below. "None" must
    // leave the source equal to this copy.
    const std::string source = s.Source;
    manager_.PreviewSelectedText("None", selection);
    EXPECT_EQ(s.Source, source);

    manager_.PreviewSelectedText("Text", selection);
    EXPECT_EQ(s.Paragraph, 1);
    EXPECT_TRUE(s.NextEnabled && !s.PreviousEnabled);
    // The source given to Load has one paragraph and the selection has two, so reaching paragraph
    // 2 shows that the selection is now the source.
    ASSERT_TRUE(devwriters::ShowFranklinPreview(s.Paragraph + 1));
    EXPECT_EQ(s.Paragraph, 2);
    EXPECT_TRUE(!s.NextEnabled && s.PreviousEnabled);
}

TEST_F(EbmFontManagerTest, ClosingKeepsOnlyTheWidths) {
    manager_.Load("");
    ASSERT_TRUE(manager_.LoadFontFileFromDialog(WriteFnt("dev.fnt")));
    manager_.PickFoundFont(1);
    manager_.Close();
    EXPECT_FALSE(devwriters::EbmManager().FranklinManagerOpen);
    EXPECT_TRUE(devwriters::EbmFonts().Directory.empty());
    EXPECT_FALSE(devwriters::EbmFonts().Tables.Loaded());
    // The widths outlive the directory and the bitmaps. 7 is the width of 'A' in entry 2, the font
    // picked just before closing.
    EXPECT_EQ(devwriters::EbmFonts().Tables.Widths['A'], 7);
    EXPECT_EQ(devwriters::EbmPreview().PageCount, 0);
}

}  // namespace
