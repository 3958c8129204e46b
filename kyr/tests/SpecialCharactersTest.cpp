/*
 * Checks the insertion of special characters into the editor's view: pairs of marks, single
 * characters, characters given by number, and the no-break space. Each test selects or places the
 * caret in a small book, calls the insertion and reads back the text, the selection, the undo
 * count and the BookUnchanged flag. The no-break space takes another path, through the table of
 * editor commands, and so has other effects.
 */
#include <gtest/gtest.h>

#include "kyr/EditorKeys.h"
#include "kyr/SpecialCharacters.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

class SpecialCharacters : public kyrtest::EditorView {
  protected:
    // The view's text as UTF-8.
    std::string Line() { return doc.ToUtf8(html::CreateTextRange(&doc).Text()); }
    // The flag and the counter are set after selecting, so what a test finds in them comes from
    // the insertion alone.
    void SelectAbc() {
        Found("abc").Select();
        kyr::Kyr().BookUnchanged = true;
        kyr::Kyr().Editor.UndoCount = 0;
    }
};

struct PairCase {
    const char* Kind;
    const char* Selected;  // what the pair stands around
};

TEST_F(SpecialCharacters, PairsWrapTheSelection) {
    // The two "Lower" kinds put the same low mark on both sides; the others have an opening and a
    // closing one.
    const PairCase cases[] = {
        {"FrenchBrackets", "\u00ABabc\u00BB"}, {"UpperCavich", "\u201Cabc\u201D"},
        {"UpperCavichOne", "\u2018abc\u2019"}, {"LowerCavich", "\u201Eabc\u201E"},
        {"LowerCavichOne", "\u201Aabc\u201A"}, {"SmallerBigger", "\u2039abc\u203A"},
    };
    for (const PairCase& c : cases) {
        LoadBook(kyrtest::SmallBook);
        SelectAbc();
        kyr::CorrectorInsertSpecialCharacters(doc, c.Kind, "");
        EXPECT_NE(Line().find(c.Selected), std::string::npos) << c.Kind << ": " << Line();
        EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1) << c.Kind;
        EXPECT_FALSE(kyr::Kyr().BookUnchanged) << c.Kind;
        // The same text is selected again, between its marks.
        EXPECT_EQ(Selected(), "abc") << c.Kind;
    }
}

TEST_F(SpecialCharacters, PairAtCaretPutsBothMarksTogether) {
    // The caret stands after "a" with nothing selected, so the pair has no text to enclose.
    CaretAt("abc", 1);
    kyr::CorrectorInsertSpecialCharacters(doc, "LowerCavich", "");
    EXPECT_NE(Line().find("a\u201E\u201Ebc"), std::string::npos) << Line();
    // One undo step takes the insertion back.
    html::ExecCommand(&doc, "Undo");
    EXPECT_NE(Line().find("abc"), std::string::npos) << Line();
}

TEST_F(SpecialCharacters, SingleFollowsTheSelection) {
    SelectAbc();
    kyr::CorrectorInsertSpecialSingleCharacter(doc, 133);
    EXPECT_NE(Line().find("abc\u2026"), std::string::npos) << Line();
    EXPECT_EQ(Selected(), "abc");
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    EXPECT_FALSE(kyr::Kyr().BookUnchanged);
    // Every single button's code is a character of its own.
    for (const kyr::SpecialSingle& s : kyr::SpecialSingles())
        EXPECT_NE(kyr::AnsiCharacter(s.Code).size(), 1u) << s.Name;
    EXPECT_EQ(kyr::AnsiCharacter(153), "\u2122");
}

TEST_F(SpecialCharacters, UnicodeField) {
    SelectAbc();
    // Decimal code points parted by blanks: 8212 is U+2014 and 160 is U+00A0. They go in after the
    // selection and count as one undo step.
    kyr::CorrectorInsertSpecialCharacters(doc, "UserAscii", "8212 160");
    EXPECT_NE(Line().find("abc\u2014\u00A0"), std::string::npos) << Line();
    EXPECT_EQ(Selected(), "abc");
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    // Fields that name no character insert nothing and leave the book as it was.
    for (const char* field : {"", "   ", "0", "x", "-5", "1114112"}) {
        LoadBook(kyrtest::SmallBook);
        SelectAbc();
        const std::string before = Line();
        kyr::CorrectorInsertSpecialCharacters(doc, "UserAscii", field);
        EXPECT_EQ(Line(), before) << '"' << field << '"';
        EXPECT_TRUE(kyr::Kyr().BookUnchanged) << '"' << field << '"';
    }
}

TEST_F(SpecialCharacters, UnicodeFieldParts) {
    // Parts that name no character are skipped and the rest still count: 66.4 gives 66, while "x"
    // and "0" give nothing. Below, 55296 (0xD800) is a surrogate and is skipped too, and &H41 is
    // hexadecimal for 65.
    EXPECT_EQ(kyr::CharactersFromUnicodeField("65  66.4 x 0 67"), "ABC");
    EXPECT_EQ(kyr::CharactersFromUnicodeField("128512"), "\U0001F600");
    EXPECT_EQ(kyr::CharactersFromUnicodeField("55296 1114111"), "\U0010FFFF");
    EXPECT_EQ(kyr::CharactersFromUnicodeField("&H41"), "A");
}

TEST_F(SpecialCharacters, NbspRunsTheEditorsCommand) {
    SelectAbc();
    // The command replaces the selection, so "abc" is gone, and it leaves UndoCount alone.
    kyr::CorrectorInsertSpecialCharacters(doc, "Nbsp", "");
    EXPECT_NE(Line().find("\u00A0"), std::string::npos) << Line();
    EXPECT_EQ(Line().find("abc"), std::string::npos);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 0);
    EXPECT_FALSE(kyr::Kyr().BookUnchanged);
    int runs = 0;
    // The entry is replaced in the shared table, which shows that the command is looked up by name
    // at each call.
    kyr::EditorCommands()["InsertNonBreakingSpace"] = [&](html::Document&, const std::string&) {
        ++runs;
    };
    kyr::CorrectorInsertSpecialCharacters(doc, "Nbsp", "");
    EXPECT_EQ(runs, 1);
}

}  // namespace
