#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CharsetDetection.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextLibState.h"

using namespace textlib;

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CharsetDetection : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetCoreTextServices();
        RegisterCoreTextServices();
    }
    void TearDown() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetCoreTextServices();
    }
};

}  // namespace

TEST_F(CharsetDetection, RussianFixtureInEveryEncodingComesBackAsTheOriginal) {
    const std::string original = ReadFixture("russian-1251.txt");
    ASSERT_GT(original.size(), 1000u);
    struct Case {
        const char* file;
        const char* charset;
    } cases[] = {
        {"russian-1251.txt", "Win1251"},  {"russian-koi8r.txt", "Koi8r"},
        {"russian-cp866.txt", "CP866"},   {"russian-iso.txt", "iso"},
        {"russian-maccyr.txt", "MacCyr"}, {"russian-utf8.txt", "Win1251"},
    };
    for (const auto& c : cases) {
        std::string text = ReadFixture(c.file);
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), c.charset) << c.file;
        EXPECT_TRUE(text == original) << c.file << " was not converted back byte for byte";
    }
}

// A technical text: after every line of Russian prose a line of commands,
// paths and names in Latin letters, which are the same bytes in every
// Cyrillic page.
std::string WithMuchLatin(const std::string& text) {
    const std::string latin =
        "  Run: tar -xzvf archive-2.0.tar.gz && cd archive-2.0 && ./configure "
        "--prefix=/usr/local && make && make install; see /var/log/install.log, "
        "man tar and the FAQ at http://example.org/faq/archive.html\r\n";
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        out.append(text, start, end - start);
        out += latin;
        start = end;
    }
    return out;
}

// The pages whose rules come before the Latin one; an ISO 8859-5 or Mac
// Cyrillic text with this much Latin is still taken for Windows-1252 by the
// order of the rules.
TEST_F(CharsetDetection, RussianTextWithMuchLatinComesBackAsTheOriginal) {
    const std::string original = WithMuchLatin(ReadFixture("russian-1251.txt"));
    const struct {
        const char* file;
        const char* charset;
    } cases[] = {
        {"russian-1251.txt", "Win1251"},
        {"russian-koi8r.txt", "Koi8r"},
        {"russian-cp866.txt", "CP866"},
    };
    for (const auto& c : cases) {
        std::string text = WithMuchLatin(ReadFixture(c.file));
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), c.charset) << c.file;
        EXPECT_TRUE(text == original) << c.file << " was not converted back byte for byte";
    }
}

TEST_F(CharsetDetection, WesternTextsWithSomeHighBytesStayWestern) {
    // No-break spaces, curly quotes, dashes and accents of Windows-1252 among
    // English: few bytes above 127, which decide nothing.
    std::string english;
    for (int i = 0; i < 40; ++i)
        english +=
            "\x93"
            "Caf\xE9 au lait,\x94 said the waiter\xA0\x97 and a na\xEFve man "
            "paid.\xA0\xA0 A fine day at the coast.\r\n";
    std::string text = english;
    DetectCharsetAndConvert(text, false);
    EXPECT_EQ(BookCharset(), "Win1252");
    // The accented letters, which the working page lacks, become their
    // references; the signs it shares keep their bytes.
    std::string expected = english;
    core::ReplaceAll(expected, "\xE9", "&#233;");
    core::ReplaceAll(expected, "\xEF", "&#239;");
    EXPECT_EQ(text, expected);
}

// A book of letters opens with the list of its letters, short lines with
// few accents and few a's that fill the whole sample: the accents decide.
std::string LettersList() {
    std::string list;
    for (int i = 1; list.size() < 11000; ++i)
        list += std::to_string(i) +
                (i % 20 ? ". To Steiner & Co.\r\n" : ". To Breitkopf & H\xC3\xA4rtel\r\n");
    return list + "\r\n\r\n";
}

