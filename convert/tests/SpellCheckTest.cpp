/*
 * Drives a SpellCheckSession without its window: the tests call the steps behind the buttons and
 * read the outcome from the session's panel, the document's text and selection, and the fake
 * speller's record of what it was asked. Load fills the document, prepares the session and puts
 * the caret at the start; Start then looks for the first misspelt word, and Ignore, Add or Replace
 * go on to the next. The speller, the user dictionary, the document hooks and the message box host
 * are shared state, so SetUp installs the fixture's own and TearDown takes them out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "convert/SpellCheck.h"
#include "convert/UserDictionary.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/office/FakeSpeller.h"
#include "platform/office/Speller.h"
#include "textlib/TextLibState.h"

namespace convert {
namespace {

// Draws nothing; the tests read the panel straight from the session.
class NoView : public SpellCheckView {
  public:
    void ShowPanelNow(const SpellPanel&) override {}
};

class SpellCheckTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox boxes;
    office::FakeSpeller speller;
    html::Document doc{1251};
    NoView view;
    SpellCheckSession session{view};
    std::vector<bool> savedFlags;
    // Records every change of the book's saved flag, so a test can tell that a replacement marked
    // the book as unsaved and that a step without effect did not. It refers to savedFlags, which
    // must be declared before it.
    struct SavedFlag : bookdoc::ILiveDocumentWindows {
        std::vector<bool>& flags;
        explicit SavedFlag(std::vector<bool>& f) : flags(f) {}
        void SetBookSavedFlag(bool saved) override { flags.push_back(saved); }
    } savedFlag{savedFlags};

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetMsgBoxHost(&boxes);
        ResetUserDictionary();
        bookdoc::ResetLiveDocHooks();
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        bookdoc::LiveDocumentWindows().Use(&savedFlag);
        // A word missing from this list counts as misspelt. The first suggestion is the one the
        // panel offers as the replacement, hence "bandana" for "bda".
        speller.State.Words = {"alpha", "gamma", "delta", "word"};
        speller.State.Suggestions["bda"] = {"bandana", "bad"};
        speller.State.Suggestions["bdb"] = {"bob"};
    }
    void TearDown() override {
        // The speller outlives a finished check in shared state, so it is ended here, while the
        // fixture's fake and document still exist. The hooks and hosts below point at fixture
        // members too and must not survive them.
        EndWordSpellSession(true);
        bookdoc::ResetLiveDocHooks();
        bookdoc::LiveDocumentWindows().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
    }

    // The caret is set last, so a plain Start checks the whole body; tests that want another area
    // move the caret or select text after this call.
    void Load(const std::string& paragraphs) {
        doc.Load("<HTML><HEAD></HEAD><BODY>" + paragraphs + "</BODY></HTML>", 1251);
        session.Load();
        Caret(0);
    }
    void Caret(int position) { html::GetSelection(&doc).SelectRange(position, position); }
    // Gives an offset in the document's text, the same counting that SelectRange uses here; a text
    // that isn't found gives -1.
    int Find(const std::string& text) {
        const std::string all = html::CreateTextRange(&doc).Text();
        return static_cast<int>(all.find(text));
    }
    std::string BookText() { return html::CreateTextRange(&doc).Text(); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
};

TEST_F(SpellCheckTest, CaretCheckFromThereToTheEnd) {
    Load("<DIV>alpha bda gamma</DIV><DIV>bdb delta</DIV>");
    // "bda" lies before the caret and must not be found, so "bdb" is the first word shown and the
    // count ends at 1.
    Caret(Find("gamma"));
    session.Activate();
    session.Start();
    EXPECT_EQ(session.Panel.Word, "bdb");
    EXPECT_EQ(Selected(), "bdb");
    EXPECT_FALSE(session.Panel.StartShown);
    EXPECT_EQ(session.Panel.Report,
              "search area: from cursor down\r\nwords found: 1\r\nwords replaced: 0");
    EXPECT_EQ(session.Panel.Suggestions, (std::vector<std::string>{"bob"}));
    EXPECT_EQ(session.Panel.ReplaceWith, "bob");

    // No misspelt word is left, so this step ends the check: the Start button returns, the word is
    // emptied and the report gets its closing line.
    session.Ignore();
    EXPECT_TRUE(session.Panel.StartShown);
    EXPECT_EQ(session.Panel.Report,
              "Spell Check has been finished\r\nsearch area: from cursor down\r\n"
              "words found: 1\r\nwords replaced: 0");
    EXPECT_EQ(session.Panel.Word, "");
    // The speller stays for the next check, without a document.
    ASSERT_NE(SpellCheck().SpellCheckWord, nullptr);
    EXPECT_FALSE(SpellCheck().SpellCheckWord->HasDocument());
}

TEST_F(SpellCheckTest, SelectionIsOneChunkWidenedToWholeWords) {
    Load("<DIV>alpha bda gamma bdb delta</DIV>");
    // From inside "bda" to inside "gamma".
    html::GetSelection(&doc).SelectRange(Find("bda") + 1, Find("gamma") + 2);
    session.Start();
    EXPECT_EQ(session.SearchAreaText(), "search area: selected text");
    ASSERT_EQ(speller.State.Checked.size(), 1u);
    // The selection began one letter into "bda" and ended two letters into "gamma". Both words are
    // taken whole, with the blank after the second, and "bdb" stays outside.
    EXPECT_EQ(speller.State.Checked[0], "bda gamma ");
    EXPECT_EQ(session.Panel.Word, "bda");
    session.Ignore();
    EXPECT_EQ(session.WordsFound(), 1);
    EXPECT_NE(session.Panel.Report.find("Spell Check has been finished"), std::string::npos);
}

TEST_F(SpellCheckTest, LongBookGoesInChunksOfTwoHundredWords) {
    // The first chunk holds words 0 to 199 and shows word 150. The second starts after that word
    // and holds 151 to 349, where word 320 is found. The third starts after 320 and takes the
    // remaining 129 words, fewer than a full chunk.
    std::vector<std::string> words(450, "word");
    words[150] = "bda";
    words[320] = "bdb";
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    Load("<DIV>" + text + "</DIV>");
    session.Start();
    EXPECT_EQ(session.Panel.Word, "bda");
    session.Ignore();
    EXPECT_EQ(session.Panel.Word, "bdb");
    session.Ignore();
    EXPECT_EQ(session.WordsFound(), 2);

    const std::vector<std::string>& chunks = speller.State.Checked;
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(office::SplitTextWords(chunks[0], 1251).size(), 200u);
    // The next chunk starts right after the last placed word (its blank is a
    // word unit of its own); the last one runs to the end of the book.
    const size_t afterFirst = text.find("bda") + 3;
    // Cutting the expected text to the chunk's own length tests where the chunk starts; the count
    // below tests how far it reaches. It is 199 because the leading blank uses up one of the 200
    // units.
    EXPECT_EQ(chunks[1], text.substr(afterFirst, chunks[1].size()));
    EXPECT_EQ(office::SplitTextWords(chunks[1], 1251).size(), 199u);
    EXPECT_EQ(chunks[2], text.substr(text.find("bdb") + 3));
}

TEST_F(SpellCheckTest, UserDictionaryWordIsNeitherShownNorCounted) {
    // The file is written before the check starts, so "bda" is already a known word when the
    // speller reports it.
    ASSERT_TRUE(core::WriteWholeFile(core::Globals().CustomDictionaryFile, "bda\r\n"));
    Load("<DIV>alpha bda gamma bdb delta</DIV>");
    session.Start();
    EXPECT_EQ(session.Panel.Word, "bdb");
    EXPECT_EQ(Selected(), "bdb");
    EXPECT_EQ(session.WordsFound(), 1);
    // No suggestions were fetched for the passed-over word.
    EXPECT_EQ(speller.State.Asked, (std::vector<std::string>{"bdb"}));
}

TEST_F(SpellCheckTest, WordWithoutSuggestions) {
    Load("<DIV>alpha qqq gamma</DIV>");
    session.Start();
    EXPECT_EQ(session.Panel.Word, "qqq");
    // The notice stands in the list as an ordinary line, although the speller returned nothing.
    EXPECT_EQ(session.Panel.Suggestions, (std::vector<std::string>{"no suggestions"}));
    EXPECT_EQ(session.Panel.ReplaceWith, "");
    // The line is no replacement to pick.
    session.PickSuggestion(0);
    EXPECT_EQ(session.Panel.ReplaceWith, "");
}

TEST_F(SpellCheckTest, LongerReplacementShiftsTheNextWord) {
    Load("<DIV>alpha bda gamma bdb delta</DIV>");
    session.Start();
    ASSERT_EQ(session.Panel.Word, "bda");
    session.Replace();
    // "bandana" has 7 letters and "bda" 3, so later positions move by 4. "bdb" was reported at
    // offset 16 and now stands at 20; without the shift the selection would fall on other text.
    EXPECT_EQ(session.PositionShift(), 4);
    EXPECT_EQ(session.WordsReplaced(), 1);
    EXPECT_EQ(session.Panel.Word, "bdb");
    EXPECT_EQ(Selected(), "bdb");
    // A click on a line takes it, a double click also replaces.
    session.ReplaceBySuggestion(0);
    EXPECT_EQ(BookText(), "alpha bandana gamma bob delta");
    // One entry for each of the two replacements, both marking the book as unsaved.
    EXPECT_EQ(savedFlags, (std::vector<bool>{false, false}));
    EXPECT_NE(session.Panel.Report.find("words found: 2\r\nwords replaced: 2"), std::string::npos)
        << session.Panel.Report;
}

TEST_F(SpellCheckTest, EmptyReplacementRemovesTheWordAndKeepsItsBlank) {
    Load("<DIV>alpha bda gamma</DIV>");
    session.Start();
    // Start had filled this with "bandana"; emptying it is what a user does by clearing the box.
    session.Panel.ReplaceWith = "";
    session.Replace();
    EXPECT_EQ(doc.Body()->InnerHtml().find("bda"), std::string::npos);
    // The blanks on both sides of the word remain, so two stand together.
    EXPECT_NE(doc.Body()->InnerHtml().find("alpha  gamma"), std::string::npos)
        << doc.Body()->InnerHtml();
}

TEST_F(SpellCheckTest, ReplaceWithoutAShownWordChangesNothing) {
    Load("<DIV>alpha bda gamma</DIV>");
    const std::string before = doc.Body()->InnerHtml();
    // After opening (the whole body is held), after a selection, after the end.
    session.Activate();
    session.Panel.ReplaceWith = "x";
    session.Replace();
    // A selection that the user made is not a word shown by the check, so Replace must leave it
    // alone.
    html::GetSelection(&doc).SelectRange(0, Find("gamma"));
    session.Activate();
    session.Replace();
    // The selection holds a single misspelt word, so the Ignore that follows ends the check and
    // leaves no word for the last Replace.
    session.Start();
    session.Ignore();
    session.Panel.ReplaceWith = "x";
    session.Replace();
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
    EXPECT_TRUE(savedFlags.empty());
    EXPECT_EQ(session.WordsReplaced(), 0);
}

TEST_F(SpellCheckTest, MisplacedWordIsSkipped) {
    Load("<DIV>alpha bda gamma bdb delta bdb</DIV>");
    session.Start();
    ASSERT_EQ(session.Panel.Word, "bda");
    // The user edits the book while the word is shown: the speller's
    // positions of this chunk now point at other text.
    html::TextRange first = html::CreateTextRange(&doc);
    // Removing these 6 characters moves "bdb" from offset 16 to 10, while the speller's result for
    // the chunk still says 16.
    first.FindText("alpha ");
    first.SetText("");
    session.Ignore();
    // "bdb" now stands 6 characters earlier: the range meets other text
    // ("lta "), and the word is passed over rather than shown over it. The
    // next chunk, which starts after the last placed word, finds it again.
    EXPECT_EQ(session.Panel.Word, "bdb");
    EXPECT_EQ(Selected(), "bdb");
    session.Replace();
    // The first of the two "bdb" was replaced, so the new chunk did start right after "bda" and
    // not at the outdated position.
    EXPECT_EQ(BookText(), "bda gamma bob delta bdb");
}

TEST_F(SpellCheckTest, BookWithoutErrorsFinishesWithZeroCounts) {
    Load("<DIV>alpha gamma</DIV><DIV>delta</DIV>");
    session.Start();
    EXPECT_TRUE(session.Panel.StartShown);
    // The closing report is set in bold even when nothing was found.
    EXPECT_TRUE(session.Panel.ReportBold);
    EXPECT_EQ(session.Panel.Report,
              "Spell Check has been finished\r\nsearch area: from cursor down\r\n"
              "words found: 0\r\nwords replaced: 0");
}

TEST_F(SpellCheckTest, NoSpellerSaysSoAndClosesTheWindow) {
    struct Case {
        bool rusHelp;
        const char* message;
    } cases[] = {{false, "cannot find Word dictionary"}, {true, "Не найдены словари Ворда"}};
    speller.State.Installed = false;
    for (const Case& c : cases) {
        // A new session for each language of the message; Load prepares the fixture's own session,
        // and the two share the document.
        SpellCheckSession fresh(view);
        Load("<DIV>alpha bda</DIV>");
        core::Settings().RusHelp = c.rusHelp;
        boxes.Messages.clear();
        fresh.Start();
        EXPECT_EQ(boxes.Messages, (std::vector<std::string>{c.message}));
        // The session can't close a window itself; it leaves the request in the panel.
        EXPECT_TRUE(fresh.Panel.CloseRequested);
        // The window's close lets the next opening try again.
        fresh.QueryUnload();
        EXPECT_FALSE(SpellCheck().SpellCheckWordStarted);
    }
}

// A Polish book in the working page, whose letters the page lacks are kept
// as references: the check hands the speller whole words, shows the
// misspelt one with its letters, and a replacement puts its letters in.
TEST_F(SpellCheckTest, WordsWithLettersThePageLacksAreCheckedWhole) {
    textlib::BookLanguage() = "Polish";
    speller.State.Words = {"ty", "jeste&#347;", "jak", "zdrowie"};
    speller.State.Suggestions["ksi&#281;gga"] = {"ksi&#281;ga"};
    Load("<DIV>ty jeste&#347; jak ksi&#281;gga zdrowie</DIV>");
    session.Start();
    // The dictionary follows from the book language set above, though the page itself is in code
    // page 1251.
    EXPECT_EQ(speller.State.Dictionaries, std::vector<std::string>{"pl_PL"});
    EXPECT_EQ(session.Panel.Word, "ksi&#281;gga");
    // Text(true) keeps the references of letters the page lacks, so it can be compared with the
    // panel's word.
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Text(true), "ksi&#281;gga");
    EXPECT_EQ(session.Panel.ReplaceWith, "ksi&#281;ga");
    session.Replace();
    html::TextRange whole = html::CreateTextRange(&doc);
    // In UTF-8 the references become letters: 347 is U+015B and 281 is U+0119. The replacement
    // therefore went in as a letter and not as the characters of its reference.
    EXPECT_EQ(doc.KeptTextToUtf8(whole.Text(true)), "ty jeste\u015B jak ksi\u0119ga zdrowie");
    EXPECT_EQ(session.WordsFound(), 1);
}

// The book is checked with its language's dictionaries: the book language,
// or, with "auto", the language the book's letters show; a language whose
// dictionary the system lacks is told in the window, and nothing is checked.
TEST_F(SpellCheckTest, TheBookLanguagesDictionaryChecksTheBook) {
    const std::string book = dir / "book.html0";
    core::WriteWholeFile(book,
                         "<HTML><BODY><DIV>Litwo! Ojczyzno moja! ty jeste&#347; jak zdrowie; ile "
                         "ci&#281; trzeba ceni&#263;, ten tylko si&#281; dowie, kto ci&#281; "
                         "straci&#322;.</DIV></BODY></HTML>");
    // For "auto" the language must come from this file, since the loaded document, "alpha bda",
    // has no Polish letters.
    core::CurrentBookFile() = book;
    const struct {
        // Russian is checked with the English dictionary as well; the other languages here get one
        // dictionary.
        const char* language;
        std::vector<std::string> dictionaries;
    } cases[] = {{"Russian", {"ru_RU", "en_US"}},
                 {"German", {"de_DE"}},
                 {"Czech", {"cs_CZ"}},
                 {"auto", {"pl_PL"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        textlib::BookLanguage() = c.language;
        SpellCheckSession fresh(view);
        Load("<DIV>alpha bda</DIV>");
        fresh.Start();
        EXPECT_EQ(speller.State.Dictionaries, c.dictionaries);
        fresh.QueryUnload();
    }
    speller.State.Missing = {"de_DE"};
    // The count is taken before the loop so that the check below can show that no speller was
    // created for the missing dictionary.
    const int made = speller.State.Made;
    for (const bool russian : {false, true}) {
        core::Settings().RusHelp = russian;
        textlib::BookLanguage() = "German";
        SpellCheckSession fresh(view);
        Load("<DIV>alpha bda</DIV>");
        fresh.Start();
        EXPECT_EQ(speller.State.Made, made);
        // Unlike a missing speller, a missing dictionary keeps the window open with Start
        // available and puts the reason in the report instead of a message box.
        EXPECT_TRUE(fresh.Panel.StartShown);
        EXPECT_FALSE(fresh.Panel.CloseRequested);
        EXPECT_NE(fresh.Panel.Report.find(
                      russian ? "\u043D\u0435\u043C\u0435\u0446\u043A\u0438\u0439" : "German"),
                  std::string::npos)
            << fresh.Panel.Report;
        EXPECT_NE(fresh.Panel.Report.find("de_DE"), std::string::npos);
        EXPECT_TRUE(boxes.Messages.empty());
    }
    // TearDown doesn't reset this shared path, and the file it names goes with the temporary
    // folder.
    core::CurrentBookFile().clear();
}

TEST_F(SpellCheckTest, AddedWordIsPassedOverForTheRestOfTheCheck) {
    Load("<DIV>alpha bda gamma bda bdb</DIV>");
    session.Start();
    ASSERT_EQ(session.Panel.Word, "bda");
    session.Add();
    // Both "bda" were in the chunk already checked, so the second had to be held against the
    // dictionary again after the word was added.
    EXPECT_EQ(session.Panel.Word, "bdb");
    EXPECT_EQ(core::ReadWholeFile(core::Globals().CustomDictionaryFile), "bda\r\n");
}

// Counts the scroll type's applications.
class ScrollCount : public ISpellCheckSurroundings {
  public:
    int applied = 0;
    void ApplyScrollType() override { ++applied; }
};

TEST_F(SpellCheckTest, LoadSwitchesTheOwnPageScrollToTheBrowsers) {
    ScrollCount count;
    const int& applied = count.applied;
    // Declared after count, so it is destroyed first and never refers to a counter that is gone.
    core::UsingImplementer<ISpellCheckSurroundings> counting(SpellCheckSurroundings(), count);
    // Set before Load, because the session's own Load makes the switch.
    core::Settings().ScrollType = "BR";
    Load("<DIV>alpha</DIV>");
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(session.Panel.Caption, " HTML Spell Check");
}

}  // namespace
}  // namespace convert
