// The contents of every device book the suite makes, read back as a reader
// of its format lists them: a novel in parts (each part's heading right
// above its first chapter) and a poem whose books came in as subtitles.
// Every heading of the book has its one entry; none is lost, doubled or
// joined to the heading above it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ExportReadBack.h"
#include "Fb2TestBook.h"
#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/RocketContainer.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/ReaderRecords.h"
#include "core/StringHelpers.h"
#include "devwriters/FranklinBook.h"
#include "devwriters/FranklinPrepare.h"
#include "devwriters/FranklinPublish.h"
#include "devwriters/ImpBook.h"
#include "devwriters/PsionRun.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadWord.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfVerySimple.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsSimpleWriter.h"
#include "mainwin/EbookMakers.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmOptions.h"
#include "platform/html/Dom.h"
#include "platform/tools/palmdb/BookUnpack.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/winapi/CodePages.h"
#include "reader2/ReaderExport.h"
#include "reader2/ReaderFonts.h"
#include "reader2/WriterState.h"
#include "rocket/RocketBook.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

struct Heading {
    const char* Kind;  // "title" or "subtitle"
    const char* Text;
};

struct HeadedBook {
    const char* Name;
    std::vector<Heading> Headings;
};

std::string Paragraph(int words) {
    std::string text = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
    for (int i = 0; i < words; ++i) text += i % 9 == 8 ? "stone. " : "river stone ";
    return text + "</DIV>\r\n";
}

// The book as the import writes it: author and title, then each heading in
// its span with a few paragraphs after it, none after a part's heading.
std::string BookHtml(const HeadedBook& book) {
    std::string html =
        "<HTML><HEAD><TITLE>Stone Days</TITLE></HEAD><BODY>\r\n"
        "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>Ann Lee</B></FONT></H2>\r\n"
        "<H2 id=BookTitle align=center><FONT color=#B90000><B>Stone Days</B></FONT></H2>\r\n";
    for (size_t i = 0; i < book.Headings.size(); ++i) {
        const Heading& h = book.Headings[i];
        const std::string colour = std::string(h.Kind) == "title" ? "#001950" : "#007373";
        html += "<BR><SPAN id=" + std::string(h.Kind) + "><DIV align=center><FONT color=" + colour +
                "><B>" + h.Text + "</B></FONT></DIV></SPAN><BR>\r\n";
        const bool partHeading = std::string(h.Text).starts_with("Part ");
        if (!partHeading)
            for (int p = 0; p < 3; ++p) html += Paragraph(60);
    }
    return html + "</BODY></HTML>\r\n";
}

const HeadedBook NovelInParts = {"parts",
                                 {{"title", "Part One"},
                                  {"title", "I"},
                                  {"title", "II"},
                                  {"title", "Part Two"},
                                  {"title", "III"},
                                  {"title", "IV"}}};
const HeadedBook PoemInSubtitles = {"subtitles",
                                    {{"title", "Invocation"},
                                     {"subtitle", "Book One"},
                                     {"subtitle", "Book Two"},
                                     {"subtitle", "Book Three"}}};

std::string Plain(const std::string& markup) {
    return Squeezed(textlib::ReplaceTags(core::ReplaceAllCopy(markup, "&nbsp;", " "), " "));
}

// Every text between the start tag matched by `open` and the end tag.
Entries Between(const std::string& text, const std::string& open, const std::string& close) {
    Entries found;
    const std::regex pattern(open + "([\\s\\S]*?)" + close, std::regex::icase);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back(Plain((*it)[1].str()));
    return found;
}