// An English novel with accented words put in, in the Western code pages:
// every accented word reaches the working page, wherever it stands, also
// behind a list that fills the first 10,000 bytes.
TEST_F(CharsetDetection, AccentedWordsOfAWesternTextAreKept) {
    std::string novel;
    std::ifstream in(std::string(FC_CORPUS_DIR) + "/colonel.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    novel = all.str();
    if (novel.size() < 100000) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const char* words[] = {"caf\xC3\xA9",      "na\xC3\xAFvet\xC3\xA9", "medi\xC3\xA6val",
                           "\xC3\xA6sthetics", "coup d'\xC3\xA9tat",    "r\xC3\xB4le"};
    // One early, the rest far past the first 10,000 bytes.
    size_t at = 5000;
    for (const char* w : words) {
        at = novel.find(" the ", at) + 1;
        novel.insert(at, std::string(w) + " ");
        at += 40000;
    }
    for (const std::string& book : {novel, LettersList() + novel})
        for (const char* page : {"CP1252", "ISO-8859-1"}) {
            SCOPED_TRACE(page + std::string(book == novel ? "" : " after a list of letters"));
            std::string text =
                winapi::Utf8ToSingleByte(book, std::string(page) == "CP1252" ? 1252 : 28591);
            DetectCharsetAndConvert(text, false);
            EXPECT_EQ(BookCharset(), "Win1252");
            const std::string back = winapi::SingleByteToUtf8(text, 1251);
            if (book != novel) {
                EXPECT_NE(back.find("Breitkopf & H&#228;rtel"), std::string::npos);
            }
            for (const char* w : words) {
                std::string expected;
                for (size_t pos = 0; pos < std::strlen(w);) {
                    const char32_t cp = winapi::DecodeUtf8(w, pos);
                    expected += cp < 128 ? std::string(1, static_cast<char>(cp))
                                         : "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
                }
                EXPECT_NE(back.find(expected), std::string::npos) << w;
            }
        }
}

// A Russian text in code page 866 with a no-break space after each of its
// dashes and between many words: 255 there is the no-break space and 224
// "r", so that the shares of Windows-1251's "a" and "ya" are met.
TEST_F(CharsetDetection, Cp866WithManyNoBreakSpacesIsCp866) {
    const std::string original = ReadFixture("russian-1251.txt");
    std::string cp866 = ReadFixture("russian-cp866.txt");
    std::string expected = original;
    size_t blanks = 0;
    for (size_t i = 0; i < cp866.size(); ++i)
        if (cp866[i] == ' ' && ++blanks % 4 == 0) {
            cp866[i] = '\xFF';
            expected[i] = '\xA0';
        }
    std::string text = cp866;
    DetectCharsetAndConvert(text, false);
    EXPECT_EQ(BookCharset(), "CP866");
    EXPECT_TRUE(text == expected);
}

// A mostly English guide whose Russian paragraphs begin after its first
// 10,000 bytes: they are read in their code page all the same.
TEST_F(CharsetDetection, RussianFirstMetAfterTheSampleIsReadInItsCodePage) {
    const std::string english =
        "Open the settings window and choose the folder where the books are kept.\r\n";
    std::string before;
    while (before.size() < 12000) before += english;
    const std::string russian = ReadFixture("russian-1251.txt");
    const struct {
        const char* file;
        const char* charset;
    } cases[] = {{"russian-koi8r.txt", "Koi8r"}, {"russian-cp866.txt", "CP866"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = before + ReadFixture(c.file) + before;
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), c.charset);
        EXPECT_TRUE(text == before + russian + before);
    }
    // Already in the working page, it stays as it is.
    std::string text = before + russian + before;
    DetectCharsetAndConvert(text, false);
    EXPECT_TRUE(text == before + russian + before);
}

// English prose around a piece of Russian that makes about a twentieth of
// the first 10,000 bytes.
std::string AmongEnglish(const std::string& piece) {
    const std::string english =
        "The road ran along the river for a mile and then turned into the hills, "
        "where the old mill stood among the trees.\r\n";
    std::string before, after;
    while (before.size() < 3000) before += english;
    while (after.size() < 12000) after += english;
    return before + "\r\n" + piece + "\r\n" + after;
}

// The first lines of a fixture, about 700 bytes.
std::string Opening(const std::string& text) {
    return text.substr(0, text.find('\n', 650) + 1);
}

