// The book information page, the scan of structure elements with their pages
// and the jump to a listed element, on fixed facts and model books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "navhelp/BookInfoPage.h"
#include "navhelp/tests/InfoPageFrame.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "textlib/TextLibState.h"

namespace {

using navhelp::InfoKind;

// H and R spell out the heading and row markup by hand, so the page tests compare against text the
// page maker had no part in. Neither escapes its arguments.
std::string H(const std::string& t) {
    return "<DIV align=center><FONT color=#800000><B>" + t + "</B></FONT></DIV>";
}
std::string R(const std::string& label, const std::string& value) {
    return "<DIV>" + label + "<FONT color=#FF0000>" + value + "</FONT></DIV>";
}

// The title already carries its entity, because MakeBookInfoPage puts it on the page as given;
// turning letters into entities is the work of GatherBookInfoFacts. The paths hold backslashes,
// which the page shows as forward slashes.
navhelp::BookInfoFacts FrenchBook() {
    navhelp::BookInfoFacts f;
    f.Title = "Les Mis&eacute;rables";
    f.Author = "Victor Hugo";
    f.Language = "French";
    f.InputName = "\\books\\miserables.txt";
    f.InputExtension = "txt";
    f.InputLength = 12345;
    f.InputModified = {2026, 3, 4, 10, 20, 30};
    f.LoadedName = "\\Temp\\tmp1\\b1\\miserables.html0";
    f.LoadedExtension = "html0";
    f.LoadedLengthText = "23456";
    f.FormattingType = "advanced";
    f.FormattingTimeMs = 1500;
    f.FindEpigraphs = f.FindVerses = true;
    return f;
}

TEST(BookInfoPage, EnglishPageByteForByte) {
    const std::string expected =
        Frame1 + H("Book Info") + R("title:&nbsp;", "Les Mis&eacute;rables") +
        R("author:&nbsp;", "Victor Hugo") + R("language:&nbsp;", "French") + H("Input file") +
        R("name:&nbsp;", "/books/miserables.txt") + R("type:&nbsp;", "txt") +
        R("length:&nbsp;", "12345") + R("last modified:&nbsp;", "04.03.2026 10:20:30") +
        H("Loaded file") + R("name:&nbsp;", "/Temp/tmp1/b1/miserables.html0") +
        R("type:&nbsp;", "html0") + R("length:&nbsp;", "23456") +
        R("text formatting:&nbsp;", "advanced") + R("formatting time:&nbsp;", "1.5 sec") +
        R("epigraph search:&nbsp;", "done") + R("verses search:&nbsp;", "done") + Frame2;
    EXPECT_EQ(navhelp::MakeBookInfoPage(FrenchBook()), expected);
}

// Starts from the same facts and changes those that alter rows. A title or author of only blanks
// counts as not found, a time of midnight prints the date alone, 2000 ms prints as 2 with no
// decimals, and a verse search that was not made leaves out its row.
TEST(BookInfoPage, RussianPageByteForByte) {
    navhelp::BookInfoFacts f = FrenchBook();
    f.Russian = true;
    f.Language = core::AnsiText("французский");
    f.Title = f.Author = " &nbsp;";
    f.InputModified = {2026, 3, 4, 0, 0, 0};
    f.FormattingTimeMs = 2000;
    f.FindVerses = false;
    // The page is made in the working page's bytes, so every Russian string expected here is
    // converted from UTF-8 first.
    auto a = [](const char* utf8) { return core::AnsiText(utf8); };
    const std::string expected =
        Frame1 + H(a("Информация о книге")) + R(a("название:&nbsp;"), a("не найдено")) +
        R(a("автор:&nbsp;"), a("не найден")) + R(a("язык:&nbsp;"), a("французский")) +
        H(a("Входной файл")) + R(a("имя:&nbsp;"), "/books/miserables.txt") +
        R(a("тип:&nbsp;"), "txt") + R(a("размер:&nbsp;"), "12345") +
        R(a("последний раз изменен:&nbsp;"), "04.03.2026") + H(a("Выходной файл")) +
        R(a("имя:&nbsp;"), "/Temp/tmp1/b1/miserables.html0") + R(a("тип:&nbsp;"), "html0") +
        R(a("размер:&nbsp;"), "23456") + R(a("тип форматирования:&nbsp;"), "advanced") +
        R(a("время форматирования:&nbsp;"), "2 sec") +
        R(a("поиск эпиграфов:&nbsp;"), a("произведен")) + Frame2;
    EXPECT_EQ(navhelp::MakeBookInfoPage(f), expected);
}

TEST(BookInfoPage, FormattingRows) {
    struct Case {
        const char* type;
        int64_t ms;
        const char* has;
        const char* lacks;
    };
    // An empty type drops the formatting and search rows but keeps the file's own. A type of only
    // blanks gives the note that the book was not reformatted. A real type with 0 ms keeps the
    // searches but drops the time, and 250 ms shows as 0.25. The last case also makes sure that
    // the epigraph row is not followed by a second one.
    const Case cases[] = {
        {"", 1500, "Loaded file", "formatting"},
        {"", 1500, "length:", "search:"},
        {" \t&nbsp;", 0, "the book was not reformatted", "formatting time"},
        {"simple", 0, "epigraph search", "formatting time"},
        {"simple", 250, "0.25 sec",
         "epigraph search:&nbsp;<FONT color=#FF0000>done</FONT></DIV>"
         "<DIV>epigraph"},
    };
    for (const Case& c : cases) {
        navhelp::BookInfoFacts f = FrenchBook();
        f.FormattingType = c.type;
        f.FormattingTimeMs = c.ms;
        const std::string page = navhelp::MakeBookInfoPage(f);
        EXPECT_NE(page.find(c.has), std::string::npos) << c.type << " " << c.has;
        EXPECT_EQ(page.find(c.lacks), std::string::npos) << c.type << " " << c.lacks;
    }
    // The separator is passed in, and zeros at the end of the fraction are dropped while inner
    // ones stay: 1005 ms is 1.005, and 7000 ms is a bare 7.
    EXPECT_EQ(navhelp::FormattingSeconds(1500, ','), "1,5");
    EXPECT_EQ(navhelp::FormattingSeconds(1005, '.'), "1.005");
    EXPECT_EQ(navhelp::FormattingSeconds(7000, '.'), "7");
}

// A French book's title goes out as entities, an English one as written;
// the loaded file's length is measured again; a missing loaded file makes
// no page.
TEST(BookInfoPage, FactsOfTheOpenBook) {
    core::TempProgramFolder dir;
    // Settings and session are shared by the whole process, so they are reset before the test and
    // again at its end.
    core::ResetSettings();
    core::ResetSession();
    const std::string loaded = dir / "book.html0";
    core::WriteWholeFile(loaded, "<HTML><BODY>Le texte.</BODY></HTML>");
    core::Session().LoadedPath = loaded;
    // A wrong length on purpose. The file written above is 35 bytes long, and gathering must put
    // 35 both in the facts and back into the session.
    core::Session().LoadedLengthText = "1";
    core::Session().BookTitle = "Mis\xE9rables";
    textlib::BookLanguage() = "French";
    navhelp::BookInfoFacts f;
    ASSERT_TRUE(navhelp::GatherBookInfoFacts(f));
    EXPECT_EQ(f.Title, "Mis&eacute;rables");
    EXPECT_EQ(f.LoadedLengthText, "35");
    EXPECT_EQ(core::Session().LoadedLengthText, "35");
    // The session still holds the same title; only the language changes, and with it the form the
    // title takes.
    textlib::BookLanguage() = "English";
    ASSERT_TRUE(navhelp::GatherBookInfoFacts(f));
    EXPECT_EQ(f.Title, "Mis\xE9rables");
    core::FileOperation(core::FaDeleteFiles, loaded);
    EXPECT_FALSE(navhelp::GatherBookInfoFacts(f));
    core::ResetSession();
    core::ResetSettings();
}

// A title, author or file name that holds markup characters shows them as
// they stand: nothing of them becomes markup of the page.
TEST(BookInfoPage, MarkupCharactersOfTheBookAndItsFilesShowAsTheyStand) {
    core::TempProgramFolder dir;
    core::ResetSettings();
    core::ResetSession();
    const std::string loaded = dir / "Notes <i>one & more.html0";
    core::WriteWholeFile(loaded, "<HTML><BODY>The text.</BODY></HTML>");
    core::Session().LoadedPath = loaded;
    core::Session().BookTitle = "Fish & Chips, 1 <2";
    core::Session().BookAuthor = "Smith & Sons";
    // Both languages are run because the title is written differently for each, as entities for
    // French and as it stands for English, and markup must stay harmless in both.
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        textlib::BookLanguage() = language;
        navhelp::BookInfoFacts f;
        ASSERT_TRUE(navhelp::GatherBookInfoFacts(f));
        html::Document page{1251};
        page.Load(navhelp::MakeBookInfoPage(f), 1251);
        EXPECT_TRUE(page.GetElementsByTagName("I").Empty());
        ASSERT_NE(page.Body(), nullptr);
        const std::string text = page.Body()->InnerText();
        EXPECT_NE(text.find("Fish & Chips, 1 <2"), std::string::npos) << text;
        EXPECT_NE(text.find("Smith & Sons"), std::string::npos) << text;
        EXPECT_NE(text.find(core::ShownPath(loaded)), std::string::npos) << text;
    }
    core::ResetSession();
    core::ResetSettings();
}