class DeviceContents : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        PlaceLrfTools(FC_PROGRAM_BUILD);
        PlaceBuiltTool(folder.Path(), FC_MAKEDOC8_EXE, "makedoc8");
        PlaceBuiltTool(folder.Path(), FC_DROPBOOK_EXE, "dropbook");
        auto& s = core::Settings();
        s.LrfAutoLoadBook = 0;
        s.LrfValidateFailed = 0;
        s.LrfToc = 1;
    }
    void TearDown() override {
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    void Open(const HeadedBook& book) {
        name = book.Name;
        OpenFile(Write(std::string(book.Name) + ".html0", BookHtml(book)));
    }
    void OpenFile(std::string input) {
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        ASSERT_FALSE(core::CurrentBookFile().empty());
    }

  public:
    // The name part of the books made from the open book, and the name the
    // Palm books are given.
    std::string name;
    std::string dbName = "Stone Days";
    Entries Lrf(const std::string& style, const std::string& mode) {
        return LrfMade(style, mode).Contents;
    }
    LrfBook LrfMade(const std::string& style, const std::string& mode) {
        core::Settings().LrfTocOpt = mode;
        core::Settings().LrfBookStyle = style;
        lrf::LrfExportRequest boxes;
        boxes.Title = "Stone Days";
        boxes.Author = "Ann Lee";
        boxes.OutputFile = folder / (name + " " + style + " " + mode + ".lrf");
        if (style == "very simple")
            lrf::MakeVerySimpleLrf(boxes);
        else if (style == "simple")
            lrf::MakeSimpleLrfBook(boxes);
        else
            lrf::MakeAdvancedLrfBook(boxes);
        const LrfBook made = ReadLrf(boxes.OutputFile);
        EXPECT_TRUE(made.Ok) << made.Error;
        return made;
    }
    Entries KavoReader() {
        return KavoReaderBook({.BookAuthorB = "Ann Lee", .BookTitleB = "Stone Days"}).Contents;
    }
    LrfBook KavoReaderBook(const reader2::ReaderBookBoxes& boxes) {
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
        core::ReaderRecords().ReaderOptions.AutoLoadBook = 0;
        reader2::ReaderBookRequest request;
        request.OutputBox = folder / (name + " reader.lrf");
        request.Boxes = boxes;
        reader2::MakeReaderBook(request, [](bool registerFonts) {
            reader2::ReaderWriter().RegistFontTags.clear();
            std::string& field = core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont);
            std::string list = field;
            reader2::ReadFontChoice(field, list, registerFonts, "Dutch801 Rm BT Roman");
        });
        const LrfBook made = ReadLrf(request.OutputBox);
        EXPECT_TRUE(made.Ok) << made.Error;
        return made;
    }
    // The Rocket book's page (after the call) and its go-to menu's links, as
    // the reader lists them.
    std::string rocketPage;
    // A file of the test's folder.
    std::string Made(const std::string& file) { return folder / file; }
    // The Rocket window's title and author boxes.
    std::string titleBox = "Stone Days", authorBox = "Ann Lee";
    Entries RocketMenu() {
        rocket::RocketBookRequest request;
        request.TitleBox = titleBox;
        request.AuthorBox = authorBox;
        request.SaveFile = true;
        request.ShowPreview = false;
        request.OutputPath = folder / (name + ".rb");
        EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
        const std::string container = core::ReadWholeFile(request.OutputPath);
        std::vector<bookdoc::RbEntry> table;
        EXPECT_TRUE(bookdoc::ReadRbTable(container, table));
        std::string menu;
        for (const bookdoc::RbEntry& e : table) {
            std::string_view bytes;
            if (e.Name == "FcRbMenu.html" && bookdoc::RbEntryBytes(container, e, bytes)) {
                EXPECT_TRUE(bookdoc::UncompressChunked(bytes, menu));
            }
            if (e.Name == "FcRbBook.html" && bookdoc::RbEntryBytes(container, e, bytes)) {
                EXPECT_TRUE(bookdoc::UncompressChunked(bytes, rocketPage));
            }
        }
        return Between(menu, "<A HREF=[^>]*>", "</A>");
    }
    // The book's author and title as the Palm and eBookMan windows read
    // them from the book they show ("" for the tests that leave them out).
    std::string bookAuthor, bookTitle;
    std::string Palm(const char* fileType, const char* extension) {
        palmlit::PalmMakeOptions options;
        options.FileType = fileType;
        options.DbName = dbName;
        options.BookAuthor = bookAuthor;
        options.BookTitle = bookTitle;
        options.OutputPath = folder / (name + " " + fileType + extension);
        EXPECT_TRUE(palmlit::RunPalmMakeCommand(options, true).Result.Made) << fileType;
        return core::ReadWholeFile(options.OutputPath);
    }
    // The eReader book's chapter list, a level's four blanks dropped.
    Entries EReader() {
        palmdb::DatabaseView db;
        palmdb::EReaderBook book;
        std::string error;
        const std::string file = Palm(palmlit::FileTypePalmReader, ".pdb");
        EXPECT_TRUE(palmdb::ReadDatabase(file, db, error) &&
                    palmdb::ReadEReaderBook(db, book, error))
            << error;
        Entries names;
        for (const palmdb::EReaderEntry& e : book.Chapters) names.push_back(Squeezed(e.Name));
        return names;
    }
    std::string EReaderText() {
        palmdb::DatabaseView db;
        palmdb::EReaderBook book;
        std::string error;
        const std::string file = Palm(palmlit::FileTypePalmReader, ".pdb");
        EXPECT_TRUE(palmdb::ReadDatabase(file, db, error) &&
                    palmdb::ReadEReaderBook(db, book, error))
            << error;
        // What the reader hides (the book's data) is not shown.
        return std::regex_replace(book.Text, std::regex(R"(\\v[^\\]*\\v)"), "");
    }
    std::string PalmDocText() {
        palmdb::DatabaseView db;
        std::string text, error;
        const std::string file = Palm(palmlit::FileTypeSimplePrc, ".prc");
        EXPECT_TRUE(palmdb::ReadDatabase(file, db, error) &&
                    palmdb::ReadPalmDocBook(db, text, error))
            << error;
        return text;
    }
    // The Psion book opened again (the program reads it), then the book
    // that was open before.
    std::string TcrTextOpenedAgain() {
        const std::string open = core::CurrentBookFile();
        devwriters::PsionRequest psion;
        psion.ParIndBox = "2";
        psion.OutputPath = folder / (name + ".tcr");
        EXPECT_EQ(devwriters::MakePsionTcrFile(psion), devwriters::PsionOutcome::Made);
        OpenFile(psion.OutputPath);
        const std::string back = core::ReadWholeFile(core::CurrentBookFile());
        OpenFile(open);
        return back;
    }
    std::string VuviderBookText() {
        core::Settings().Fb2ZipFile = 0;
        core::Settings().Fb2OutputFolder = folder.Path();
        const fb2::MakeBookResult made =
            MakeFb2TestBook({"Stone Days", "FC-SD", name + " fb2", "", ""});
        EXPECT_EQ(made.Outcome, fb2::MakeOutcome::Saved) << made.Message;
        return core::ReadWholeFile(made.OutputPath);
    }
    // The text of a MobiPocket book (the file's bytes) as its reader reads it.
    static std::string MobiText(const std::string& file) {
        palmdb::DatabaseView db;
        palmdb::MobiBook book;
        std::string error;
        EXPECT_TRUE(palmdb::ReadDatabase(file, db, error) && palmdb::ReadMobiBook(db, book, error))
            << error;
        return book.Text;
    }
    std::string MobiPocketText() { return MobiText(Palm(palmlit::FileTypeMobiPocket, ".prc")); }
    // A MobiPocket reader builds its contents from the book's headings.
    Entries MobiPocket() { return Between(MobiPocketText(), "<H[1-6][^>]*>", "</H[1-6]>"); }
    // The eBookMan book as the publisher made it.
    std::string EBookManText() { return MobiText(EBookManFile()); }
    std::string EBookManFile() {
        devwriters::FranklinOptions options;
        options.BookName = "Stone Days";
        options.BookAuthor = bookAuthor;
        options.BookTitle = bookTitle;
        options.OutputPath = folder / (name + " eBookMan.prc");
        EXPECT_TRUE(devwriters::FranklinMakeMobiFile(options).Made);
        return core::ReadWholeFile(options.OutputPath);
    }
    // The eBookMan book as its publisher is handed it.
    std::string EBookManHtml() {
        devwriters::FranklinOptions options;
        options.BookName = "Stone Days";
        options.OutputPath = folder / (name + ".prc");
        core::MakeDir(devwriters::ImpWorkFolder());
        devwriters::FranklinPrepareBook(options);
        return core::ReadWholeFile(core::JoinPath(devwriters::ImpWorkFolder(), "mobitmp.htm"));
    }
    // Its headings, which its reader lists.
    Entries EBookMan() { return Between(EBookManHtml(), "<H[1-6][^>]*>", "</H[1-6]>"); }
    std::string VerySimpleLrfText() {
        core::Settings().LrfBookStyle = "very simple";
        lrf::LrfExportRequest boxes;
        boxes.Title = "Stone Days";
        boxes.Author = "Ann Lee";
        boxes.OutputFile = folder / (name + " very simple.lrf");
        lrf::MakeVerySimpleLrf(boxes);
        const LrfBook made = ReadLrf(boxes.OutputFile);
        EXPECT_TRUE(made.Ok) << made.Error;
        return made.Text;
    }
};