TEST_F(CharsetDetection, RussianAmongMuchEnglishIsReadInItsCodePage) {
    const std::string russian = Opening(ReadFixture("russian-1251.txt"));
    const std::string koiName = "\xEE\xC9\xCB\xCF\xCC\xC1\xCA \xF0\xC5\xD4\xD2\xCF\xD7";
    std::string westernSigns;
    for (int i = 0; i < 30; ++i)
        westernSigns += "a \x93na\xEFve\x94 word \xA0\x97\xA0 and \x85\x85\x85 more, ";
    // The accented letter that the working page lacks becomes its reference.
    std::string westernAccentsAsReferences = westernSigns;
    core::ReplaceAll(westernAccentsAsReferences, "\xEF", "&#239;");
    struct Case {
        const char* name;
        std::string piece, expected;  // `expected`: the piece after the detection
        const char* charset;
    };
    const Case cases[] = {
        {"KOI8-R", Opening(ReadFixture("russian-koi8r.txt")), russian, "Koi8r"},
        {"code page 866", Opening(ReadFixture("russian-cp866.txt")), russian, "CP866"},
        // Already in the working code page; the Latin share names it Western.
        {"Windows-1251", russian, russian, "Win1252"},
        {"UTF-8", winapi::SingleByteToUtf8(russian, 1251), russian, "Win1251"},
        {"signs and accents of Windows-1252", westernSigns, westernAccentsAsReferences, "Win1252"},
        {"a name in KOI8-R", koiName, koiName, "Win1252"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The letters are under a tenth of the sample.
        const std::string single = AmongEnglish(c.expected);
        ASSERT_LT(std::count_if(single.begin(), single.begin() + 10000,
                                [](char ch) { return static_cast<unsigned char>(ch) > 127; }),
                  1000);
        std::string text = AmongEnglish(c.piece);
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), c.charset);
        EXPECT_TRUE(text == AmongEnglish(c.expected));
    }
}

TEST_F(CharsetDetection, DetectOnlyLeavesCyrillicPagesButStillConvertsUtf8) {
    std::string koi = ReadFixture("russian-koi8r.txt");
    const std::string before = koi;
    DetectCharsetAndConvert(koi, true);
    EXPECT_EQ(BookCharset(), "Koi8r");
    EXPECT_EQ(koi, before);

    std::string utf8 = ReadFixture("russian-utf8.txt");
    DetectCharsetAndConvert(utf8, true);
    EXPECT_EQ(BookCharset(), "Win1251");
    EXPECT_EQ(utf8, ReadFixture("russian-1251.txt"));
}

TEST_F(CharsetDetection, Windows1251WithoutYaStaysWindows1251) {
    // Plenty of "а" and no "я": the old weak rule took this for Mac Cyrillic
    // and turned its capitals into signs.
    const std::string text =
        core::AnsiText("Мама мыла раму. Папа читал газету. Бабушка пекла пироги на кухне.");
    std::string converted = text;
    DetectCharsetAndConvert(converted, false);
    EXPECT_EQ(BookCharset(), "Win1251");
    EXPECT_EQ(converted, text);
}

TEST_F(CharsetDetection, BookLanguageDecidesWithoutLookingAtTheText) {
    const std::string koi = ReadFixture("russian-koi8r.txt");
    struct Case {
        const char* language;
        const char* charset;
    } cases[] = {{"German", "Win1252"}, {"French", "Win1252"},  {"Polish", "Win1250"},
                 {"Czech", "Win1250"},  {"russian", "Win1252"}, {"Russian", "Koi8r"}};
    for (const auto& c : cases) {
        textlib::BookLanguage() = c.language;
        std::string text = koi;
        DetectCharsetAndConvert(text, true);
        EXPECT_EQ(BookCharset(), c.charset) << c.language;
    }
}

