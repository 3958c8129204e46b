#include "convert/WordAuthorTitle.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

class WordAuthorTitleTest : public WordTest {
  protected:
    std::string Detect(std::string text) {
        DetectWordBookAuthorAndTitle(text);
        return text;
    }
};

std::string P(const std::string& text) {
    return "<p class=MsoNormal>" + text + "</p> ";
}

const std::string AuthorMark = "<h id=PutHereAuthor>";
const std::string TitleMark = "<h id=PutHereTitle>";
const std::string Both = AuthorMark + " " + TitleMark;

TEST_F(WordAuthorTitleTest, FirstShortParagraphsAreAuthorAndTitle) {
    const std::string filler = P(std::string(4000, 'x'));
    struct Case {
        const char* Name;
        std::string Work;
        std::string Placed;
        std::string Author;
        std::string Title;
    } cases[] = {
        {"two short paragraphs", P("Ivan Petrov") + P("The Road") + P("Text."),
         AuthorMark + "</p> " + TitleMark + "</p> " + P("Text."), "Ivan Petrov", "The Road"},
        {"credits, long and empty ones skipped",
         P("OCR: Vasya") + P(std::string(81, 'y')) + P("\xA0") + P("Ivan Petrov") + P("Road"),
         P("OCR: Vasya") + P(std::string(81, 'y')) + P("\xA0") + AuthorMark + "</p> " + TitleMark +
             "</p> ",
         "Ivan Petrov", "Road"},
        {"genre word alone skipped", P("Ivan Petrov") + P(A("Роман")) + P(A("Тихий Дон. Роман")),
         AuthorMark + "</p> " + P(A("Роман")) + TitleMark + "</p> ", "Ivan Petrov",
         A("Тихий Дон. Роман")},
        {"nothing after the first 4000 characters", filler + P("Ivan Petrov") + P("Road"),
         filler + P("Ivan Petrov") + P("Road"), "", ""},
        {"tables passed over",
         "<table><tr><td><p>Ivan Petrov</p></td></tr></table>" + P("Ivan Petrov") + P("Road"),
         "<table><tr><td><p>Ivan Petrov</p></td></tr></table>" + AuthorMark + "</p> " + TitleMark +
             "</p> ",
         "Ivan Petrov", "Road"},
        {"an identical earlier paragraph keeps its text",
         P("Road") + "<table><tr><td>" + P("Ivan Petrov") + "</td></tr></table>" + P("Ivan Petrov"),
         AuthorMark + "</p> <table><tr><td>" + P("Ivan Petrov") + "</td></tr></table>" + TitleMark +
             "</p> ",
         "Road", "Ivan Petrov"},
        {"name and title split at the dash", P("Ivan Petrov - The Road") + P("Other"),
         Both + "</p> " + P("Other"), "Ivan Petrov", "The Road"},
        {"two lines of one element",
         "<p class=a>Ivan Petrov\x19The Road\x19"
         "\x14More\x19</p> " +
             P("x"),
         Both + "<p class=a>\x14More\x15</p></p> " + P("x"), "Ivan Petrov", "The Road"},
        {"heading lines", "<h>Ivan Petrov\x19The Road</h>", Both + "</h>", "Ivan Petrov",
         "The Road"},
        {"a header's labelled lines",
         P("The Road, by Ivan Petrov") + P("Title: The Road") + P("Author: Ivan Petrov") +
             P("Text."),
         P("The Road, by Ivan Petrov") + TitleMark + "</p> " + AuthorMark + "</p> " + P("Text."),
         "Ivan Petrov", "The Road"},
        {"lines of a wrapped sentence passed over",
         P("Ivan Petrov") + P("\xA0") + P("This eBook is for the use of anyone, and with") +
             P("almost no restrictions") + P("\xA0") + P("The Road"),
         AuthorMark + "</p> " + P("\xA0") + P("This eBook is for the use of anyone, and with") +
             P("almost no restrictions") + P("\xA0") + TitleMark + "</p> ",
         "Ivan Petrov", "The Road"},
    };
    for (const Case& c : cases) {
        WordPipeline().AuthorFound = WordPipeline().TitleFound = false;
        textlib::HtmlText().CurrentAuthor.clear();
        textlib::HtmlText().CurrentTitle.clear();
        EXPECT_EQ(Detect(c.Work), c.Placed) << c.Name;
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, c.Author) << c.Name;
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, c.Title) << c.Name;
    }
}

TEST_F(WordAuthorTitleTest, DocumentPropertiesInOneParagraph) {
    WordPipeline().DocPropertyAuthor = "Ivan Petrov";
    WordPipeline().DocPropertyTitle = "The Road";
    EXPECT_EQ(Detect(P("IVAN PETROV. THE ROAD") + P("Later")), Both + "</p> " + P("Later"));
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Ivan Petrov");
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Road");
}

TEST_F(WordAuthorTitleTest, AuthorStaysWhenLaterLinesAreAllSkipped) {
    EXPECT_EQ(Detect(P("Ivan Petrov") + "<p>OCR\x19http: x</p> "),
              AuthorMark + "</p> <p>OCR\x19http: x</p> ");
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Ivan Petrov");
    EXPECT_TRUE(textlib::HtmlText().CurrentTitle.empty());
}

TEST_F(WordAuthorTitleTest, PlainTextOfAnElement) {
    EXPECT_EQ(WordElementPlainText("  <p>\x14"
                                   "A&lt;B&gt;\x15  <a name=x>c&lt;/A&gt; AT\x1AT"),
              "A\x8B"
              "B\x9B c AT\x1AT");
    EXPECT_EQ(WordElementPlainText("&#1040;&#1041;"), A("АБ"));
    // An underlined or raised author is text without its escaped markup.
    EXPECT_EQ(WordElementPlainText("<p>&lt;U&gt;Ann Lane&lt;/U&gt;&lt;SUP&gt;1&lt;/SUP&gt;</p>"),
              "Ann Lane1");
}

}  // namespace
}  // namespace convert::testing