std::string Listed(const Entries& entries) {
    std::string all;
    for (const std::string& e : entries) all += " [" + e + "]";
    return all;
}

// Each heading once, in the book's order; the writer's own entries ("First
// Page", "Last Page", the book's author and title) may stand around them.
void ExpectEveryHeadingOnce(const HeadedBook& book, const Entries& entries) {
    Entries headings;
    for (const Heading& h : book.Headings) headings.push_back(h.Text);
    Entries listed;
    for (const std::string& e : entries)
        if (std::find(headings.begin(), headings.end(), e) != headings.end()) listed.push_back(e);
    EXPECT_EQ(listed, headings) << "contents:" << Listed(entries);
    for (size_t i = 0; i + 1 < headings.size(); ++i) {
        const std::string joined = headings[i] + " " + headings[i + 1];
        EXPECT_EQ(std::count(entries.begin(), entries.end(), joined), 0) << joined;
    }
}

TEST_F(DeviceContents, EveryWritersContentsListsEveryHeadingOnce) {
    using Reader = std::function<Entries(DeviceContents&)>;
    const std::vector<std::pair<const char*, Reader>> writers = {
        {"LRF advanced, short", [](DeviceContents& t) { return t.Lrf("advanced", "short"); }},
        {"LRF advanced, full", [](DeviceContents& t) { return t.Lrf("advanced", "full"); }},
        {"LRF simple, short", [](DeviceContents& t) { return t.Lrf("simple", "short"); }},
        {"LRF simple, full", [](DeviceContents& t) { return t.Lrf("simple", "full"); }},
        {"Kavo Reader", [](DeviceContents& t) { return t.KavoReader(); }},
        {"Rocket menu", [](DeviceContents& t) { return t.RocketMenu(); }},
        {"eReader", [](DeviceContents& t) { return t.EReader(); }},
        {"MobiPocket", [](DeviceContents& t) { return t.MobiPocket(); }},
        {"eBookMan", [](DeviceContents& t) { return t.EBookMan(); }},
    };
    for (const HeadedBook* book : {&NovelInParts, &PoemInSubtitles}) {
        SCOPED_TRACE(book->Name);
        Open(*book);
        for (const auto& [name, read] : writers) {
            SCOPED_TRACE(name);
            ExpectEveryHeadingOnce(*book, read(*this));
        }
    }
}

