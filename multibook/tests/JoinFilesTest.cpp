/*
 * Checks joining several books into one file, as html or as text: the exact bytes written, the
 * marks between parts, which sources may be deleted, the proposed names, and parts in different
 * code pages. The fixture writes small sources into a temporary folder, a JoinRequest lists them
 * in order, and the test reads the joined file back. For mixed code pages an exact text would be
 * hard to state, so the parts and the joined book are both turned into UTF-8 word counts and
 * compared. Tests that need the book corpus skip themselves when it is not there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/WordWorkText.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "multibook/JoinFiles.h"
#include "platform/html/Codec.h"
#include "platform/winapi/CodePages.h"
#include "textlib/NumericEntities.h"

namespace {

using multibook::JoinRequest;

// In an html join this follows each part, the last one too, just before the closing tags.
const std::string Sep = "<br><br>\r\n\r\n";

// Put and At are public because ExpectEveryWordJoined, a free function, calls them on the fixture
// it is given.
class JoinFilesTest : public ::testing::Test {
  public:
    std::string Put(const std::string& name, const std::string& text) {
        const std::string path = folder_ / name;
        core::WriteWholeFile(path, text);
        return path;
    }
    std::string At(const std::string& name) const { return folder_ / name; }

  protected:
    core::TempProgramFolder folder_;
};

struct JoinCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;  // name, text ("" = missing)
    const char* Type;
    bool Marks;
    std::string Expected;
};

TEST_F(JoinFilesTest, JoinsTheListedFilesByteForByte) {
    const std::string a = "<html><head><title>A</title></head><body>One</body></html>";
    const std::string b = "<html><head><title>B</title></head><body class=x>Two</body></html>";
    // The body tag has an attribute and capitals, and the words after the closing html tag must
    // not reach the joined file.
    const std::string caps = "<HTML><HEAD></HEAD><BODY BGCOLOR=white>Three</BODY></HTML>left out";
    // Page a without its closing tags: the join holds them back and writes them once, after the
    // last part.
    const std::string head = "<html><head><title>A</title></head><body>One";
    // Marks carry the part's place in the request, so c.html gets number 3 although the second
    // file is missing, and the first part gets none. Without a first file the join opens with a
    // bare html and body tag. In text, a soft hyphen goes, a no-break space becomes a blank, and a
    // part with no line end gets one before the blank line. That blank line follows the part's own
    // style: "two\n" is followed by "\n", "three" by "\r\n" twice.
    const std::vector<JoinCase> cases = {
        {"two html files, no marks",
         {{"a.html", a}, {"b.html", b}},
         "html",
         false,
         head + Sep + "Two" + Sep + "</body></html>"},
        {"marks with the second of three missing, capitals, text after the end",
         {{"a.html", a}, {"gone.html", ""}, {"c.html", caps}},
         "html",
         true,
         head + Sep + "<br>\r\n<p><a name=_Fc_Joined_3></a></p>\r\n<br>\r\nThree" + Sep +
             "</body></html>"},
        {"txt with marks: no marks, no frame, no markup; a blank line between the parts",
         {{"a.txt", "first  line\r\nsecond&#173;"}, {"b.txt", "two&nbsp;words"}},
         "txt",
         true,
         "first  line\r\nsecond\r\n\r\ntwo words\r\n"},
        {"txt parts keep their own line ends; an ended part gets no second one",
         {{"a.txt", "one\ntwo\n"}, {"b.txt", "three"}, {"c.txt", "four\r\n"}},
         "txt",
         false,
         "one\ntwo\n\nthree\r\n\r\nfour\r\n"},
        {"missing first file",
         {{"gone.html", ""}, {"b.html", b}},
         "html",
         false,
         "<html><body>Two" + Sep + "</body></html>"},
        {"four no-break spaces and a word give one blank; capitals stay",
         {{"a.htm", "<p>&nbsp;&nbsp;&nbsp;&nbsp;word&NBSP;&#160;x</p>"}},
         "html",
         false,
         "<html><body><p> word&NBSP; x</p>" + Sep + "</body></html>"},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        JoinRequest request{{}, c.Type, c.Marks};
        // An empty text means the path is requested but no file is written, which is how a case
        // gets a missing source.
        for (const auto& [name, text] : c.Files)
            request.Files.push_back(text.empty() ? At(name) : Put(name, text));
        // The folder "out" does not exist at this point; JoinFiles has to make it.
        const std::string out = At("out\\joined.html");
        const multibook::JoinOutcome outcome = multibook::JoinFiles(request, out, false);
        EXPECT_TRUE(outcome.Written);
        // Joined counts the files gone through, missing ones included: the marks case gives 3 with
        // two files on disk.
        EXPECT_EQ(outcome.Joined, static_cast<int>(c.Files.size()));
        EXPECT_EQ(core::ReadWholeFile(out), c.Expected);
        // The fixture's folder lasts for the whole test, so it is emptied and made again to keep
        // one case's files out of the next.
        std::filesystem::remove_all(folder_.Fs());
        std::filesystem::create_directories(folder_.Fs());
    }
}

TEST_F(JoinFilesTest, ClearsTheImportStyleSheetAndMakesTheOutputFolder) {
    // This text is shared state that outlives a single conversion, so a value left in it must be
    // gone after a join.
    convert::WordPipeline().LitCssText = ".c1 {}";
    const std::string out = At("new\\joined.txt");
    ASSERT_FALSE(core::FolderExists(At("new")));
    const auto outcome = multibook::JoinFiles({{Put("a.txt", "x")}, "txt", false}, out, false);
    EXPECT_TRUE(outcome.Written);
    // Even a single text part without a line end is given one.
    EXPECT_EQ(core::ReadWholeFile(out), "x\r\n");
    EXPECT_EQ(convert::WordPipeline().LitCssText, "");
}

TEST_F(JoinFilesTest, DeletesOnlySourcesThatAreNotTheOutputAndOnlyAfterAGoodWrite) {
    struct Case {
        const char* Name;
        std::string Output;
        std::vector<std::string> Kept;  // sources still there afterwards
    };
    // The third output lies under three folder levels that do not exist. A join makes one missing
    // level, as the test above shows, but here the write fails, and then no source may go.
    const std::vector<Case> cases = {
        {"output named like a source in other letter case", "A.HTML", {"a.html"}},
        {"output named with \\.\\", ".\\a.html", {"a.html"}},
        {"a write that fails", "no\\such\\folder\\j.html", {"a.html", "b.html", "c.html"}},
        {"an output of its own", "j.html", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // gone.html is never written, so the request holds four files of which three exist.
        JoinRequest request{{Put("a.html", "<p>a</p>"), At("gone.html"), Put("b.html", "<p>b</p>"),
                             Put("c.html", "<p>c</p>")},
                            "html",
                            false};
        const std::string out = At(c.Output);
        const auto outcome = multibook::JoinFiles(request, out, true);
        // The count stays 4 in the case where nothing could be written, so it says nothing about
        // success; Written does.
        EXPECT_EQ(outcome.Joined, 4);
        for (const char* name : {"a.html", "b.html", "c.html"}) {
            const bool kept = std::find(c.Kept.begin(), c.Kept.end(), name) != c.Kept.end();
            EXPECT_EQ(core::FileExists(At(name)), kept) << name;
        }
        // The missing file is not reported as deleted. With a.html kept the list has 3 - 1 = 2
        // entries, and after a failed write it has none.
        EXPECT_EQ(outcome.Deleted.size(), 3 - c.Kept.size());
        if (outcome.Written) {
            // In the first two cases the output may be a.html itself, so its text is found here
            // only if the sources were read before the output was written.
            const std::string joined = core::ReadWholeFile(out);
            for (const char* part : {"<p>a</p>", "<p>b</p>", "<p>c</p>"})
                EXPECT_NE(joined.find(part), std::string::npos) << part;
        }
        std::filesystem::remove_all(folder_.Fs());
        std::filesystem::create_directories(folder_.Fs());
    }
}

TEST_F(JoinFilesTest, SameFileFollowsTheFileNotTheText) {
    const std::string a = Put("a.html", "x");
    // This overload throws where links may not be created, and the test then fails at this line.
    std::filesystem::create_symlink(core::ToFsPath(a), core::ToFsPath(At("link.html")));
    EXPECT_TRUE(multibook::IsSameFile(a, At("link.html")));
    // The folder "sub" does not exist, so the path has to be resolved without visiting it.
    EXPECT_TRUE(multibook::IsSameFile(a, At("sub\\..\\a.html")));
    EXPECT_FALSE(multibook::IsSameFile(a, At("b.html")));
}

// ProposedJoinedName keeps the source's extension in lower case and leaves an empty path empty.
// DefaultJoinedName takes the extension from the join type instead, so one.html joined as text
// becomes a .txt, and the marks flag picks the longer suffix.
TEST(JoinNames, ProposedAndDefaultNames) {
    EXPECT_EQ(multibook::ProposedJoinedName("d:\\books\\Part1.HTM"), "d:\\books\\Part1_Joined.htm");
    EXPECT_EQ(multibook::ProposedJoinedName(""), "");
    EXPECT_EQ(multibook::DefaultJoinedName("d:\\b\\one.html", true, "txt"),
              "d:\\b\\one_JoinedWithMarks.txt");
    EXPECT_EQ(multibook::DefaultJoinedName("d:\\b\\one.html", false, "html"),
              "d:\\b\\one_Joined.html");
}

TEST(JoinNames, SearchMasksAndDroppedFileTypes) {
    EXPECT_EQ(multibook::JoinSearchMask("txt"), "*.txt");
    EXPECT_EQ(multibook::JoinSearchMask("html"), "*.*htm*");
    // The type must be in lower case; another spelling gives no mask.
    EXPECT_EQ(multibook::JoinSearchMask("HTML"), "");
    struct Case {
        const char* Path;
        const char* Type;
        bool Fits;
    };
    // The file's extension is compared without regard to case, unlike the type given to the mask.
    // An empty type takes any of the extensions tried here, but not a path that has none.
    const Case cases[] = {
        {"d:\\a.html", "html", true},
        {"d:\\a.htm", "html", true},
        {"d:\\a.txt", "html", false},
        {"d:\\a.shtml", "html", true},
        {"d:\\a.html", "txt", false},
        {"d:\\a.txt", "txt", true},
        {"d:\\a.htmlhtmlhtm", "html", false},  // ten characters: no extension
        {"d:\\a.doc", "", true},
        {"d:\\noext", "", false},
        {"d:\\A.TXT", "txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multibook::DroppedFileFitsType(c.Path, c.Type), c.Fits)
            << c.Path << " " << c.Type;
}

// Two real books joined with marks: the first keeps its head, the second
// gives its body, and every chapter of both is in the joined book.
TEST_F(JoinFilesTest, JoinsTwoRealBooks) {
    const std::string corpus = core::FromFsPath(FC_CORPUS_DIR);
    const std::string colonel = core::JoinPath(corpus, "colonel.htm");
    const std::string katrine = core::JoinPath(corpus, "katrine.htm");
    if (!core::FileExists(colonel) || !core::FileExists(katrine)) GTEST_SKIP() << "no corpus";
    const std::string out = At("joined.html");
    const auto outcome = multibook::JoinFiles({{colonel, katrine}, "html", true}, out, false);
    ASSERT_TRUE(outcome.Written);
    const std::string joined = core::ReadWholeFile(out);
    const std::string first = core::ReadWholeFile(colonel);
    std::string second = core::ReadWholeFile(katrine);
    // Only the body of the second book is joined, so words in its head must not enter the expected
    // counts. The first book keeps its head and is counted whole.
    second.erase(0, second.find("</head>"));
    EXPECT_EQ(core::CountSubstring(joined, "<head>", false), 1);
    // The number is the second book's place in the request.
    EXPECT_EQ(core::CountSubstring(joined, "<a name=_Fc_Joined_2>", true), 1);
    EXPECT_EQ(core::CountSubstring(joined, "</body></html>", true), 1);
    // 14 is the length of the two closing tags, so nothing may follow them.
    EXPECT_EQ(joined.rfind("</body></html>"), joined.size() - 14);
    for (const char* word : {"CHAPTER", "Gutenberg", "Katrine", "XVII."})
        EXPECT_EQ(
            core::CountSubstring(joined, word, true),
            core::CountSubstring(first, word, true) + core::CountSubstring(second, word, true))
            << word;
}

// ---- parts in different code pages

using WordCounts = std::unordered_map<std::string, int>;

// Covers Latin letters with their accented forms and Cyrillic. 0xD7 and 0xF7 are the
// multiplication and division signs, which lie among the accented letters. Everything else, digits
// and the byte order mark included, parts words.
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x52F);
}

// The words of a UTF-8 text, its markup left out, its references read as
// their letters.
WordCounts WordsOf(const std::string& utf8Markup) {
    std::string text;
    text.reserve(utf8Markup.size());
    bool inTag = false;
    // No byte of a multi-byte UTF-8 letter equals an angle bracket, so going byte by byte splits
    // no letter. The blank put in for a tag keeps "One<br>Two" from becoming one word.
    for (char c : utf8Markup) {
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        if (c == '>') inTag = false, text += ' ';
    }
    // References are read after the tags are gone; the other way round, an escaped "&lt;" would
    // turn into a bracket and swallow the text behind it.
    const std::string letters = textlib::CodePageTextToUtf8(text, winapi::Utf8CodePage);
    WordCounts words;
    size_t wordStart = 0;
    // DecodeUtf8 moves pos past the character, and at keeps its start. In "ab, c" the comma at 2
    // closes "ab" and sets wordStart to 3; the blank at 3 finds no letters since then and adds no
    // empty word.
    for (size_t pos = 0; pos < letters.size();) {
        const size_t at = pos;
        if (IsLetter(winapi::DecodeUtf8(letters, pos))) continue;
        if (at > wordStart) ++words[letters.substr(wordStart, at - wordStart)];
        wordStart = pos;
    }
    // A word that runs to the end of the text has no separator after it to close it.
    if (letters.size() > wordStart) ++words[letters.substr(wordStart)];
    return words;
}

void AddWords(WordCounts& to, const WordCounts& from) {
    for (const auto& [word, n] : from) to[word] += n;
}

// A German text in ISO-8859-1, made here: no book of the corpus has one.
std::string GermanLatin1() {
    // The letters below are written as escapes and then taken as UTF-8, so the build must store
    // narrow strings in UTF-8.
    std::string utf8;
    for (int i = 0; i < 40; ++i)
        utf8 +=
            "Vom Tr\u00E4umen \u00FCber die Stra\u00DFe sprach er, und die M\u00E4dchen "
            "h\u00F6rten zu. Gar\u00E7on, d\u00E9j\u00E0 vu!\r\n";
    return winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, 28591);
}

// Wraps a body in a small page. The body must already be in the bytes of the charset named, since
// nothing is converted here; an empty charset leaves the meta tag out, which gives a page that
// declares nothing.
std::string Page(const std::string& metaCharset, const std::string& body) {
    // The ampersand goes first; otherwise "<" would become "&lt;" and then "&amp;lt;".
    const std::string escaped =
        core::ReplaceText(core::ReplaceText(body, "&", "&amp;"), "<", "&lt;");
    const std::string meta =
        metaCharset.empty()
            ? ""
            : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + metaCharset +
                  "\">";
    return "<html><head>" + meta + "</head><body><p>" + escaped + "</p></body></html>";
}

// CodePage serves only to work out the expected words. The join request has no place for it, so
// JoinFiles must find each part's page from the file.
struct CodedPart {
    std::string Name, Bytes;
    int CodePage;
};

struct CodedJoin {
    const char* what;
    std::vector<CodedPart> parts;
    const char* type;
    const char* writtenIn;  // the charset the joined book is read in
};

// Joins each case's parts: every word of every part is in the joined book,
// as often as the parts have it.
void ExpectEveryWordJoined(JoinFilesTest& test, const std::vector<CodedJoin>& cases) {
    // Parts come back in several cases, so their words are counted once and kept by name. Within
    // one call a name must therefore stand for the same bytes.
    std::unordered_map<std::string, WordCounts> partWords;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Marks are on throughout; they add no words, because an anchor lies wholly inside tags
        // and WordsOf drops it.
        JoinRequest request{{}, c.type, true};
        WordCounts expected;
        for (const CodedPart& part : c.parts) {
            request.Files.push_back(test.Put(part.Name, part.Bytes));
            if (!partWords.count(part.Name))
                partWords[part.Name] = WordsOf(
                    winapi::ConvertCodePage(part.Bytes, part.CodePage, winapi::Utf8CodePage));
            AddWords(expected, partWords[part.Name]);
        }
        const std::string out = test.At(std::string("joined.") + c.type);
        // A failed assertion leaves this function at once, so the cases after it are not run.
        ASSERT_TRUE(multibook::JoinFiles(request, out, false).Written);
        const std::string joined = core::ReadWholeFile(out);
        const bool html = std::string(c.type) == "html";
        // An html join names the charset it is written in; a text join in
        // UTF-8 carries the mark that says so.
        if (html)
            EXPECT_EQ(html::DeclaredCharset(joined), c.writtenIn);
        else
            EXPECT_TRUE(joined.starts_with("\xEF\xBB\xBF"));
        const int page = html::CodePageFromCharset(c.writtenIn);
        const WordCounts got = WordsOf(winapi::ConvertCodePage(joined, page, winapi::Utf8CodePage));
        // Equal sizes rule out words that no part has, and the loop finds lost or miscounted ones;
        // together they ask for the same counts on both sides. One total is reported instead of a
        // failure for each word.
        EXPECT_EQ(got.size(), expected.size());
        int missing = 0;
        for (const auto& [word, n] : expected)
            if (got.count(word) == 0 || got.at(word) != n) ++missing;
        EXPECT_EQ(missing, 0) << "words not kept as often as the parts have them";
    }
}

std::string CorpusText(const char* name) {
    return core::ReadWholeFile(core::JoinPath(core::FromFsPath(FC_CORPUS_DIR), name));
}

// Three books in three code pages (a German one in ISO-8859-1, a Russian
// novel in UTF-8 and a Russian poem in Windows-1251) joined as text and as
// html, in several orders: every word of every part is in the joined book.
TEST_F(JoinFilesTest, PartsInTheirOwnCodePagesKeepEveryWord) {
    // The novel's first chapters (cut at a line end) are enough.
    std::string kapitan = CorpusText("kapitan.txt");
    // Cutting just after a line end leaves no half UTF-8 letter. If no line end follows byte
    // 120000, find gives npos, npos + 1 wraps to 0 and the text becomes empty, so the test is
    // skipped just as for a missing file.
    kapitan.resize(std::min(kapitan.size(), kapitan.find('\n', 120000) + 1));
    const std::string ruslan = CorpusText("ruslan.txt");
    if (kapitan.empty() || ruslan.empty()) GTEST_SKIP() << "no corpus";
    const CodedPart german{"german.txt", GermanLatin1(), 28591};
    const CodedPart utf8{"kapitan.txt", kapitan, winapi::Utf8CodePage};
    const CodedPart cp1251{"ruslan.txt", ruslan, 1251};
    // FF FE is the little-endian UTF-16 byte order mark, put before the converted text by hand.
    const CodedPart utf16{
        "german16.txt",
        "\xFF\xFE" + winapi::ConvertCodePage(german.Bytes, 28591, winapi::Utf16CodePage),
        winapi::Utf16CodePage};
    const CodedPart germanPage{"german.htm", Page("iso-8859-1", german.Bytes), 28591};
    const CodedPart utf8Page{"kapitan.htm", Page("utf-8", kapitan), winapi::Utf8CodePage};
    // No charset is named, so only the bytes can show that this page is Windows-1251.
    const CodedPart cp1251Page{"ruslan.htm", Page("", ruslan), 1251};
    // An html join is written in the first page's charset. ISO-8859-1 has no Cyrillic, so the
    // Russian words can survive there only as character references, which WordsOf reads back as
    // letters. Plain text has no such way out, and the mixed text joins are in UTF-8.
    ExpectEveryWordJoined(
        *this,
        {
            {"text, Latin-1 first", {german, utf8, cp1251}, "txt", "utf-8"},
            {"text, Windows-1251 first", {cp1251, german, utf8}, "txt", "utf-8"},
            {"text, a UTF-16 part", {utf16, cp1251}, "txt", "utf-8"},
            {"html, a Latin-1 page first",
             {germanPage, cp1251Page, utf8Page},
             "html",
             "iso-8859-1"},
            {"html, a UTF-8 page first", {utf8Page, germanPage, cp1251Page}, "html", "utf-8"},
            {"html, an undeclared page first", {cp1251Page, germanPage}, "html", "windows-1251"},
        });
}

// A Polish poem and a Czech story in the Central European pages, no charset
// named, among parts in the other pages: each keeps its letters, whatever
// page the part beside it is in (the two Central European ones too).
TEST_F(JoinFilesTest, CentralEuropeanPartsKeepEveryLetter) {
    const std::string ruslan = CorpusText("ruslan.txt");
    if (ruslan.empty()) GTEST_SKIP() << "no corpus";
    std::string polish, czech;
    for (int i = 0; i < 30; ++i) {
        polish +=
            "Litwo! Ojczyzno moja! ty jeste\u015B jak zdrowie;\r\n"
            "Ile ci\u0119 trzeba ceni\u0107, ten tylko si\u0119 dowie,\r\n"
            "Kto ci\u0119 straci\u0142. Dzi\u015B pi\u0119kno\u015B\u0107 tw\u0105 w "
            "ca\u0142ej ozdobie\r\nWidz\u0119 i opisuj\u0119, bo t\u0119skni\u0119 po "
            "tobie. \u015Ar\u00F3d \u0142\u0105k, \u017Ay\u017Anych \u017Ar\u00F3de\u0142.\r\n";
        czech +=
            "D\u00E1vno, d\u00E1vno ji\u017E tomu, co jsem se naposledy d\u00EDvala na tu "
            "milou tv\u00E1\u0159, co jsem l\u00EDb\u00E1vala ty bled\u00E9, "
            "vr\u00E1s\u010Dit\u00E9 l\u00EDce. \u0160t\u011Bst\u00ED, \u017Eivot, "
            "\u0165ukal, k\u016F\u0148.\r\n";
    }
    const CodedPart polish1250{"polish.txt", winapi::Utf8ToSingleByte(polish, 1250), 1250};
    const CodedPart czechIso{"czech.txt", winapi::Utf8ToSingleByte(czech, 28592), 28592};
    // 20866 is KOI8-R, a second Cyrillic page whose letters have other bytes than in Windows-1251.
    const CodedPart koi8r{"ruslan-koi.txt", winapi::ConvertCodePage(ruslan, 1251, 20866), 20866};
    const CodedPart utf8{"czech8.txt", czech, winapi::Utf8CodePage};
    const CodedPart utf16{"polish16.txt", "\xFF\xFE" + winapi::Utf8ToUtf16Le(polish),
                          winapi::Utf16CodePage};
    const CodedPart polishPage{"polish.htm", Page("", polish1250.Bytes), 1250};
    const CodedPart cp1251Page{"ruslan.htm", Page("", ruslan), 1251};
    // In the html case the first page names no charset, yet the joined book must declare
    // windows-1250, so the join has to add the declaration itself.
    ExpectEveryWordJoined(
        *this, {
                   {"text, four pages", {polish1250, koi8r, utf8, utf16}, "txt", "utf-8"},
                   {"text, ISO-8859-2 and Windows-1250", {czechIso, polish1250}, "txt", "utf-8"},
                   {"html, an undeclared Windows-1250 page first",
                    {polishPage, cp1251Page},
                    "html",
                    "windows-1250"},
               });
}

// Parts that share one code page are joined as they are, byte for byte.
TEST_F(JoinFilesTest, PartsOfOneCodePageStayAsTheyAre) {
    const std::string a = winapi::ConvertCodePage(
        "\u041F\u0435\u0441\u043D\u044C \u043F\u0435\u0440\u0432\u0430\u044F \u0438 "
        "\u0432\u0442\u043E\u0440\u0430\u044F, \u0441\u043A\u0430\u0437\u0430\u043B "
        "\u043E\u043D.\r\n",
        winapi::Utf8CodePage, 1251);
    std::string first, second;
    for (int i = 0; i < 20; ++i) first += a;
    // Plain ASCII has the same bytes in Windows-1251, so this part does not make the join a mixed
    // one.
    second = "Plain English words.\r\n";
    const std::string out = At("joined.txt");
    ASSERT_TRUE(multibook::JoinFiles({{Put("a.txt", first), Put("b.txt", second)}, "txt", false},
                                     out, false)
                    .Written);
    // Both parts end their last line, so the blank line is all that is added. Comparing the whole
    // file also rules out a byte order mark and any conversion to UTF-8.
    EXPECT_TRUE(core::ReadWholeFile(out) == first + "\r\n" + second);
}

}  // namespace