// A title and an author with letters the working page lacks (a Polish and
// a Czech book) show those letters on the page, as does a file name with
// them; with the book language "auto" the language is the one the book's
// letters show.
TEST(BookInfoPage, LettersOfTheBookAndItsFileShow) {
    core::TempProgramFolder dir;
    core::ResetSettings();
    core::ResetSession();
    // The path spells its Polish letter as a numeric reference, and the page has to show the
    // letter itself.
    const std::string loaded = dir / "ksi&#281;ga.html0";
    core::WriteWholeFile(loaded,
                         "<HTML><BODY>Litwo! Ojczyzno moja! ty jeste&#347; jak zdrowie; ile "
                         "ci&#281; trzeba ceni&#263;, ten tylko si&#281; dowie, kto ci&#281; "
                         "straci&#322;.</BODY></HTML>");
    core::Session().LoadedPath = loaded;
    // References must turn into letters while the bare ampersand before the last word stays an
    // ampersand, so escaping every ampersand alike would fail here.
    core::Session().BookTitle = "Pan Tadeusz, ksi&#281;ga &#321;&#261;k & more";
    core::Session().BookAuthor = "Bo&#382;ena N&#283;mcov&#225;";
    textlib::BookLanguage() = "auto";
    navhelp::BookInfoFacts f;
    ASSERT_TRUE(navhelp::GatherBookInfoFacts(f));
    // The language setting names no language, so this answer can come only from the letters of the
    // text in the loaded file.
    EXPECT_EQ(f.Language, "Polish");
    html::Document page{1251};
    page.Load(navhelp::MakeBookInfoPage(f), 1251);
    for (const char* shown : {"Pan Tadeusz, ksi\u0119ga \u0141\u0105k & more",
                              "Bo\u017Eena N\u011Bmcov\u00E1", "ksi\u0119ga.html0"}) {
        // A new range for each string searches the whole page, so the order of the strings does
        // not matter.
        html::TextRange range = html::CreateTextRange(&page);
        EXPECT_TRUE(range.FindTextUtf8(shown)) << shown;
    }
    core::ResetSession();
    core::ResetSettings();
}

