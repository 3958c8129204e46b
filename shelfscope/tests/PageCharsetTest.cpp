// The charset a page is read in: the one it names, else the one the text
// detection finds in its bytes.
#include <gtest/gtest.h>

#include "platform/winapi/CodePages.h"
#include "shelfscope/PageCharset.h"

using namespace shelfscope;

namespace {

const std::string RussianUtf8 =
    "<p>Библиотека русской литературы. Эта страница написана в старой кодировке и не "
    "называет её, но читатель видит русские слова, а не латинский мусор.</p>";

// Windows-1250 and ISO-8859-2 share the bytes of ć, ę, ł, ó and ż but differ on ś and ą. A
// replacement text must contain some of the differing letters, or the two Polish cases would hold
// the same bytes and could not expect different names.
const std::string PolishUtf8 =
    "<p>Litwo! Ojczyzno moja! ty jesteś jak zdrowie; ile cię trzeba cenić, ten tylko się "
    "dowie, kto cię stracił. Dziś piękność twą w całej ozdobie widzę i opisuję, bo tęsknię "
    "po tobie. Śród takich pól przed laty, nad brzegiem ruczaju, na pagórku niewielkim, we "
    "brzozowym gaju, stał dwór szlachecki, z drzewa, lecz podmurowany.</p>";
// The letters і, ї and є are what set KOI8-U apart from KOI8-R, which has box-drawing characters
// at those bytes; without them the detection would have nothing to tell the two by.
const std::string UkrainianUtf8 =
    "<p>Як умру, то поховайте мене на могилі, серед степу широкого, на Вкраїні милій, щоб "
    "лани широкополі, і Дніпро, і кручі було видно, було чути, як реве ревучий. Як понесе з "
    "України у синєє море кров ворожу, отойді я і лани і гори все покину.</p>";

// The sample texts stay readable as UTF-8 in the source, and the bytes a server would send are
// made here for the code page under test.
std::string In(int codePage, const std::string& utf8) {
    return winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, codePage);
}

TEST(PageCharset, ThePageNamesItsCharsetOrTheDetectionFindsIt) {
    // An empty declared means that the page names no charset, an empty detected that its bytes
    // point to none.
    struct Case {
        const char* what;
        std::string contentType, bytes, declared, detected;
    };
    const std::string koi = In(20866, RussianUtf8);
    // Declaration and detection are checked apart, so they may disagree: the page with META
    // CHARSET="utf-8" holds KOI8-R bytes and expects "utf-8" from one and "KOI8-R" from the other.
    // A declared name comes back in the spelling the page used. The 1100 blanks of the last case
    // push its meta tag beyond the part that is searched, so it counts as undeclared.
    const Case cases[] = {
        {"KOI8-R without a name", "text/html", koi, "", "KOI8-R"},
        {"Windows-1251 without a name", "text/html", In(1251, RussianUtf8), "", "windows-1251"},
        {"code page 866", "text/html", In(866, RussianUtf8), "", "IBM866"},
        {"UTF-8 without a name", "text/html", RussianUtf8, "", "UTF-8"},
        {"French in Latin-1", "text/html",
         In(1252, "<p>Il était une fois un hôtel où même les rêves coûtaient cher.</p>"), "",
         "windows-1252"},
        {"Polish in Windows-1250", "text/html", In(1250, PolishUtf8), "", "windows-1250"},
        {"Polish in ISO-8859-2", "text/html", In(28592, PolishUtf8), "", "ISO-8859-2"},
        {"Ukrainian in KOI8-U", "text/html", In(21866, UkrainianUtf8), "", "KOI8-U"},
        {"ASCII", "text/html", "<p>plain words</p>", "", ""},
        {"the server's header", "text/html; charset=KOI8-R", koi, "KOI8-R", "KOI8-R"},
        {"a meta charset", "text/html", "<html><head><META CHARSET=\"utf-8\">" + koi, "utf-8",
         "KOI8-R"},
        {"an http-equiv meta", "text/html",
         "<meta http-equiv=Content-Type content='text/html; charset=windows-1251'>" + koi,
         "windows-1251", "KOI8-R"},
        {"a byte-order mark", "text/html", "\xEF\xBB\xBF" + RussianUtf8, "UTF-8", "UTF-8"},
        {"a meta past the page's start", "text/html",
         std::string(1100, ' ') + "<meta charset=utf-8>" + koi, "", "KOI8-R"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeclaredPageCharset(c.contentType, c.bytes), c.declared) << c.what;
        EXPECT_EQ(DetectedPageCharset(c.bytes), c.detected) << c.what;
    }
}