// The headings of each page of a MobiPocket text (the reader starts a page
// at each of its page breaks), the book's own author and title aside; a
// title page before the first chapter holds no heading of the book.
std::vector<Entries> HeadingsByPage(const std::string& text) {
    std::vector<Entries> pages;
    const std::regex pageBreak("<mbp:pagebreak\\s*/>", std::regex::icase);
    for (auto it = std::sregex_token_iterator(text.begin(), text.end(), pageBreak, -1);
         it != std::sregex_token_iterator(); ++it) {
        Entries headings;
        for (const std::string& h : Between(it->str(), "<H[1-6][^>]*>", "</H[1-6]>"))
            if (h != "Ann Lee" && h != "Stone Days") headings.push_back(h);
        if (!headings.empty() || !pages.empty()) pages.push_back(headings);
    }
    return pages;
}

// Each chapter of a book in parts begins a page in the books whose reader
// turns pages at the book's page breaks; a part's heading begins the page of
// its first chapter, not a page of its own.
TEST_F(DeviceContents, EveryChapterBeginsAPage) {
    using Text = std::function<std::string(DeviceContents&)>;
    const std::vector<std::pair<const char*, Text>> writers = {
        {"MobiPocket", [](DeviceContents& t) { return t.MobiPocketText(); }},
        {"eBookMan", [](DeviceContents& t) { return t.EBookManText(); }},
    };
    // The book as it came in, and with page breaks of its own where a page
    // begins, an empty line between each and its heading.
    const std::string book = BookHtml(NovelInParts);
    const std::string broken =
        core::ReplaceAllCopy(book, "</DIV>\r\n<BR><SPAN", "</DIV>\r\n<HR><BR><SPAN");
    ASSERT_NE(book, broken);
    const std::vector<Entries> pages = {{"Part One", "I"}, {"II"}, {"Part Two", "III"}, {"IV"}};
    for (const std::string& html : {book, broken}) {
        SCOPED_TRACE(html == book ? "as it came in" : "with its page breaks");
        name = html == book ? "parts" : "parts broken";
        OpenFile(Write(name + ".html0", html));
        for (const auto& [writer, text] : writers) {
            SCOPED_TRACE(writer);
            std::string listed;
            const std::vector<Entries> made = HeadingsByPage(text(*this));
            for (const Entries& page : made) listed += " |" + Listed(page);
            EXPECT_EQ(made, pages) << "pages:" << listed;
        }
    }
}

