/*
 * Checks where soft hyphens are put into a book's HTML, which language's rules are used, and which
 * books are hyphenated when opened. Text is written in UTF-8, converted to code page 1251 for the
 * pass and converted back for comparison, with a bar standing for a soft hyphen in the expected
 * strings. The language comes from the settings, or with "auto" from the file named as the current
 * book, so tests set both before running a pass. Settings and alphabet are shared state and are
 * reset after each test; the derived fixture adds a temporary folder with real files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/SoftHyphenPass.h"
#include "hyphen/tests/Cp1251Text.h"

namespace {

using hyphentest::Cp;
using hyphentest::Utf;

class SoftHyphenPass : public ::testing::Test {
  protected:
    void SetUp() override {
        // No current book file: the language falls back to the setting.
        core::CurrentBookFile().clear();
        // Tests of language detection overwrite this with "auto"; the others rely on the Russian
        // rules.
        core::Settings().BookLanguage = "Russian";
    }
    void TearDown() override {
        core::ResetSettings();
        hyphen::ResetAlphabet();
    }

    // Runs one pass on a converted copy. With plain set, a DIV without the justify attribute is
    // hyphenated as well; otherwise such a paragraph is left as it is.
    static std::string Pass(const std::string& utf8, bool plain = false) {
        std::string text = Cp(utf8);
        hyphen::InsertSoftHyphens(text, true, plain, false);
        return Utf(text);
    }
};

TEST_F(SoftHyphenPass, SmallBook) {
    // The input already holds soft hyphens, one as a character and one as an entity, in the last
    // word. Both have to go before the word is split by the rules, so it comes out with a single
    // one in its proper place. The double blank and the blank before the closing DIV are there to
    // be removed.
    const std::string book =
        "<BODY>\r\n<DIV align=justify>Было  молоко <b>молоко</b> &amp;молоко "
        "</DIV>\r\n<DIV align=justify><FONT color=red>касса</FONT> ма\xC2\xADй&shy;ор</DIV>"
        "\r\n</BODY>";
    const std::string expected =
        "<BODY>\r\n<DIV align=justify>Бы|ло мо|ло|ко <b>мо|ло|ко</b> &amp;молоко</DIV>\r\n"
        "<DIV align=justify><FONT color=red>кас|са</FONT> май|ор</DIV>\r\n</BODY>\r\n";
    const std::string once = Pass(book);
    EXPECT_EQ(once, expected);
    // A second pass over its own result must not pile up hyphens: the old ones are replaced by the
    // same ones, and only another line end is added to the book.
    std::string twice = Cp(once);
    hyphen::InsertSoftHyphens(twice, true, false, false);
    EXPECT_EQ(Utf(twice), expected + "\r\n");
}

// With the language setting "auto" the open book's text chooses the rules: an
// English book never has its one-syllable words split.
TEST_F(SoftHyphenPass, TheOpenBooksTextChoosesEnglishOrRussianRules) {
    core::Settings().BookLanguage = "auto";
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fc-hyphen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string english = core::FromFsPath((folder / "english.html0").string());
    const std::string russian = core::FromFsPath((folder / "russian.html0").string());
    std::string words;
    // The sentence is repeated to give the detection plenty of common English words to go by.
    for (int i = 0; i < 20; ++i)
        words += "They said that it was through their house, and we were glad. ";
    core::WriteWholeFile(english,
                         "<HTML><BODY><DIV align=justify>" + words + "</DIV></BODY></HTML>");
    core::WriteWholeFile(russian,
                         Cp("<HTML><BODY><DIV align=justify>Было молоко, и касса, и майор.</DIV>"
                            "</BODY></HTML>"));
    // The language is taken from this file, not from the text given to Pass, so the file has to be
    // written and named before the pass runs.
    core::CurrentBookFile() = english;
    // Only "garden" has two syllables to part; the four words before it must come back whole.
    EXPECT_EQ(Pass("<BODY>\r\n<DIV align=justify>said through their were garden</DIV>\r\n</BODY>"),
              "<BODY>\r\n<DIV align=justify>said through their were gar|den</DIV>\r\n</BODY>\r\n");
    core::CurrentBookFile() = russian;
    EXPECT_EQ(Pass("<BODY>\r\n<DIV align=justify>было молоко</DIV>\r\n</BODY>"),
              "<BODY>\r\n<DIV align=justify>бы|ло мо|ло|ко</DIV>\r\n</BODY>\r\n");
    // The current book is shared state, so it is cleared before the folder holding that file is
    // removed.
    core::CurrentBookFile().clear();
    std::filesystem::remove_all(folder);
}

// A German or Spanish book opened with the language "auto" is held in the
// system's page with its accented letters as references, the way the
// editor keeps it: its own letters tell its language, its words are parted
// by that language's rules, and every letter comes back as it was; a word of
// a page the language lacks (Cyrillic here) stays whole.
TEST_F(SoftHyphenPass, WordsWithAccentedLettersArePartedInTheirLanguage) {
    core::Settings().BookLanguage = "auto";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fc-hyphen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string book = core::FromFsPath((folder / "book.html0").string());
    const struct {
        const char* language;
        const char* text;
        const char* hyphenated;
    } cases[] = {
        {"German", "M&#252;ller Gem&#252;tlichkeit Stra&#223;e Fenster молоко",
         "M&#252;l|ler Ge|m&#252;t|lich|keit Stra|&#223;e Fens|ter молоко"},
        {"Spanish", "coraz&#243;n se&#241;ora caballero",
         "co|ra|z&#243;n se|&#241;o|ra ca|ba|lle|ro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        std::string whole;
        // As in the test above, the file holds the words many times over for the detection, while
        // Pass gets them once.
        for (int i = 0; i < 20; ++i) whole += std::string(c.text) + " ";
        // Both languages use the same path, so the second case passes only if the language is
        // worked out again from the new content and not remembered by file name.
        core::WriteWholeFile(
            book, Cp("<HTML><BODY><DIV align=justify>" + whole + "</DIV></BODY></HTML>"));
        core::CurrentBookFile() = book;
        // A reference counts as one letter of its word: a hyphen may stand before or after it, as
        // in the German "Stra|&#223;e", but not inside it.
        EXPECT_EQ(
            Pass(std::string("<BODY>\r\n<DIV align=justify>") + c.text + "</DIV>\r\n</BODY>"),
            std::string("<BODY>\r\n<DIV align=justify>") + c.hyphenated + "</DIV>\r\n</BODY>\r\n");
    }
    core::CurrentBookFile().clear();
    std::filesystem::remove_all(folder);
}

TEST_F(SoftHyphenPass, ParagraphForms) {
    struct Case {
        const char* Book;
        bool Plain;
        const char* Expected;
    };
    // A paragraph is hyphenated only if its closing tag is found. An unclosed one keeps its words
    // whole and gets a line end, even when a closed paragraph before it was hyphenated. The plain
    // case also shows that the justify attribute is added to a bare DIV.
    const Case cases[] = {
        {"<DIV>молоко касса</DIV>", true, "<DIV align=justify>мо|ло|ко кас|са</DIV>"},
        {"<DIV>молоко</DIV><P class=a>x</P>", false, "<DIV>молоко</DIV><P class=a>x</P>"},
        {"<DIV align=justify>молоко касса", false, "<DIV align=justify>молоко касса\r\n"},
        {"<DIV align=justify>молоко </DIV><DIV align=justify>касса", false,
         "<DIV align=justify>мо|ло|ко</DIV><DIV align=justify>касса\r\n"},
        // No blank outside the tags: nothing to cut into words.
        {"<DIV align=justify>молоко</DIV>", false, "<DIV align=justify>молоко</DIV>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pass(c.Book, c.Plain), c.Expected) << c.Book;
    }
}

// Every word gets its soft hyphens whatever stands next to it; a tag that ends
// a line or a block parts two words, an inline one does not; no soft hyphen
// ever goes into a tag.
TEST_F(SoftHyphenPass, WordsNextToTagsAndNoBreakSpaces) {
    // At an inline tag inside a word the hyphen goes in front of the tag, so the word is split as
    // if the tag were not there. After BR or a block tag a new word begins, so the short word
    // before it stays whole. No-break spaces part words in each form used here: character, named
    // entity in either case, and number.
    const std::pair<const char*, const char*> cases[] = {
        {"касса молоко</P>", "кас|са мо|ло|ко</P>"},
        {"<B>молоко</B> касса", "<B>мо|ло|ко</B> кас|са"},
        {"касса <I>молоко касса</I> молоко", "кас|са <I>мо|ло|ко кас|са</I> мо|ло|ко"},
        {"мо<b>ло</b>ко", "мо|<b>ло|</b>ко"},
        {"<A href=\"молоко.htm\">молоко</A>", "<A href=\"молоко.htm\">мо|ло|ко</A>"},
        {"<FONT color=red>касса</FONT>,", "<FONT color=red>кас|са</FONT>,"},
        {"<A title=\"в&nbsp;молоко\">молоко</A>", "<A title=\"в&nbsp;молоко\">мо|ло|ко</A>"},
        {"в&nbsp;молоко касса&nbsp;— окно", "в&nbsp;мо|ло|ко кас|са&nbsp;— ок|но"},
        {"молоко&#160;касса &NBSP;молоко", "мо|ло|ко&#160;кас|са &NBSP;мо|ло|ко"},
        {"\xC2\xA0молоко\xC2\xA0касса", "\xC2\xA0мо|ло|ко\xC2\xA0кас|са"},
        {"&amp;молоко", "&amp;молоко"},
        {"кот<BR>окно", "кот<BR>ок|но"},
        {"молоко</P><P class=a>окно", "мо|ло|ко</P><P class=a>ок|но"},
        {"молоко<br>касса", "мо|ло|ко<br>кас|са"},
        {"молоко<H2>касса</H2>", "мо|ло|ко<H2>кас|са</H2>"},
        {"ко<IMG src=\"молоко.png\">локо", "ко<IMG src=\"молоко.png\">ло|ко"},
        {"молоко\r\nкасса", "мо|ло|ко\r\nкас|са"},
    };
    for (const auto& [content, expected] : cases) {
        // The extra word brings a blank outside the tags, without which the paragraph would not be
        // cut into words at all.
        const std::string book = std::string("<DIV align=justify>") + content + " касса</DIV>";
        EXPECT_EQ(Pass(book), std::string("<DIV align=justify>") + expected + " кас|са</DIV>")
            << content;
    }
}

TEST_F(SoftHyphenPass, ProtectBlanksInTags) {
    // Only blanks between "<" and a matching ">" are replaced. Blanks in the text stay, and so
    // does the one after the last "<", which is never closed.
    std::string text = "a b<x y=1 z>c d<e f";
    hyphen::ProtectBlanksInTags(text, "#", true);
    EXPECT_EQ(text, "a b<x#y=1#z>c d<e f");
}

TEST_F(SoftHyphenPass, NextHyphenationWord) {
    const std::string text = "ab cd";
    const hyphen::HyphenationWord first = hyphen::GetNextHyphenationWord(text, 0);
    EXPECT_EQ(first.Word, "ab");
    EXPECT_EQ(first.Kind, "Hyp");
    // Position 3 is the first character after the blank, so the search goes on with the second
    // word.
    EXPECT_EQ(hyphen::GetNextHyphenationWord(text, 3).Word, "cd");
    EXPECT_EQ(hyphen::GetNextHyphenationWord("a<b> c", 0).Kind, "HypTag");
    // A lone ">" before a blank leaves the word an ordinary one, but the same sign at the very end
    // of the text, as in the next check, makes it a tagged word.
    EXPECT_EQ(hyphen::GetNextHyphenationWord("a> c", 0).Kind, "Hyp");
    EXPECT_EQ(hyphen::GetNextHyphenationWord("ab>", 0).Kind, "HypTag");
}

// Adds a temporary folder with two parts: "work", which the requests name as the work folder, and
// "user" for files outside it.
class BookOnLoad : public SoftHyphenPass {
  protected:
    void SetUp() override {
        // The base setup has to be called here, since overriding it would otherwise drop the
        // Russian setting that the expected text depends on.
        SoftHyphenPass::SetUp();
        root_ =
            std::filesystem::temp_directory_path() /
            ("hyphen_onload_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_directories(root_ / "user");
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        SoftHyphenPass::TearDown();
    }

    // Writes the same unhyphenated book at each path, so a later comparison with Book shows
    // whether the file was touched.
    std::string Write(const std::string& relative) {
        const std::string path = (root_ / relative).string();
        core::WriteWholeFile(path, Book);
        return path;
    }
    // Builds a request that leads to hyphenation for a suitable file in the work folder. The
    // start-up and reopening flags keep their default values, so each case below changes just the
    // one condition it is about.
    hyphen::BookOnLoadRequest Request(const std::string& path) {
        hyphen::BookOnLoadRequest r;
        r.Path = path;
        r.WorkFolder = (root_ / "work").string();
        r.EditorMode = false;
        r.HyphenateOnLoad = true;
        return r;
    }

    const std::string Book = Cp("<DIV align=justify>молоко касса</DIV>");
    std::filesystem::path root_;
};

TEST_F(BookOnLoad, HyphenatesOnlyTheWorkingCopyInTheReaderMode) {
    // The capital letters in the extension are deliberate input: the working copy must be
    // recognised whatever the case.
    const std::string working = Write("work/book.HTML0");
    EXPECT_TRUE(hyphen::HyphenateBookOnLoad(Request(working)));
    EXPECT_EQ(Utf(core::ReadWholeFile(working)), "<DIV align=justify>мо|ло|ко кас|са</DIV>");

    struct Case {
        const char* File;
        // A plain function pointer is enough, because the lambdas capture nothing and only change
        // the request they are given.
        void (*Change)(hyphen::BookOnLoadRequest&);
    };
    // The first and last entries leave the request alone: one has the wrong extension, the other
    // lies outside the work folder.
    const Case untouched[] = {
        {"work/a.htm", [](hyphen::BookOnLoadRequest&) {}},
        {"work/b.html0", [](hyphen::BookOnLoadRequest& r) { r.EditorMode = true; }},
        {"work/c.html0", [](hyphen::BookOnLoadRequest& r) { r.HyphenateOnLoad = false; }},
        {"work/d.html0", [](hyphen::BookOnLoadRequest& r) { r.StartingUp = true; }},
        {"work/e.html0", [](hyphen::BookOnLoadRequest& r) { r.ReopeningLastBook = true; }},
        // A book opened from the recent list is the user's own file.
        {"user/f.html0", [](hyphen::BookOnLoadRequest&) {}},
    };
    for (const Case& c : untouched) {
        const std::string path = Write(c.File);
        hyphen::BookOnLoadRequest r = Request(path);
        c.Change(r);
        EXPECT_FALSE(hyphen::HyphenateBookOnLoad(r)) << c.File;
        // The return value alone would not show a file that was rewritten all the same, so the
        // bytes are compared too, in code page 1251 on both sides.
        EXPECT_EQ(core::ReadWholeFile(path), Book) << c.File;
    }
}

}  // namespace
