/*
 * Tests the palette that puts special characters into a book, from the parsing of typed codes to
 * the edited markup. CodeFieldText turns a field of numbers into text and PaletteCaption labels
 * the buttons. The two insert commands then work on the selection of a small document. That
 * selection is global to the document and moves with each insertion, so within a test the order of
 * the steps decides the expected caret positions. Text is compared as UTF-8, except where the
 * bytes of the book's own code page are the point.
 */
#include <gtest/gtest.h>

#include <string>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/SpecialCharacters.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

// Items are separated by spaces, and extra spaces at the ends or in the middle add nothing. An
// item that yields no character is skipped without an error, so a field made only of such items
// gives an empty string.
TEST(CodeFieldText, ItemsToCharacters) {
    // Halves round to the even number: 65.5 goes up to 66 and 66.5 goes down to 66, both "B". A
    // negative code wraps in 16 bits, so -8 becomes 65536 - 8 = 65528, which is U+FFF8. Control
    // codes, 127, the surrogate 55296, numbers too large for 16 bits and words that are not
    // numbers are dropped.
    struct Case {
        const char* codes;
        const char* text;  // UTF-8
    } cases[] = {
        {"171 72 105 187", "«Hi»"},
        {" 65 66 ", "AB"},
        {"65.5", "B"},
        {"66.5", "B"},
        {"8212", "\u2014"},
        {"160", "\u00A0"},
        {"192", "А"},  // through the ANSI code page
        {"-8", "\uFFF8"},
        {"65  66", "AB"},
        {"1 19 127 55296 abc", ""},
        {"3 4 20 0 70000 1e30 nan", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeFieldText(c.codes), c.text) << c.codes;
}

TEST(PaletteButtons, CaptionsFromTheCodes) {
    // Keyed by name, so a lookup of a missing button gives an empty caption and fails its
    // comparison. Two buttons of one name would share an entry, which is why the count below is
    // taken from the list itself.
    std::map<std::string, std::string> captions;
    for (const PaletteButton& b : PaletteButtons()) captions[b.Name] = PaletteCaption(b);
    EXPECT_EQ(PaletteButtons().size(), 25u);
    EXPECT_EQ(captions["FrenchBrackets"], "« »");
    EXPECT_EQ(captions["UpperCavich"], "“  ”");
    EXPECT_EQ(captions["LowerCavich"], "„ „");
    EXPECT_EQ(captions["ThreePoints"], "...");
    EXPECT_EQ(captions["Nbsp"], "nbsp");
    EXPECT_EQ(captions["TM"], "™");
}

// Offers one line of text with a bold word and a picture, enough to try a selection that crosses
// tags and one that holds no text. The book starts as saved, so a test can tell whether a command
// changed it.
class PaletteTest : public ::testing::Test {
  protected:
    html::Document doc{1251};
    core::ScriptedMsgBox boxes;

    void SetUp() override {
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetForm1();
        bookdoc::ResetEditorDisplay();
        core::SetMsgBoxHost(&boxes);
        doc.Load(
            "<HTML><HEAD></HEAD><BODY><DIV>one <B>two</B> three "
            "<IMG src=\"a.png\"></DIV></BODY></HTML>",
            1251);
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        bookdoc::ResetEditorDisplay();
    }
    // Selects the first match counted from the start of the document. The match may run across
    // tags, as "one» two three" does over the bold word.
    void Select(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindTextUtf8(text));
        r.Select();
    }
    void Caret(int at) { html::GetSelection(&doc).SelectRange(at, at); }
    std::string Text() { return doc.ToUtf8(html::CreateTextRange(&doc).Text()); }
    // The markup inside the first element of the body, converted to UTF-8 so that it can be
    // compared with the literals here; InnerHtml alone gives the bytes of the document's code
    // page.
    std::string Div() { return doc.ToUtf8(doc.Body()->Children().Item(0)->InnerHtml()); }
    // Checks first that nothing is selected, since the start of a real selection would pass for a
    // caret. It uses EXPECT because an ASSERT cannot stand in a function that returns a value.
    int CaretAt() {
        EXPECT_EQ(html::GetSelection(&doc).Type(), "None");
        return html::GetSelection(&doc).CreateRange().Start();
    }
};

TEST_F(PaletteTest, PairsGoAroundTheSelectionKeepingItsMarkup) {
    Select("one");
    ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "FrenchBrackets", ""));
    EXPECT_EQ(Text().rfind("«one» two", 0), 0u);
    // The five characters of «one» precede the caret, so typing continues after the closing mark.
    EXPECT_EQ(CaretAt(), 5);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(core::Session().UndoStepCount, 1);

    // The bold word in the middle stays bold.
    Select("one» two three");
    ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "UpperCavich", ""));
    EXPECT_NE(Div().find("“one» <B>two</B> three”"), std::string::npos) << Div();
    // The first « stays outside the new pair. Counting «, “, one, », a space, two, a space, three
    // and ” gives 1+1+3+1+1+3+1+5+1 = 17.
    EXPECT_EQ(CaretAt(), 17);
}

