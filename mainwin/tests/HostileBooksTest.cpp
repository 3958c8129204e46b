// Books from outside that carry scripts, event handlers, links that run or
// leave the book and addresses of other places, opened as a person opens
// them on each import road: the working book that the view reads holds none
// of it, and keeps the book's words. The own book file saved from such a
// book carries none of it either.
#include <filesystem>
#include <vector>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/RocketContainer.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "importers/tests/PlainPdf.h"
#include "mainwin/ArchiveInput.h"
#include "platform/archive/tests/ZipBuilder.h"
#include "platform/html/Dom.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"

namespace mainwin::testing {
namespace {

// What a hostile book tries in the book's paragraphs; `form feed` with the
// form-feed forms of the tricks that an attribute reader of blanks alone
// let through.
std::string HostileParagraphs(bool formFeeds) {
    std::string p =
        "<p>First words of the book.</p>"
        "<p>Second <script>location='http://127.0.0.1:9/run'</script>words.</p>"
        "<p><img src=\"x\" onerror=\"if(x.indexOf('a')>=0)go()\">Third words.</p>"
        "<p><svg onload=\"go()\"><circle/></svg>Fourth words.</p>"
        "<p><details ontoggle=\"go()\" open>Fifth words.</details></p>"
        "<p style=\"background:url(http://127.0.0.1:9/b.png)\">Sixth words.</p>"
        "<p><a href=\"javascript:go()\">Seventh</a> <a href=\"file:///etc/passwd\">words</a>."
        "</p><p><iframe src=\"http://127.0.0.1:9/f\"></iframe>Eighth words.</p>";
    if (formFeeds)
        p += "<p><svg\fonload=go()>Ninth</svg> <details open\fontoggle=go()>words.</details></p>"
             "<p\fstyle=\"background:u\\72l(http://127.0.0.1:9/e.png)\">Tenth "
             "<img\fsrc=\"http://127.0.0.1:9/i.png\">words.</p>"
             "<link\frel=stylesheet\fhref=\"http://127.0.0.1:9/s.css\">"
             "<p style=\"background-image:image-set('http://127.0.0.1:9/s.png' 1x)\">Last words."
             "</p>";
    else
        p += "<p>Last words.</p>";
    return p;
}

std::string HostileFb2() {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<VuviderBook><description>"
           "<title-info><author><first-name>Ann</first-name><last-name>Lee</last-name></author>"
           "<book-title>Roads</book-title><annotation><p onclick=\"go()\">An annotation."
           "<script>go()</script></p></annotation></title-info></description><body><section>"
           "<title><p>Chapter One</p></title>" +
           HostileParagraphs(false) + "</section></body></VuviderBook>\n";
}

std::string HostilePage(bool formFeeds) {
    return "<html><head><title>Page</title><script>go()</script>"
           "<meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:9/r\"></head>"
           "<body onload=\"go()\">" +
           HostileParagraphs(formFeeds) + "</body></html>";
}

// The tricks, as they would stand in any markup that kept one.
const char* const Tricks[] = {"<script", "onerror",     "onload", "ontoggle",
                              "onclick", "javascript:", "file:",  "127.0.0.1",
                              "<svg",    "<iframe",     "\\72l(", "refresh"};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class HostileBooks : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
        const std::string tool = folder / "makedoc8";
        core::FileOperation(core::FaCopyFiles, core::FromFsPath(FC_MAKEDOC8_EXE), tool);
        std::filesystem::permissions(core::ToFsPath(tool), std::filesystem::perms::owner_all);
        core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
        core::Globals().InputExtensions = {"txt", "htm", "html", "fb2", "html0"};
    }
    void TearDown() override {
        ArchiveInput() = {};
        ResetImporters();
        MainwinTest::TearDown();
    }
    // The book opened from `path` into `book`: its working file as the view
    // reads it, with the kept description after it.
    std::string Open(core::BookSession& book, const std::string& path) {
        NoDocumentSurface surface;
        core::BookOpening opening{path, core::OpeningMode::NewFile};
        Show_book(book, opening, surface);
        if (book.LoadedPath.empty() || !core::FileExists(book.LoadedPath)) return "";
        const std::string kept = core::JoinPath(
            book.BookFolder, core::FileOperation(core::FaFileNameNoExtension, book.LoadedPath) +
                                 "Description.html0");
        return core::ReadWholeFile(book.LoadedPath) +
               (core::FileExists(kept) ? core::ReadWholeFile(kept) : "");
    }
    std::string Rocket(const std::string& name, const std::string& page) {
        core::MakeDir(folder / "rocket");
        std::vector<std::string> files;
        for (const auto& [entry, content] :
             {std::pair<std::string, std::string>{
                  core::FileOperation(core::FaFileNameNoExtension, name) + ".info",
                  "TYPE=2\nBODY=main.html\n"},
              {"main.html", page}}) {
            files.push_back(core::JoinPath(folder / "rocket", entry));
            core::WriteWholeFile(files.back(), content);
        }
        const std::string path = folder / name;
        EXPECT_TRUE(bookdoc::WriteRbFile(path, files));
        return path;
    }
    std::string Zip(const std::string& name, const std::string& entry, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(archives::testing::WriteZip(core::ToFsPath(path), {{entry, bytes}}));
        return path;
    }
};