TEST_F(CharsetDetection, ShortAndWesternTextsAreLeftAsTheyAre) {
    struct Case {
        std::string text;
        const char* charset;
    } cases[] = {
        {"The quick brown fox jumps over a lazy dog; a cat naps as a bat flaps about.", "Win1252"},
        {core::AnsiText("Коротко я"), "Win1251"},  // 9 characters: not examined
        {"<HTML><HEAD><TITLE>" + core::AnsiText("Заголовок книги о лошадях") +
             "</TITLE></HEAD><BODY>" + core::AnsiText("Дом") + "</BODY></HTML>",
         "Win1251"},  // under 10 characters outside head and tags
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), c.charset) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(CharsetDetection, MarkupOfALongTextIsNotCountedAndHeadIsIgnored) {
    // A KOI8-R head full of letters, then Windows-1251 prose: only the body
    // of the first 10000 characters counts.
    std::string koiHead;
    for (int i = 0; i < 6; ++i) koiHead += ReadFixture("russian-koi8r.txt");
    std::string body = ReadFixture("russian-1251.txt");
    std::string html = "<HTML><HEAD><STYLE>p{}</STYLE><TITLE>" + koiHead + "</TITLE></HEAD><BODY>";
    while (html.size() < 20000) html += "<P>" + body + "</P>";
    std::string text = html;
    DetectCharsetAndConvert(text, false);
    EXPECT_EQ(BookCharset(), "Win1251");
    EXPECT_EQ(text, html);
}

TEST_F(CharsetDetection, WesternUtf8IsConvertedIntoTheBookCodePage) {
    textlib::BookLanguage() = "French";
    std::string text = "Le caf\xC3\xA9 est tr\xC3\xA8s bon.";
    DetectCharsetAndConvert(text, false);
    EXPECT_EQ(BookCharset(), "Win1252");
    EXPECT_EQ(text, "Le caf\xE9 est tr\xE8s bon.");
}

TEST_F(CharsetDetection, BuiltInTablesAgreeWithTheSystemOnTheRussianText) {
    const std::string original = ReadFixture("russian-1251.txt");
    struct Case {
        const char* file;
        const char* charset;
    } cases[] = {{"russian-koi8r.txt", "Koi8r"},
                 {"russian-cp866.txt", "CP866"},
                 {"russian-iso.txt", "iso"},
                 {"russian-maccyr.txt", "MacCyr"}};
    for (const auto& c : cases) {
        std::vector<uint8_t> table;
        BuildCyrillicToCp1251Table(c.charset, table);
        ASSERT_EQ(table.size(), 256u);
        std::string text = ReadFixture(c.file);
        for (char& ch : text) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
        EXPECT_TRUE(text == original) << c.charset;
    }
    std::vector<uint8_t> table;
    BuildCyrillicToCp1251Table("koi8r", table);  // names are exact
    EXPECT_EQ(table, std::vector<uint8_t>(256, 0));
}

TEST_F(CharsetDetection, BuiltInTablesMapTheListedSignsAndBlankTheRest) {
    struct Case {
        const char* charset;
        int from, to;
    } cases[] = {
        {"Koi8r", 0x81, 0x7C},  {"Koi8r", 0x9A, 0xA0},  {"Koi8r", 0xBF, 0xA9},
        {"Koi8r", 0x9C, 0x20},  {"CP866", 0xC4, 0x97},  {"CP866", 0xFC, 0xB9},
        {"CP866", 0xB0, 0x20},  {"CP866", 0xF2, 0x20},  {"iso", 0x85, 0x85},
        {"iso", 0xF0, 0xB9},    {"iso", 0xFD, 0xA7},    {"iso", 0xA2, 0x20},
        {"MacCyr", 0xC9, 0x85}, {"MacCyr", 0xDF, 0xFF}, {"MacCyr", 0xFF, 0xA4},
        {"MacCyr", 0xA0, 0x20},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> table;
        BuildCyrillicToCp1251Table(c.charset, table);
        EXPECT_EQ(table[c.from], c.to) << c.charset << " " << c.from;
        EXPECT_EQ(table['A'], 'A');
    }
}