TEST_F(PaletteTest, CaretAndSingleCharacters) {
    // With nothing selected, the two halves of the pair land side by side and the caret goes
    // behind both, at 2.
    Caret(0);
    ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "LowerCavich", ""));
    EXPECT_EQ(Text().rfind("„„one", 0), 0u);
    EXPECT_EQ(CaretAt(), 2);

    // A single character is added after the selected word and does not replace it.
    Select("two");
    ASSERT_TRUE(CorrectorInsertSpecialSingleCharacter(&doc, 171));
    EXPECT_NE(Text().find("two« three"), std::string::npos) << Text();
    EXPECT_EQ(CaretAt(), 10);  // after "„„one two«"

    Select("three");
    ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "UserAscii", "8212 65"));
    EXPECT_NE(Text().find("three—A"), std::string::npos) << Text();
    // Nothing printable in the field: nothing happens.
    const std::string before = Text();
    EXPECT_FALSE(CorrectorInsertSpecialCharacters(&doc, "UserAscii", "1 19 127"));
    EXPECT_EQ(Text(), before);
}

// A code up to 255 names the character of the book language's code page, as
// the system of the book's reader has it: 233 is "é" in an English book,
// which its Windows-1251 file keeps as the reference, and "й" in a Russian
// one; without a book file, the system's own page.
TEST_F(PaletteTest, CodesNameTheCharactersOfTheBooksLanguage) {
    const struct {
        std::string book;  // the book file's text
        const char* inserted;
        const char* kept;  // in the book's markup, in its page
    } cases[] = {
        {"<DIV>A name that the reader of the English book types.</DIV>", "\u00E9", "&#233;"},
        {core::AnsiText("<DIV>Имя, которое набирает читатель русской книги.</DIV>"), "\u0439",
         "\xE9"},
        {"", "\u0439", "\xE9"},
    };
    core::TempProgramFolder folder;
    core::SetRecordDefaults(core::Settings(), core::Globals());  // the language "auto"
    const std::string file = folder / "book.html0";
    for (const auto& c : cases) {
        // Removes the file of the case before. The last case writes none, so its path names no
        // file and the system's page has to decide.
        core::FileOperation(core::FaDeleteFiles, file);
        if (!c.book.empty()) core::WriteWholeFile(file, c.book);
        core::CurrentBookFile() = file;
        Select("one");
        ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "UserAscii", "233"));
        EXPECT_TRUE(html::CreateTextRange(&doc).FindTextUtf8(std::string("one") + c.inserted));
        // Read without conversion, because the expected strings are bytes of the 1251 page. That
        // page has "й" as 0xE9 but no "é", which is therefore kept as &#233;.
        const std::string markup = doc.Body()->Children().Item(0)->InnerHtml();
        EXPECT_NE(markup.find(std::string("one") + c.kept), std::string::npos) << markup;
        // A fresh text for the next case. A character left over from this one could otherwise
        // satisfy the next search.
        doc.Load("<HTML><BODY><DIV>one two</DIV></BODY></HTML>", 1251);
    }
    // The path is global and its folder lasts only as long as this test.
    core::CurrentBookFile().clear();
}

TEST_F(PaletteTest, NbspIsTheRealCharacterAlsoWhileSpacesAreShown) {
    bookdoc::EditorDisplay().NbspMarkersShown = true;
    Select("one");
    ASSERT_TRUE(CorrectorInsertSpecialCharacters(&doc, "Nbsp", ""));
    EXPECT_EQ(Text().rfind("one\u00A0 two", 0), 0u) << Text();
    // The marker character must not reach the markup, even though the display setting shows such
    // markers for no-break spaces.
    EXPECT_EQ(Div().find('\x7F'), std::string::npos);
}

TEST_F(PaletteTest, PictureSelectedBeepsAndSaysSo) {
    struct Case {
        bool russian;
        const char* message;
    } cases[] = {{false, "Error. No text selected in the main Foliocrafter window"},
                 {true, "Ошибка. Не выбран текст в главном окне Foliocrafter"}};
    html::GetSelection(&doc).SelectControl(doc.GetElementsByTagName("IMG").Item(0));
    const std::string before = Div();
    for (const Case& c : cases) {
        core::Settings().RusHelp = c.russian;
        boxes.Messages.clear();
        // The beep counter is never set back, so each case measures from its current value; the
        // two refused commands add one beep each.
        const int beeps = boxes.Beeps;
        EXPECT_FALSE(CorrectorInsertSpecialCharacters(&doc, "FrenchBrackets", ""));
        EXPECT_FALSE(CorrectorInsertSpecialSingleCharacter(&doc, 169));
        EXPECT_EQ(boxes.Messages, (std::vector<std::string>{c.message, c.message}));
        EXPECT_EQ(boxes.Beeps, beeps + 2);
    }
    EXPECT_EQ(Div(), before);
    EXPECT_TRUE(core::Session().BookSaved);
}

}  // namespace
}  // namespace corrector