struct NameBox : ITextBox {
    std::string Value;
    std::string Text() const override { return Value; }
    void SetText(const std::string& t) override { Value = t; }
};

// The Kavo Reader book names its author as its window fills the author box
// from the book: last name first by default. A particle opens the last name
// with every surname after it; a German "von" follows the given names, and
// a patronymic the first name.
TEST_F(DeviceContents, TheKavoReaderBookNamesItsAuthorLastNameFirst) {
    ASSERT_EQ(core::ReaderRecords().ReaderOptionsDefault.StartBookAuthorFromLastName, 1);
    const struct {
        const char* Author;
        const char* Written;
    } names[] = {
        {"Miguel de Cervantes Saavedra", "de Cervantes Saavedra Miguel"},
        {"Jean de La Fontaine", "de La Fontaine Jean"},
        {"Joost van den Vondel", "van den Vondel Joost"},
        {"Johann Wolfgang von Goethe", "Goethe Johann Wolfgang von"},
        {"Фёдор Михайлович Достоевский", "Достоевский Фёдор Михайлович"},
    };
    int n = 0;
    for (const auto& c : names) {
        SCOPED_TRACE(c.Author);
        name = "author " + std::to_string(++n);
        const std::string html =
            core::ReplaceAllCopy(BookHtml(NovelInParts), "Ann Lee", core::AnsiText(c.Author));
        OpenFile(Write(name + ".html0", html));
        // The window reads the names from the book the editor shows.
        html::Document shown{1251};
        shown.Load(core::ReadWholeFile(core::CurrentBookFile()), 1251);
        bookdoc::LiveDocHooks().FileDoc = [&shown] { return &shown; };
        NameBox title, author;
        mainwin::FillBookAuthorTitleBoxes(
            core::Session(), {.Title = title, .Author = &author, .LastNameFirst = true});
        bookdoc::ResetLiveDocHooks();
        EXPECT_EQ(core::Utf8Text(author.Value), c.Written);
        const LrfBook made =
            KavoReaderBook({.BookAuthorB = author.Value, .BookTitleB = title.Value});
        const std::string line = std::string(">") + c.Written + "</Author>";
        EXPECT_NE(made.Info.find(line), std::string::npos) << made.Info.substr(0, 600);
    }
}

// A publisher's VuviderBook novel keeps its description beside the book and
// the editor's link to it above the author: the description may end a
// device book, but neither that link nor the name of the heading it leads
// to reaches one (no line, contents entry or menu entry of the editor's).
TEST_F(DeviceContents, NoDeviceBookCarriesTheEditorsDescriptionLink) {
    const std::string path = folder / "RoundTripNovel.fb2";
    fs::copy_file(std::string(FC_TEST_DATA) + "/RoundTripNovel.fb2", core::ToFsPath(path));
    name = "novel";
    OpenFile(path);
    const std::string book = core::ReadWholeFile(core::CurrentBookFile());
    ASSERT_NE(book.find("Vuvider Book Description"), std::string::npos);
    const Entries menu = RocketMenu();
    const std::vector<std::pair<const char*, std::string>> made = {
        {"LRF very simple", VerySimpleLrfText()},
        {"Rocket", rocketPage},
        {"eBookMan", EBookManHtml()},
    };
    for (const auto& [writer, text] : made) {
        SCOPED_TRACE(writer);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find("Vuvider Book Description"), std::string::npos);
        EXPECT_EQ(text.find("Vuvider_Book_Description"), std::string::npos);
    }
    ASSERT_FALSE(menu.empty());
    for (const std::string& entry : menu) {
        EXPECT_NE(entry, "Title Info") << Listed(menu);
        EXPECT_NE(entry, "Vuvider Book Description") << Listed(menu);
    }
}

// The text of the book's author or title heading ("" when it has none).
std::string BookHeadingText(const std::string& html, const std::string& id) {
    const size_t at = html.find("<H2 id=" + id);
    if (at == std::string::npos) return "";
    const size_t open = html.find('>', at);
    const size_t end = html.find("</H2>", at);
    if (open == std::string::npos || end == std::string::npos || end < open) return "";
    return Plain(html.substr(open + 1, end - open - 1));
}