// Offsets pinned by a "top" attribute; the content height fixed.
class PinnedSurface : public html::HeadlessSurface {
  public:
    int Content = 100000;
    // Starts at -1 so that a page never scrolled can be told from one scrolled to 0.
    int ScrolledTo = -1;
    // Elements without the attribute keep their ordinary headless box. A pinned one has a
    // meaningful top only; its width and height are fixed filler. The attribute must be a number,
    // since std::stoi throws on other text.
    html::Rect ElementBox(html::Document& doc, const html::Element& e) override {
        const std::string top = e.GetAttribute("top");
        if (top.empty()) return html::HeadlessSurface::ElementBox(doc, e);
        return {0, std::stoi(top), 100, 20};
    }
    int ContentHeight(html::Document&) override { return Content; }
    // Notes the position asked for, before the base class acts on it.
    void ScrollTo(html::Document& doc, int x, int y) override {
        ScrolledTo = y;
        html::HeadlessSurface::ScrollTo(doc, x, y);
    }
};

struct ScanBook {
    html::Document doc{1251};
    PinnedSurface surface;
    explicit ScanBook(const std::string& body) {
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        doc.SetSurface(&surface);
    }
    // The document holds only a pointer to the surface, and the surface, declared after it, is
    // destroyed first. Detaching here keeps the document from reaching a dead surface while it is
    // itself destroyed.
    ~ScanBook() { doc.SetSurface(nullptr); }
};

