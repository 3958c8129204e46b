/*
 * Checks the decisions behind the Palm window without opening it. The option rules are tried as
 * plain functions: a view of the controls, an event, a type and a device go in, and a new view
 * comes out. The tests that read or change settings, folders or fonts run on the fixture, which
 * gives each of them a fresh program folder and first-start settings. Several steps within a test
 * build on the settings or the view left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include "palmlit/PalmFontList.h"
#include "palmlit/PalmNames.h"
#include "palmlit/PalmWindowRules.h"
#include "palmlit/PalmWindowSettings.h"
#include "palmlit/tests/PalmFixture.h"

namespace palmtest {
namespace {

using palmlit::PalmEvent;
using palmlit::PalmOptionView;

// These names are passed to the rules as they stand and compared again in the expectations below.
const char* const Types[] = {"MobiPocket Reader", "Palm Reader", "Palm Reader Pro",
                             "Simple prc-file"};
const char* const Devices[] = {"Kavo Trov", "Palm (color)", "Palm (black & white)", "Pocket PC"};

// Every combination of "hyphenate", file type, device and event: what each
// rule promises, whatever the controls showed before.
TEST(PalmOptionRules, TruthTable) {
    // Starts with all of the controls shown and a width of 320, so a rule that should hide or
    // reset something has to change the view to pass.
    const PalmOptionView before{true, true, true, true, true, "320"};
    // 2 x 4 x 4 x 3 = 96 combinations. A click on "hyphenate" is not among the events here; the
    // next test covers it.
    for (bool h : {false, true})
        for (const std::string type : Types)
            for (const std::string device : Devices)
                for (PalmEvent event :
                     {PalmEvent::Opening, PalmEvent::TypeChange, PalmEvent::DeviceChange}) {
                    SCOPED_TRACE(type + " / " + device + " / hyphenate " + std::to_string(h) +
                                 " / event " + std::to_string(static_cast<int>(event)));
                    PalmOptionView in = before;
                    in.Hyphenate = h;
                    const PalmOptionView v =
                        palmlit::ApplyPalmOptionRules(in, event, type, device, "320");
                    const bool prp = type == "Palm Reader Pro", ppc = device == "Pocket PC";
                    const bool trov = device == "Kavo Trov";
                    // "Pocket PC" clears "hyphenate" unless "Palm Reader Pro".
                    EXPECT_EQ(v.Hyphenate, h && !(ppc && !prp));
                    // Depends on the resulting tick, not on h: "Palm Reader" on "Pocket PC" starts
                    // ticked, loses the tick, and so shows no fonts.
                    EXPECT_EQ(v.FontsShown, v.Hyphenate && !prp && !ppc);
                    EXPECT_EQ(v.MarginsShown, v.Hyphenate && !prp && !ppc);
                    // "file for CSpotRun" only with "Simple prc-file".
                    EXPECT_EQ(v.CSpotRunShown, v.Hyphenate && type == "Simple prc-file");
                    if (event == PalmEvent::TypeChange) {
                        // The width keeps the layout rule's visibility and its text.
                        EXPECT_EQ(v.WidthShown, v.Hyphenate && !prp && !ppc);
                        EXPECT_EQ(v.WidthText, "320");
                    } else {
                        // On opening and on a device change the width box belongs to "Kavo Trov"
                        // alone, whereas a type change also shows it for the two Palm devices.
                        EXPECT_EQ(v.WidthShown, v.Hyphenate && trov);
                        // Opening with "hyphenate" off hides the box too, but the text is then
                        // left unchecked. A device change that hides it must set 160 whether or
                        // not the tick is on.
                        const bool hiddenByRule =
                            !v.WidthShown && (event == PalmEvent::DeviceChange || v.Hyphenate);
                        if (hiddenByRule || v.WidthShown) {
                            EXPECT_EQ(v.WidthText, v.WidthShown ? "320" : "160");
                        }
                    }
                }
}

TEST(PalmOptionRules, CasesOfTheWindow) {
    // The controls start hidden here, the reverse of the table's starting view, so showing one has
    // to come from a rule.
    const PalmOptionView ticked{true, false, false, false, false, "320"};
    // "Palm (color)": no width box on opening, reading 160; shown after a type change.
    PalmOptionView v = palmlit::ApplyPalmOptionRules(ticked, PalmEvent::Opening,
                                                     "MobiPocket Reader", "Palm (color)", "320");
    EXPECT_FALSE(v.WidthShown);
    EXPECT_EQ(v.WidthText, "160");
    // Works on the view returned by the opening: the box appears, but its text stays at the 160
    // set while it was hidden.
    v = palmlit::ApplyPalmOptionRules(v, PalmEvent::TypeChange, "Palm Reader", "Palm (color)", "");
    EXPECT_TRUE(v.WidthShown);
    EXPECT_EQ(v.WidthText, "160");
    // "Palm Reader Pro" keeps "hyphenate" on "Pocket PC" and shows no fonts.
    v = palmlit::ApplyPalmOptionRules(ticked, PalmEvent::DeviceChange, "Palm Reader Pro",
                                      "Pocket PC", "");
    EXPECT_TRUE(v.Hyphenate);
    EXPECT_FALSE(v.FontsShown || v.MarginsShown || v.WidthShown);
    // Clicking "hyphenate" with "Palm (color)" sets 160, with "Kavo Trov" keeps the width.
    for (bool h : {true, false}) {
        // The width after a click follows the device, whichever way the tick went.
        PalmOptionView click = ticked;
        click.Hyphenate = h;
        EXPECT_EQ(palmlit::ApplyPalmOptionRules(click, PalmEvent::HyphenateClick, "Palm Reader",
                                                "Palm (color)", "")
                      .WidthText,
                  "160");
        EXPECT_EQ(palmlit::ApplyPalmOptionRules(click, PalmEvent::HyphenateClick, "Palm Reader",
                                                "Kavo Trov", "")
                      .WidthText,
                  "320");
    }
    // The click cannot turn hyphenation on here: "Pocket PC" clears the tick at once for this
    // type.
    EXPECT_FALSE(palmlit::ApplyPalmOptionRules(ticked, PalmEvent::HyphenateClick,
                                               "MobiPocket Reader", "Pocket PC", "")
                     .Hyphenate);
}

// "Simple prc-file" offers three devices, without "Pocket PC", so a device carried over from
// another type falls back to "Kavo Trov". A type that is not known still gets the cover option.
TEST(PalmOptionRules, DevicesOfAFileType) {
    EXPECT_EQ(palmlit::PalmDeviceList("Simple prc-file").size(), 3u);
    EXPECT_EQ(palmlit::PalmDeviceList("Palm Reader").back(), "Pocket PC");
    EXPECT_EQ(palmlit::PalmDeviceForType("Simple prc-file", "Pocket PC"), "Kavo Trov");
    EXPECT_EQ(palmlit::PalmDeviceForType("Palm Reader", "Pocket PC"), "Pocket PC");
    EXPECT_FALSE(palmlit::PalmCoverShown("Simple prc-file"));
    EXPECT_TRUE(palmlit::PalmCoverShown("unknown type"));
}

// A suite name of its own for the tests that need the fixture; googletest does not let TEST and
// TEST_F share one suite.
class PalmWindowLogic : public PalmFixture {};

TEST_F(PalmWindowLogic, FirstStartDefaultsAndStoredValues) {
    palmlit::PalmWindowValues v = palmlit::LoadPalmWindowValues();
    EXPECT_EQ(v.FileType, "MobiPocket Reader");
    EXPECT_EQ(v.Device, "Kavo Trov");
    EXPECT_EQ(v.ParIndentText, "2");
    EXPECT_TRUE(v.LatinFileName && v.AuthorInBookName && v.KeepPictureSize);
    EXPECT_FALSE(v.Hyphenate || v.RemoveEmptyLines || v.CSpotRun || v.UseLongDashes);
    EXPECT_EQ(v.WidthText, "320");
    EXPECT_EQ(v.MarginsText, "0");

    // A stored pair the window cannot offer, and an indent above the limit of 6. Loading corrects
    // both, and also writes the corrected indent back to the settings.
    core::Settings().PalmFileType = "Simple prc-file";
    core::Settings().PalmDeviceType = "Pocket PC";
    core::Settings().ParIndent = 9;
    v = palmlit::LoadPalmWindowValues();
    EXPECT_EQ(v.Device, "Kavo Trov");
    EXPECT_EQ(v.ParIndentText, "6");
    EXPECT_EQ(core::Settings().ParIndent, 6);

    // The second row depends on the first: the indent "x" leaves the 6 already stored, although
    // PalmDocParagraphIndent turns the same text into 2. Unreadable margins and widths become 0
    // instead, and blanks inside a number are dropped, so "3 20" is 320.
    struct Case {
        std::string indent, margins, width;
        int parIndent, palmMargins, hypWidth;
    } cases[] = {
        {"9", "x", "x", 6, 0, 0}, {"x", "4", "160", 6, 4, 160}, {"3", "1 2", "3 20", 3, 12, 320}};
    for (const Case& c : cases) {
        v.ParIndentText = c.indent;
        v.MarginsText = c.margins;
        v.WidthText = c.width;
        palmlit::StorePalmWindowValues(v);
        EXPECT_EQ(core::Settings().ParIndent, c.parIndent) << c.indent;
        EXPECT_EQ(core::Settings().PalmMargins, c.palmMargins) << c.margins;
        EXPECT_EQ(core::Settings().PalmHypWidth, c.hypWidth) << c.width;
    }
}

// The program's own Palm folder goes together with the book in it.
TEST_F(PalmWindowLogic, CleanPalmDirRemovesTheProgramsFolderOnly) {
    const std::string own = core::Globals().OutFolderPalm, chosen = dir / "Books";
    core::MakeDirWithParents(own);
    core::MakeDirWithParents(chosen);
    core::WriteWholeFile(core::JoinPath(own, "a.pdb"), "x");
    core::WriteWholeFile(core::JoinPath(chosen, "b.pdb"), "x");
    // The chosen folder is made the current output folder on purpose: cleaning must not follow
    // this setting, or it would delete the person's own books.
    core::Settings().PalmOutputFolder = chosen;
    palmlit::CleanPalmDir();
    EXPECT_FALSE(core::FolderExists(own));
    EXPECT_TRUE(core::FileExists(core::JoinPath(chosen, "b.pdb")));
}

TEST_F(PalmWindowLogic, NamesOfTheBook) {
    const std::string out = "C:\\Out";
    // Long names are shortened at a blank where there is one: the 29 characters ending in "xyz"
    // lose that last word. Without a blank, 40 letters are cut to 27 for "Palm Reader", yet 28
    // letters stay whole. "Simple prc-file" keeps 30 letters, and its 31-character name loses the
    // last word.
    struct Case {
        std::string box, type;
        bool latin;
        std::string db, file;
    } cases[] = {
        {"", "MobiPocket Reader", false, "untitled", "untitled.prc"},
        {"  Bbb_Ccc", "Palm Reader", false, "Bbb_Ccc", "Bbb_Ccc.pdb"},
        {"Aaa  Bbb", "Palm Reader", false, "Aaa Bbb", "Aaa Bbb.pdb"},
        {std::string(28, 'a'), "Palm Reader", false, std::string(28, 'a'),
         std::string(28, 'a') + ".pdb"},
        {"Twelve chars Twelve chars x", "Palm Reader", false, "Twelve chars Twelve chars x",
         "Twelve chars Twelve chars x.pdb"},
        {"Twelve chars Twelve chars xyz", "Palm Reader", false, "Twelve chars Twelve chars",
         "Twelve chars Twelve chars.pdb"},
        {std::string(40, 'b'), "Palm Reader", false, std::string(27, 'b'),
         std::string(27, 'b') + ".pdb"},
        {std::string(30, 'c'), "Simple prc-file", false, std::string(30, 'c'),
         std::string(30, 'c') + ".prc"},
        {"Fifteen letters Fifteen letters", "Simple prc-file", false, "Fifteen letters Fifteen",
         "Fifteen letters Fifteen.prc"},
        {"Rain & Snow: Part 1/2?", "MobiPocket Reader", false, "Rain & Snow: Part 1/2?",
         "Rain Snow Part 1 2.prc"},
        {"\xC4\xEE\xEC", "Palm Reader", true, "\xC4\xEE\xEC", "Dom.pdb"},
        {"Bbb_Ccc", "Palm Reader Pro", false, "Bbb_Ccc", "Bbb_Ccc.pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const palmlit::PalmFileNames n = palmlit::MakePalmFileName(c.box, c.type, c.latin, out);
        // The book name keeps characters a file name cannot hold, such as the colon and slash in
        // "Part 1/2?"; only the file name replaces them. The latin option likewise changes the
        // file name alone.
        EXPECT_EQ(n.DbName, c.db);
        EXPECT_EQ(n.OutputPath, out + "\\" + c.file);
        // Set only for an empty box, where the name "untitled" was put in.
        EXPECT_EQ(n.BoxEmptied, c.box.empty());
    }
}

TEST(PalmBookName, FromAuthorAndTitle) {
    // With the flag on, the author's last word goes before the title, so "Aaa van Ddd" gives
    // "Ddd_Ccc". The third fact follows that word, and is dropped when the author is blank, as
    // there is nothing to attach it to.
    struct Case {
        palmlit::PalmBookFacts facts;
        std::string name;
    } cases[] = {
        {{"", "", "", false}, "untitled"},
        {{"Ccc", "Aaa Bbb", "", true}, "Bbb_Ccc"},
        {{"Ccc", "Aaa Bbb", "", false}, "Ccc"},
        {{"Ccc", "Aaa van Ddd", "", true}, "Ddd_Ccc"},
        {{"Ccc", "Aaa Bbb", "(qh3)", true}, "Bbb (qh3)_Ccc"},
        {{"Ccc", "  ", "(qh3)", true}, "Ccc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palmlit::MakePalmBookName(c.facts), c.name) << c.facts.Author;
}

TEST_F(PalmWindowLogic, InstalledFonts) {
    const std::string fonts = core::Globals().FontsFolder;
    core::MakeDirWithParents(fonts);
    // An empty folder: a beep, no font, the help on getting fonts (not for "Pocket PC").
    struct Help : palmlit::IPalmWindowWork {
        std::vector<std::string> english;
        void ShowCurrentHelp(const std::string&, const std::string& page,
                             const std::string&) override {
            english.push_back(page);
        }
    } help;
    core::UsingImplementer<palmlit::IPalmWindowWork> passedIn(palmlit::PalmWindowWork(), help);
    // A reference, so it shows the pages recorded by the calls below without being read again.
    const std::vector<std::string>& helped = help.english;
    core::Settings().PalmFont = "gone.pft";
    // "Pocket PC" has to be asked first: the empty list of help pages then proves that it showed
    // none, and the single beep counted later belongs to "Kavo Trov".
    EXPECT_TRUE(palmlit::MakePalmAvaliableFontsList("Pocket PC").Files.empty());
    EXPECT_TRUE(helped.empty());
    EXPECT_TRUE(palmlit::MakePalmAvaliableFontsList("Kavo Trov").Files.empty());
    ASSERT_EQ(helped.size(), 1u);
    EXPECT_NE(helped[0].find("CrafterPalmHypernationsHelpEng.htm"), std::string::npos);
    EXPECT_EQ(box.Beeps, 1);
    // The stored font no longer exists, so the setting is cleared rather than left pointing at a
    // missing file.
    EXPECT_EQ(core::Settings().PalmFont, "");

    const std::string mtf = core::JoinPath(fonts, "Bhw.mtf"),
                      pft = core::JoinPath(fonts, "Std.pft");
    core::WriteWholeFile(mtf, "GLYT");
    core::WriteWholeFile(pft, "pft");
    palmlit::PalmFontListing l = palmlit::MakePalmAvaliableFontsList("Kavo Trov");
    // The .pft font comes before the .mtf one although "Bhw" sorts first by name, and both are
    // listed without their extension.
    EXPECT_EQ(l.Names, (std::vector<std::string>{"Std", "Bhw"}));
    EXPECT_EQ(l.Selected, 0);
    // With no font chosen yet, the first of the list is selected and its full path stored.
    EXPECT_EQ(core::Settings().PalmFont, pft);
    core::Settings().PalmFont = mtf;
    // A stored font that is still in the folder keeps its place as the selection: index 1 is
    // "Bhw".
    EXPECT_EQ(palmlit::MakePalmAvaliableFontsList("Kavo Trov").Selected, 1);
}

}  // namespace
}  // namespace palmtest