// A Spanish novel whose author's name has an accented letter and one whose
// name has a particle in small letters, made into each device book that the
// suite reads again: opened again, each has its author and title in their
// places.
TEST_F(DeviceContents, EveryDeviceBookOpensAgainWithItsAuthorAndTitle) {
    const fs::path corpus = fs::path(FC_CORPUS_DIR) / "marianela.txt";
    if (!fs::exists(corpus)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    PlaceBuiltTool(folder.Path(), FC_TCR_EXE, "TCR");
    const std::string novel = core::ReadWholeFile(core::FromFsPath(corpus.string()));
    const struct {
        const char* Name;
        std::string Text;
        const char* Author;
    } books[] = {
        {"marianela", novel, "Benito P&#233;rez Gald&#243;s"},
        {"cervantes", core::ReplaceAllCopy(novel, "P\xE9rez Gald\xF3s", "de Cervantes"),
         "Benito de Cervantes"},
    };
    for (const auto& book : books) {
        SCOPED_TRACE(book.Name);
        name = book.Name;
        dbName = "Marianela";
        OpenFile(Write(name + ".txt", book.Text));
        const std::string source = core::ReadWholeFile(core::CurrentBookFile());
        ASSERT_EQ(BookHeadingText(source, "BookAuthor"), book.Author);
        ASSERT_EQ(BookHeadingText(source, "BookTitle"), "Marianela");
        RocketMenu();
        Palm(palmlit::FileTypeSimplePrc, ".prc");
        Palm(palmlit::FileTypePalmReader, ".pdb");
        devwriters::PsionRequest psion;
        psion.ParIndBox = "2";
        psion.OutputPath = folder / (name + ".tcr");
        ASSERT_EQ(devwriters::MakePsionTcrFile(psion), devwriters::PsionOutcome::Made);
        core::Settings().ILiadOutputFolder = folder / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        iliad::IliadControls controls = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls, false, {});
        controls["ShowPreviewB"].Value = 0;
        controls["FileSavedB"].Text = name;
        bool test = false;
        iliad::MakeILiadTxt(controls, test);
        const std::string made[] = {
            folder / (name + ".rb"), folder / (name + " " + palmlit::FileTypeSimplePrc + ".prc"),
            folder / (name + " " + palmlit::FileTypePalmReader + ".pdb"), psion.OutputPath,
            core::JoinPath(core::Settings().ILiadOutputFolder, name + ".txt")};
        for (const std::string& path : made) {
            SCOPED_TRACE(path);
            OpenFile(path);
            const std::string back = core::ReadWholeFile(core::CurrentBookFile());
            EXPECT_EQ(BookHeadingText(back, "BookAuthor"), book.Author);
            EXPECT_EQ(BookHeadingText(back, "BookTitle"), "Marianela");
        }
    }
}

// A book's headings in their order, each its kind and its words ("T I",
// "S THE MILL"); the quotes a writer sets in its own way read alike.
Entries KindsAndWords(const std::string& html) {
    Entries headings;
    static const std::regex heading("<SPAN id=(title|subtitle)[^>]*>([\\s\\S]*?)</SPAN>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), heading);
         it != std::sregex_iterator(); ++it) {
        std::string words = Plain((*it)[2].str());
        for (const char* quote : {"\xAB", "\xBB", "\x93", "\x94"})
            core::ReplaceAll(words, quote, "\"");
        if (!words.empty()) headings.push_back(((*it)[1] == "title" ? "T " : "S ") + words);
    }
    return headings;
}

size_t CountOf(const Entries& headings, char kind) {
    return static_cast<size_t>(std::count_if(
        headings.begin(), headings.end(), [kind](const std::string& h) { return h[0] == kind; }));
}

// The roads of the device books the suite opens again; `marked` for those
// whose writer marks each heading's kind for its reader, the others being
// plain text whose layout the text engine reads anew; `credit` for those
// whose reader takes the writer's credit lines for no text of the book.
struct DeviceRoad {
    const char* Name;
    bool Marked, Credit;
    std::function<std::string(DeviceContents&)> Make;  // the made book's path
};

std::string MakeIliad(DeviceContents& t, bool html) {
    core::Settings().ILiadOutputFolder = t.Made("iLiad");
    core::MakeDir(core::Settings().ILiadOutputFolder);
    core::MakeDir(core::Globals().TmpOutFolder);
    iliad::IliadControls controls = iliad::MakeIliadControls();
    iliad::FillIliadWindowFromSettings(controls, false, {});
    controls["ShowPreviewB"].Value = 0;
    controls["FileSavedB"].Text = t.name;
    bool test = false;
    if (html)
        iliad::MakeILiadHtml(controls, test);
    else
        iliad::MakeILiadTxt(controls, test);
    iliad::CloseWordApplication();
    return core::JoinPath(core::Settings().ILiadOutputFolder, t.name + (html ? ".htm" : ".txt"));
}