TEST_F(CharsetDetection, CharsetNamesToCodePages) {
    EXPECT_EQ(CharsetNameToCodePage("Koi8r"), 20866);
    EXPECT_EQ(CharsetNameToCodePage("iso"), 28595);
    EXPECT_EQ(CharsetNameToCodePage("CP866"), 866);
    EXPECT_EQ(CharsetNameToCodePage("MacCyr"), 10007);
    EXPECT_EQ(CharsetNameToCodePage("Win1251"), 0);
}

// The code page of each text of a join: found from its bytes alone, the book
// language's page (German here) deciding nothing for a Cyrillic or UTF-8 text.
TEST_F(CharsetDetection, TextCodePageIsFoundWhateverTheBookLanguage) {
    std::string german;
    for (int i = 0; i < 30; ++i)
        german +=
            "Tr\xE4umen \xFC"
            "ber die Stra\xDF"
            "e, sagte er.\r\n";
    const struct {
        const char* what;
        std::string text;
        int32_t codePage;
    } cases[] = {
        {"Windows-1251", ReadFixture("russian-1251.txt"), 1251},
        {"KOI8-R", ReadFixture("russian-koi8r.txt"), 20866},
        {"UTF-8", ReadFixture("russian-utf8.txt"), 65001},
        {"ISO-8859-1", german, 1252},
        {"ASCII", "Plain words of an English text.", 1251},
        {"empty", "", 1251},
    };
    for (const char* language : {"auto", "German"}) {
        BookLanguage() = language;
        for (const auto& c : cases)
            EXPECT_EQ(DetectTextCodePage(c.text), c.codePage) << c.what << " " << language;
    }
    BookLanguage() = "Polish";
    EXPECT_EQ(DetectTextCodePage(german), 1250);
}

// A poem of 57 characters and a letter of 297, too short for the shares of
// their letters: each is read in the page it is written in.
TEST_F(CharsetDetection, ShortRussianTextsAreReadInTheirOwnPage) {
    const std::string poem = "Мороз и солнце; день чудесный!\nЕще ты дремлешь, друг прелестный";
    const std::string letter =
        "Милостивый государь, Петр Андреевич!\n"
        "Получил я Ваше письмо и спешу ответить. Дела наши идут понемногу: хлеб убран, "
        "мельница починена, а старый Савельич все ворчит, что без Вас и дом не дом. Пишите, "
        "когда Вас ждать, и не забывайте нас, грешных.\n"
        "Остаюсь Вашим покорным слугой, Иван Кузмич";
    for (const std::string& utf8 : {poem, letter}) {
        const std::string original = winapi::Utf8ToSingleByte(utf8, 1251);
        const struct {
            int32_t page;
            const char* charset;
        } cases[] = {{1251, "Win1251"}, {20866, "Koi8r"},  {866, "CP866"},
                     {28595, "iso"},    {10007, "MacCyr"}, {winapi::Utf8CodePage, "Win1251"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(utf8.size()) + " bytes in code page " +
                         std::to_string(c.page));
            std::string text =
                c.page == winapi::Utf8CodePage ? utf8 : winapi::Utf8ToSingleByte(utf8, c.page);
            TextLib().CharsetUndecided = false;
            DetectCharsetAndConvert(text, false);
            EXPECT_EQ(BookCharset(), c.charset);
            EXPECT_EQ(text, original);
            EXPECT_FALSE(TextLib().CharsetUndecided);
        }
    }
}

// A few words in capitals, which KOI8-R and Windows-1251 both read as
// Russian words (the one's capitals are the other's small letters), are
// left as they came, and the detection says it could not tell.
TEST_F(CharsetDetection, AFewWordsThatTwoPagesReadAlikeAreLeftUndecided) {
    const std::string koi = winapi::Utf8ToSingleByte("ВХОД ВОСПРЕЩЕН", 20866);
    std::string text = koi;
    TextLib().CharsetUndecided = false;
    DetectCharsetAndConvert(text, false);
    EXPECT_TRUE(TextLib().CharsetUndecided);
    EXPECT_EQ(BookCharset(), "Win1251");
    EXPECT_EQ(text, koi);
}

