// Books whose text quotes markup, or that carry a style sheet, a script or
// character data where their words stand, opened on each road as a person
// opens them: the quoted words keep their brackets, what a script or style
// sheet holds is no word of the book, character data is, and no link keeps
// an address that runs a script or leaves the book, not even as a fragment.
#include <filesystem>
#include <vector>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/RocketContainer.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/office/OfficeSuite.h"

namespace mainwin::testing {
namespace {

// Written here with its real brackets, since it serves twice: the book builders put it into each
// format, escaped where the format asks for it, and the tests look for this same spelling among
// the words read back. An escaped form in those words would therefore fail the search.
const char* const QuotedTag = "A quoted tag: <img src=a onerror=x> stays as words.";
// The literal brackets keep their blanks, though the book holds them as
// the single angle quotes whose inner blanks its punctuation rules close up.
const char* const Comparison = "Compare a<b and c>d, and if a < b and c > d then e <= f.";
// Holds no bracket, ampersand, brace or backslash, so each builder puts it in as it stands,
// without references or escapes.
const char* const FirstWords = "First words of the book, which go on for a while here.";

// A paragraph of each kind, as the format writes it (`escaped`: with the
// format's references for its brackets).
std::string QuotingParagraphs(bool escaped) {
    std::string quoted = QuotedTag;
    // The order of the two replacements is free, as neither reference holds the other bracket:
    // "a<b and c>d" becomes "a&lt;b and c&gt;d". An ampersand in the constants would need
    // replacing before both.
    if (escaped) {
        quoted = core::ReplaceText(quoted, "<", "&lt;");
        quoted = core::ReplaceText(quoted, ">", "&gt;");
    }
    std::string comparison = Comparison;
    if (escaped) {
        comparison = core::ReplaceText(comparison, "<", "&lt;");
        comparison = core::ReplaceText(comparison, ">", "&gt;");
    }
    // The paragraph tags are joined on after the escaping, so they stay markup while the brackets
    // inside them become words.
    return std::string("<p>") + FirstWords + "</p><p>" + quoted + "</p><p>" + comparison + "</p>";
}

// Three sorts of style element stand here: one inside a paragraph and one between paragraphs, both
// holding CSS that must vanish, and one with a name attribute, whose content is words that must
// stay. The script comes under the XHTML prefix, and the character data holds a bare ampersand and
// a tag that are to be read literally.
std::string Fb2Book() {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<VuviderBook "
           "xmlns:l=\"http://www.w3.org/1999/xlink\" xmlns:h=\"http://www.w3.org/1999/xhtml\">"
           "<description><title-info><author><first-name>Ann</first-name><last-name>Lee"
           "</last-name></author><book-title>Roads</book-title></title-info></description>"
           "<body><section><title><p>Chapter One</p></title>" +
           QuotingParagraphs(true) +
           "<p>Styled <style>p{color:red}</style>words.</p><style>body{margin:9px}</style>"
           "<p>Scripted <h:script>alert(7)</h:script>words.</p>"
           "<p>Data <![CDATA[cdata words & <b> kept]]> end.</p>"
           "<p>Named <style name=\"x\">styled words</style> stay.</p>"
           "<p><a l:href=\"javascript:alert(1)\">script link</a> and <a "
           "l:href=\"#javascript:alert(2)\">fragment link</a>.</p>"
           "<p>Last words.</p></section></body></VuviderBook>\n";
}

// Each address hides behind a "#", so a check that looks only at how the address begins would take
// it for a link within the page; the last one also has a blank after the "#".
std::string Page() {
    return "<html><head><title>Page</title></head><body>" + QuotingParagraphs(true) +
           "<p>Styled <style>p{color:red}</style>words.</p>"
           "<p><a href=\"#javascript:alert(1)\">a</a> <a href=\"#data:text/html,x\">b</a> "
           "<a href=\"#blob:http://127.0.0.1/x\">c</a> <a href=\"#vbscript:x\">d</a> "
           "<a href=\"#/etc/passwd\">e</a> <a href=\"# javascript:x\">f</a></p>"
           "<p>Last words.</p></body></html>";
}

// Angle brackets mean nothing to RTF, whose own signs are braces and the backslash, so the quoted
// words go in unescaped. The link is a field: its instruction holds the address that must go, its
// result the words shown.
std::string Rtf() {
    return std::string("{\\rtf1\\ansi{\\pard Ann Lee\\par}\n{\\pard Roads\\par}\n{\\pard ") +
           FirstWords + "\\par}\n{\\pard " + QuotedTag + "\\par}\n{\\pard " + Comparison +
           "\\par}\n"
           "{\\pard{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt a file"
           "}}\\par}\n{\\pard Last words.\\par}}\n";
}

// Nothing is escaped, as plain text has no markup: the link and the "<p>" are words here. The
// doubled brackets around "Pardon" are to come back as guillemets.
std::string Text() {
    return std::string("Ann Lee\r\nRoads\r\n\r\n   ") + FirstWords + "\r\n   " + QuotedTag +
           "\r\n   A link written <a href=\"x\">as text</a>, and <p> too.\r\n   " + Comparison +
           "\r\n   <<Pardon>> said he.\r\n   Last words.\r\n";
}

class QuotedMarkup : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        std::filesystem::current_path(folder.Fs());
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
    }
    void TearDown() override {
        ResetImporters();
        MainwinTest::TearDown();
    }
    // Packs the page as a Rocket book and returns its path. The info entry goes first and names
    // main.html as the body, so the two names must agree. The result is tested with EXPECT, since
    // a googletest ASSERT cannot stand in a function that returns a value.
    std::string Rocket(const std::string& page) {
        core::MakeDir(folder / "rocket");
        std::vector<std::string> files;
        for (const auto& [entry, content] :
             {std::pair<std::string, std::string>{"quoted.info", "TYPE=2\nBODY=main.html\n"},
              {"main.html", page}}) {
            files.push_back(core::JoinPath(folder / "rocket", entry));
            core::WriteWholeFile(files.back(), content);
        }
        EXPECT_TRUE(bookdoc::WriteRbFile(folder / "quoted.rb", files));
        return folder / "quoted.rb";
    }
    // The working file that the view reads, and the words a person reads in it.
    std::string Open(const std::string& path, std::string& words) {
        NoDocumentSurface surface;
        core::BookSession book;
        core::BookOpening opening{path, core::OpeningMode::NewFile};
        Show_book(book, opening, surface);
        // An empty result means that no working file came out; `words` is then left as it was, so
        // callers must test the result before they read the words.
        if (book.LoadedPath.empty() || !core::FileExists(book.LoadedPath)) return "";
        const std::string working = core::ReadWholeFile(book.LoadedPath);
        html::Document doc;
        doc.Load(working, 1251);
        words = doc.Body() ? doc.Body()->InnerText() : "";
        // Each no-break space and line end becomes one blank, so that a phrase wrapped or spaced
        // by the conversion still matches. Runs are not merged: a CR and LF pair gives two blanks.
        for (char& c : words)
            if (c == '\xA0' || c == '\r' || c == '\n') c = ' ';
        return working;
    }
};

