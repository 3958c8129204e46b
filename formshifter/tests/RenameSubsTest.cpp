/*
 * Checks the text helpers behind renaming and reading: transliteration, file name cleaning, the
 * blank test, cutting tagged pieces, reading attributes, telling file kinds and turning html into
 * text. Most tests run a table of inputs with the result expected for each. Several helpers change
 * their argument in place, so the tests pass copies or look at the argument afterwards. Tests that
 * need files on disk or the recorded status notes derive from ShifterFixture; the others are plain
 * tests without state.
 */
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "formshifter/RenameSubs.h"
#include "formshifter/tests/ShifterFixture.h"
#include "textlib/Language.h"

using namespace shiftertest;

namespace {

// The input is turned into Windows-1251 first. One letter may give two, as "ж" gives "sz", and the
// hard sign becomes a blank, so "подъезд" gives "pod ezd". Digits, punctuation and Latin letters
// pass unchanged.
TEST(Transliteration, LettersWhateverTheCodePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Жёлтый щит", "Szeltiy shit"}, {"Ёж", "Esz"},
        {"подъезд", "pod ezd"},         {"ОБЪЁМ", "OB EM"},
        {"Цапля, 12!", "Zaplia, 12!"},  {"Ab-1 (x)", "Ab-1 (x)"},
    };
    for (const auto& [russian, latin] : cases)
        EXPECT_EQ(formshifter::TransliterateCyrillic(Cp1251(russian)), latin) << latin;
}

TEST(FileNames, CleanedOfWhatNamesMustNotHold) {
    // Most forbidden signs vanish, but "|" and line breaks leave a blank, and a run of blanks
    // shrinks to one: "one\ttwo\r\nthree" gives "one two three". Blanks at the ends and the
    // closing full stop go too.
    const std::pair<std::string, std::string> cases[] = {
        {" Who's there? A: story. ", "Whos there A story"},
        {"a\\b/c", "abc"},
        {"x|y", "x y"},
        {"one\ttwo\r\nthree", "one two three"},
        {"(Vol_2) 1905", "(Vol_2) 1905"},
        {"\"q\",~%#$&*", "q"},
        {"a\xA0\xA0!b", "a b"},
    };
    // The pair is copied because CleanFileName changes the name in place.
    for (auto [name, cleaned] : cases) {
        formshifter::CleanFileName(name);
        EXPECT_EQ(name, cleaned);
    }
}

// Formshifter's rule: no-break spaces are blanks only when asked for.
TEST(BlankTexts, NoBreakSpaceCountsAsTextWithoutTheFlag) {
    const std::tuple<std::string, bool, bool> cases[] = {
        {" \t\r\n", false, true},        {"", false, true},
        {"\xA0", false, false},          {"&nbsp;", false, false},
        {" \xA0&nbsp;\r\n", true, true}, {" x ", true, false},
    };
    for (const auto& [text, flag, blank] : cases)
        EXPECT_EQ(formshifter::IsBlankText(text, flag), blank) << text << " " << flag;
}

// Position and EndPosition count from 1, and EndPosition is just past the end marker: in the first
// text "<a>" begins at 2 and "</a>" fills 15 to 18, which gives 19. In PlainPiece each tag becomes
// one blank and the blanks are not squeezed.
TEST(TaggedPieces, CutWithPlainCopy) {
    formshifter::TaggedPiece cut;
    formshifter::CutTaggedPiece("x<a>b <i>c</i></a>y", "<a>", "</a>", cut);
    EXPECT_EQ(cut.Position, 2);
    EXPECT_EQ(cut.EndPosition, 19);
    EXPECT_EQ(cut.Piece, "<a>b <i>c</i></a>");
    EXPECT_EQ(cut.PlainPiece, " b  c  ");

    cut = {};
    // Position is also an input. From 3 the "<a>" at 1 is passed over, so the piece at 9 is cut.
    cut.Position = 3;  // the search starts past the first marker
    formshifter::CutTaggedPiece("<a>1</a><a>2&nbsp;</a>", "<a>", "</a>", cut);
    EXPECT_EQ(cut.Position, 9);
    EXPECT_EQ(cut.PlainPiece, " 2  ");

    cut = {};
    // A missing start marker leaves Position at 0.
    formshifter::CutTaggedPiece("no markers", "<a>", "</a>", cut);
    EXPECT_EQ(cut.Position, 0);
    EXPECT_EQ(cut.Piece, "");

    cut = {};
    // With a start marker but no end marker Position is set and Piece stays empty, so Position
    // alone does not show that a piece was cut.
    formshifter::CutTaggedPiece("<a>open to the end", "<a>", "</a>", cut);
    EXPECT_EQ(cut.Position, 1);
    EXPECT_EQ(cut.Piece, "");
}