// A page that names no charset is brought into the page its text shows and
// declared so, as every reader of it must read it: a CP866 page becomes
// Windows-1251 (its tags untouched), a UTF-8 one is declared UTF-8. A page
// that names its charset and a Western page stay as they are.
TEST_F(CharsetDetection, APageWithoutACharsetIsDeclaredInThePageItsTextShows) {
    const std::string body =
        "<h2>Глава первая</h2><p>Я был недоросль и жил, гоняя голубей и играя в чехарду с "
        "дворовыми мальчишками. Между тем минуло мне шестнадцать лет. Тут судьба моя "
        "переменилась.</p><h2>Глава вторая</h2><p>Батюшка мой был человек строгий, и "
        "все в доме его боялись, кроме матушки, которая одна смела ему перечить.</p>";
    const auto page = [](const std::string& head, const std::string& text) {
        return "<html><head>" + head + "<title>t</title></head><body>" + text + "</body></html>";
    };
    const std::string declared1251 =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">";
    std::string cp866 = page("", winapi::Utf8ToSingleByte(body, 866));
    EXPECT_TRUE(DeclarePageCharset(cp866));
    EXPECT_EQ(cp866, page(declared1251, winapi::Utf8ToSingleByte(body, 1251)));

    // A Polish page in Windows-1250 is read in the working page, the letters
    // it lacks as references.
    const std::string polish =
        "<p>Litwo! Ojczyzno moja! ty jeste\u015B jak zdrowie; ile ci\u0119 trzeba ceni\u0107, "
        "ten tylko si\u0119 dowie, kto ci\u0119 straci\u0142. Dzi\u015B pi\u0119kno\u015B\u0107 "
        "tw\u0105 w ca\u0142ej ozdobie widz\u0119 i opisuj\u0119, bo t\u0119skni\u0119 po "
        "tobie.</p>";
    std::string cp1250 = page("", winapi::Utf8ToSingleByte(polish, 1250));
    EXPECT_TRUE(DeclarePageCharset(cp1250));
    EXPECT_EQ(cp1250, page(declared1251, winapi::UnicodeToSingleByteWithReferences(
                                             polish, winapi::Utf8CodePage, 1251)));

    std::string utf8 = page("", body);
    EXPECT_TRUE(DeclarePageCharset(utf8));
    EXPECT_EQ(utf8, page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
                         body));

    const std::string named = page("<meta charset=\"cp866\">", winapi::Utf8ToSingleByte(body, 866));
    const std::string western = page(
        "", winapi::Utf8ToSingleByte(
                "<p>Il était une fois, dans une ville très ancienne, un garçon naïf qui rêvait "
                "de goûter la crème brûlée du café d'en face. Chaque matin, il passait devant "
                "la fenêtre et regardait les gâteaux.</p>",
                1252));
    for (const std::string& kept : {named, western}) {
        std::string copy = kept;
        EXPECT_FALSE(DeclarePageCharset(copy));
        EXPECT_EQ(copy, kept);
    }
}

namespace {

// The text as the import must give it in the working page: every letter
// that Windows-1251 lacks as its reference.
std::string InWorkingPage(const std::string& utf8) {
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, 1251);
}

// A Czech text set as its typography sets it: a no-break space after each
// one-letter word, so that none ends a line.
std::string WithNoBreakSpaces(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        out += utf8[i];
        const bool oneLetter = i + 1 < utf8.size() && utf8[i + 1] == ' ' &&
                               std::strchr("vksuzoaiVKSUZOAI", utf8[i]) &&
                               (i == 0 || utf8[i - 1] == ' ' || utf8[i - 1] == '\n');
        if (oneLetter) {
            out += "\xC2\xA0";
            ++i;
        }
    }
    return out;
}

}  // namespace