TEST(PageCharset, OnlyAnUndeclaredPageShownInAnotherCharsetIsReadAgain) {
    const std::string koi = In(20866, RussianUtf8);
    // The third argument is the charset the page is shown in now; the result is the one to read it
    // in instead, or empty to leave it. The comparison ignores case, as the koi8-r line below
    // shows.
    EXPECT_EQ(CharsetToReloadIn("text/html", koi, "ISO-8859-1"), "KOI8-R");
    // Read so already, or named by the server: it stays.
    EXPECT_EQ(CharsetToReloadIn("text/html", koi, "koi8-r"), "");
    // The header wins even though the bytes are KOI8-R: a declared charset is not overruled by the
    // detection.
    EXPECT_EQ(CharsetToReloadIn("text/html; charset=iso-8859-1", koi, "ISO-8859-1"), "");
    // Plain ASCII gives no detected charset, so there is nothing to change to.
    EXPECT_EQ(CharsetToReloadIn("text/html", "<p>plain</p>", "ISO-8859-1"), "");
    // The engine reads Latin-1 as Windows-1252 already.
    EXPECT_EQ(CharsetToReloadIn("text/html", In(1252, "<p>Il était une fois</p>"), "ISO-8859-1"),
              "");
    EXPECT_EQ(CharsetToReloadIn("text/html", In(1251, RussianUtf8), "ISO-8859-1"), "windows-1251");
    EXPECT_EQ(CharsetToReloadIn("text/html", In(1250, PolishUtf8), "ISO-8859-1"), "windows-1250");
    EXPECT_EQ(CharsetToReloadIn("text/html", In(28592, PolishUtf8), "ISO-8859-1"), "ISO-8859-2");
}

// The encoding menu shows the reading of the page checked, by the name the
// page, the server or the detection gave it.
TEST(PageCharset, TheChoiceOfAShownCharsetIsTheOneThatReadsItSo) {
    const std::vector<textlib::EncodingEntry> choices = PageEncodingChoices();
    // A negative index means that no menu entry fits. It becomes an empty name here, before the
    // cast to size_t could turn it into a huge index.
    auto nameOf = [&choices](const std::string& charset) -> std::string {
        const int at = ChoiceOfCharset(choices, charset);
        return at < 0 ? "" : choices[static_cast<size_t>(at)].DisplayName;
    };
    // Aliases lead to the same entry, as utf8 and us-ascii show. ISO-8859-1 and windows-1252 keep
    // separate entries, although the reload test above treats a page shown in one as already read
    // in the other. The names are compared letter for letter with the menu's own spelling.
    const std::pair<const char*, const char*> cases[] = {
        {"KOI8-R", "Cyrillic (KOI8-R)"},
        {"windows-1251", "Cyrillic (Windows)"},
        {"IBM866", "Cyrillic (DOS)"},
        {"UTF-8", "Unicode (UTF-8)"},
        {"utf8", "Unicode (UTF-8)"},
        {"ISO-8859-1", "Western Europian (ISO)"},
        {"windows-1252", "Western Europian (Windows)"},
        {"us-ascii", "Western Europian (Windows)"},
        {"x-unknown", ""},
        {"", ""},
    };
    for (const auto& [charset, name] : cases) EXPECT_EQ(nameOf(charset), name) << charset;
    // The engine cannot read the DOS page of Central Europe: no choice offers it.
    EXPECT_EQ(nameOf("ibm852"), "");
}

}  // namespace