const DeviceRoad DeviceRoads[] = {
    {"Rocket", true, true,
     [](DeviceContents& t) {
         t.RocketMenu();
         return t.Made(t.name + ".rb");
     }},
    {"iLiad html", true, false, [](DeviceContents& t) { return MakeIliad(t, true); }},
    {"MobiPocket", true, true,
     [](DeviceContents& t) {
         t.Palm(palmlit::FileTypeMobiPocket, ".prc");
         return t.Made(t.name + " " + palmlit::FileTypeMobiPocket + ".prc");
     }},
    {"eReader", false, true,
     [](DeviceContents& t) {
         t.Palm(palmlit::FileTypePalmReader, ".pdb");
         return t.Made(t.name + " " + palmlit::FileTypePalmReader + ".pdb");
     }},
    {"PalmDOC", false, true,
     [](DeviceContents& t) {
         t.Palm(palmlit::FileTypeSimplePrc, ".prc");
         return t.Made(t.name + " " + palmlit::FileTypeSimplePrc + ".prc");
     }},
    {"TCR", false, true,
     [](DeviceContents& t) {
         devwriters::PsionRequest psion;
         psion.ParIndBox = "2";
         psion.OutputPath = t.Made(t.name + ".tcr");
         EXPECT_EQ(devwriters::MakePsionTcrFile(psion), devwriters::PsionOutcome::Made);
         return psion.OutputPath;
     }},
    {"iLiad text", false, false, [](DeviceContents& t) { return MakeIliad(t, false); }},
};

// Real books of the corpus made into every device book the suite opens
// again, each with the window's defaults (its boxes holding the book's
// author and title): opened again, each comes back with its headings as
// they went out, every title a title and every subtitle a subtitle, none
// lost, doubled or new. A book in parts with chapter names under bare
// numerals and its printed contents list, one of a couple of hundred
// subtitles, a novel in letters, a Spanish and a Russian novel, a play
// without a head and a poetry collection; the plain-text roads with the
// books whose headings their text's layout carries.
TEST_F(DeviceContents, EveryDeviceBookOpensAgainWithItsHeadingsAsTheyWentOut) {
    if (!fs::exists(fs::path(FC_CORPUS_DIR) / "katrine.txt"))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    PlaceBuiltTool(folder.Path(), FC_TCR_EXE, "TCR");
    const struct {
        const char* Book;
        bool PlainRoads;
    } books[] = {{"katrine", false},  {"colonel", false}, {"frankenstein", false},
                 {"marianela", true}, {"kapitan", true},  {"sestry", true},
                 {"dickinson", false}};
    for (const auto& [book, plainRoads] : books) {
        SCOPED_TRACE(book);
        name = book;
        const fs::path corpus = fs::path(FC_CORPUS_DIR) / (name + ".txt");
        OpenFile(Write(name + ".txt", core::ReadWholeFile(core::FromFsPath(corpus.string()))));
        const std::string source = core::ReadWholeFile(core::CurrentBookFile());
        const Entries out = KindsAndWords(source);
        ASSERT_FALSE(out.empty());
        authorBox = BookHeadingText(source, "BookAuthor");
        titleBox = BookHeadingText(source, "BookTitle");
        dbName = titleBox.empty() ? name : titleBox;
        // Every book is made from the book as it was opened, then each is
        // opened again.
        std::vector<std::pair<const DeviceRoad*, std::string>> made;
        for (const DeviceRoad& road : DeviceRoads)
            if (road.Marked || plainRoads) made.emplace_back(&road, road.Make(*this));
        for (const auto& [road, path] : made) {
            SCOPED_TRACE(road->Name);
            OpenFile(path);
            const std::string again = core::ReadWholeFile(core::CurrentBookFile());
            const Entries back = KindsAndWords(again);
            EXPECT_EQ(CountOf(back, 'T'), CountOf(out, 'T'));
            EXPECT_EQ(CountOf(back, 'S'), CountOf(out, 'S'));
            EXPECT_EQ(back, out);
            // The made book's credit lines are none of the book's: it is
            // signed once, as every book the suite opens.
            if (road->Credit) {
                EXPECT_EQ(core::CountSubstring(again, "Foliocrafter program", true), 1);
            }
        }
    }
}