TEST(BookInfoScan, RowsAndPages) {
    struct Case {
        const char* body;
        std::vector<InfoKind> kinds;
        double pageHeight;
        std::vector<std::string> rows, pages;
    };
    const Case cases[] = {
        {"<I top=0>a</I><EM top=0>b</EM><I top=0>c</I><EM top=0>d</EM><I top=0>e</I>",
         {InfoKind::Italic},
         600,
         {"Italic 1", "Italic 2", "Italic 3", "Italic 4", "Italic 5"},
         {"1", "1", "1", "1", "1"}},
        {"<EM top=0>a</EM><EM top=0>b</EM>", {InfoKind::Italic}, 600, {}, {}},
        {"<STRONG top=0>a</STRONG><STRONG top=600>b</STRONG>",
         {InfoKind::Bold},
         600,
         {"Bold 1", "Bold 2"},
         {"1", "2"}},
        {"<H2 top=0>h</H2><SPAN id=title top=599>t</SPAN><SPAN id=title top=600>u</SPAN>",
         {InfoKind::Titles, InfoKind::Headers},
         600,
         {"Header 1", "Title 1", "Title 2"},
         {"1", "1", "2"}},
        {"<SPAN id=verse top=10>v</SPAN><IMG top=20><SPAN name=txtaut top=30>a</SPAN>",
         {InfoKind::Pictures, InfoKind::TextAuthors, InfoKind::Verses},
         0,
         {"Verse 1", "Text author 1", "Picture 1"},
         {}},
        {"<H2 top=0>h</H2><I top=0>i</I>", {}, 600, {}, {}},
    };
    for (const Case& c : cases) {
        ScanBook book(c.body);
        const navhelp::BookElementList list =
            navhelp::FindBookElements(book.doc, c.kinds, c.pageHeight);
        EXPECT_EQ(list.Rows, c.rows) << c.body;
        EXPECT_EQ(list.Pages, c.pages) << c.body;
        EXPECT_EQ(list.ListedCount, static_cast<int32_t>(c.rows.size()));
        // Slot 0 is an unused null, so the element of the first row is at index 1 and the list has
        // one slot more than there are rows, even when there are none.
        ASSERT_EQ(list.ListedElements.size(), c.rows.size() + 1);
        EXPECT_EQ(list.ListedElements[0], nullptr);
    }
    ScanBook book("<I top=0>a</I><EM top=0>b</EM>");
    const auto list = navhelp::FindBookElements(book.doc, {InfoKind::Italic}, 600);
    // Index 2 is the second row, which shows that the elements follow the same order as the rows.
    EXPECT_TRUE(list.ListedElements[2]->Is("EM"));
}

// Far more rows than a 16-bit count holds are all listed.
TEST(BookInfoScan, ManyRowsListedToTheEnd) {
    std::string body;
    for (int i = 0; i < 33000; ++i) body += "<B>b</B>";
    ScanBook book(body);
    // 33000 is past 32767, the top of a signed 16-bit count, so both the count and the number in
    // the last row would show a wrap. A page height of 0 leaves the pages out.
    const auto list = navhelp::FindBookElements(book.doc, {InfoKind::Bold}, 0);
    EXPECT_EQ(list.ListedCount, 33000);
    EXPECT_EQ(list.Rows.back(), "Bold 33000");
}

TEST(BookInfoScan, ChosenElementComesIntoViewSelected) {
    ScanBook book("<DIV>start</DIV><SPAN id=title top=5000>Far title</SPAN>");
    // The title is pinned at 5000 but the content ends at 3000, so the jump is expected to stop at
    // 3000.
    book.surface.Content = 3000;
    const auto list = navhelp::FindBookElements(book.doc, {InfoKind::Titles}, 600);
    ASSERT_EQ(list.ListedCount, 1);
    EXPECT_TRUE(navhelp::ShowChosenElement(book.doc, list.ListedElements[1]));
    EXPECT_EQ(book.surface.ScrolledTo, 3000);
    EXPECT_EQ(html::GetSelection(&book.doc).CreateRange().Text(), "Far title");

    // An edit before it moves it: the row still finds it.
    book.doc.Body()->InsertAdjacentHtml("afterBegin", "<DIV>new</DIV><DIV>more</DIV>");
    // Rows are counted from 0 here, so row 0 stands for ListedElements[1].
    EXPECT_EQ(navhelp::LiveListedElement(book.doc, list, 0), list.ListedElements[1]);
    // A row whose element has left the book finds nothing.
    list.ListedElements[1]->SetOuterHtml("");
    EXPECT_EQ(navhelp::LiveListedElement(book.doc, list, 0), nullptr);
    EXPECT_FALSE(navhelp::ShowChosenElement(book.doc, list.ListedElements[1]));
    // The list has one row, so row 5 lies past its end and gives null.
    EXPECT_EQ(navhelp::LiveListedElement(book.doc, list, 5), nullptr);
}

TEST(BookInfoPage, PageFilesInTheInstanceWorkFolder) {
    core::TempProgramFolder dir;
    EXPECT_NE(navhelp::BookInfoPagePath().find("\\Temp\\tmp"), std::string::npos);
    // Both writes must succeed, or the checks after the deletion would pass with no file ever
    // made. One call then removes both pages.
    EXPECT_TRUE(navhelp::WriteInfoPage(navhelp::BookInfoPagePath(), "<HTML></HTML>"));
    EXPECT_TRUE(navhelp::WriteInfoPage(navhelp::BookStatPagePath(), "<HTML></HTML>"));
    navhelp::DeleteBookInfoPages();
    EXPECT_FALSE(core::FileExists(navhelp::BookInfoPagePath()));
    EXPECT_FALSE(core::FileExists(navhelp::BookStatPagePath()));
}

}  // namespace