// A Polish poem and a Czech story in the two Central European pages are
// read in their own page, whatever the book language: with "auto" they
// reach the working page with every letter it lacks as its reference, with
// the language Polish or Czech they are Windows-1250.
TEST_F(CharsetDetection, CentralEuropeanTextsComeInWithEveryLetter) {
    const struct {
        const char* what;
        std::string utf8;
    } books[] = {
        {"Polish verse", ReadFixture("polish-verse.txt")},
        {"Czech prose", ReadFixture("czech-prose.txt")},
        {"Czech prose with no-break spaces", WithNoBreakSpaces(ReadFixture("czech-prose.txt"))},
    };
    for (const auto& book : books)
        for (int32_t page : {1250, 28592})
            for (const char* language : {"auto", "Russian", "Polish", "Czech"}) {
                SCOPED_TRACE(std::string(book.what) + " in " + std::to_string(page) + ", " +
                             language);
                BookLanguage() = language;
                TextLib().CharsetUndecided = false;
                std::string text = winapi::Utf8ToSingleByte(book.utf8, page);
                DetectCharsetAndConvert(text, false);
                EXPECT_EQ(BookCharset(), "Win1250");
                const bool ownPage =
                    std::string(language) == "Polish" || std::string(language) == "Czech";
                EXPECT_TRUE(text == (ownPage ? winapi::Utf8ToSingleByte(book.utf8, 1250)
                                             : InWorkingPage(book.utf8)));
                EXPECT_FALSE(TextLib().CharsetUndecided);
                EXPECT_EQ(DetectTextCodePage(winapi::Utf8ToSingleByte(book.utf8, page)), page);
            }
}

// A few words whose accents both a Western and a Central European page
// read as letters, the Central European ones a little likelier: the text
// stays as it came and the person is asked. A short Polish note with its
// letters is read whole, and English with a few borrowed words stays Western.
TEST_F(CharsetDetection, ShortLatinTextsAreReadOrAskedAbout) {
    const std::string note =
        "Droga Aniu! Dzi\xC4\x99kuj\xC4\x99 za list i za zdj\xC4\x99"
        "cia. W sobot\xC4\x99 przyjad\xC4\x99 do was poci\xC4\x85giem o si\xC3\xB3"
        "dmej. Ca\xC5\x82uj\xC4\x99 mocno, tw\xC3\xB3j Jan.";
    ASSERT_LT(note.size(), 160u);
    std::string text = winapi::Utf8ToSingleByte(note, 1250);
    TextLib().CharsetUndecided = false;
    DetectCharsetAndConvert(text, false);
    EXPECT_EQ(BookCharset(), "Win1250");
    EXPECT_EQ(text, InWorkingPage(note));
    EXPECT_FALSE(TextLib().CharsetUndecided);

    const std::string alike = winapi::Utf8ToSingleByte("Cie\xC5\x84 i s\xC4\x99k we mgle.", 1250);
    text = alike;
    DetectCharsetAndConvert(text, false);
    EXPECT_TRUE(TextLib().CharsetUndecided);
    EXPECT_EQ(text, alike);

    for (const char* english :
         {"A na\xC3\xAFve man sat at the caf\xC3\xA9 of Mr. Bront\xC3\xAB.",
          "Moli\xC3\xA8re and H\xC3\xA9l\xC3\xA8ne at the th\xC3\xA9\xC3\xA2tre."}) {
        SCOPED_TRACE(english);
        TextLib().CharsetUndecided = false;
        text = winapi::Utf8ToSingleByte(english, 1252);
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), "Win1252");
        EXPECT_EQ(text, InWorkingPage(winapi::SingleByteToUtf8(
                            winapi::Utf8ToSingleByte(english, 1252), 1252)));
        EXPECT_FALSE(TextLib().CharsetUndecided);
    }
}

// A Ukrainian poem in KOI8-U, short and long: its letters і ї є, which
// KOI8-R has as drawing signs, come in as Windows-1251 holds them.
TEST_F(CharsetDetection, Koi8uKeepsItsUkrainianLetters) {
    const std::string poem = ReadFixture("ukrainian-verse.txt");
    std::string longer;
    while (longer.size() < 12000) longer += poem + "\n";
    for (const std::string& utf8 : {poem, longer}) {
        SCOPED_TRACE(utf8.size());
        std::string text = winapi::Utf8ToSingleByte(utf8, 21866);
        DetectCharsetAndConvert(text, false);
        EXPECT_EQ(BookCharset(), "Koi8u");
        EXPECT_TRUE(text == winapi::Utf8ToSingleByte(utf8, 1251));
        EXPECT_EQ(DetectTextCodePage(winapi::Utf8ToSingleByte(utf8, 21866)), 21866);
    }
}

