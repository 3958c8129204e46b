/*
 * Feeds HTML from a word processor to DetectWordBookAuthorAndTitle and checks the two things it
 * leaves behind: the text, where marks take the place of the author and title lines, and the names
 * stored in the shared HTML text state. The table covers plain paragraphs, labelled header lines,
 * several lines inside one element, and openings in which nothing may be taken for a name. Further
 * tests cover names known from the document's properties and the plain text of a single element.
 * The pipeline's flags and the stored names carry over between calls, so the table loop clears
 * them for each case.
 */
#include "convert/WordAuthorTitle.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

class WordAuthorTitleTest : public WordTest {
  protected:
    // The detection rewrites its argument in place; taking the text by value lets a case pass a
    // temporary and get the changed copy back.
    std::string Detect(std::string text) {
        DetectWordBookAuthorAndTitle(text);
        return text;
    }
};

std::string NormalPara(const std::string& text) {
    // The blank after the closing tag lies outside the element, so it must reappear unchanged in
    // the expected text.
    return "<p class=MsoNormal>" + text + "</p> ";
}

// A mark replaces the opening tag and the text but not the closing tag: "<p class=MsoNormal>Ivan
// Petrov</p> " becomes "<h id=PutHereAuthor></p> ".
const std::string AuthorMark = "<h id=PutHereAuthor>";
const std::string TitleMark = "<h id=PutHereTitle>";
// Expected where one element gives both names; author comes first and a single closing tag follows
// the pair.
const std::string Both = AuthorMark + " " + TitleMark;

