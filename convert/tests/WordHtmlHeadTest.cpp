/*
 * Checks what AnalyseWordHtmlHead reads from a page's style rules and document properties. Its
 * results go into the shared WordPipeline() state: classes that mark headings, classes for bold
 * and italic spans, and the author and title. The heading list begins with two fixed names and is
 * built afresh by each analysis, so one test can analyse several pages in turn.
 */
#include "convert/WordHtmlHead.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

class WordHtmlHeadTest : public WordTest {
  protected:
    // Wraps the pieces in a full page and returns a copy of the heading list; the other results
    // are read from WordPipeline().
    std::vector<std::string> Analyse(const std::string& styles,
                                     const std::string& body = "<p>x</p>",
                                     const std::string& properties = "") {
        AnalyseWordHtmlHead(WordPage(body, styles, properties));
        return WordPipeline().HeadingClassList;
    }
};

TEST_F(WordHtmlHeadTest, CentredRulesGiveHeadingClasses) {
    core::Settings().AlwaysUseKeywords = 0;
    // MsoTitle is listed once more after the fixed names, but only once for its three selectors. A
    // rule without an element and a class, such as h1 or .Centred, adds nothing.
    struct Case {
        const char* Name;
        std::string Styles;
        std::vector<std::string> List;
    } cases[] = {
        {"class listed for three elements",
         " p.MsoTitle, li.MsoTitle, "
         "div.MsoTitle\r\n\t{text-align:center;\r\n\tfont-size:16.0pt;}\r\n",
         {"MsoTitle", "head", "MsoTitle"}},
        {"bare element", " h1\r\n\t{text-align:center;}\r\n", {"MsoTitle", "head"}},
        {"selector starting with a dot",
         ".Centred\r\n\t{text-align:center;}\r\n",
         {"MsoTitle", "head"}},
        {"known name skipped",
         " p.MsoHeader, li.MsoHeader\r\n\t{text-align:center;}\r\n",
         {"MsoTitle", "head"}},
        {"not centred", " p.Plain\r\n\t{text-align:left;}\r\n", {"MsoTitle", "head"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Analyse(c.Styles), c.List) << c.Name;

    core::Settings().AlwaysUseKeywords = 1;
    EXPECT_EQ(Analyse(""),
              (std::vector<std::string>{"MsoTitle", "head", "align=center", "text-align:center"}));
    // An index, not a count: the two keywords follow the two fixed names, so the last stands at 3.
    EXPECT_EQ(WordPipeline().HeadingKeywordLast, 3);
}

TEST_F(WordHtmlHeadTest, BoldRulesCountOnlyWithTheBoldSetting) {
    core::Settings().AlwaysUseKeywords = 0;
    const std::string styles = " p.Strong\r\n\t{font-weight:bold;}\r\n";
    // Just the two fixed names, so the bold rule added nothing.
    EXPECT_EQ(Analyse(styles).size(), 2u);
    core::Settings().WordHtmlDetectTitlesByBold = 1;
    EXPECT_EQ(Analyse(styles).back(), "Strong");
}

TEST_F(WordHtmlHeadTest, LitStyleSheetAddsCentredClasses) {
    core::Settings().AlwaysUseKeywords = 0;
    // The body rule comes first to supply the "}" that must stand before a rule. Unlike in the
    // page's own styles, a selector starting with a dot counts here.
    WordPipeline().LitCssText =
        "body {margin:0}\r\n.Centred {text-align: center;}\r\np.First, p.Second "
        "{text-align:center;}";
    const std::vector<std::string> list = Analyse("");
    // A selector list gives one entry holding everything after its first dot.
    EXPECT_EQ(list, (std::vector<std::string>{"MsoTitle", "head", "Centred", "First, p.Second"}));
    // The analysis uses the sheet up, so it has to be set again before the next call.
    EXPECT_TRUE(WordPipeline().LitCssText.empty());

    // The first rule of a sheet has no "}" before it and is not used.
    WordPipeline().LitCssText = ".Lead {text-align:center;}";
    EXPECT_EQ(Analyse("").size(), 2u);
}

TEST_F(WordHtmlHeadTest, ClassesStopAtTheLastIndex) {
    std::string css;
    // Sixty rules, so that the limit and not the supply ends the search.
    for (int i = 0; i < 60; ++i)
        css += " p.C" + std::to_string(i) + "\r\n\t{text-align:center;}\r\n";
    // The list is shorter than the count passed in; it must grow until the index fits, here to 52
    // entries for index 51.
    WordPipeline().HeadingClassList.assign(2, "");
    int32_t count = 49;
    AddWordStyleClassesWithProperty(css, count, MaxHeadingClassIndex, "text-align:center;", true,
                                    {});
    // At 50 one more is still taken.
    EXPECT_EQ(count, 51);
    EXPECT_EQ(WordPipeline().HeadingClassList.size(), 52u);
    EXPECT_EQ(WordPipeline().HeadingClassList[51], "C1");
}

TEST_F(WordHtmlHeadTest, DocumentPropertiesMustShowInTheBody) {
    // The two blanks in the name are on purpose: the result has one, and the match with the body
    // ignores case.
    const std::string properties = "  <o:Author>Ivan  Petrov</o:Author>\r\n";
    struct Case {
        const char* Name;
        std::string Body;
        const char* Author;
    } cases[] = {
        {"author in the body", "<p class=MsoNormal>IVAN PETROV</p><p>Road</p>", "Ivan Petrov"},
        {"author absent", "<p class=MsoNormal>Somebody else</p>", ""},
        {"author after 2000 characters", "<p>" + std::string(2100, 'x') + "</p><p>Ivan Petrov</p>",
         ""},
    };
    // The state is kept between rounds, so the empty results also show that an earlier author is
    // cleared.
    for (const Case& c : cases) {
        Analyse("", c.Body, properties);
        EXPECT_EQ(WordPipeline().DocPropertyAuthor, c.Author) << c.Name;
    }
    // The page title is the title property, by the same rule.
    std::string page = WordPage("<p>The Road</p>", "", properties);
    // Fifteen is the length of the empty title element that WordPage writes.
    page.replace(page.find("<title></title>"), 15, "<title>The Road</title>");
    AnalyseWordHtmlHead(page);
    EXPECT_EQ(WordPipeline().DocPropertyTitle, "The Road");
    EXPECT_EQ(WordPipeline().DocPropertyAuthor, "");
}

TEST_F(WordHtmlHeadTest, SpanClassesAreReadOnlyWithAHead) {
    // The class names are found by the fixture's own FindCssClassesWithProperty, which looks for
    // "span." before the property and reads up to the line end or a comma.
    const std::string styles =
        "span.Fett\r\n\t{font-weight:bold;}\r\nspan.Kursiv\r\n\t{font-style:italic;}\r\n";
    Analyse(styles);
    EXPECT_EQ(WordPipeline().BoldClassList, (std::vector<std::string>{"", "Fett"}));
    EXPECT_EQ(WordPipeline().ItalicClassList, (std::vector<std::string>{"", "Kursiv"}));
    // A page without a head leaves the lists of the previous page as they were.
    AnalyseWordHtmlHead("<p>no head</p>");
    EXPECT_EQ(WordPipeline().BoldClassList, (std::vector<std::string>{"", "Fett"}));
}

}  // namespace
}  // namespace convert::testing
