// What the spell check reads of the source view: the book's words in their
// places, the markup and the code fields as blanks.
#include <gtest/gtest.h>

#include <string>

#include "kyr/SpellCheckText.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyrtest::EditorView;

// Characters of UTF-8 text: what one blank of the result stands for.
size_t Characters(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

class SpellCheckText : public EditorView {};

TEST_F(SpellCheckText, TheWholeViewGivesTheWordsInTheirPlaces) {
    const html::TextRange all = html::CreateTextRange(&doc);
    const std::string text = all.Text();
    const std::string checked = kyr::SpellCheckedText(all);
    ASSERT_EQ(Characters(checked), Characters(text));
    // Each word where it stands as text ("first" also names an element), with
    // the character before it.
    for (const char* word : {">Tale", ">first", ">line", " here", ">abc", ">the note"}) {
        const size_t before = text.find(word);
        ASSERT_NE(before, std::string::npos) << word;
        const std::string plain = word + 1;
        EXPECT_EQ(checked.substr(before + 1, plain.size()), plain);
    }
    for (const char* markup :
         {"xml", "VuviderBook", "xmlns", "vuviderbook", "w3", "xlink", "description", "section",
          "href", "note1", "prose", "cover", "image", "a note"})
        EXPECT_EQ(checked.find(markup), std::string::npos) << markup;
    EXPECT_EQ(checked.find_first_not_of(" \r\n\t"), text.find("Tale"));
}

// A chunk of the check may begin inside a tag or a code field: the text before
// it tells what it begins in.
TEST_F(SpellCheckText, AChunkThatBeginsInsideATagOrACodeField) {
    struct Case {
        const char* from;  // the chunk begins after this text
        int skip;          // ... and so many characters into what follows
        const char* firstWord;
    } cases[] = {
        {"<section", 2, "first"},
        {"<genre>", 2, "Tale"},
        {"<a l:href=\"#no", 0, "line"},
        {"<p>fir", 0, "st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        html::TextRange chunk = Found(c.from);
        chunk.Collapse(false);
        chunk.Move("character", c.skip);
        html::TextRange end = html::CreateTextRange(&doc);
        chunk.SetEndPoint("EndToEnd", end);
        const std::string checked = kyr::SpellCheckedText(chunk);
        ASSERT_EQ(Characters(checked), Characters(chunk.Text()));
        const size_t first = checked.find_first_not_of(" \r\n\t");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(checked.substr(first, std::string(c.firstWord).size()), c.firstWord)
            << checked.substr(0, 80);
    }
}

// Letters of two bytes inside a tag are blanked one blank each, so the
// positions after them stay those of the text.
TEST(SpellCheckTextOfText, CharactersOfSeveralBytesInATag) {
    const std::string text =
        "<p id=\"\xD0\xB6\xD0\xB6\">\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE</p>";
    const std::string checked = kyr::MaskMarkupForSpelling("", text, 65001);
    EXPECT_EQ(checked, std::string(11, ' ') + "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE" +
                           std::string(4, ' '));
    // In a single-byte code page every byte is a character.
    EXPECT_EQ(kyr::MaskMarkupForSpelling("<lang", ">en</lang> word", 1251),
              std::string(11, ' ') + "word");
}

}  // namespace