TEST_F(HostileBooks, EveryRoadHandsTheViewABookWithoutWhatRunsOrLoads) {
    std::string error;
    palmdb::MobiBook mobi;
    mobi.Text = HostilePage(false);
    mobi.FullName = "Roads";
    bookdoc::FcHeaderFields fields;
    fields.Title = "Roads";
    const std::string ownBody = HostilePage(true) +
                                "<SPAN id=Fb2Description><DIV align=center onclick=\"go()\">"
                                "Kept description<script>go()</script></DIV></SPAN>";
    const struct {
        const char* road;
        std::string path;
        bool keepFormat, reformat;
    } roads[] = {
        {"VuviderBook", Write("roads.fb2", HostileFb2()), true, false},
        {"XML book", Write("roads.xml", HostileFb2()), true, false},
        {"VuviderBook in a zip", Zip("roads.fb2.zip", "roads.fb2", HostileFb2()), true, false},
        {"MobiPocket", Write("mobi.prc", palmdb::WriteMobiBook(mobi, error)), true, false},
        {"PalmDOC of HTML",
         Write("palm.pdb", palmdb::MakePalmDocBook(HostilePage(false), "Roads", error)), true,
         false},
        {"PalmDOC of HTML as a prc",
         Write("palm.prc", palmdb::MakePalmDocBook(HostilePage(false), "Roads", error)), true,
         false},
        {"Rocket book", Rocket("rocket.rb", HostilePage(true)), false, false},
        {"own book file", Write("own.html0", bookdoc::MakeFcFileHeader(fields, false) + ownBody),
         true, false},
        {"page as it is", Write("page.htm", HostilePage(true)), false, false},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        core::Settings().KeepBookFormat = r.keepFormat;
        core::Settings().ReformatHTML = r.reformat;
        messages.clear();
        core::BookSession book;
        const std::string shown = Open(book, r.path);
        ASSERT_FALSE(shown.empty()) << (messages.empty() ? "" : messages[0]);
        for (const char* words : {"First words", "Third words", "Sixth words", "Last words"})
            EXPECT_NE(shown.find(words), std::string::npos) << words << "\n" << shown;
        const std::string lower = Lower(shown);
        for (const char* trick : Tricks)
            EXPECT_EQ(lower.find(trick), std::string::npos) << trick << "\n" << shown;
    }
}

// A PDF of three lines, each under a link: a script address, a file of the
// disk, and a program to launch.
std::string PdfOfHostileLinks() {
    const std::string stream =
        "BT /F1 10 Tf 12 TL 56 790 Td T* (Script link words.) Tj T* (File link words.) Tj "
        "T* (Launch link words.) Tj ET";
    auto link = [](int row, const std::string& action) {
        const int top = 790 - 12 * row;
        return "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [50 " +
               std::to_string(top - 3) + " 300 " + std::to_string(top + 9) + "] /A " + action +
               " >>";
    };
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R "
        ">> >> /Contents 4 0 R /Annots [6 0 R 7 0 R 8 0 R] >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        link(1, "<< /S /URI /URI (javascript:alert\\(1\\)) >>"),
        link(2, "<< /S /URI /URI (file:///etc/passwd) >>"),
        link(3, "<< /S /Launch /F (/bin/sh) >>"),
    };
    return importers::testing::PdfOfObjects(objects);
}

// A PDF's links that would run a script, open a file of the disk or start a
// program are not kept; their words are.
TEST_F(HostileBooks, PdfLinksThatRunOrOpenFilesAreNotKept) {
    const std::string tool = folder / "pdftohtml";
    core::FileOperation(core::FaCopyFiles, core::FromFsPath(FC_PDFTOHTML_EXE), tool);
    std::filesystem::permissions(core::ToFsPath(tool), std::filesystem::perms::owner_all);
    core::BookSession book;
    const std::string shown = Open(book, Write("links.pdf", PdfOfHostileLinks()));
    ASSERT_FALSE(shown.empty()) << (messages.empty() ? "" : messages[0]);
    for (const char* words : {"Script link words", "File link words", "Launch link words"})
        EXPECT_NE(shown.find(words), std::string::npos) << words << "\n" << shown;
    const std::string lower = Lower(shown);
    for (const char* link : {"javascript:", "file:", "/bin/sh", "passwd"})
        EXPECT_EQ(lower.find(link), std::string::npos) << link << "\n" << shown;
}

// What a book is saved as after such a book came in follows from the clean
// working book: the own book file saved from an own book file of elsewhere
// carries no script, handler or outside address, in its text or in its kept
// description.
TEST_F(HostileBooks, TheOwnBookFileSavedFromSuchABookCarriesNoneOfIt) {
    bookdoc::FcHeaderFields fields;
    fields.Title = "Roads";
    core::BookSession& book = core::Session();
    core::MakeDir(folder / "shelf");
    const std::string own = Write("shelf\\roads.html0",
                                  bookdoc::MakeFcFileHeader(fields, false) + HostilePage(true) +
                                      "<SPAN id=Fb2Description><DIV align=center onclick=\"go()\">"
                                      "An annotation<script>go()</script></DIV></SPAN>");
    ASSERT_FALSE(Open(book, own).empty()) << (messages.empty() ? "" : messages[0]);
    // The book saved into its own book file, as a person saves it.
    const std::string working = core::CurrentBookFile();
    html::Document doc;
    doc.Load(core::ReadWholeFile(working), 1251);
    ASSERT_EQ(book.InputPath, own);
    ASSERT_TRUE(SaveCurrentHTML(book, working, doc));
    const std::string saved = core::ReadWholeFile(book.InputPath);
    EXPECT_NE(saved.find("Last words"), std::string::npos) << saved;
    EXPECT_NE(saved.find("An annotation"), std::string::npos) << saved;
    const std::string lower = Lower(saved);
    for (const char* trick : Tricks)
        EXPECT_EQ(lower.find(trick), std::string::npos) << trick << "\n" << saved;
}

}  // namespace
}  // namespace mainwin::testing