namespace {

std::string ReadCorpusBook(const std::string& name) {
    std::ifstream in(std::string(FC_CORPUS_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A book of the corpus, or a fixture, as UTF-8 text, and the code pages that
// its script is written in.
struct ScriptBook {
    std::string name, utf8;
    bool cyrillic = false;
    bool centralEuropean = false;
};

std::vector<ScriptBook> EveryBook() {
    std::vector<ScriptBook> books;
    for (const char* name : {"colonel.txt", "colonel.htm", "dickinson.txt", "frankenstein.txt",
                             "katrine.txt", "katrine.htm", "marianela.txt"}) {
        std::string text = ReadCorpusBook(name);
        if (!winapi::IsValidUtf8(text)) text = winapi::SingleByteToUtf8(text, 28591);
        books.push_back({name, text});
    }
    for (const char* name : {"dikanka.txt", "igrok.txt", "kapitan.txt", "kazaki.txt", "kto.txt",
                             "ruslan.txt", "sestry.txt"}) {
        std::string text = ReadCorpusBook(name);
        if (!winapi::IsValidUtf8(text)) text = winapi::SingleByteToUtf8(text, 1251);
        books.push_back({name, text, true});
    }
    books.push_back({"polish-verse.txt", ReadFixture("polish-verse.txt"), false, true});
    books.push_back({"czech-prose.txt", ReadFixture("czech-prose.txt"), false, true});
    return books;
}

// What the detection names a book's page.
std::string CharsetOfPage(int32_t page, const ScriptBook& book) {
    switch (page) {
        case winapi::Utf8CodePage:
        case 1251:
            return "Win1251";
        case 20866:
        case 21866:
            return "Koi8r";
        case 866:
            return "CP866";
        case 28595:
            return "iso";
        case 10007:
            return "MacCyr";
        default:
            return book.centralEuropean && page != 1252 && page != 28591 ? "Win1250" : "Win1252";
    }
}

}  // namespace

// Every corpus book and fixture in every code page of its script comes in
// with every letter it has there, in the charset of its page: a Western
// book stays Western (also in the Central European pages, which read its
// letters alike), and a Cyrillic one is not taken for a Latin one.
TEST_F(CharsetDetection, EveryBookInEveryCodePageComesInWhole) {
    if (ReadCorpusBook("colonel.txt").size() < 100000)
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    for (const ScriptBook& book : EveryBook()) {
        const std::vector<int32_t> pages =
            book.cyrillic ? std::vector<int32_t>{1251, 20866, 21866, 866, 28595, 10007, 65001}
                          : std::vector<int32_t>{1252, 28591, 1250, 28592, 65001};
        for (int32_t page : pages) {
            SCOPED_TRACE(book.name + " in code page " + std::to_string(page));
            const std::string bytes = page == winapi::Utf8CodePage
                                          ? book.utf8
                                          : winapi::Utf8ToSingleByte(book.utf8, page);
            if (page == 28591 && bytes == winapi::Utf8ToSingleByte(book.utf8, 1252)) continue;
            std::string text = bytes;
            TextLib().CharsetUndecided = false;
            DetectCharsetAndConvert(text, false);
            const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) {
                return static_cast<unsigned char>(c) > 127;
            });
            if (!ascii) {
                EXPECT_EQ(BookCharset(), CharsetOfPage(page, book));
            }
            EXPECT_FALSE(TextLib().CharsetUndecided);
            std::string utf8 =
                page == winapi::Utf8CodePage ? bytes : winapi::SingleByteToUtf8(bytes, page);
            if (utf8.starts_with("\xEF\xBB\xBF")) utf8.erase(0, 3);  // no character of the text
            const std::string expected = InWorkingPage(utf8);
            EXPECT_TRUE(text == expected)
                << "the first difference at byte "
                << std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first -
                       text.begin();
        }
    }
}