// Without labels or properties the order decides: the first fitting paragraph is the author and
// the next one the title, whatever they say, so "Road" becomes the author when it stands first.
// Labels beat the order: with "Title:" above "Author:" the marks follow the labels, and the line
// "The Road, by Ivan Petrov" above them stays as text.
TEST_F(WordAuthorTitleTest, FirstShortParagraphsAreAuthorAndTitle) {
    // The 4000 characters of this one paragraph use up the stretch that is searched, so the short
    // paragraphs behind it are not looked at.
    const std::string filler = NormalPara(std::string(4000, 'x'));
    struct Case {
        const char* Name;
        // Equal paragraphs inside and outside a table check that the replacement goes by position:
        // the copy in the table comes first but keeps its text, and the later one gets the mark.
        std::string Work;
        // When only some lines of an element are taken, the others go on in paragraphs that repeat
        // its opening tag. In "two lines of one element" the line "\x14More" gets its own <p
        // class=a> and a closing \x15, and the element's old </p> still follows. Empty lines
        // between labelled ones leave no paragraph.
        std::string Placed;
        // Empty names stand for nothing found; in those cases Placed equals Work, because the text
        // must then stay untouched.
        std::string Author;
        std::string Title;
    } cases[] = {
        {"two short paragraphs",
         NormalPara("Ivan Petrov") + NormalPara("The Road") + NormalPara("Text."),
         AuthorMark + "</p> " + TitleMark + "</p> " + NormalPara("Text."), "Ivan Petrov",
         "The Road"},
        {"credits, long and empty ones skipped",
         NormalPara("OCR: Vasya") + NormalPara(std::string(81, 'y')) + NormalPara("\xA0") +
             NormalPara("Ivan Petrov") + NormalPara("Road"),
         NormalPara("OCR: Vasya") + NormalPara(std::string(81, 'y')) + NormalPara("\xA0") +
             AuthorMark + "</p> " + TitleMark + "</p> ",
         "Ivan Petrov", "Road"},
        {"genre word alone skipped",
         NormalPara("Ivan Petrov") + NormalPara(A("Роман")) + NormalPara(A("Тихий Дон. Роман")),
         AuthorMark + "</p> " + NormalPara(A("Роман")) + TitleMark + "</p> ", "Ivan Petrov",
         A("Тихий Дон. Роман")},
        {"nothing after the first 4000 characters",
         filler + NormalPara("Ivan Petrov") + NormalPara("Road"),
         filler + NormalPara("Ivan Petrov") + NormalPara("Road"), "", ""},
        {"tables passed over",
         "<table><tr><td><p>Ivan Petrov</p></td></tr></table>" + NormalPara("Ivan Petrov") +
             NormalPara("Road"),
         "<table><tr><td><p>Ivan Petrov</p></td></tr></table>" + AuthorMark + "</p> " + TitleMark +
             "</p> ",
         "Ivan Petrov", "Road"},
        {"an identical earlier paragraph keeps its text",
         NormalPara("Road") + "<table><tr><td>" + NormalPara("Ivan Petrov") + "</td></tr></table>" +
             NormalPara("Ivan Petrov"),
         AuthorMark + "</p> <table><tr><td>" + NormalPara("Ivan Petrov") + "</td></tr></table>" +
             TitleMark + "</p> ",
         "Road", "Ivan Petrov"},
        {"name and title split at the dash",
         NormalPara("Ivan Petrov - The Road") + NormalPara("Other"),
         Both + "</p> " + NormalPara("Other"), "Ivan Petrov", "The Road"},
        {"two lines of one element",
         "<p class=a>Ivan Petrov\x19The Road\x19"
         "\x14More\x19</p> " +
             NormalPara("x"),
         Both + "<p class=a>\x14More\x15</p></p> " + NormalPara("x"), "Ivan Petrov", "The Road"},
        {"heading lines", "<h>Ivan Petrov\x19The Road</h>", Both + "</h>", "Ivan Petrov",
         "The Road"},
        {"a header's labelled lines",
         NormalPara("The Road, by Ivan Petrov") + NormalPara("Title: The Road") +
             NormalPara("Author: Ivan Petrov") + NormalPara("Text."),
         NormalPara("The Road, by Ivan Petrov") + TitleMark + "</p> " + AuthorMark + "</p> " +
             NormalPara("Text."),
         "Ivan Petrov", "The Road"},
        {"lines of a wrapped sentence passed over",
         NormalPara("Ivan Petrov") + NormalPara("\xA0") +
             NormalPara("This eBook is for the use of anyone, and with") +
             NormalPara("almost no restrictions") + NormalPara("\xA0") + NormalPara("The Road"),
         AuthorMark + "</p> " + NormalPara("\xA0") +
             NormalPara("This eBook is for the use of anyone, and with") +
             NormalPara("almost no restrictions") + NormalPara("\xA0") + TitleMark + "</p> ",
         "Ivan Petrov", "The Road"},
        // As the plain-text import reads them: the names before the dot,
        // the title after it, and a volume's mark is neither.
        {"names and title at a dot, a volume's mark below",
         NormalPara(A("Александр Сергеевич Пушкин. Дубровский")) + NormalPara(A("* ТОМ ПЕРВЫЙ *")) +
             NormalPara("Text."),
         Both + "</p> " + NormalPara(A("* ТОМ ПЕРВЫЙ *")) + NormalPara("Text."),
         A("Александр Сергеевич Пушкин"), A("Дубровский")},
        {"a volume's mark between author and title",
         NormalPara("Ivan Petrov") + NormalPara("* VOLUME ONE *") + NormalPara("The Road"),
         AuthorMark + "</p> " + NormalPara("* VOLUME ONE *") + TitleMark + "</p> ", "Ivan Petrov",
         "The Road"},
        // A cast list's or a volume's heading opens the text: none of the
        // lines below it names the book.
        {"a play that opens with its cast list",
         NormalPara(A("Действующие лица")) + NormalPara(A("Прозоров Андрей Сергеевич.")) +
             NormalPara(A("Ольга, его сестра.")),
         NormalPara(A("Действующие лица")) + NormalPara(A("Прозоров Андрей Сергеевич.")) +
             NormalPara(A("Ольга, его сестра.")),
         "", ""},
        {"a volume's heading first",
         NormalPara(A("Том первый")) + NormalPara(A("Часть первая")) + NormalPara("Ivan Petrov"),
         NormalPara(A("Том первый")) + NormalPara(A("Часть первая")) + NormalPara("Ivan Petrov"),
         "", ""},
        // The title's label goes on over a second line of its element.
        {"a labelled title over two lines",
         NormalPara("The Road, by Ivan Petrov") +
             "<p class=a>Title: The Road\x19       or A Journey</p> " +
             NormalPara("Author: Ivan Petrov") + NormalPara("Text."),
         NormalPara("The Road, by Ivan Petrov") + TitleMark +
             "<p class=a>       or A Journey</p></p> " + AuthorMark + "</p> " + NormalPara("Text."),
         "Ivan Petrov", "The Road"},
        // A processor that kept a text's line ends as line breaks: the
        // header is one element, its labelled lines among the others.
        {"labelled lines inside one element",
         "<p class=a>The Road, by Ivan Petrov\x19\x19This eBook is for anyone\x19\x19"
         "Title: The Road\x19\x19"
         "Author: Ivan Petrov\x19Release Date: 2000</p> " +
             NormalPara("Text."),
         "<p class=a>The Road, by Ivan Petrov</p><p class=a>This eBook is for anyone</p>" +
             TitleMark + "</p>" + AuthorMark + "</p><p class=a>Release Date: 2000</p> " +
             NormalPara("Text."),
         "Ivan Petrov", "The Road"},
    };
    for (const Case& c : cases) {
        // The fixture is set up once for the whole table, so flags or names left by one case would
        // change the result of the next.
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
    // The paragraph matches the properties although it is in capitals, and the names are stored as
    // the properties spell them.
    EXPECT_EQ(Detect(NormalPara("IVAN PETROV. THE ROAD") + NormalPara("Later")),
              Both + "</p> " + NormalPara("Later"));
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Ivan Petrov");
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Road");
}

TEST_F(WordAuthorTitleTest, AuthorStaysWhenLaterLinesAreAllSkipped) {
    // Both lines of the second element are skipped as credits. The author already marked stays,
    // the element keeps its text, and no title is stored.
    EXPECT_EQ(Detect(NormalPara("Ivan Petrov") + "<p>OCR\x19http: x</p> "),
              AuthorMark + "</p> <p>OCR\x19http: x</p> ");
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Ivan Petrov");
    EXPECT_TRUE(textlib::HtmlText().CurrentTitle.empty());
}

TEST_F(WordAuthorTitleTest, PlainTextOfAnElement) {
    // Literals are split after some hex escapes because a following A or B would be read as one
    // more hex digit. Tags, \x14 and \x15 go, the run of blanks shrinks to one, and \x1A stays. An
    // escaped bracket pair around B turns into the single angle quotes 8B and 9B, while the
    // escaped end of a link vanishes.
    EXPECT_EQ(WordElementPlainText("  <p>\x14"
                                   "A&lt;B&gt;\x15  <a name=x>c&lt;/A&gt; AT\x1AT"),
              "A\x8B"
              "B\x9B c AT\x1AT");
    // Numeric references come out as characters of the book's code page, not as UTF-8.
    EXPECT_EQ(WordElementPlainText("&#1040;&#1041;"), A("АБ"));
    // An underlined or raised author is text without its escaped markup.
    EXPECT_EQ(WordElementPlainText("<p>&lt;U&gt;Ann Lane&lt;/U&gt;&lt;SUP&gt;1&lt;/SUP&gt;</p>"),
              "Ann Lane1");
}

}  // namespace
}  // namespace convert::testing
