#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "importers/OutsideTools.h"
#include "importers/PdfImport.h"
#include "importers/tests/ImportFixture.h"
#include "importers/tests/PlainPdf.h"
#include "platform/winapi/EventLoop.h"
#include "textlib/TextLibState.h"
#include "textlib/TextStructure.h"

namespace importers {
namespace {

// A page of the tool's output as the program folder's pdftohtml writes it:
// every text line a positioned paragraph with a break after it.
std::string ToolPage(const std::vector<std::vector<std::string>>& pages) {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<title>tmp</title>\n</head>\n<body>\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string n = std::to_string(p + 1);
        html += "<!-- Page " + n + " -->\n<a name=\"" + n + "\"></a>\n<div id=\"page" + n +
                "-div\" style=\"position:relative\">\n";
        for (const std::string& line : pages[p])
            html += "<p style=\"position:absolute\" class=\"ft00\">" + line + "</p><br>\n";
        html += "</div>\n";
    }
    return html + "</body>\n</html>\n";
}

// The lines of the text, without the empty ones.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    textlib::TxtInputFile in(text);
    std::string line;
    while (in.ReadLine(line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The body line of a page: no digits, and different on every page, so that
// it is no header.
std::string BodyLine(int page) {
    return "Body text of page " + std::string(static_cast<size_t>(page), 'x') + " goes here.";
}

// `count` pages; each gets the head lines the function gives it and one
// line of body text.
std::vector<std::vector<std::string>> Pages(int count, std::vector<std::string> (*head)(int page)) {
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= count; ++p) {
        std::vector<std::string> lines = head(p);
        lines.push_back(BodyLine(p));
        // Pages of a book have more lines than the head search reads.
        for (const char* more : {"More", "Still more", "The last"})
            lines.push_back(more + std::string(" text of page ") +
                            std::string(static_cast<size_t>(p), 'y') + ".");
        pages.push_back(lines);
    }
    return pages;
}

size_t TimesIn(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class PdfImportTest : public testing::ToolImportFixture {
  protected:
    void InstallTool(const std::string& name) {
        std::filesystem::copy_file(FC_PDFTOHTML_EXE, core::ToFsPath(dir / name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A stand-in tool that writes the page.
    void InstallFakeTool(const std::string& page) {
        core::WriteWholeFile(dir / "page.html", page);
        WriteFakeTool("pdftohtml.exe", "cp '" + core::ToFsPath(dir / "page.html") + "' tmp.html\n");
    }
    // The English book that the import makes of the tool's page; "" when
    // it failed.
    std::string ImportedBook(const std::string& page) {
        InstallFakeTool(page);
        textlib::BookLanguage() = "English";
        core::MakeDir(bookFolder);
        bool failed = true;
        const std::string book = ConvertPdfToHtml0(session, Source("b.pdf", "%PDF"), failed);
        return failed ? "" : core::ReadWholeFile(book);
    }
};

TEST_F(PdfImportTest, RealToolOpensTheBookWithoutItsRunningHeads) {
    InstallTool("pdftohtml");
    bool failed = true;
    const std::string book = ConvertPdfToHtml0(
        session, Source("harbour.pdf", testing::ReadTestData("harbour.pdf")), failed);
    ASSERT_FALSE(failed) << (box.Shown.empty() ? "" : box.Shown[0].Message);
    EXPECT_EQ(book, core::JoinPath(bookFolder, "harbour.html0"));
    const std::string html = core::ReadWholeFile(book);
    for (const char* page : {"first", "third", "seventh", "twelfth"})
        EXPECT_NE(html.find(std::string("The ") + page + " page begins here"), std::string::npos)
            << html;
    // Kept on the first two pages, where it is no running head.
    EXPECT_NE(html.find("Anna Lind"), std::string::npos) << html;
    EXPECT_NE(html.find("Chapter One"), std::string::npos) << html;
    // The running title stays once, as the book's title; no page number is left.
    const size_t title = html.find("The Quiet Harbour");
    ASSERT_NE(title, std::string::npos) << html;
    EXPECT_EQ(html.find("The Quiet Harbour", title + 1), std::string::npos) << html;
    for (int page = 1; page <= 12; ++page)
        EXPECT_EQ(html.find("- " + std::to_string(page) + " -"), std::string::npos) << page;
    EXPECT_FALSE(core::FileExists(core::JoinPath(bookFolder, "harbour.txt")));
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
}

// An ampersand of the text is no entity's start, also before a letter the
// book's code page lacks, which stays as its reference.
TEST_F(PdfImportTest, AnAmpersandKeepsTheWordsAroundIt) {
    InstallTool("pdftohtml");
    const std::string pdf =
        testing::PlainPdf({{"Printed by Breitkopf & H\xE4rtel in Leipzig.",
                            "A caf\xE9 & \xE9"
                            "cole stood there.",
                            "Smith & Co. sold them, and A & \xD6. bought them."}});
    bool failed = true;
    const std::string book = ConvertPdfToHtml0(session, Source("amp.pdf", pdf), failed);
    ASSERT_FALSE(failed) << (box.Shown.empty() ? "" : box.Shown[0].Message);
    const std::string html = core::ReadWholeFile(book);
    for (const char* words :
         {"Breitkopf & H&#228;rtel", "caf&#233; & &#233;cole", "Smith & Co.", "A & &#214;."})
        EXPECT_NE(html.find(words), std::string::npos) << words << "\n" << html;
}

// Removing a page's head never removes the page's whole text, and neither
// the import's own end line nor the tool's work file names the book.
TEST_F(PdfImportTest, PagesOfOneRepeatedLineKeepTheirText) {
    InstallTool("pdftohtml");
    const std::string line = "Every page of this book holds this one sentence.";
    for (const size_t count : {size_t{1}, size_t{40}, size_t{1000}}) {
        SCOPED_TRACE(count);
        core::MakeDir(bookFolder);
        bool failed = true;
        const std::string pdf = testing::PlainPdf(
            std::vector<std::vector<std::string>>(count, std::vector<std::string>{line}));
        const std::string book = ConvertPdfToHtml0(session, Source("same.pdf", pdf), failed);
        ASSERT_FALSE(failed) << (box.Shown.empty() ? "" : box.Shown[0].Message);
        const std::string html = core::ReadWholeFile(book);
        EXPECT_EQ(TimesIn(html, line), count);
        for (const char* mark : {"AAA ERT TYU", "tmp.html", "poppler"})
            EXPECT_EQ(html.find(mark), std::string::npos) << mark;
        core::FileOperation(core::FaDeleteFolderTree, bookFolder);
    }
}

TEST_F(PdfImportTest, HeaderStepsOnToolOutput) {
    struct Case {
        const char* name;
        int pages;
        std::vector<std::string> (*head)(int page);
        std::vector<std::string> kept, gone;
    };
    const Case cases[] = {
        {"same text, missing on the first two pages",
         12,
         [](int p) {
             return std::vector<std::string>{p > 2 ? "Running Title"
                                                   : "Opening " + std::to_string(p)};
         },
         {"Opening 1", "Opening 2"},
         {"Running Title"}},
        {"same text on every page, also the first two",
         12,
         [](int) { return std::vector<std::string>{"Running Title"}; },
         {},
         {"Running Title"}},
        {"page numbers",
         12,
         [](int p) { return std::vector<std::string>{"Folio " + std::to_string(p)}; },
         {},
         {"Folio 1", "Folio 2", "Folio 5", "Folio 12"}},
        {"page numbers, first pages without",
         12,
         [](int p) {
             return std::vector<std::string>{p > 2 ? "Folio " + std::to_string(p) : "Preface"};
         },
         {"Preface"},
         {"Folio 3", "Folio 12"}},
        {"printed file path",
         12,
         [](int p) {
             return std::vector<std::string>{
                 p > 2 ? "C:\\books\\harbour file.doc " + std::to_string(p * 7) : "Opening"};
         },
         {"Opening"},
         {"C:\\books\\harbour file.doc 21"}},
        {"one page without the path",
         12,
         [](int p) {
             return std::vector<std::string>{p != 6 ? "harbour file " + std::to_string(p * 7)
                                                    : "A line of its own"};
         },
         {"harbour file 21", "A line of its own"},
         {}},
        {"fewer than ten pages: only the marks go",
         9,
         [](int) { return std::vector<std::string>{"Running Title"}; },
         {"Running Title"},
         {}},
        {"a fifth line is never a header",
         12,
         [](int p) {
             return std::vector<std::string>{"Line one " + std::to_string(p),
                                             "Line two of " + std::to_string(p),
                                             "Line three of " + std::to_string(p),
                                             "Line four of " + std::to_string(p), "Same fifth"};
         },
         {"Same fifth"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines =
            TextLines(PdfToolHtmlToText(ToolPage(Pages(c.pages, c.head)), false));
        for (const std::string& k : c.kept) EXPECT_TRUE(HasLine(lines, k)) << k;
        for (const std::string& g : c.gone) EXPECT_FALSE(HasLine(lines, g)) << g;
        for (int p = 1; p <= c.pages; ++p) EXPECT_TRUE(HasLine(lines, BodyLine(p))) << p;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("\x0C\x0F\x10"), std::string::npos) << line;
            EXPECT_EQ(line.find("<A name"), std::string::npos) << line;
        }
    }
}

TEST_F(PdfImportTest, ToolLinesStayWhenTheOutputHasFewParagraphs) {
    // 19 paragraph ends: the line ends stay as the tool wrote them, the
    // paragraph tags go.
    std::string page = "<HTML><BODY>\n";
    for (int i = 1; i <= 19; ++i) page += "<P>line " + std::to_string(i) + "\nrest</P>\n";
    const std::vector<std::string> few =
        TextLines(PdfToolHtmlToText(page + "</BODY></HTML>", false));
    EXPECT_TRUE(HasLine(few, "line 7")) << few[7] << "|" << few[8];
    EXPECT_TRUE(HasLine(few, "rest"));
    // The twentieth joins each paragraph into one line.
    page += "<P>line 20\nrest</P>\n";
    const std::vector<std::string> many =
        TextLines(PdfToolHtmlToText(page + "</BODY></HTML>", false));
    EXPECT_FALSE(HasLine(many, "line 7"));
}

// The printed lines of paragraphs set from the top of a page at `y`, a line
// 14 points below the other and the first indented; where the page's text
// ends.
int SetParagraphs(std::vector<testing::PlacedRun>& page, int y,
                  const std::vector<std::vector<std::string>>& paragraphs) {
    for (const std::vector<std::string>& lines : paragraphs)
        for (size_t i = 0; i < lines.size(); ++i, y -= 14)
            page.push_back({i == 0 ? 90 : 72, y, testing::PlacedRun::Roman, 12, lines[i]});
    return y;
}

// The book holds the text as one paragraph of its own.
bool IsParagraph(const std::string& html, const std::string& text) {
    return html.find("&nbsp;" + text + "</DIV>") != std::string::npos;
}

// The book's author and title, centred at the top of its first page.
void SetHead(std::vector<testing::PlacedRun>& page) {
    page.push_back({250, 800, testing::PlacedRun::Roman, 14, "Anna Lind"});
    page.push_back({230, 780, testing::PlacedRun::Roman, 14, "The Quiet Town"});
}

// A table printed in four columns between two paragraphs: each row is a
// line of its own with its cells' words apart, and the paragraphs around
// it stay whole and apart from it.
TEST_F(PdfImportTest, ATableKeepsItsCellsApartAndEachRowIsALine) {
    InstallTool("pdftohtml");
    std::vector<testing::PlacedRun> page;
    SetHead(page);
    int y = SetParagraphs(page, 740,
                          {{"The people of the story are named in the table below, with",
                            "their ages, their work and the towns they came from."}});
    const std::vector<std::vector<std::string>> rows = {
        {"Name", "Age", "Work", "Home"},
        {"Vernon Langford", "fourteen", "widow", "Lenox"},
        {"Mary Ann Baker", "forty", "teacher", "Boston"},
        {"John Lloyd", "sixty-two", "farmer", "Salem"},
        {"Ruth Winslow", "nine", "pupil", "Lowell"},
        {"Adam Coffin", "thirty", "sailor", "Nantucket"},
        {"Lucy Hale", "twenty", "seamstress", "Concord"},
        {"Eben Morse", "fifty", "miller", "Dover"},
        {"Sarah Penn", "eighty", "widow", "Andover"},
        {"Tom Dexter", "twelve", "errand boy", "Lynn"},
        {"Hiram Bell", "forty-one", "smith", "Quincy"}};
    y -= 10;
    for (const std::vector<std::string>& row : rows) {
        const int columns[] = {72, 200, 290, 390};
        for (size_t c = 0; c < row.size(); ++c)
            page.push_back({columns[c], y, testing::PlacedRun::Roman, 11, row[c]});
        y -= 16;
    }
    SetParagraphs(page, y - 10,
                  {{"When the table was read the town came together and spoke of",
                    "the people one by one, as towns do."}});
    bool failed = true;
    const std::string book =
        ConvertPdfToHtml0(session, Source("table.pdf", testing::PlacedPdf({page})), failed);
    ASSERT_FALSE(failed) << (box.Shown.empty() ? "" : box.Shown[0].Message);
    const std::string html = core::ReadWholeFile(book);
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (const std::string& cell : row) line += (line.empty() ? "" : " ") + cell;
        EXPECT_TRUE(IsParagraph(html, line)) << line << "\n" << html;
    }
    EXPECT_TRUE(IsParagraph(html,
                            "When the table was read the town came together and spoke of the "
                            "people one by one, as towns do."))
        << html;
    EXPECT_TRUE(IsParagraph(html,
                            "The people of the story are named in the table below, with their "
                            "ages, their work and the towns they came from."))
        << html;
}

// The book's author and title as the import found them ("" for none).
std::string BookHead(const std::string& html, const char* id) {
    const size_t at = html.find(std::string("<H2 id=") + id);
    if (at == std::string::npos) return "";
    const size_t from = html.find('>', html.find("<FONT", at)) + 1;
    return html.substr(from, html.find("</FONT>", from) - from);
}

// A page of two columns that open with their chapters' numbers, printed
// side by side on the page's first line: the numbers are no author and no
// title, and the first chapter's number stays in the book.
TEST_F(PdfImportTest, TwoColumnsChapterNumbersAreNoHead) {
    InstallTool("pdftohtml");
    std::vector<testing::PlacedRun> page;
    page.push_back({150, 790, testing::PlacedRun::Roman, 14, "I"});
    page.push_back({340, 790, testing::PlacedRun::Roman, 12, "I."});
    for (int i = 0; i < 12; ++i) {
        const int row = 770 - 14 * i;
        page.push_back({56, row, testing::PlacedRun::Roman, 10, "The left column goes on"});
        page.push_back({320, row, testing::PlacedRun::Roman, 10, "and the right one too"});
    }
    bool failed = true;
    const std::string book =
        ConvertPdfToHtml0(session, Source("columns.pdf", testing::PlacedPdf({page})), failed);
    ASSERT_FALSE(failed);
    const std::string html = core::ReadWholeFile(book);
    EXPECT_EQ(BookHead(html, "BookAuthor"), "") << html;
    EXPECT_EQ(BookHead(html, "BookTitle"), "") << html;
    EXPECT_NE(html.find("I I."), std::string::npos) << html;
    EXPECT_NE(html.find("The left column goes on and the right one too"), std::string::npos);
}

// Two pages of a story: a heading in bold after a paragraph, and one in a
// larger size at the top of the next page after a paragraph that ends the
// page, each a title of its own; a line in italics and italic words inside
// a paragraph come in as italics.
TEST_F(PdfImportTest, HeadingsAfterAParagraphStandApartAndItalicsStay) {
    InstallTool("pdftohtml");
    const std::vector<std::string> story = {
        "The morning came over the hills and the village woke to the sound",
        "of the bells, which rang as they had rung for a hundred years and",
        "more, and nobody in the houses below could remember a day when",
        "they had been silent for long, or why anyone should laugh at them?"};
    std::vector<testing::PlacedRun> first, second;
    SetHead(first);
    int y = SetParagraphs(first, 740, {story, story});
    first.push_back({72, y - 10, testing::PlacedRun::Bold, 12, "Chapter One."});
    y = SetParagraphs(first, y - 34, {story, story});
    first.push_back({90, y, testing::PlacedRun::Italic, 12, "An italic line of the letter."});
    y = SetParagraphs(first, y - 14, {story});
    const int top = 780;
    second.push_back({72, top, testing::PlacedRun::Roman, 16, "Chapter Two."});
    y = SetParagraphs(second, top - 30, {story});
    second.push_back({90, y, testing::PlacedRun::Roman, 12, "Then roman with "});
    second.push_back({169, y, testing::PlacedRun::Italic, 12, "italic words"});
    second.push_back({228, y, testing::PlacedRun::Roman, 12, " inside the line,"});
    second.push_back({72, y - 14, testing::PlacedRun::Roman, 12, "and the end of it."});
    bool failed = true;
    const std::string book = ConvertPdfToHtml0(
        session, Source("story.pdf", testing::PlacedPdf({first, second})), failed);
    ASSERT_FALSE(failed) << (box.Shown.empty() ? "" : box.Shown[0].Message);
    const std::string html = core::ReadWholeFile(book);
    for (const char* heading : {"Chapter One.", "Chapter Two."})
        EXPECT_NE(html.find(std::string("<FONT color=#001950>") + heading), std::string::npos)
            << heading << "\n"
            << html;
    EXPECT_EQ(html.find("them? Chapter"), std::string::npos) << html;
    EXPECT_NE(html.find("<I>An italic line of the letter.</I>"), std::string::npos) << html;
    EXPECT_NE(html.find("Then roman with <I>italic words"), std::string::npos) << html;
    EXPECT_TRUE(IsParagraph(html, story[0] + " " + story[1] + " " + story[2] + " " + story[3]))
        << html;
}

TEST_F(PdfImportTest, LinksAndPicturesKeepTheirTags) {
    std::vector<std::vector<std::string>> pages = {
        {"See <a href=\"tmp.html#3\">the third page</a> now.", "<IMG src=\"pic.png\"> a picture"}};
    const std::string text = PdfToolHtmlToText(ToolPage(pages), false);
    EXPECT_NE(text.find("See <A href=\"#3\">the third page</A> now."), std::string::npos) << text;
    EXPECT_NE(text.find("<IMG src=\"pic.png\"> a picture"), std::string::npos) << text;
}

// The tool writes UTF-8; what the book's code page (1251 here) lacks stays
// as the reference of its letter, while the page's own entity shapes go.
TEST_F(PdfImportTest, LettersTheCodePageLacksStayAsReferences) {
    const std::vector<std::vector<std::string>> pages = {
        {"A medi\xC3\xA6val town, a coup d'\xC3\xA9tat, \xD0\xAF&#57344;&zork;."}};
    const std::string text = PdfToolHtmlToText(ToolPage(pages), true);
    EXPECT_NE(text.find("A medi&#230;val town, a coup d'&#233;tat, \xDF."), std::string::npos)
        << text;
}

TEST_F(PdfImportTest, LinkTagsPassTheTextEngineAsMarks) {
    std::string text =
        "<A name=\"p2\"></A>a\x16 <A name=\"m1\" href=\"#n1\">1</A> b "
        "<A href=\"#p2\">c</A> <IMG src=x.png>";
    const std::vector<std::string> tags = ProtectLinkTags(text);
    ASSERT_EQ(tags.size(), 2u);
    // An element that names a place is one mark; a link that names none
    // stays a tag.
    EXPECT_EQ(text,
              "\x16"
              "0\x17"
              "a \x16"
              "1\x17 b <A href=\"#p2\">c</A> <IMG src=x.png>");
    // A mark the tags never had, or cut off, is dropped.
    std::string book = "<DIV>" + text +
                       " \x16"
                       "7\x17 \x16"
                       "x</DIV>";
    RestoreLinkTags(book, tags);
    EXPECT_EQ(book,
              "<DIV><A name=\"p2\"></A>a <A name=\"m1\" href=\"#n1\">1</A> b "
              "<A href=\"#p2\">c</A> <IMG src=x.png>  x</DIV>");
    std::string plain = "no tags";
    EXPECT_TRUE(ProtectLinkTags(plain).empty());
    EXPECT_EQ(plain, "no tags");
}

// A note's mark inside a printed line and the note at the end of the book,
// as the program folder's pdftohtml writes them.
TEST_F(PdfImportTest, ANoteMarkStaysInsideItsParagraph) {
    std::vector<std::vector<std::string>> pages(12);
    for (size_t p = 0; p < pages.size(); ++p)
        pages[p] = {"&#160;&#160;&#160;&#160;The story of page " + std::to_string(p + 1) +
                        " goes on over the line",
                    "and it ends here, before the next one."};
    pages[5] = {
        "&#160;&#160;&#160;&#160;He said it to Mr.<a name=\"FcNoteMark_1\" "
        "href=\"#FcNote_1\">1</a> Ravenel, and the talk",
        "went on over the whole of the evening."};
    pages.back().push_back(
        "&#160;&#160;&#160;&#160;<a name=\"FcNote_1\" "
        "href=\"#FcNoteMark_1\">1</a> The editor's note.");
    const std::string html = ImportedBook(ToolPage(pages));
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;He said it to Mr.<A "
                        "name=\"FcNoteMark_1\" href=\"#FcNote_1\">1</A> Ravenel, and the talk "
                        "went on over the whole of the evening.</DIV>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;<A name=\"FcNote_1\" "
                        "href=\"#FcNoteMark_1\">1</A> The editor's note.</DIV>"),
              std::string::npos)
        << html;
}

// A page as the program folder's pdftohtml writes it: `count` paragraphs of
// three printed lines, the first of each marked as a paragraph start when the
// printed page shows them (`marked`), with `inserted` after the paragraph at
// `at`; every printed line a positioned paragraph with a break after it.
std::string PrintedParagraphs(int count, bool marked, int at,
                              const std::vector<std::string>& inserted) {
    const std::string mark = marked ? "&#160;&#160;&#160;&#160;" : "";
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<title>tmp</title>\n</head>\n<body>\n";
    auto line = [&](const std::string& text) {
        html += "<p style=\"position:absolute\" class=\"ft00\">" + text + "</p><br>\n";
    };
    for (int i = 1; i <= count; ++i) {
        line(mark + "Paragraph " + std::to_string(i) + " begins the way a printed one does and");
        line("goes on over a second line that ends in the middle of");
        line("its sentence, which the third line brings to its end.");
        if (i == at)
            for (const std::string& text : inserted) line(text);
    }
    return html + "</body>\n</html>\n";
}

TEST_F(PdfImportTest, ParagraphsComeBackFromThePrintedLines) {
    const std::string mark = "&#160;&#160;&#160;&#160;";
    const struct {
        const char* name;
        bool marked;
        std::vector<std::string> inserted;
        std::vector<std::string> paragraphs;
    } cases[] = {
        // The page shows its paragraphs (an indent, a gap): the marks decide.
        {"a reply after a dash, on a page that marks its paragraphs",
         true,
         {mark + "And then she could not help saying--",
          mark + "&quot;How clear the water is!&quot;", "she cried, and the boat drifted on."},
         {"&nbsp;And then she could not help saying-</DIV>",
          "&nbsp;\"How clear the water is!\" she cried, and the boat drifted on.</DIV>"}},
        // A page without indents or gaps: the ends of the printed lines decide.
        {"a dash and a closing quote at a line end",
         false,
         {"And then she could not help saying--", "&#8220;How clear the water is!&#8221;",
          "She looked at it a long time in the sun and said,", "&quot;It is a good day.&quot;",
          "As she spoke, the boat drifted on, and the wind", "fell."},
         {"&nbsp;And then she could not help saying-</DIV>",
          "&nbsp;\x93How clear the water is!\x94</DIV>", "&nbsp;\"It is a good day.\"</DIV>",
          "&nbsp;As she spoke, the boat drifted on, and the wind fell.</DIV>"}},
        // A note's mark, or a page's anchor, is no character of its line:
        // the sentence ends before the mark, the reply opens after the
        // anchor, the heading is one.
        {"a note's mark at a line end, an anchor at a line start",
         false,
         {"She said that it was so.<a name=\"FcNoteMark_1\" href=\"#FcNote_1\">1</a>",
          "<a name=\"FcPage_7\"></a>&quot;Then go,&quot; he answered, and the boat", "drifted on.",
          "", "<a name=\"FcPage_8\"></a>CHAPTER XII.", ""},
         {"&nbsp;She said that it was so.<A name=\"FcNoteMark_1\" href=\"#FcNote_1\">1</A></DIV>",
          "&nbsp;<A name=\"FcPage_7\"></A>\"Then go,\" he answered, and the boat drifted on.</DIV>",
          "<SPAN id=title><DIV align=center><B><FONT color=#001950><A "
          "name=\"FcPage_8\"></A>CHAPTER XII."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html = ImportedBook(PrintedParagraphs(60, c.marked, 30, c.inserted));
        ASSERT_FALSE(html.empty());
        for (const std::string& p : c.paragraphs) EXPECT_NE(html.find(p), std::string::npos) << p;
        // Every paragraph of the page is one, whole.
        size_t whole = 0;
        for (size_t at = html.find("brings to its end.</DIV>"); at != std::string::npos;
             at = html.find("brings to its end.</DIV>", at + 1))
            ++whole;
        EXPECT_EQ(whole, 60u) << html.substr(0, 3000);
    }
}

// The tool runs within limits that grow with the book; a tool that passes
// one is stopped and the message says which.
TEST_F(PdfImportTest, ToolPastItsLimitsIsStoppedWithAMessage) {
    EXPECT_EQ(BookToolLimits(0).Seconds, 60);
    EXPECT_EQ(BookToolLimits(uint64_t{10} << 20).Seconds, 360);
    EXPECT_EQ(BookToolLimits(0).FileBytes, winapi::MaxBookFileBytes);
    BookTools().BaseLimits.FileBytes = 1 << 20;
    struct Case {
        std::string tool, message;
    } cases[] = {
        {"head -c 3000000 /dev/zero > tmp.html", "pdftohtml was stopped: its output passed 1 MB"},
        {"exec sleep 30",
         "pdftohtml was stopped after 60 seconds, longer than a book of this size needs"},
    };
    double tod = 1000;
    winapi::SetTimeOfDayClock([&] { return tod += 1; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        core::MakeDir(bookFolder);
        WriteFakeTool("pdftohtml.exe", c.tool);
        box.Messages.clear();
        bool failed = false;
        EXPECT_EQ(ConvertPdfToHtml0(session, Source("big.pdf", "%PDF-1.4 small"), failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("cannot convert pdf-file"), std::string::npos);
        EXPECT_NE(box.Messages[0].find("\r\n" + c.message), std::string::npos) << box.Messages[0];
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
    winapi::SetTimeOfDayClock(nullptr);
    BookTools() = {};
}

TEST_F(PdfImportTest, CommandLineFollowsTheBookLanguage) {
    InstallFakeTool(ToolPage(
        Pages(3, [](int p) { return std::vector<std::string>{"Heading " + std::to_string(p)}; })));
    struct Case {
        const char* language;
        const char* args;
    } cases[] = {
        {"Russian", "-c -i -p -noframes -enc UTF-8 tmp.pdf tmp.html\n"},
        {"French", "-c -i -p -noframes tmp.pdf tmp.html\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        textlib::BookLanguage() = c.language;
        core::MakeDir(bookFolder);
        bool failed = true;
        const std::string book = ConvertPdfToHtml0(session, Source("b.pdf", "%PDF"), failed);
        EXPECT_FALSE(failed);
        EXPECT_NE(core::ReadWholeFile(book).find(BodyLine(2)), std::string::npos);
        EXPECT_EQ(RecordedArguments(), c.args);
    }
}

TEST_F(PdfImportTest, MissingOrFailingToolGivesTheMessageAndNoBook) {
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "tool writes nothing" : "no tool");
        if (present) WriteFakeTool("pdftohtml", "exit 1\n");
        core::MakeDir(bookFolder);
        box.Shown.clear();
        bool failed = false;
        EXPECT_EQ(ConvertPdfToHtml0(session, Source("b.pdf", "%PDF"), failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_NE(box.Shown[0].Message.find("cannot convert pdf-file to Foliocrafter format"),
                  std::string::npos);
        EXPECT_FALSE(core::FolderExists(bookFolder));
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
}

}  // namespace
}  // namespace importers
