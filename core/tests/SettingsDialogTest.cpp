/*
 * Drives the settings dialog's logic without a window: boxes are clicked and texts typed by
 * control name, and the checks read the settings, the enabled groups and the key-word list behind
 * them. A click reaches its setting at once, while typed text waits for Done or Reload, and Cancel
 * has to undo both the settings and the program's word list. The settings, key words and dialog
 * flags are shared by the whole program, so the fixture resets them around each test. Later tests
 * work on the key-word editor by itself and on the rules for its font.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/ReaderRecords.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/TextServices.h"

using namespace core;

namespace {

// Counts the settings of the locale for the book language.
class LocaleCalls : public ILanguageAndCharset {
  public:
    void SetLocaleIdForLanguage() override { ++calls; }
    int calls = 0;
};

// The help window's pages as the dialog asks for them, and its closings.
class RecordedHelp : public IHelpWindow {
  public:
    void ShowCurrentHelp(const std::string& ru, const std::string& en,
                         const std::string& title) override {
        // Keeps only the latest call, in the order Russian page, English page, title.
        shown = {ru, en, title};
    }
    void CloseHelpWindow() override { ++closed; }
    std::vector<std::string> shown;
    int closed = 0;
};

// Gives each test a program folder of its own, default settings, a message box that answers "yes",
// and a record of the books the dialog asks to open.
class SettingsDialogTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    ScriptedMsgBox box;
    std::vector<std::string> shownBooks;
    std::vector<OpeningMode> shownModes;

    // The resets come first, then InitGlobalDefinitions, because the word files written at the end
    // take their paths from Globals(). The folder and message box are members, so they already
    // exist here.
    void SetUp() override {
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        ResetKeyWords();
        ResetForm1();
        ResetSettingsDialogFlags();
        ResetSettingsDialogHooks();
        InitGlobalDefinitions();
        SettingsHost host;
        RestoreSettings(host, true, false);
        box.DefaultAnswer = "yes";
        SetMsgBoxHost(&box);
        // The hook holds a pointer to this fixture, which is why TearDown resets the hooks before
        // the fixture goes away.
        SettingsDialogHooks().ShowBook = [this](const BookOpening& opening) {
            shownBooks.push_back(opening.Path);
            shownModes.push_back(opening.Mode);
        };
        WriteWholeFile(Globals().SpecialWordsFile, "Chapter\r\nPart one\r\n");
        // The default list carries a one-character line and a padded one on purpose: loading it
        // must skip "x" and trim "Section".
        WriteWholeFile(Globals().SpecialWordsDefaultFile, "Book\r\nx\r\n  Section  \r\n");
    }
    void TearDown() override {
        SetMsgBoxHost(nullptr);
        ResetSettingsDialogHooks();
        ResetSettingsDialogFlags();
        ResetKeyWords();
        ResetForm1();
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
    }
    // The 42 fields of the dialog as stored bytes, to compare whole states.
    static std::string Fields() {
        // Only the first 200 bytes of the encoded record are compared, so a setting stored beyond
        // them needs a check of its own.
        return EncodeSettingsRecord(static_cast<const SettingsRecord&>(Settings())).substr(0, 200);
    }
};

TEST_F(SettingsDialogTest, FormatChoiceSwitchesTheTwoGroups) {
    ASSERT_EQ(KeepFormatGroup().size(), 12u);
    ASSERT_EQ(ReformatGroup().size(), 9u);
    SettingsDialogLogic d;
    d.Open();
    EXPECT_TRUE(SettingsDialogFlags().SettingsDialogOpen);
    // Checks each control of a group by name. The sizes asserted above keep these loops from
    // passing on an empty group.
    auto groupState = [&](const std::vector<std::string>& group, bool enabled) {
        for (const std::string& name : group) EXPECT_EQ(d.Enabled(name), enabled) << name;
    };
    // The defaults keep the original format.
    groupState(KeepFormatGroup(), true);
    groupState(ReformatGroup(), false);
    EXPECT_TRUE(d.Enabled("CleanBookGarbageInB"));

    d.ClickBox("ReformatHTMLB");
    EXPECT_TRUE(Settings().ReformatHTML);
    EXPECT_FALSE(Settings().KeepBookFormat);
    EXPECT_EQ(d.Box("KeepBookFormatB"), 0);
    groupState(KeepFormatGroup(), false);
    groupState(ReformatGroup(), true);

    // Unticking leaves the enabling as it was.
    d.ClickBox("ReformatHTMLB");
    EXPECT_FALSE(Settings().ReformatHTML);
    groupState(ReformatGroup(), true);
    groupState(KeepFormatGroup(), false);
    // A disabled box cannot be clicked.
    d.ClickBox("RemoveTablesB");
    // The box starts ticked, so a click that got through would show 0 here.
    EXPECT_EQ(d.Box("RemoveTablesB"), 1);

    // This box has to stay outside KeepFormatGroup: that group is disabled now, and a click on a
    // disabled box does nothing, so there would be no way back.
    d.ClickBox("KeepBookFormatB");
    EXPECT_TRUE(Settings().KeepBookFormat);
    groupState(KeepFormatGroup(), true);
    groupState(ReformatGroup(), false);
    d.Close();
    EXPECT_FALSE(SettingsDialogFlags().SettingsDialogOpen);
}

// Opening repairs settings that contradict each other or lie out of range. With both formats set,
// keeping the original wins; Contents pulls Bookmarks along; a format type of nothing but blanks
// becomes "auto"; 400 and -3 are brought to the ends of 5..150.
TEST_F(SettingsDialogTest, OpeningCleansUpAndAppliesClickEffects) {
    SettingsState& s = Settings();
    s.KeepBookFormat = true;
    s.ReformatHTML = true;
    s.Contents = true;
    s.Bookmarks = false;
    s.LastFormatType = " \t\xA0";
    s.MaxEpigraphLen = 400;
    s.MaxVerseLen = -3;
    SettingsDialogLogic d;
    d.Open();
    EXPECT_FALSE(s.ReformatHTML);
    EXPECT_EQ(d.Box("ReformatHTMLB"), 0);
    EXPECT_TRUE(s.Bookmarks);
    EXPECT_EQ(d.Box("Bookmarks"), 1);
    EXPECT_EQ(s.LastFormatType, "auto");
    EXPECT_EQ(d.Text("MaxEpigraphLenB"), "150");
    EXPECT_EQ(d.Text("MaxVerseLenB"), "5");
    EXPECT_EQ(d.LanguageItems.front(), "auto");
    EXPECT_EQ(d.Keywords.Texts(), (std::vector<std::string>{"Chapter", "Part one"}));

    // Done at once changes nothing more.
    const std::string before = Fields();
    d.Done();
    EXPECT_EQ(Fields(), before);
}

TEST_F(SettingsDialogTest, NumbersAreReadAndClamped) {
    struct Case {
        const char* typed;
        int16_t epigraph;  // through the 5..150 clamp
        int16_t title;     // no clamp
    };
    // Blanks are skipped and reading stops at the first character that fits no number, so " 1 2x"
    // is 12. Halves go to the even neighbour: 2.5 gives 2, 100.5 gives 100, 101.5 gives 102. The
    // clamp comes after rounding, so 2.5 ends as 5 in the clamped fields and as 2 in the title
    // length.
    const Case cases[] = {
        {"200", 150, 200},   {"2", 5, 2},         {" 1 2x", 12, 12}, {"2.5", 5, 2},
        {"100.5", 100, 100}, {"101.5", 102, 102}, {"-7", 5, -7},
    };
    for (const Case& c : cases) {
        SettingsDialogLogic d;
        d.Open();
        d.TypeText("MaxEpigraphLenB", c.typed);
        d.TypeText("MaxVerseLenB", c.typed);
        d.TypeText("MaxWordTitleLengthT", c.typed);
        d.Done();
        EXPECT_EQ(Settings().MaxEpigraphLen, c.epigraph) << c.typed;
        EXPECT_EQ(Settings().MaxVerseLen, c.epigraph) << c.typed;
        EXPECT_EQ(Settings().MaxWordTitleLength, c.title) << c.typed;
    }
    // What is no number, or a number beyond 16 bits, leaves the field as it was.
    Settings().MaxEpigraphLen = 44;
    // The 44 lies inside 5..150, so opening the dialog does not clamp it and a change could come
    // only from the typed text.
    for (const char* none : {"abc", "", " - "}) {
        SettingsDialogLogic typed;
        typed.Open();
        typed.TypeText("MaxEpigraphLenB", none);
        typed.Done();
        EXPECT_EQ(Settings().MaxEpigraphLen, 44) << none;
    }
    Settings().MaxWordTitleLength = 33;
    SettingsDialogLogic d;
    d.Open();
    // 70000 is above 32767, the largest 16-bit value, and must be dropped rather than wrapped or
    // cut to the limit.
    d.TypeText("MaxWordTitleLengthT", "70000");
    d.TypeText("LastFormatTypeL", "  simple ");
    // The language keeps its leading blank, while the format type above is trimmed.
    d.TypeText("BookLanguageL", " German");
    d.Done();
    EXPECT_EQ(Settings().MaxWordTitleLength, 33);
    EXPECT_EQ(Settings().LastFormatType, "simple");
    EXPECT_EQ(Settings().BookLanguage, " German");
}

// "default" sets what a first start sets: every field the dialog edits holds
// the settings record's default after it and done.
TEST_F(SettingsDialogTest, DefaultButtonSetsTheFirstStartsValues) {
    // Each value is set away from what a first start would give, so a field that the default
    // button misses shows up in the comparison.
    SettingsState& s = Settings();
    s.KeepBookFormat = false;
    s.ReformatHTML = true;
    s.MultiLangSup = 1;
    s.RusHelp = true;
    s.BookLanguage = "German";
    s.RemoveTables = 0;
    s.ConvertTablesToText = 1;
    s.AlwaysUseKeywords = 0;
    s.NoFinishedBook = 1;
    s.MaxWordTitleLength = 70;
    SettingsDialogLogic d;
    d.Open();
    d.DefaultAll();
    d.Done();
    SettingsState first;
    // The expected values come from the function that fills a fresh record, so a changed default
    // needs no change here.
    SetRecordDefaults(first, Globals());
    // Walks the dialog's own control table, so a newly added control is covered too. Field holds
    // one of several member pointers; get_if returns a pointer to it, hence the double star: one
    // for that pointer, one for the member.
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        if (auto b = std::get_if<bool SettingsState::*>(&c.Field))
            EXPECT_EQ(s.**b, first.**b) << c.Name;
        else if (auto f = std::get_if<int16_t SettingsState::*>(&c.Field))
            EXPECT_EQ(s.**f, first.**f) << c.Name;
        else if (auto t = std::get_if<std::string SettingsState::*>(&c.Field)) {
            EXPECT_EQ(s.**t, first.**t) << c.Name;
        }
    }
    EXPECT_EQ(s.Bookmarks, first.Bookmarks);
    // RusHelp was on above. Putting it back must also switch the message language, not just the
    // field.
    EXPECT_FALSE(UseRussian());
}

TEST_F(SettingsDialogTest, DefaultLeavesBoxesAndGroupsMatchingTheFields) {
    Settings().KeepBookFormat = false;
    Settings().ReformatHTML = true;
    SettingsDialogLogic d;
    d.Open();
    d.DefaultAll();
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        if (auto b = std::get_if<bool SettingsState::*>(&c.Field)) {
            EXPECT_EQ(d.Box(c.Name), Settings().**b ? 1 : 0) << c.Name;
        } else if (c.Kind == SettingsControlKind::CheckBox) {
            // A check box is bound to a bool or a 16-bit field. For the latter the number itself
            // is the box state; std::get throws if a check box is ever bound to a text field.
            EXPECT_EQ(d.Box(c.Name), Settings().*std::get<int16_t SettingsState::*>(c.Field))
                << c.Name;
        }
    }
    // The dialog opened with ReformatHTML set, so the default button must switch the groups over
    // as well as tick the boxes.
    EXPECT_TRUE(d.Enabled("AlwaysUseKeywordsB"));
    EXPECT_FALSE(d.Enabled("TxtKeepStylesB"));
    EXPECT_EQ(d.KeywordsFont, (KeywordFont{"MS Sans Serif", 8, 0}));
}

TEST_F(SettingsDialogTest, CancelRestoresEveryField) {
    SettingsState& s = Settings();
    s.ReformatHTML = true;
    s.KeepBookFormat = false;
    s.LastFormatType = "simple";
    SettingsDialogLogic d;
    d.Open();
    const std::string before = Fields();
    // Clicks go through the table in order, and those on boxes disabled at that moment have no
    // effect. The exact result does not matter, only that much has changed.
    for (const SettingsControlInfo& c : SettingsDialogControls())
        if (c.Kind == SettingsControlKind::CheckBox) d.ClickBox(c.Name);
    d.ChooseLanguage("Polish");
    d.DefaultAll();
    d.ClickBox("Contents");
    d.Keywords.DefaultKeyWords();
    // Without a real difference here the comparison after Cancel would prove nothing.
    ASSERT_NE(Fields(), before);
    ASSERT_EQ(KeyWords().SpecialWords[1], "Book");
    d.Cancel();
    EXPECT_EQ(Fields(), before);
    EXPECT_EQ(s.BookLanguage, "auto");  // as it stood before the dialog
    // DefaultKeyWords had already replaced the program's list, so Cancel has to bring the old
    // words back. The file was not written in between and still holds them.
    EXPECT_EQ(KeyWords().SpecialWords[1], "Chapter");
    EXPECT_EQ(ReadWholeFile(Globals().SpecialWordsFile), "Chapter\r\nPart one\r\n");
    EXPECT_FALSE(SettingsDialogFlags().SettingsDialogOpen);
}

TEST_F(SettingsDialogTest, ClickSideEffects) {
    SettingsState& s = Settings();
    SettingsDialogLogic d;
    d.Open();
    // "make TOC" on ticks the hidden bookmarks box; off leaves it.
    ASSERT_FALSE(s.Bookmarks);
    d.ClickBox("Contents");
    EXPECT_TRUE(s.Contents);
    EXPECT_TRUE(s.Bookmarks);
    d.ClickBox("Contents");
    EXPECT_FALSE(s.Contents);
    EXPECT_TRUE(s.Bookmarks);

    // At most one input table box stays ticked; clicking the ticked one
    // leaves none. "remove tables" starts ticked.
    ASSERT_EQ(d.Box("RemoveTablesB"), 1);
    // RemoveTablesB stands last because it starts ticked: clicked first, it would be unticked and
    // the count would be 0. In this order each click ticks its box and clears the one before.
    const char* tables[] = {"ConvertTablesToTextB", "ConvertTablesToHtmlB", "RemoveTablesB"};
    for (const char* t : tables) {
        d.ClickBox(t);
        int ticked = 0;
        for (const char* u : tables) ticked += d.Box(u);
        EXPECT_EQ(ticked, 1) << t;
        EXPECT_EQ(d.Box(t), 1);
    }
    EXPECT_EQ(s.RemoveTables, 1);
    // The fields hold 0 or 1, so a sum of 0 means that both are off.
    EXPECT_EQ(s.ConvertTablesToHtml + s.ConvertTablesToText, 0);
    d.ClickBox("RemoveTablesB");
    EXPECT_EQ(s.RemoveTables + s.ConvertTablesToText + s.ConvertTablesToHtml, 0);

    // The two output table boxes exclude each other.
    d.ClickBox("RemoveTablesOutB");
    d.ClickBox("ConvertTablesToTextOutB");
    EXPECT_EQ(s.RemoveTablesOut, 0);
    EXPECT_EQ(s.ConvertTablesToTextOut, 1);
    EXPECT_EQ(d.Box("RemoveTablesOutB"), 0);

    // A release box set by code does not reach its field until done.
    d.SetBoxByCode("TxtKeepStylesB", 1);
    EXPECT_EQ(s.TxtKeepStyles, 0);
    // Russian help switches the message language at once.
    d.ClickBox("RusHelp");
    EXPECT_TRUE(UseRussian());
    d.Done();
    // Done copies the box states into the fields, which is how a box set by code takes effect at
    // last.
    EXPECT_EQ(s.TxtKeepStyles, 1);
    EXPECT_TRUE(UseRussian());
    s.RusHelp = false;
    SettingsDialogLogic().Cancel();
}

TEST_F(SettingsDialogTest, LanguageChoiceAndKeywordFont) {
    Settings().MultiLangSup = 1;
    Settings().BookLanguage = "German";
    SettingsDialogLogic d;
    d.Open();
    EXPECT_EQ(d.KeywordsFont, (KeywordFont{"MS Sans Serif", 8, 0}));
    LocaleCalls locale;
    // The recorder stands in for the real service while using_ lives. It is declared first, so it
    // is destroyed last and the service never points to a dead object.
    UsingImplementer<ILanguageAndCharset> using_(LanguageAndCharset(), locale);
    d.ChooseLanguage("Russian");
    EXPECT_EQ(Settings().BookLanguage, "Russian");
    EXPECT_EQ(locale.calls, 1);
    EXPECT_EQ(d.KeywordsFont, (KeywordFont{"Times New Roman", 9, 204}));
    // This click turns multi-language support off, and the font falls back although the language
    // is still Russian.
    d.ClickBox("MultiLangSupB");
    EXPECT_EQ(d.KeywordsFont, (KeywordFont{"MS Sans Serif", 8, 0}));
    // Other parts of the program reach the language box.
    SetSettingsDialogLanguageText("French");
    EXPECT_EQ(SettingsDialogLanguageText(), "French");
    // The call changed only the text in the box, not the setting. Once the dialog is closed the
    // same question is answered from the setting, so "French" is gone.
    EXPECT_EQ(Settings().BookLanguage, "Russian");
    d.Close();
    EXPECT_EQ(SettingsDialogLanguageText(), "Russian");
}

TEST_F(SettingsDialogTest, ReloadReopensTheBookUnderTheNewSettings) {
    SettingsState& s = Settings();
    const std::string book = dir / "book.txt";
    WriteWholeFile(book, "text");
    // The first entry of the recent list is the book that Reload opens; both its path and its
    // caption matter, as the loop below shows.
    s.Recent[0].InputPath = book;
    s.Recent[0].BookName = "book";
    SettingsDialogLogic d;
    d.Open();
    d.TypeText("MaxVerseLenB", "60");
    d.Keywords.Text1 = "Epilogue";
    d.Keywords.Add();
    // Reload does the work of Done first: the typed number and the new key word must be stored
    // before the book is imported again, or it would be read under the old settings.
    d.Reload();
    EXPECT_EQ(s.MaxVerseLen, 60);
    EXPECT_EQ(ReadWholeFile(Globals().SpecialWordsFile), "Chapter\r\nPart one\r\nEpilogue\r\n");
    EXPECT_EQ(KeyWords().SpecialWords.back(), "Epilogue");
    EXPECT_EQ(shownBooks, std::vector<std::string>{book});
    // The book is imported again: an opening of mode Reload.
    EXPECT_EQ(shownModes, std::vector<OpeningMode>{OpeningMode::Reload});
    EXPECT_TRUE(d.Closed());

    // An empty list, or a book that is gone, reopens nothing.
    for (const char* caption : {"Empty", "book"}) {
        // Each pass tests one reason alone. With "Empty" the file still exists, so the caption
        // must stop the opening; with "book" the caption is good and the file has been deleted.
        shownBooks.clear();
        s.Recent[0].BookName = caption;
        if (std::string(caption) == "book") FileOperation(FaDeleteFiles, book);
        SettingsDialogLogic again;
        again.Open();
        again.Reload();
        EXPECT_TRUE(shownBooks.empty()) << caption;
    }
}

TEST_F(SettingsDialogTest, HelpPagesFollowTheProgramFolder) {
    RecordedHelp recorded;
    UsingImplementer<IHelpWindow> using_(HelpWindow(), recorded);
    // References, not copies, so they show what the recorder holds after the dialog has gone.
    const std::vector<std::string>& help = recorded.shown;
    const int& closed = recorded.closed;
    {
        // The dialog is never closed by a call: leaving this block destroys it, and that alone
        // must close the help window, just once.
        SettingsDialogLogic d;
        d.Open();
        d.Help();
    }  // the dialog goes away: the closing steps run once
    EXPECT_EQ(help, (std::vector<std::string>{dir / "help\\CrafterSettingsHelpRus.htm",
                                              dir / "help\\CrafterSettingsHelpEng.htm",
                                              "Settings \"Quick Help\""}));
    EXPECT_EQ(closed, 1);
}

TEST(SettingsDialogPlacement, CentredOverTheMainWindow) {
    // Centred sideways only: the left edge is 1000 + 6030 / 2 = 4015. The top is a fixed 54 steps
    // of the last argument below the main window's top, 500 + 810 = 1310, whatever the heights.
    FormRect dialog{0, 0, 5970, 8670};
    PlaceSettingsDialog({1000, 500, 12000, 9000}, dialog, 15);
    EXPECT_FLOAT_EQ(dialog.Left, 1000 + (12000 - 5970) / 2.0f);
    EXPECT_FLOAT_EQ(dialog.Top, 500 + 54 * 15);
}

// The key-word block.

class KeywordEditorTest : public SettingsDialogTest {};

TEST_F(KeywordEditorTest, AddRefusesEmptyWordsAndWordsInsideEntries) {
    // The editor fills its list from the program's words, so these must be loaded first.
    LoadSpecialWords(Globals().SpecialWordsFile);
    KeywordEditor k;
    k.FillKeywordList();
    struct Case {
        const char* typed;
        const char* message;  // empty: added
    };
    // The typed word is trimmed and then looked for inside the entries, with case counting: "one"
    // and "Part" both lie in "Part one", while "part" does not and is added. The list grows from
    // case to case, so their order matters.
    const Case cases[] = {
        {"   ", "no word - nothing added"},
        {"one", "the word one is already in the list"},
        {" Part ", "the word Part is already in the list"},
        {"part", ""},
        {"Prologue", ""},
    };
    for (const Case& c : cases) {
        box.Messages.clear();
        const size_t count = k.List1.size();
        k.Text1 = c.typed;
        k.Add();
        if (*c.message) {
            EXPECT_EQ(box.Messages, std::vector<std::string>{c.message}) << c.typed;
            EXPECT_EQ(k.List1.size(), count);
        } else {
            EXPECT_TRUE(box.Messages.empty()) << c.typed;
            EXPECT_EQ(k.List1.back().Text, c.typed);
        }
        EXPECT_EQ(k.Text1, c.typed);  // the entry box keeps its text
    }
}

TEST_F(KeywordEditorTest, RemoveClearAndSave) {
    KeywordEditor k;
    // The flag marks an entry as selected. Two selected neighbours stand at the end, so a removal
    // that skipped an entry after deleting one would leave "d4" behind.
    k.List1 = {{"a1", true}, {" b2 ", false}, {"c3", true}, {"d4", true}};
    k.Remove();
    EXPECT_EQ(k.Texts(), (std::vector<std::string>{" b2 "}));
    box.Messages.clear();
    k.Remove();
    EXPECT_EQ(box.Messages, std::vector<std::string>{"nothing selected - nothing removed"});
    // Blanks stay in the list and are trimmed only on writing, so " b2 " is saved as "b2".
    k.SaveKeywordList();
    EXPECT_EQ(ReadWholeFile(Globals().SpecialWordsFile), "b2\r\n");
    k.Clear();
    EXPECT_TRUE(k.List1.empty());

    // A list of one empty entry writes one empty line, read back as no words.
    ResetKeyWords();
    KeywordEditor empty;
    empty.FillKeywordList();
    // With no words loaded the editor shows one empty entry, not an empty list.
    ASSERT_EQ(empty.Texts(), std::vector<std::string>{""});
    empty.SaveKeywordList();
    LoadSpecialWords(Globals().SpecialWordsFile);
    EXPECT_FALSE(KeyWords().SpecialWordsLoaded);
}

TEST_F(KeywordEditorTest, DefaultReplacesTheProgramListAtOnce) {
    SettingsDialogLogic d;
    d.Open();
    d.Keywords.DefaultKeyWords();
    // One-character lines are skipped, the others trimmed.
    EXPECT_EQ(d.Keywords.Texts(), (std::vector<std::string>{"Book", "Section"}));
    // The program's list has an empty entry at index 0 and its words start at 1, which is why
    // other tests look at SpecialWords[1]. The editor's list has no such entry.
    EXPECT_EQ(KeyWords().SpecialWords, (std::vector<std::string>{"", "Book", "Section"}));
    // Closed by its close box: the program keeps the default list, the file
    // keeps the old one.
    d.Close();
    // Unlike Cancel, Close does not bring the old words back.
    EXPECT_EQ(KeyWords().SpecialWords[1], "Book");
    EXPECT_EQ(ReadWholeFile(Globals().SpecialWordsFile), "Chapter\r\nPart one\r\n");
}

// Without multi-language support the language plays no part. With it, the name must match exactly,
// case included: "russian" gets the same font as German.
TEST(KeywordFontRule, ByMultiLanguageSupportAndBookLanguage) {
    const KeywordFont sans{"MS Sans Serif", 8, 0}, times{"Times New Roman", 9, 204};
    EXPECT_EQ(KeywordListFont(0, "Russian"), sans);
    EXPECT_EQ(KeywordListFont(1, "auto"), times);
    EXPECT_EQ(KeywordListFont(1, "English"), times);
    EXPECT_EQ(KeywordListFont(1, "russian"), sans);
    EXPECT_EQ(KeywordListFont(1, "German"), sans);
}

}  // namespace