TEST(TagAttributes, ReadInEachForm) {
    struct Case {
        std::string Tag, Name;
        bool Exact;
        std::string Value;
    };
    const Case cases[] = {
        {"<img src=\"a.png\" width=\"120px\">", "width", false, "120"},
        {"<div style=\"width: 30px; color: red\">", "width", false, "30"},
        {"<a href=\"file:///C:/My%20Books/b.htm#top\">", "href", false, "C:\\My Books\\b.htmtop"},
        {"<img src=a.png border=2>", "border", false, "2"},
        {"<img src=a.png\r\n  ALT=\"x y\">", "alt", false, "x y"},
        {"<img src=a.png ALT=\"x y\">", "alt", true, ""},
        {"<img src=\"a.png\">", "title", false, ""},
        {"width=\"5\"", "width", false, ""},
        {"<img width=\"5>", "width", false, ""},
    };
    // Each case is copied, since ReadTagAttribute may rewrite the tag it is given, as the lines
    // after the loop show.
    for (Case c : cases)
        EXPECT_EQ(formshifter::ReadTagAttribute(c.Tag, c.Name, c.Exact), c.Value) << c.Tag;
    // The line break and blanks inside the tag shrink to one blank in the caller's string.
    std::string tag = "<p\r\n   a=\"1\">";
    formshifter::ReadTagAttribute(tag, "a", true);
    EXPECT_EQ(tag, "<p a=\"1\">");
}

class FileKinds : public ShifterFixture {};

TEST_F(FileKinds, FromFirstBytes) {
    // Every file is named .doc, so the kind can come from the content alone. The rtf mark must be
    // in small letters, and an empty file counts as text.
    const std::pair<std::string, const char*> cases[] = {
        {"{\\rtf1\\ansi text}", "rtf"},
        {"{\\RTF1 text}", "txt"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'), "doc"},
        {"plain text", "txt"},
        {"", "txt"},
    };
    int i = 0;
    for (const auto& [content, kind] : cases) {
        const std::string path = folder / ("f" + std::to_string(i++) + ".doc");
        ASSERT_TRUE(core::WriteWholeFile(path, content));
        EXPECT_EQ(formshifter::DetectFileKind(path), kind) << content.substr(0, 6);
    }
    // A file that is not there gives the same answer as an empty one.
    EXPECT_EQ(formshifter::DetectFileKind(folder / "missing.doc"), "txt");
}

// Evens out line ends, trims the lines and drops empty ones, so expectations do not depend on how
// many blank lines or margins the conversion leaves.
std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : core::SplitAt(core::ReplaceAllCopy(text, "\r\n", "\n"), '\n'))
        if (const std::string t = core::TrimBlanks(line); !t.empty()) lines.push_back(t);
    return lines;
}

class HtmlText : public ShifterFixture {};

TEST_F(HtmlText, PageBecomesLines) {
    // The escaped "&lt;b&gt;" must vanish like a real tag, the soft hyphen \xAD is dropped, the
    // tab becomes a blank, and the title in the head is left out.
    std::string page =
        "<html>\n<head><title>Book</title></head>\n<body><h1>Title</h1>"
        "<p>One&nbsp;two</p><p>a &lt;b&gt;bold&lt;/b&gt; \xAD"
        "word&macr;&plusmn;&quot;\tend</p></body></html>";
    formshifter::HtmlToText(page);
    const std::vector<std::string> expected = {"Title", "One two", "a bold word\x97\xB1\" end"};
    EXPECT_EQ(TrimmedLines(page), expected);
    EXPECT_EQ(page.find('\n', 0) != std::string::npos, true);
    EXPECT_EQ(page.find("\r\n \r\n\r\n "), std::string::npos);
    // Status holds the last note and notes the whole sequence, so these two lines check that line
    // ends are restored before html symbols are replaced.
    EXPECT_EQ(formshifter::Shifter().Status, "...extracting text...replacing html symbols...");
    EXPECT_EQ(notes.front(), "...extracting text...restoring line ends...");
}

// Without an html tag the text counts as a fragment: the title's words stay, and "<br>" and "</p>"
// give blanks instead of line breaks. The second text shows that "<HTML>" in capitals is
// recognised.
TEST_F(HtmlText, WithoutHtmlTagHeadStaysAndBreaksAreBlanks) {
    std::string text = "<head><title>Kept</title></head>^one<br>two</p>^three";
    formshifter::HtmlToText(text);
    EXPECT_EQ(text, " Kept ^one two ^three");

    std::string page = "<HTML><BODY>^first^second</BODY></HTML>";
    formshifter::HtmlToText(page);
    EXPECT_EQ(core::TrimBlanks(page), "first^second");
}

TEST_F(HtmlText, RealPageKeepsItsWords) {
    std::string page = core::ReadWholeFile(core::FromFsPath(FC_CORPUS_DIR "/colonel.htm"));
    // An empty read is taken as an absent corpus, so the test is skipped rather than failed.
    if (page.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    formshifter::HtmlToText(page);
    EXPECT_EQ(page.find('<'), std::string::npos);
    EXPECT_NE(page.find("CHAPTER I."), std::string::npos);
    EXPECT_EQ(page.find("  "), std::string::npos);
}

}  // namespace
