/*
 * Joins LIT pages into one HTML file, hands the result to the text engine and rebuilds the book's
 * title headings, all inside a temporary folder. The engine is a fake that records its requests
 * and wraps the source text in a paragraph, so the tests can check both the request and the way
 * its output is used. Author, title, book language, settings and the Word pipeline are shared
 * state, which SetUp resets before each test. Pages are written to disk first, because the join
 * takes paths and its result is read back from a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/ConvertServices.h"
#include "convert/LitPages.h"
#include "convert/WordWorkText.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace convert {
namespace {

// Counts with regard to case and moves on by one character, so overlapping matches count too: "aa"
// occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LitPagesTest : public ::testing::Test {
  protected:
    // Registers itself when the fixture is built and withdraws in its destructor. Being the first
    // member, it is destroyed last, after the folder and the request list that the engine function
    // uses.
    convert::testing::FakeConversionSteps steps;
    core::TempProgramFolder dir;
    std::vector<TxtEngineRequest> engineRuns;
    // The session of the book whose pages are joined.
    core::BookSession joining;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        textlib::ResetHtmlText();
        textlib::BookLanguage() = "auto";
        core::Session().BookFolder = dir.Path();
        // The style sheet's text is kept in the pipeline, so a leftover from an earlier test could
        // satisfy the check on LitCssText.
        ResetWordPipeline();
        // The engine stand-in writes the text it got as a paragraph.
        steps.TxtEngine = [this](const TxtEngineRequest& request) {
            engineRuns.push_back(request);
            // With an explicit output the book goes where the caller wants it; otherwise to a
            // fixed name, which the format test expects as the returned path.
            const std::string book =
                request.ExplicitOutput ? request.OutputPath : dir / "engine.html0";
            core::WriteWholeFile(book, "<P>" + core::ReadWholeFile(request.SourcePath) + "</P>");
            return book;
        };
    }
    std::string Page(const std::string& name, const std::string& text) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, text);
        return path;
    }
    std::string Join(const std::vector<std::string>& pages) {
        const std::string out = dir / "joined.htm";
        JoinLitHtmlFiles(joining, pages, out);
        return core::ReadWholeFile(out);
    }
};

TEST_F(LitPagesTest, JoinKeepsTheFirstHeadAndReadsTheStyleSheet) {
    // One page of each kind: the HTML page that supplies the head, a style sheet, an HTML page
    // whose head must go, and plain text that needs the engine.
    const std::vector<std::string> pages = {
        Page("a.htm",
             "<html><head><title>Book</title></head><body><p>One <a "
             "href=\"a.htm#n1\">n</a></p></body></html>"),
        Page("style.css", ".c1 {text-align:center}"),
        Page("b.htm",
             "<html><HEAD><title>Other</title></HEAD><BODY class=x><p>Two^ a^b</p>"
             "<d:hw id=w1>word</d:hw><d:note k=1>nb</d:note><ul><li>item</li></ul>"
             "</BODY></html>"),
        Page("c.txt", "Plain text page"),
    };
    const std::string joined = Join(pages);
    EXPECT_EQ(WordPipeline().LitCssText, ".c1 {text-align:center}");
    EXPECT_EQ(Count(joined, "<head>"), 1u) << joined;
    // The second page writes its head in capitals, which the count of "<head>" would miss; its
    // title is therefore looked for as well.
    EXPECT_EQ(joined.find("Other"), std::string::npos) << joined;
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(joined.rfind("<html><head><title>Book</title></head>\r\n<body>", 0), 0u) << joined;
    // The link loses its file name because its target now stands in the same document.
    EXPECT_NE(joined.find("<p>One <a href=\"#n1\">n</a></p><br>"), std::string::npos) << joined;
    // In "Two^ a^b" the caret before a blank goes, while the one between two letters stays.
    EXPECT_NE(joined.find("<p>Two a^b</p>"), std::string::npos) << joined;
    // The id of the d:hw element turns into an anchor name, so links to w1 still have a target;
    // the note and the list item become plain DIVs.
    EXPECT_NE(joined.find("<a name=w1>word</a><div>nb</div><ul><div>item</div></ul>"),
              std::string::npos)
        << joined;
    EXPECT_EQ(joined.find("text-align"), std::string::npos) << joined;
    EXPECT_NE(joined.find("<P>Plain text page</P><br>"), std::string::npos) << joined;
    // 14 is the length of the two closing tags, seven characters each.
    EXPECT_EQ(joined.substr(joined.size() - 14), "</body></html>");
    EXPECT_EQ(Count(joined, "<body"), 1u) << joined;
    // Of the four files c.txt alone passes through the engine, with an output path set by the join
    // and with the session given to it, not the global one.
    ASSERT_EQ(engineRuns.size(), 1u);
    EXPECT_TRUE(engineRuns[0].ExplicitOutput);
    EXPECT_EQ(engineRuns[0].Book, &joining);
}

TEST_F(LitPagesTest, MarkerParagraphsOnlyWhenKeepingTheFormat) {
    // Each marker needs both the setting and its own value: the third row has an author but no
    // title and gets one marker.
    const struct {
        bool keep;
        const char* author;
        const char* title;
        const char* markers;
    } cases[] = {
        {false, "Ann Lee", "The Road", ""},
        {true, "", "", ""},
        {true, "Ann Lee", "", "<p id=ItIsLitBookAuthor>Ann Lee</p>"},
        {true, "Ann Lee", "The Road",
         "<p id=ItIsLitBookAuthor>Ann Lee</p><p id=ItIsLitBookTitle>The Road</p>"},
    };
    const std::string page = Page("a.htm", "<html><body><p>Text</p></body></html>");
    for (const auto& c : cases) {
        core::Settings().KeepBookFormat = c.keep;
        textlib::HtmlText().CurrentAuthor = c.author;
        textlib::HtmlText().CurrentTitle = c.title;
        EXPECT_EQ(Join({page}),
                  std::string("<html><body>") + c.markers + "<p>Text</p><br></body></html>")
            << c.keep << c.author << c.title;
    }
}

TEST_F(LitPagesTest, FormatHandsTheTextToTheEnginesLitMode) {
    std::string html = "<p>A&#1040;B</p>";
    core::BookSession book;
    book.BookFolder = dir.Path();
    book.BookName = "story";
    EXPECT_EQ(FormatLitHtmlAsHtml0(book, html), dir / "engine.html0");
    // The caller's string is changed too: &#1040; is U+0410, which code page 1251 holds as the
    // byte \xC0.
    EXPECT_EQ(html,
              "<p>A\xC0"
              "B</p>");
    ASSERT_EQ(engineRuns.size(), 1u);
    // The engine reads a file named after the book in that session's folder.
    EXPECT_EQ(engineRuns[0].SourcePath, dir / "story.html0");
    EXPECT_TRUE(engineRuns[0].LitSource);
    EXPECT_EQ(engineRuns[0].PassOption, "False");
    EXPECT_FALSE(engineRuns[0].ExplicitOutput);
    EXPECT_EQ(engineRuns[0].Book, &book);
}

TEST_F(LitPagesTest, TitlesAreRebuiltFromThePackage) {
    const std::string author = "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>";
    const std::string title = "<H2 id=BookTitle align=center><FONT color=#B90000><B>";
    const std::string subtitle = "<SPAN id=subtitle><DIV align=center><FONT color=#007373><B>";
    // The empty DIV marks where the new headings go. An old title equal to "The Road" apart from
    // case is dropped, while a different one, such as "Great Series", is kept as a subtitle
    // without its tags and with its &nbsp; as a blank. Without the DIV the old heading is removed
    // and nothing takes its place.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"old title in other case goes without subtitle",
         "<BODY>" + title + "the ROAD</B></FONT></H2><DIV></DIV><P>x</P>",
         "<BODY><DIV></DIV>" + author + "Ann Lee</B></FONT></H2>" + title +
             "The Road</B></FONT></H2><P>x</P>"},
        {"a series name becomes a subtitle",
         "<BODY><H2 id=BookTitle align=center>Great&nbsp;<I>Series</I></H2><DIV></DIV>",
         "<BODY><DIV></DIV>" + author + "Ann Lee</B></FONT></H2>" + title +
             "The Road</B></FONT></H2>" + subtitle + "Great Series</B></FONT></DIV></SPAN>"},
        {"no mark: the old headings only go", "<BODY>" + title + "The Road</B></FONT></H2><P>x</P>",
         "<BODY><P>x</P>"},
    };
    textlib::HtmlText().CurrentAuthor = "Ann Lee";
    textlib::HtmlText().CurrentTitle = "The Road";
    for (const auto& c : cases) {
        std::string html = c.text;
        RebuildLitTitles(html);
        EXPECT_EQ(html, c.expected) << c.name;
        EXPECT_EQ(Count(html, "id=BookAuthor"), Count(c.expected, "id=BookAuthor")) << c.name;
    }
    // Without values nothing is built and the old headings stay.
    textlib::HtmlText().CurrentAuthor.clear();
    textlib::HtmlText().CurrentTitle.clear();
    std::string html = "<BODY>" + title + "Old</B></FONT></H2><DIV></DIV>";
    const std::string before = html;
    RebuildLitTitles(html);
    EXPECT_EQ(html, before);
}

}  // namespace
}  // namespace convert
