/*
 * Checks which language and code page a book gets: lookups from a language name to its page,
 * charset and locale, detection from the text or a file, the charset of a meta tag, and the case
 * mapping and transliteration that depend on them. Much of the input goes through shared state:
 * BookLanguage() holds the chosen language, BookCharset() the short charset name, TextLib() the
 * locale id and the document's own charset. A test sets what its call reads beforehand, since one
 * text can get different answers under different charsets. The fixture resets this state before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DefaultSettings.h"
#include "core/FileOperations.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/TempProgramFolder.h"
#include "core/TextServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/CharsetDetection.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"
#include "textlib/Transliteration.h"

using namespace textlib;
using core::AnsiText;

namespace {

// The path goes through FromFsPath because core's own file functions receive it. The one test that
// opens a file with std::ifstream builds its path from FC_TEST_DATA directly.
std::string Fixture(const std::string& name) {
    return core::FromFsPath(std::string(FC_TEST_DATA) + "/" + name);
}

// A multi-book run whose own book files are Czech.
class MultiBookRun : public ILanguageClues {
  public:
    bool MultiBookImageRun() override { return true; }
    // rfind with position 0 compares at the start of the text only and does not search the rest.
    // An empty answer means that the header names no language, and detection then goes on to the
    // page and the text.
    std::string OwnBookFileLanguage(const std::string& t) override {
        return t.rfind("<!fcfile", 0) == 0 ? std::string("Czech") : std::string();
    }
};

// Language and detection keep globals of their own beside the library state, each with its own
// reset, so both hooks call all of them.
class BookLanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextLib();
        core::ResetGlobals();
        RestoreDefaultSettings();
        ResetBookLanguageGlobals();
        ResetLanguageDetectGlobals();
        core::ResetCoreTextServices();
        RegisterCoreTextServices();
    }
    void TearDown() override {
        ResetTextLib();
        RestoreDefaultSettings();
        ResetBookLanguageGlobals();
        ResetLanguageDetectGlobals();
        core::ResetCoreTextServices();
    }
    // Both steps are needed, in this order: the second takes the name just stored and derives the
    // locale from it. Case mapping goes by the locale, so a test that sets the name alone would
    // map with the previous one.
    void SetLanguage(const std::string& language) {
        // The qualification is needed: inside the fixture the bare name means the fixture class
        // and not the library's function.
        textlib::BookLanguage() = language;
        SetLocaleIdForLanguage();
    }
};

// Repeats bytes, not letters. A piece already converted by AnsiText has one byte for each letter,
// which makes the counts of the threshold test exact.
std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

}  // namespace

TEST_F(BookLanguage, LanguageGettersFollowTheTableWithExactNames) {
    // A name without a row falls back to page 1251 and locale 1049, but to font charset 0, where
    // "English" and "Russian" give 204. Polish and Czech give font charset 0 as well, while the
    // getters that start from page 1250 give 238, so the two ways are not interchangeable.
    struct Case {
        const char* language;
        int32_t codePage;
        const char* charsetName;
        int16_t fontCharset;
        int32_t localeId;
    } cases[] = {
        {"auto", 1251, "windows-1251", 204, 1049},
        {"english", 1251, "windows-1251", 0, 1049},  // lower case matches no row
        {"English", 1251, "windows-1251", 204, 1049},
        {"Russian", 1251, "windows-1251", 204, 1049},
        {"French", 1252, "windows-1252", 0, 1036},
        {"Polish", 1250, "windows-1250", 0, 1045},
        {"Czech", 1250, "windows-1250", 0, 1029},
    };
    for (const auto& c : cases) {
        textlib::BookLanguage() = c.language;
        EXPECT_EQ(GetLanguageCodePage(), c.codePage) << c.language;
        EXPECT_EQ(GetLanguageCharsetName(), c.charsetName) << c.language;
        EXPECT_EQ(GetLanguageFontCharset(), c.fontCharset) << c.language;
        EXPECT_EQ(SetLocaleIdForLanguage(), c.localeId) << c.language;
        EXPECT_EQ(MakeCharsetMetaTag(false), std::string("<meta content=\"text/html; charset=") +
                                                 c.charsetName + "\" http-equiv=\"Content-Type\">");
    }
    // The language is still "Czech" from the last round, whose page is 1250. The 1251 in this tag
    // shows that the argument true sets the language aside.
    EXPECT_EQ(MakeCharsetMetaTag(true),
              "<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">");
}

// These conversions compare exact spellings: "Windows-1252" with a capital letter is not
// recognised and gives the 1251 answer. HtmlCharsetToCodePage has no such fallback and returns -1
// for a name it does not know, which a caller must handle before using it as a page.
TEST_F(BookLanguage, FixedNameConversions) {
    EXPECT_EQ(CharsetNameToWinName("windows-1252"), "Win1252");
    EXPECT_EQ(CharsetNameToWinName("windows-1250"), "Win1250");
    EXPECT_EQ(CharsetNameToWinName("Windows-1252"), "Win1251");
    EXPECT_EQ(HtmlCharsetToCodePage("windows-1251"), 1251);
    EXPECT_EQ(HtmlCharsetToCodePage("utf-8"), 65001);
    EXPECT_EQ(HtmlCharsetToCodePage("koi8-r"), -1);
    EXPECT_EQ(CodePageTextToFontCharset("1251"), 204);
    EXPECT_EQ(CodePageTextToFontCharset("1250"), 238);
    EXPECT_EQ(CodePageTextToFontCharset("1252"), 0);
    EXPECT_EQ(GetDocumentCodePage("Windows-1252"), 1251);
    EXPECT_EQ(GetDocumentCodePage("windows-1250"), 1250);
}

TEST_F(BookLanguage, LanguageNameLookups) {
    EXPECT_EQ(GetLanguageRussianName("German"), AnsiText("немецкий"));
    EXPECT_EQ(GetLanguageRussianName("german"), "");
    EXPECT_EQ(GetLanguageCode("Czech"), "cs");
    EXPECT_EQ(GetLanguageCode("auto"), "ru");
    // The charset decides what an open choice means. Under Win1252 "auto" has the code "en" and an
    // unknown name becomes English; under Win1251 they give "ru" and Russian.
    BookCharset() = "Win1252";
    EXPECT_EQ(GetLanguageCode("auto"), "en");
    EXPECT_EQ(NormalizeLanguageName("Klingon"), "English");
    BookCharset() = "Win1251";
    EXPECT_EQ(NormalizeLanguageName("Klingon"), "Russian");
    EXPECT_EQ(NormalizeLanguageName("Polish"), "Polish");
    // This lookup takes "polish" in small letters, whereas GetLanguageRussianName above returns
    // nothing for "german".
    EXPECT_EQ(GetCodePageForLanguageName("polish", ""), 1250);
    EXPECT_EQ(GetCodePageForLanguageName("Klingon", ""), 1251);
    // An empty name detects the language of the text.
    BookCharset() = "Win1252";
    // The literal is broken after \xF1 because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(GetCodePageForLanguageName("", "Ma" + Repeat("\xF1", 3) +
                                                 "ana por la ma\xF1"
                                                 "ana"),
              1252);
}

TEST_F(BookLanguage, DocumentCharsetGetters) {
    struct Case {
        const char* charset;
        // The two columns differ for an unknown charset only: "koi8-r" gives 0 without the default
        // and 1251 with it. "UTF-8" is known, in capitals too, and gives 65001 both ways.
        int32_t noDefault, withDefault;
        int16_t font;
        const char* shortName;
    } cases[] = {
        {"windows-1251", 1251, 1251, 204, "Win1251"},
        {"windows-1250", 1250, 1250, 238, "Win1250"},
        {"windows-1252", 1252, 1252, 0, "Win1252"},
        {"UTF-8", 65001, 65001, 0, "Win1251"},
        {"koi8-r", 0, 1251, 0, "Win1251"},
    };
    for (const auto& c : cases) {
        TextLib().OwnDocumentCharset = c.charset;
        EXPECT_EQ(GetCurrentCodePage(false), c.noDefault) << c.charset;
        EXPECT_EQ(GetCurrentCodePage(true), c.withDefault) << c.charset;
        EXPECT_EQ(GetDocumentFontCharset(), c.font) << c.charset;
        // Carries the document's charset over into BookCharset(). There is no short name for UTF-8
        // or koi8-r in this step, so both end as Win1251.
        SetCharsetFromDocument();
        EXPECT_EQ(BookCharset(), c.shortName) << c.charset;
    }
    TextLib().OwnDocumentCharset = "";
    EXPECT_EQ(MakeDocumentCharsetMetaTag(),
              "<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">");
}

// "auto" stays (the settings keep the choice) and reads as Russian's locale;
// the language of a book is then found from its text.
TEST_F(BookLanguage, ApplyLanguageSettingKeepsAutoWithTheRussianLocale) {
    // The dialog's text is the input here: ApplyLanguageSetting takes no argument and carries the
    // choice from the dialog into the book language and its locale id.
    core::SetSettingsDialogLanguageText("auto");
    ApplyLanguageSetting();
    EXPECT_EQ(textlib::BookLanguage(), "auto");
    EXPECT_EQ(TextLib().BookLocaleId, 1049);
    std::string english =
        "<HTML><BODY><P>A tale of a cat and a hat that sat on a mat.</P></BODY></HTML>";
    // The locale is still the Russian one, yet the answer is English: under "auto" the text
    // decides and not the locale.
    EXPECT_EQ(DetectBookLanguage(english, false, false, false, false), "English");
    core::SetSettingsDialogLanguageText("Spanish");
    ApplyLanguageSetting();
    EXPECT_EQ(TextLib().BookLocaleId, 1034);
}

TEST_F(BookLanguage, SetBookLanguageStoresTheListSpellingAndRussianAsAuto) {
    int panelRefreshes = 0;
    std::string dialogText;
    core::SettingsDialogLogic dialog;
    dialog.Open();
    // Attached after Open, so that a change made by opening is not counted. The lambda holds
    // references to the counter and the text; both are declared before the dialog and so outlive
    // it.
    dialog.ControlsChanged = [&] {
        dialogText = core::SettingsDialogLanguageText();
        ++panelRefreshes;
    };
    // Names are found in any letter case and stored in the spelling of the list. Russian and a
    // name that is not in the list both end as "auto".
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {
        {"czech", "Czech"}, {"RUSSIAN", "auto"}, {"Klingon", "auto"}, {"GERMAN", "German"}};
    for (const auto& c : cases) {
        SetBookLanguage(c.name, "", false);
        EXPECT_EQ(textlib::BookLanguage(), c.stored) << c.name;
        // For "Klingon" no refresh happens, so the text compared is the "auto" left by the round
        // before.
        EXPECT_EQ(dialogText, c.stored) << c.name;
    }
    // "Klingon" finds "auto" already stored: no refresh for it.
    EXPECT_EQ(panelRefreshes, 3);
    // The locale follows the last stored language, German.
    EXPECT_EQ(TextLib().BookLocaleId, 1031);

    // The same language again, or with the dialog kept, refreshes nothing.
    SetBookLanguage("german", "", false);
    SetBookLanguage("Polish", "", true);
    // The argument true leaves the dialog alone but not the book: the count stays at 3 while
    // language and locale both move on to Polish.
    EXPECT_EQ(panelRefreshes, 3);
    EXPECT_EQ(textlib::BookLanguage(), "Polish");
    EXPECT_EQ(TextLib().BookLocaleId, 1045);

    // An empty name detects from the text: a Russian text is stored as "auto".
    SetBookLanguage("", AnsiText("Это русский текст без латинских букв вообще."), true);
    EXPECT_EQ(textlib::BookLanguage(), "auto");
}

TEST_F(BookLanguage, CaseMappingUsesTheCodePageOfTheLocale) {
    SetLanguage("auto");
    EXPECT_EQ(ToUpperCaseForLocale(AnsiText("ёлка Word")), AnsiText("ЁЛКА WORD"));
    EXPECT_EQ(ToLowerCaseForLocale(AnsiText("ЁЛКА Word")), AnsiText("ёлка word"));
    // Blank, tab and line break each start a new word and are kept as they are. The first letter
    // of a word is raised and the others lowered, so "и" becomes "И" and "оЛЕГ" becomes "Олег".
    EXPECT_EQ(ToProperCaseForLocale(AnsiText("оЛЕГ\tсЕДОВ и\r\nanna")),
              AnsiText("Олег\tСедов И\r\nAnna"));
    // Polish in code page 1250: ś (156) and Ś (140); French in 1252: é and É.
    SetLanguage("Polish");
    // The literals are broken after the escape because "c" and "C" are hex digits and would be
    // read into it.
    EXPECT_EQ(ToUpperCaseForLocale("\x9C"
                                   "ciana"),
              "\x8C"
              "CIANA");
    EXPECT_EQ(ToProperCaseForLocale("\x8C"
                                    "CIANA"),
              "\x8C"
              "ciana");
    SetLanguage("French");
    EXPECT_EQ(ToLowerCaseForLocale("\xC9T\xC9"), "\xE9t\xE9");
}

TEST_F(BookLanguage, MetaCharsetIsReadFromTheFirstContentMetaElement) {
    const std::string head1252 =
        "<html><META CONTENT=\"text/html; charset=Windows-1252\" http-equiv=Content-Type></html>";
    // Tag, attribute and charset name are found in any letter case. "Windows-1252" gives Win1252
    // here, although CharsetNameToWinName answers Win1251 for the same spelling.
    EXPECT_EQ(GetMetaCharsetWinName(head1252), "Win1252");
    // A modifiable copy, since ApplyMetaCharset may rewrite the text it is given, as the UTF-8
    // case below shows.
    std::string html = head1252;
    EXPECT_TRUE(ApplyMetaCharset(html));
    EXPECT_EQ(BookCharset(), "Win1252");

    // http-equiv before content: no element is found.
    std::string other =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">";
    // Win1251 is the default for a page without a usable element, not the 1250 that the tag names.
    // ApplyMetaCharset reports false and still stores this default, replacing the Win1252 of the
    // case above, so a false result does not mean that the charset was left alone.
    EXPECT_EQ(GetMetaCharsetWinName(other), "Win1251");
    EXPECT_FALSE(ApplyMetaCharset(other));
    EXPECT_EQ(BookCharset(), "Win1251");

    // UTF-8 text is converted to the book language's page, its name rewritten.
    std::string utf8 = "<meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-Type\">" +
                       std::string("Жизнь");
    // The letters and the charset name have to change together: converted text under a tag that
    // still says utf-8 would be read in the wrong encoding.
    EXPECT_TRUE(ApplyMetaCharset(utf8));
    EXPECT_EQ(utf8,
              "<meta content=\"text/html; charset=windows-1251\" "
              "http-equiv=\"Content-Type\">" +
                  AnsiText("Жизнь"));
}

TEST_F(BookLanguage, SetControlsFontFillsAnEmptyNameAndDropsAMissingCharset) {
    // Keeps what it was last given. The charset starts at -1, so a control whose charset is never
    // set can be told from one set to 0.
    struct Control : FontControl {
        std::string name;
        int16_t charset = -1;
        void SetFontName(const std::string& n) override { name = n; }
        void SetFontCharset(int16_t c) override { charset = c; }
    } a, b;
    std::string font;
    // The name is passed by reference and comes back filled, so the caller learns which font the
    // controls received.
    SetControlsFont({&a, &b}, font);
    EXPECT_EQ(font, "Times New Roman");
    EXPECT_EQ(a.name, "Times New Roman");
    EXPECT_EQ(b.name, "Times New Roman");
    std::string missing = "No Such Font Anywhere";
    // A name that is not installed is passed on unchanged; it is the charset that falls to 0.
    SetControlsFont({&a}, missing);
    EXPECT_EQ(a.name, missing);
    EXPECT_EQ(a.charset, 0);
}

TEST_F(BookLanguage, DetectBookLanguageThresholds) {
    const std::string cyr = AnsiText("б");
    // The charset selects the rule: under Win1251 the share of Latin letters decides between
    // Russian and English, under the two other pages the accented letters name the language.
    BookCharset() = "Win1251";
    // Both texts are 1000 bytes long. Ten Latin letters are exactly 1 percent and leave the text
    // Russian; eleven are 1.1 percent and make it English.
    std::string exactlyOne = Repeat("a", 10) + Repeat(cyr, 990);
    std::string justOver = Repeat("a", 11) + Repeat(cyr, 989);
    EXPECT_EQ(DetectBookLanguage(exactlyOne, false, false, true, false), "Russian");
    EXPECT_EQ(DetectBookLanguage(justOver, false, false, true, false), "English");

    // The head is cleaned away before counting: a long Cyrillic head does not
    // dilute an English body.
    std::string book = "<HEAD><title>" + Repeat(cyr, 3000) + "</title></head><body>" +
                       Repeat("a cat ", 100) + "</body>";
    EXPECT_EQ(DetectBookLanguage(book, false, false, true, false), "English");
    std::string nine = "aaaaaaaaa";
    EXPECT_EQ(DetectBookLanguage(nine, false, false, true, false), "English");
    // Nothing is left once the tags are cleaned away, so no share can be formed; the answer is
    // still a language name, English, and not an empty string.
    std::string tagsOnly = "<p></p><p></p><p></p>";
    EXPECT_EQ(DetectBookLanguage(tagsOnly, false, false, true, false), "English");

    BookCharset() = "Win1252";
    const std::string filler = Repeat("plain words ", 20);
    // One accented letter is not enough, two of the same kind are. With "\xF1\xD1\xF1" beside
    // twenty "\xE9" the answer is Spanish, so the larger count does not win: the Spanish letter
    // goes before the French one.
    struct Case {
        std::string text;
        const char* language;
    } cases[] = {
        {filler + "\xF1", "English"},
        {filler + "\xF1\xF1", "Spanish"},
        {filler + "\xE4\xF6", "English"},  // each letter counted on its own
        {filler + "\xDF\xDF", "German"},
        {filler + "\xF1\xD1\xF1" + Repeat("\xE9", 20), "Spanish"},
        {filler + "\xE9\xE9", "French"},
        {filler + "&eacute;\xE9", "English"},  // the entity is cleaned away
    };
    for (auto& c : cases)
        EXPECT_EQ(DetectBookLanguage(c.text, false, false, true, false), c.language);

    BookCharset() = "Win1250";
    // Two letters suffice here as well, and the same filler turns Polish or Czech by the letter
    // added.
    std::string polish = filler + "\x9C\x9C";
    std::string czech = filler + "\xE1\xE1";
    EXPECT_EQ(DetectBookLanguage(polish, false, false, true, false), "Polish");
    EXPECT_EQ(DetectBookLanguage(czech, false, false, true, false), "Czech");
}

TEST_F(BookLanguage, DetectBookLanguageSettingAndFileModes) {
    std::string text = Repeat("a cat ", 50);
    textlib::BookLanguage() = "auto";
    EXPECT_EQ(DetectBookLanguage(text, false, true, false, false), "English");
    textlib::BookLanguage() = "German";
    // A language named in the setting is returned as it stands, although the text is English; the
    // third argument makes no difference to that.
    EXPECT_EQ(DetectBookLanguage(text, false, false, false, false), "German");
    EXPECT_EQ(DetectBookLanguage(text, false, true, false, false), "German");

    // From the file it names; the caller's path stays.
    core::TempProgramFolder folder;
    const std::string path = folder / "book.htm";
    core::WriteWholeFile(path, "<html><body>" + AnsiText(Repeat("Русский текст. ", 40)));
    // A copy, so that the check after the call can show that the path was not replaced by the
    // contents of the file.
    std::string arg = path;
    // The two charsets disagree on purpose. The Russian answer agrees with the document's own one,
    // given in capitals, and neither with this Win1252 nor with the "German" still set as
    // language.
    BookCharset() = "Win1252";
    TextLib().OwnDocumentCharset = "WINDOWS-1251";
    EXPECT_EQ(DetectBookLanguage(arg, true, false, true, true), "Russian");
    EXPECT_EQ(arg, path);

    // The multi-book run takes an own book file's language from its header,
    // and otherwise the page from the meta tag.
    MultiBookRun run;
    // The run answers for the language clues from here on. It is declared before this object and
    // therefore still exists when the object is destroyed at the end of the test.
    core::UsingImplementer<ILanguageClues> running(LanguageClues(), run);
    std::string own = "<!fcfile header";
    EXPECT_EQ(DetectBookLanguage(own, false, false, false, false), "Czech");
    // Latin text under Win1251 would come out as English. The page 1252 of the meta tag has to be
    // taken first for the two bytes F1 to count as Spanish letters. The setting is still "German",
    // so the run also goes before the setting.
    BookCharset() = "Win1251";
    std::string meta = "<meta content=\"text/html; charset=windows-1252\">" +
                       Repeat("plain words ", 20) + "\xF1\xF1";
    EXPECT_EQ(DetectBookLanguage(meta, false, false, false, false), "Spanish");
}

// Every export writes the language of the book's text, also when the
// language setting names another.
TEST_F(BookLanguage, BookLanguageCodeFollowsTheText) {
    core::TempProgramFolder folder;
    const std::string english = folder / "english.htm";
    const std::string russian = folder / "russian.htm";
    core::WriteWholeFile(english, "<html><body>" + Repeat("A cat sat on a mat. ", 40));
    core::WriteWholeFile(russian, "<html><body>" + AnsiText(Repeat("Русский текст. ", 40)));
    BookCharset() = "Win1251";
    TextLib().OwnDocumentCharset = "windows-1251";
    // A Western book in the book's Cyrillic page keeps its letters as
    // references: they tell its language.
    const struct {
        const char* name;
        std::string text;
        const char* code;
    } western[] = {
        {"german.htm", Repeat("Die M&#252;hle &#252;ber dem Bach, gr&#246;&#223;er. ", 30), "de"},
        {"french.htm", Repeat("Le voyageur de G&#234;nes pr&#233;vient. ", 30), "fr"},
        {"spanish.htm", Repeat("El se&#241;or y la ni&#241;a. ", 30), "sp"},
        {"polish.htm", Repeat("Pi&#281;kna &#322;&#261;ka i &#347;wiat. ", 30), "pl"},
        {"czech.htm", Repeat("P&#345;&#237;li&#353; &#269;erven&#253; ko&#328;. ", 30), "cs"},
        // A single accented name leaves an English book English.
        {"name.htm", Repeat("A cat sat on a mat. ", 40) + "Caf&#233;", "en"},
    };
    for (const auto& w : western) core::WriteWholeFile(folder / w.name, "<html><body>" + w.text);
    // The files are written once and read under each setting. The expected codes do not change
    // with it, which is the point of the loop; the trace names the setting when a check fails.
    for (const char* setting : {"Russian", "English", "auto"}) {
        SCOPED_TRACE(setting);
        textlib::BookLanguage() = setting;
        EXPECT_EQ(DetectBookLanguageCode(english), "en");
        EXPECT_EQ(DetectBookLanguageCode(russian), "ru");
        for (const auto& w : western)
            EXPECT_EQ(DetectBookLanguageCode(folder / w.name), w.code) << w.name;
    }
    // A file that does not exist is no error here: the answer is "en".
    EXPECT_EQ(DetectBookLanguageCode(folder / "missing.htm"), "en");
}

TEST_F(BookLanguage, DetectFileCharsetAgreesWithTheImportDetection) {
    core::TempProgramFolder folder;
    const std::string shortFile = folder / "short.txt";
    // Five digits hold no letter to judge by, so the default comes back, as it does for a missing
    // file.
    core::WriteWholeFile(shortFile, "12345");
    EXPECT_EQ(DetectFileCharset(shortFile), "Win1251");
    EXPECT_EQ(DetectFileCharset(folder / "missing.txt"), "Win1251");

    // Heavy markup around a KOI8-R text: shares of the uncleaned length would
    // fall under the thresholds; both detections measure the cleaned text.
    const std::string koi = [] {
        // Opened in binary mode, so that the KOI8-R bytes arrive without any translation of line
        // ends.
        std::ifstream in(std::string(FC_TEST_DATA) + "/russian-koi8r.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    std::string marked;
    // Takes up to 100 pieces of 30 bytes, each inside 46 bytes of tags, so the text makes up about
    // 39 percent of the file. KOI8-R has one byte for a letter, so a cut never falls inside one.
    // The test against koi.size() keeps substr from throwing on a start beyond the end.
    for (size_t i = 0; i < 3000 && i < koi.size(); i += 30)
        marked += "<span class=\"ordinary-paragraph-style\">" + koi.substr(i, 30) + "</span>";
    const std::string markedFile = folder / "marked.htm";
    core::WriteWholeFile(markedFile, marked);
    const char* files[] = {"russian-1251.txt", "russian-koi8r.txt", "russian-cp866.txt",
                           "russian-iso.txt", "russian-maccyr.txt"};
    std::vector<std::string> paths{markedFile};
    for (const char* f : files) paths.push_back(Fixture(f));
    for (const std::string& path : paths) {
        const std::string fileCharset = DetectFileCharset(path);
        // The detection also leaves the raw text of the file in its globals. The next call
        // replaces it, so it is compared here, inside the loop.
        EXPECT_EQ(LanguageDetectGlobals().InputFileText, core::ReadWholeFile(path));
        // Read afresh from the file, so that the second detection starts from the same bytes as
        // the first.
        std::string text = core::ReadWholeFile(path);
        // With true the charset is found and the text is not converted. The answer arrives in
        // BookCharset(), which is why the first one was saved in a variable.
        DetectCharsetAndConvert(text, true);
        EXPECT_EQ(fileCharset, BookCharset()) << path;
    }
    // The loop shows only that both detections agree, and they could agree on a wrong answer; this
    // pins the name itself.
    EXPECT_EQ(DetectFileCharset(markedFile), "Koi8r");
}

TEST_F(BookLanguage, TransliterationOfWindows1251Text) {
    // One letter may become two: "Ж" gives "Sz", "Щ" gives "Sh", "Ю" gives "Iu". The second one
    // stays small even in a word in capitals, so "ЦЫПЛЯТА" gives "ZIPLIaTA". "ь" becomes an
    // apostrophe and "ъ" a blank; Latin letters, digits and marks pass unchanged.
    struct Case {
        const char* cyrillic;
        const char* latin;
    } cases[] = {
        {"Жизнь", "Szizn'"},
        {"Щука", "Shuka"},
        {"Ёлка", "Elka"},
        {"объект", "ob ekt"},
        {"Юля", "Iulia"},
        {"Book 2: Война", "Book 2: Voyna"},
        {"", ""},
        {"ЦЫПЛЯТА", "ZIPLIaTA"},
    };
    for (const auto& c : cases) EXPECT_EQ(TransliterateCyrillic(AnsiText(c.cyrillic)), c.latin);
    // The document's charset is a precondition: under another page the same bytes are not Cyrillic
    // letters, so the word that gave "Szizn'" above has to come back untouched.
    for (const char* charset : {"windows-1252", "utf-8"}) {
        TextLib().OwnDocumentCharset = charset;
        EXPECT_EQ(TransliterateCyrillic(AnsiText("Жизнь")), AnsiText("Жизнь"));
    }
}