TEST_F(QuotedMarkup, EveryRoadKeepsTheQuotedWordsAndNoCode) {
    const bool suite = !office::SuiteProgram().empty();
    // All the book files are written while this table is built, before the first is opened, so
    // roads of the same format need file names of their own.
    const struct {
        const char* road;
        std::string path;
        bool keepFormat, reformat, needsSuite;
    } roads[] = {
        {"plain text", Write("quoted.txt", Text()), false, false, false},
        {"VuviderBook", Write("quoted.fb2", Fb2Book()), true, false, false},
        {"XML book", Write("quoted.xml", Fb2Book()), true, false, false},
        {"Rocket book as it is", Rocket(Page()), false, false, false},
        {"page as it is", Write("quoted.htm", Page()), false, false, false},
        {"page re-formatted", Write("again.htm", Page()), false, true, false},
        {"rich text kept", Write("quoted.rtf", Rtf()), true, false, true},
        {"rich text re-formatted", Write("again.rtf", Rtf()), false, true, true},
        {"document kept", Write("quoted.doc", Rtf()), true, false, true},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        if (r.needsSuite && !suite) continue;
        // Both settings are set on each turn, so no road inherits them from the one before;
        // clearing the messages likewise ties the check below to this road alone.
        core::Settings().KeepBookFormat = r.keepFormat;
        core::Settings().ReformatHTML = r.reformat;
        messages.clear();
        std::string words;
        const std::string working = Open(r.path, words);
        ASSERT_FALSE(working.empty()) << (messages.empty() ? "" : messages[0]);
        // The message is read only when the check fails, and then there is at least one; the line
        // above can fail with none, hence its guard.
        EXPECT_TRUE(messages.empty()) << messages[0];
        for (const char* kept : {FirstWords, QuotedTag, Comparison, "Last words."})
            EXPECT_NE(words.find(kept), std::string::npos) << kept << "\n" << words;
        // Code is sought among the words, addresses in the working file itself, because a link's
        // address is markup and would never show in the words. Not every book carries every
        // string: the margin rule and the script are in the VuviderBook alone.
        for (const char* code : {"color:red", "margin:9px", "alert(7)"})
            EXPECT_EQ(words.find(code), std::string::npos) << code << "\n" << words;
        for (const char* address : {"javascript", "data:", "blob:", "vbscript", "/etc/passwd"})
            EXPECT_EQ(working.find(address), std::string::npos) << address << "\n" << working;
    }
}

// What each road's own format adds: a plain text's bracketed guillemets and
// quoted links, a VuviderBook's character data and named styles.
TEST_F(QuotedMarkup, EachFormatsOwnWaysOfQuotingComeInAsWords) {
    std::string words;
    ASSERT_FALSE(Open(Write("quoted.txt", Text()), words).empty());
    for (const char* kept : {"A link written <a href=\"x\">as text</a>, and <p> too.",
                             "\xAB"
                             "Pardon\xBB said he."})
        EXPECT_NE(words.find(kept), std::string::npos) << kept << "\n" << words;
    for (const char* road : {"quoted.fb2", "quoted.xml"}) {
        SCOPED_TRACE(road);
        core::Settings().KeepBookFormat = true;
        const std::string working = Open(Write(road, Fb2Book()), words);
        ASSERT_FALSE(working.empty());
        // The blanks count too: "Styled <style>p{color:red}</style>words." must give "Styled
        // words.", the blank before the dropped element being the only one left.
        for (const char* kept :
             {"Data cdata words & <b> kept end.", "Named styled words stay.", "Styled words."})
            EXPECT_NE(words.find(kept), std::string::npos) << kept << "\n" << words;
        // The words alone would not show these: the end mark of the character data and the style
        // tags must be gone from the working file, though the named style's words stay.
        EXPECT_EQ(working.find("]]>"), std::string::npos) << working;
        EXPECT_EQ(working.find("<style"), std::string::npos) << working;
    }
}

}  // namespace
}  // namespace mainwin::testing
