// Books from other makers: titles of bare text, list items, a table, a
// section nested right after its parent's title, a subtitle in a cite, a
// poem's title, an outer link, and the declared encodings the platform knows.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Import.h"
#include "importers/tests/BookWords.h"
#include "importers/tests/ImportFixture.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextLibState.h"

namespace importers {
namespace {

using testing::Joined;
using testing::WordsOf;

// The book's words between its headings and its end mark: the sections and
// the notes, as the reader sees them.
std::vector<std::string> BodyWords(const std::string& html0) {
    std::string text = html0.substr(html0.rfind("</H2>"));
    text = text.substr(0, text.find("<SPAN id=FB2TEXTEND>"));
    text = core::RegExpReplace(text, "<[^>]*>", " ", true);
    core::ReplaceAll(text, "&nbsp;", " ");
    return WordsOf(winapi::SingleByteToUtf8(text, 1251));
}

// The source's words: its bodies' text.
std::vector<std::string> SourceWords(std::string fb2) {
    fb2 = fb2.substr(fb2.find("<body>"));
    fb2 = fb2.substr(0, fb2.find("<binary"));
    return WordsOf(core::RegExpReplace(fb2, "<[^>]*>", " ", true));
}

class Fb2VariantsTest : public testing::ImportFixture {
  protected:
    void SetUp() override {
        ImportFixture::SetUp();
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    core::ScriptedMsgBox box;
    const std::string utf8 = testing::ReadTestData("variants.fb2");
    std::string Import(const std::string& fb2) {
        return core::ReadWholeFile(ConvertFb2ToHtml0(session, Source("variants.fb2", fb2)));
    }
    // The fixture in another encoding, declared under the given name.
    std::string Encoded(int codePage, const std::string& name) const {
        const std::string declared =
            core::ReplaceText(utf8, "encoding=\"utf-8\"", "encoding=\"" + name + "\"");
        if (codePage == winapi::Utf8CodePage) return declared;
        if (codePage == winapi::Utf16CodePage) return "\xFF\xFE" + winapi::Utf8ToUtf16Le(declared);
        return winapi::Utf8ToSingleByte(declared, codePage);
    }
};

// The book before its signature block, whose date changes daily.
std::string BeforeSignature(const std::string& html) {
    return html.substr(0, html.find("<SPAN id=FCSIGN>"));
}

TEST_F(Fb2VariantsTest, AnotherMakersBookComesInWhole) {
    const std::string html = Import(utf8);
    const std::string shown = winapi::SingleByteToUtf8(html, 1251);
    const char* const present[] = {
        // A title of bare text is a title.
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Введение</B>",
        // List items are paragraphs.
        "Кто там?</DIV>",
        "&nbsp;&nbsp;&nbsp;&nbsp;Может, распечатать?</DIV>",
        // An outer link stays outer.
        "<A href=\"http://example.org/sea\">сайт моря</A>",
        // The table stays a table of the book's dialect.
        "<TABLE><TR><TH>Слово</TH><TH>Число</TH></TR><TR><TD>один</TD><TD>два</TD></TR></TABLE>",
    };
    for (const char* part : present) EXPECT_NE(shown.find(part), std::string::npos) << part;
    // A chapter that starts right after its part's title is a section of its
    // own: its title is no second line of the part's.
    EXPECT_TRUE(std::regex_search(
        shown, std::regex("Часть первая</B></FONT></DIV>\\s*</SPAN>\\s*"
                          "(<DIV align=justify>(&nbsp;)*</DIV>\\s*)?<SPAN id=FbSection>")))
        << shown;
    // No tag the book's dialect does not know is left.
    static const std::set<std::string> known = {
        "HTML", "META", "BODY", "DIV", "SPAN", "FONT",  "B",  "I",  "U", "SUP",
        "SUB",  "BR",   "A",    "IMG", "H2",   "TABLE", "TR", "TD", "TH"};
    std::set<std::string> unknown;
    static const std::regex tag("</?([A-Za-z][A-Za-z0-9-]*)");
    for (std::sregex_iterator at(html.begin(), html.end(), tag), end; at != end; ++at) {
        const std::string name = core::UpperAscii((*at)[1].str());
        if (!known.count(name)) unknown.insert(name);
    }
    EXPECT_TRUE(unknown.empty()) << *unknown.begin();
    EXPECT_EQ(Joined(BodyWords(html)), Joined(SourceWords(utf8)));
}

TEST_F(Fb2VariantsTest, EveryEncodingTheDeclarationNamesIsRead) {
    const std::string expected = BeforeSignature(Import(utf8));
    const struct {
        int CodePage;
        const char* Name;
    } encodings[] = {{20866, "koi8-r"},      {20866, "KOI8-R"}, {65001, "utf8"},
                     {866, "cp866"},         {866, "ibm866"},   {28595, "iso-8859-5"},
                     {1251, "windows-1251"}, {1200, "utf-16"}};
    for (const auto& e : encodings) {
        EXPECT_EQ(BeforeSignature(Import(Encoded(e.CodePage, e.Name))), expected) << e.Name;
        EXPECT_TRUE(box.Messages.empty()) << e.Name << ": " << box.Messages.front();
    }
    // A name the platform does not know is said, and the text is read as the
    // book language's code page.
    const std::string html = Import(Encoded(1251, "x-unknown-charset"));
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("x-unknown-charset"), std::string::npos) << box.Messages[0];
    EXPECT_NE(winapi::SingleByteToUtf8(html, 1251).find("Первый абзац введения."),
              std::string::npos);
}

}  // namespace
}  // namespace importers