// What a reader shows of a made book: all after the book's body tag, or
// the whole text when it has none; words broken at a line's end whole.
std::string ShownPart(const std::string& made) {
    const size_t body = core::FindNoCaseAscii(made, "<BODY");
    std::string shown = Plain(body == std::string::npos ? made : made.substr(body));
    core::ReplaceAll(shown, "-\n", "");
    return shown;
}

// The editor's page head (its TITLE element, which the import fills with
// the author and the title) is the editor's own: no made book shows it. The
// book's author and title stand once each, as its author and title
// headings, and the book's own data names them where its format has a place
// for them.
TEST_F(DeviceContents, NoDeviceBookShowsTheEditorsPageHead) {
    const std::string pageHead = "Ann Lee. Stone Days";
    name = "page head";
    OpenFile(Write(name + ".html0",
                   core::ReplaceAllCopy(BookHtml(NovelInParts), "<TITLE>Stone Days</TITLE>",
                                        "<TITLE>" + pageHead + "</TITLE>")));
    PlaceBuiltTool(folder.Path(), FC_TCR_EXE, "TCR");
    // How often the made book names its author and title: once, where the
    // book's headings stand; the Kavo Reader book ends with a page of its own
    // that names them again.
    const struct {
        const char* Writer;
        int Names;
        std::function<std::string(DeviceContents&)> Text;
    } writers[] = {
        {"MobiPocket", 1, [](DeviceContents& t) { return t.MobiPocketText(); }},
        {"eBookMan", 1, [](DeviceContents& t) { return t.EBookManText(); }},
        {"LRF very simple", 1, [](DeviceContents& t) { return t.VerySimpleLrfText(); }},
        {"LRF simple", 1, [](DeviceContents& t) { return t.LrfMade("simple", "full").Lines; }},
        {"LRF advanced", 1, [](DeviceContents& t) { return t.LrfMade("advanced", "full").Lines; }},
        {"Kavo Reader", 2,
         [](DeviceContents& t) {
             return t.KavoReaderBook({.BookAuthorB = "Ann Lee", .BookTitleB = "Stone Days"}).Lines;
         }},
        {"Rocket", 1,
         [](DeviceContents& t) {
             t.RocketMenu();
             return t.rocketPage;
         }},
        {"PalmDOC", 1, [](DeviceContents& t) { return t.PalmDocText(); }},
        {"eReader", 1, [](DeviceContents& t) { return t.EReaderText(); }},
        {"TCR", 1, [](DeviceContents& t) { return t.TcrTextOpenedAgain(); }},
        {"iLiad text", 1,
         [](DeviceContents& t) { return core::ReadWholeFile(MakeIliad(t, false)); }},
        {"iLiad html", 1,
         [](DeviceContents& t) { return core::ReadWholeFile(MakeIliad(t, true)); }},
        {"VuviderBook", 1, [](DeviceContents& t) { return t.VuviderBookText(); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.Writer);
        const std::string shown = ShownPart(w.Text(*this));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.find(pageHead), std::string::npos) << shown.substr(0, 300);
        EXPECT_EQ(core::CountSubstring(shown, "Stone Days", true), w.Names) << shown.substr(0, 300);
        EXPECT_EQ(core::CountSubstring(shown, "Ann Lee", true), w.Names) << shown.substr(0, 300);
    }
    // The windows read the author and title from the book they show.
    name = "page head data";
    html::Document shown{1251};
    shown.Load(core::ReadWholeFile(core::CurrentBookFile()), 1251);
    bookdoc::LiveDocHooks().FileDoc = [&shown] { return &shown; };
    bookAuthor = bookdoc::GetBookAuthor(bookAuthor);
    bookTitle = bookdoc::GetBookTitle(bookTitle);
    bookdoc::ResetLiveDocHooks();
    for (const std::string& made : {Palm(palmlit::FileTypeMobiPocket, ".prc"), EBookManFile()}) {
        const palmdb::UnpackedBook book = palmdb::UnpackPalmBook(made);
        ASSERT_TRUE(book.Ok) << book.Error;
        EXPECT_NE(
            book.Output.find("<dc:Title>Stone Days</dc:Title><dc:Creator>Ann Lee</dc:Creator>"),
            std::string::npos)
            << book.Output.substr(0, 200);
    }
}

}  // namespace
}  // namespace mainwin::testing
