#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/OwnBookFile.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "importers/tests/PlainPdf.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/MainState.h"
#include "mainwin/Navigation.h"
#include "mainwin/RecentList.h"
#include "platform/archive/tests/ZipBuilder.h"
#include "platform/html/Browser.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace mainwin::testing {
namespace {

class FakeSurface : public IBookSurface {
  public:
    bool HasDocument() override { return hasDocument; }
    bool SwitchDesignOffAndWait(int) override {
        ++designOffWaits;
        return true;
    }
    void Navigate(const std::string& url) override { urls.push_back(url); }
    bool hasDocument = true;
    int designOffWaits = 0;
    std::vector<std::string> urls;
};

// An import service of test routines, one by extension; unbound again at
// its end.
class FakeImports : public core::IImportService {
  public:
    using Routine =
        std::function<core::ImportOutcome(core::BookSession& book, std::string& inputPath)>;
    FakeImports(const std::string& extension, Routine routine) {
        importers_[extension].routine = std::move(routine);
        UseImportService(this);
    }
    ~FakeImports() override { ResetImporters(); }
    core::IBookImporter* ImporterFor(const std::string& extension) override {
        const auto it = importers_.find(extension);
        return it == importers_.end() ? nullptr : &it->second;
    }
    void ForgetLastImport() override {}

  private:
    struct Importer : core::IBookImporter {
        core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override {
            return routine(book, inputPath);
        }
        Routine routine;
    };
    std::map<std::string, Importer> importers_;
};

class InputCheck : public MainwinTest {};

TEST_F(InputCheck, MessagesTable) {
    const std::string empty = Write("empty.txt", "");
    const std::string nine = Write("nine.tcr", "!!8-Bit!!");
    // A name whose size cannot be read: a folder under a book's name.
    const std::string shelf = folder / "shelf.txt";
    core::MakeDir(shelf);
    const std::string ten = Write("ten.txt", "1234567890");
    const std::string caps = Write("BIG.TXT", "some text for the check");
    const std::string lit = Write("book.lit", "ITOLITLS and more bytes");
    // A book file over the limit, as a sparse file: its bytes are never read.
    const std::string big = Write("big.html0", "");
    ASSERT_EQ(::truncate(core::ToFsPath(big).c_str(), (512 << 20) + 1), 0);
    // A text an importer converts is refused at a quarter of that, since its
    // converted book grows to about twice its size; an own book file of that
    // size still opens.
    const std::string bigText = Write("big.txt", "");
    ASSERT_EQ(::truncate(core::ToFsPath(bigText).c_str(), (128 << 20) + 1), 0);
    const std::string bigOwn = Write("big2.html0", "<!fcfile ");
    ASSERT_EQ(::truncate(core::ToFsPath(bigOwn).c_str(), (128 << 20) + 1), 0);
    // A library named as a text, and texts that only look odd.
    std::string library =
        "\x7F"
        "ELF\x02\x01\x01";
    for (int i = 0; i < 200; ++i) library += std::string("\0\0\x10\x03\0\x3E\0\x01", 8) + "lib";
    const std::string binaryText = Write("library.txt", library);
    const std::string binaryPage = Write("page.htm", library);
    const std::string utf16 =
        Write("utf16.txt", std::string("\xFF\xFE"
                                       "A\0 \0b\0o\0o\0k\0 \0o\0f\0 \0w\0o\0r\0d\0s\0",
                                       32));
    const std::string packedOwn = Write("packed.html0", library.insert(0, "<!fcfile 1"));
    struct Case {
        std::string path;
        bool ok;
        std::string message;  // prefix of the message, "" for none
    } cases[] = {
        {binaryText, false,
         "The file holds no text (a program or other binary data?), not opened: \r\n"},
        {binaryPage, false,
         "The file holds no text (a program or other binary data?), not opened: \r\n"},
        {utf16, true, ""},
        {packedOwn, true, ""},
        {"http://example.org/book.txt", false, "Web browsing is not currenly supported: \r\n"},
        {"ftp://example.org/book.txt", false, "Web browsing is not currenly supported: \r\n"},
        {"HTTP://example.org/book.txt", false,
         "File not found: \r\n"},  // only lower case is a web address
        {folder / "missing.txt", false, "File not found: \r\n"},
        {empty, false, "Empty file: \r\n"},
        {nine, false, "The file holds only 9 bytes, too few for a book: \r\n"},
        {shelf, false, "The size of the file cannot be read, not opened: \r\n"},
        {big, false, "File larger than 512 MB, not opened: \r\n"},
        {bigText, false, "File larger than 128 MB, not opened: \r\n"},
        {bigOwn, true, ""},
        {ten, true, ""},
        {caps, true, ""},
        // No unpacker beside the program: it is not part of this system.
        {lit, false,
         "MS Reader (lit) books cannot be opened here: the LIT unpacker clit is not part of "
         "this system.\r\n"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.path);
        messages.clear();
        std::string ext;
        bool ok = true;
        CheckInputFile(core::Session(), c.path, ext, ok);
        EXPECT_EQ(ok, c.ok);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(ext, c.path == bigOwn || c.path == packedOwn ? "html0" : "txt");
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message + core::ToFsPath(c.path));
        }
    }
}

TEST_F(InputCheck, UnknownExtensionIsTriedAsArchive) {
    const std::string zipLike = folder / "book.bin";
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(zipLike), {{"inner.fb2", "<VuviderBook>enough bytes</VuviderBook>"}}));
    const std::string other = Write("book.xyz", "just some bytes, no archive");
    core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
    core::Globals().InputExtensions = {"txt", "htm", "html", "fb2", "html0"};
    std::string path = zipLike, ext;
    bool ok = false;
    CheckInputFile(core::Session(), path, ext, ok);
    EXPECT_TRUE(ok);
    // The book inside is the one the opening goes on with.
    EXPECT_EQ(path, core::JoinPath(folder / "UnpackedArchive", "inner.fb2"));
    EXPECT_EQ(ext, "fb2");
    EXPECT_TRUE(MainWin().Book.InputFromArchive);

    path = other;
    CheckInputFile(core::Session(), path, ext, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Not supported input file format: \r\n" + core::ToFsPath(other));
    core::Settings().RusHelp = true;
    CheckInputFile(core::Session(), path, ext, ok);
    EXPECT_EQ(messages.back(),
              "Неподдерживаемый формат входного файла: \r\n" + core::ToFsPath(other));
}

// The opening looks at a file's bytes, not only at its name: an archive is
// unpacked, a PDF opened as a PDF and a Kavo Reader book told as one the
// program cannot convert, whatever they are named; bytes that are no text
// under a text kind's name are refused by that kind's name.
TEST_F(InputCheck, TheBytesOfAFileTellWhatItIs) {
    core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
    core::Globals().InputExtensions = {"txt", "htm", "html", "fb2", "html0", "pdf"};
    const std::string book = Write("inner.fb2", "<VuviderBook>enough bytes</VuviderBook>");
    bool deleteSource = false;
    ASSERT_TRUE(ZipOneFile(book, folder / "zipped.fb2", deleteSource));
    ASSERT_TRUE(ZipOneFile(book, folder / "zipped.txt", deleteSource));
    std::string noise;
    for (uint32_t x = 12345; noise.size() < 50000;) {
        x = x * 1103515245 + 12345;
        noise += static_cast<char>(x >> 16);
    }
    const std::string pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n";
    const std::string lrf = std::string("L\0R\0F\0\0\0", 8) + std::string(100, '\x01');
    const struct {
        std::string path;
        const char* extension;  // "" when refused
        const char* message;    // of a refusal
    } cases[] = {
        {folder / "zipped.fb2", "fb2", ""},
        {folder / "zipped.txt", "fb2", ""},
        {Write("document.fb2", pdf), "pdf", ""},
        {Write("document.bin", pdf), "pdf", ""},
        {Write("noise.fb2", noise), "",
         "This is no VuviderBook file (its bytes are no text), not opened: \r\n"},
        {Write("noise.xml", noise), "",
         "This is no XML file (its bytes are no text), not opened: \r\n"},
        {Write("noise.txt", noise), "",
         "The file holds no text (a program or other binary data?), not opened: \r\n"},
        // The suite makes LRF books but reads none: it says so, by the kind.
        {Write("book.lrf", lrf), "",
         "This is an LRF book, a kind of book the program makes but does not read; not "
         "opened: \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        messages.clear();
        std::string path = c.path, ext;
        bool ok = false;
        CheckInputFile(core::Session(), path, ext, ok);
        EXPECT_EQ(ok, *c.extension != '\0');
        if (ok) {
            EXPECT_EQ(ext, c.extension);
            EXPECT_TRUE(messages.empty()) << messages[0];
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{c.message + core::ToFsPath(c.path)});
        }
    }
}

class ShowBook : public MainwinTest {};

TEST_F(ShowBook, OwnBookFileOpensIntoAFreshBookFolder) {
    std::string path = Write("My #1 100%.html0",
                             "<HTML><BODY><DIV align=justify>Text of the book</DIV></BODY></HTML>");
    FakeSurface surface;
    core::BookOpening brought{path, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, surface);
    EXPECT_TRUE(messages.empty()) << messages[0];
    ASSERT_EQ(surface.urls.size(), 1u);
    const MainWinState& m = MainWin();
    EXPECT_EQ(m.BookFolderCount, 1);
    EXPECT_EQ(core::CurrentBookFile(),
              core::JoinPath(core::Session().BookFolder, "My #1 100%.html0"));
    EXPECT_TRUE(core::FileExists(core::CurrentBookFile()));
    EXPECT_EQ(m.Book.InputPath, path);
    EXPECT_EQ(m.Book.InputExtension, "html0");
    EXPECT_EQ(surface.designOffWaits, 1);
    // The url names the working file exactly: "#" and "%" are encoded.
    EXPECT_EQ(surface.urls[0].find('#'), std::string::npos);
    EXPECT_EQ(ProgramPathOfUrl(surface.urls[0]), core::CurrentBookFile());
    // The opening waits as the session's pending load for the view's load,
    // whose navigation is the program's.
    EXPECT_TRUE(core::Session().PendingLoad.Is(core::OpeningMode::NewFile));
    EXPECT_TRUE(core::Session().PendingLoad.ProgramNavigation);
    EXPECT_EQ(core::Session().PendingLoad.Path, path);
    // The safety copy is this instance's and is gone after the call.
    EXPECT_NE(InputCopyFolder().find("tmp"), std::string::npos);
    EXPECT_FALSE(core::FolderExists(InputCopyFolder()));
}

// The reload commands (the settings dialog's among them) hand an opening of
// mode Reload: same book folder, no new recent row.
TEST_F(ShowBook, ReloadKeepsTheBookFolderAndTheRecentList) {
    const auto recentRows = [] {
        const std::vector<core::RecentBook>& list = core::Settings().Recent;
        return std::count_if(list.begin(), list.end(),
                             [](const core::RecentBook& e) { return e.BookName == "book"; });
    };
    std::string path = Write("book.html0", "<HTML><BODY>Text of the book</BODY></HTML>");
    FakeSurface surface;
    core::BookOpening brought{path, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, surface);
    DropPendingLoad(core::Session());
    ASSERT_EQ(MainWin().BookFolderCount, 1);
    ASSERT_EQ(recentRows(), 1);
    core::BookOpening again{path, core::OpeningMode::Reload};
    Show_book(core::Session(), again, surface);
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(surface.urls.size(), 2u);
    EXPECT_EQ(MainWin().BookFolderCount, 1);
    EXPECT_EQ(recentRows(), 1);
}

TEST_F(ShowBook, MissingImporterSaysCannotConvertAndLeavesNoFolder) {
    std::string first = Write("a.txt", "plain text of a book");
    FakeSurface surface;
    for (int i = 0; i < 2; ++i) {
        std::string path = first;
        core::BookOpening brought{path, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, surface);
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "cannot convert to Foliocrafter format\r\n" + core::ToFsPath(first));
    EXPECT_EQ(MainWin().BookFolderCount, 0);
    EXPECT_FALSE(core::FolderExists(core::JoinPath(core::InstanceWorkFolder(), "1")));
    EXPECT_TRUE(surface.urls.empty());
    // The failed opening is no longer pending.
    EXPECT_TRUE(core::Session().PendingLoad.Is(core::OpeningMode::Other));
    EXPECT_TRUE(core::Session().PendingLoad.Path.empty());
    EXPECT_TRUE(core::FileExists(first));
}

TEST_F(ShowBook, OnlyTheBlankPageIsTakenAsHtmlBeforeTheImporterLands) {
    MakeBlankPageFile("");
    FakeSurface surface;
    std::string blank = BlankPagePath();
    core::BookOpening blankPage{blank, core::OpeningMode::BlankPage};
    Show_book(core::Session(), blankPage, surface);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(surface.urls.size(), 1u);
    // The page is taken as an importer's result: its copy in the book folder.
    EXPECT_EQ(ProgramPathOfUrl(surface.urls[0]),
              core::JoinPath(core::Session().BookFolder, "FoliocrafterBlank.htm"));
    std::string page = Write("page.htm", "<HTML><BODY>a page</BODY></HTML>");
    core::BookOpening otherPage{page};
    Show_book(core::Session(), otherPage, surface);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("cannot convert to Foliocrafter format", 0), 0u);
    EXPECT_EQ(surface.urls.size(), 1u);
    // The failed opening leaves the name of the book that stays open.
    EXPECT_EQ(MainWin().Book.BookName, "FoliocrafterBlank");
    EXPECT_EQ(core::Settings().Recent.size(), 1u);
}

TEST_F(ShowBook, RegisteredImporterFailureEndsQuietlyAndRestoresTheInput) {
    std::string input = Write("b.pdf", "%PDF-1.4 a pretend pdf");
    FakeImports imports("pdf", [](core::BookSession&, std::string& p) {
        core::FileOperation(core::FaDeleteFiles, p);  // an importer that consumed its input
        return core::ImportOutcome{"", true};
    });
    FakeSurface surface;
    MainWin().Book.BookName = "shown";
    core::BookOpening opening{input};
    Show_book(core::Session(), opening, surface);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(surface.urls.empty());
    EXPECT_TRUE(core::FileExists(input));  // put back from the safety copy
    // The book still shown keeps its name (the recent list takes it at the close).
    EXPECT_EQ(MainWin().Book.BookName, "shown");
}

// An opening that fails leaves the open book's session as it was, whole: what
// the opening cleared first and what the importer wrote into it are undone.
TEST_F(ShowBook, AFailedOpeningLeavesTheOpenBooksSessionWhole) {
    struct Case {
        const char* name;
        bool reportsFailure;  // else the importer gives no working file
        size_t messages;
    } cases[] = {{"the importer reports a failure", true, 0}, {"no working file", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        std::string input = Write("c.pdf", "%PDF-1.4 a pretend pdf");
        FakeImports imports("pdf", [&c](core::BookSession& opened, std::string&) {
            opened.BookGenre = "sf_history";
            opened.BookTitle = "Half-read Title";
            core::ImportOutcome outcome;
            outcome.ReportedFailure = c.reportsFailure;
            return outcome;
        });
        core::BookSession& book = MainWin().Book;
        book = {};
        book.BookFolder = folder / "open";
        core::MakeDir(book.BookFolder);
        book.InputPath = folder / "open.fb2";
        book.InputFolder = WithSlash(folder.Path());
        book.InputExtension = "fb2";
        book.BookName = "open";
        book.LoadedPath = folder / "open\\open.html0";
        book.BookTitle = "Open Title";
        book.BookAuthor = "Open Author";
        book.BookGenre = "prose_classic";
        book.PictureSourcePath = book.InputPath;
        book.InputFromArchive = true;
        const core::BookSession before = book;
        FakeSurface surface;
        core::BookOpening opening{input};
        Show_book(core::Session(), opening, surface);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_TRUE(surface.urls.empty());
        const auto facts = [](const core::BookSession& b) {
            return std::vector<std::string>{
                b.BookFolder,        b.InputPath,
                b.InputFolder,       b.InputExtension,
                b.BookName,          b.BookTitle,
                b.BookAuthor,        b.BookGenre,
                b.PictureSourcePath, b.InputFromArchive ? "archive" : "file",
                b.LoadedPath};
        };
        EXPECT_EQ(facts(book), facts(before));
        EXPECT_TRUE(core::FolderExists(book.BookFolder));
    }
}

// A converted book that the program could not read is not shown as a blank
// view: the opening ends with a message and leaves no book folder.
TEST_F(ShowBook, ConvertedBookOverTheBookLimitEndsWithAMessage) {
    std::string input = Write("big.txt", "a text that converts to a large book");
    FakeImports imports("txt", [](core::BookSession& opened, std::string&) {
        const std::string working = core::JoinPath(opened.BookFolder, "big.html0");
        core::WriteWholeFile(working, "");
        // Sparse: no byte of it is written or read.
        EXPECT_EQ(::truncate(core::ToFsPath(working).c_str(), (512 << 20) + 1), 0);
        return core::ImportOutcome{working};
    });
    FakeSurface surface;
    std::string path = input;
    core::BookOpening brought{path, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, surface);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The converted book is larger than 512 MB and cannot be opened: \r\n" +
                               core::ToFsPath(input));
    EXPECT_TRUE(surface.urls.empty());
    EXPECT_EQ(MainWin().BookFolderCount, 0);
    EXPECT_TRUE(core::FileExists(input));
}

// The opening works on the session it is handed, from the input check to the
// view's load: it hands that session to the importer, which reads the book it
// converts there (the folder of its input, not the last book's), and keeps
// its pending load there. The program's bound session, another book's, is
// left as it was.
TEST_F(ShowBook, TheOpeningWorksOnTheSessionItIsHanded) {
    core::MakeDir(folder / "first");
    core::MakeDir(folder / "second");
    std::string first = Write("first\\a.html0", "<HTML><BODY>First book</BODY></HTML>");
    const std::string second = Write("second\\b.txt", "second book");
    std::string seenInputFolder, seenBookFolder;
    const core::BookSession* handed = nullptr;
    FakeImports imports("txt", [&](core::BookSession& opened, std::string& p) {
        handed = &opened;
        seenInputFolder = opened.InputFolder;
        seenBookFolder = opened.BookFolder;
        const std::string working = core::JoinPath(opened.BookFolder, "b.html0");
        core::WriteWholeFile(working, "<HTML><BODY>" + core::ReadWholeFile(p) + "</BODY></HTML>");
        return core::ImportOutcome{working};
    });
    core::BookSession& bound = core::Session();
    bound.BookFolder = folder / "bound";
    bound.InputPath = folder / "bound.fb2";
    bound.LoadedPath = folder / "bound\\bound.html0";
    bound.BookName = "bound";
    bound.BookTitle = "Bound Title";
    bound.UndoStepCount = 5;
    bound.PendingLoad = {bound.InputPath, core::OpeningMode::RecentList};
    const auto facts = [](const core::BookSession& b) {
        return std::vector<std::string>{b.BookFolder,
                                        b.InputPath,
                                        b.InputFolder,
                                        b.BookName,
                                        b.BookTitle,
                                        b.PendingLoad.Path,
                                        std::to_string(b.UndoStepCount),
                                        std::to_string(static_cast<int>(b.PendingLoad.Mode)),
                                        b.LoadedPath};
    };
    const std::vector<std::string> boundBefore = facts(bound);

    core::BookSession own;
    FakeSurface surface;
    core::BookOpening brought{first, core::OpeningMode::NewFile};
    Show_book(own, brought, surface);
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(own.InputPath, first);
    EXPECT_EQ(ProgramPathOfUrl(surface.urls.at(0)), core::JoinPath(own.BookFolder, "a.html0"));
    EXPECT_TRUE(own.PendingLoad.Is(core::OpeningMode::NewFile));
    DropPendingLoad(own);
    const std::string firstBookFolder = own.BookFolder;

    core::BookOpening broughtNext{second, core::OpeningMode::NewFile};
    Show_book(own, broughtNext, surface);
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(handed, &own);
    EXPECT_EQ(seenInputFolder, core::FileOperation(core::FaFolderPart, second));
    EXPECT_NE(seenBookFolder, firstBookFolder);
    EXPECT_EQ(own.InputPath, second);
    EXPECT_EQ(own.BookFolder, seenBookFolder);
    EXPECT_EQ(own.LoadedFolder, WithSlash(seenBookFolder));
    EXPECT_EQ(core::JoinPath(seenBookFolder, "b.html0"), own.LoadedPath);
    EXPECT_EQ(own.BookName, "b");
    EXPECT_TRUE(own.PendingLoad.Is(core::OpeningMode::NewFile));

    // Read again in another code page: the view reads the working file again,
    // and nothing else of the book changes.
    DropPendingLoad(own);
    const core::BookSession loaded = own;
    core::BookOpening reencoded{loaded.LoadedPath};
    reencoded.Mode = core::OpeningMode::EncodingReload;
    Show_book(own, reencoded, surface);
    ASSERT_EQ(surface.urls.size(), 3u);
    EXPECT_EQ(ProgramPathOfUrl(surface.urls[2]), own.LoadedPath);
    EXPECT_TRUE(own.PendingLoad.Is(core::OpeningMode::EncodingReload));
    EXPECT_EQ(own.BookFolder, loaded.BookFolder);
    EXPECT_EQ(own.InputPath, loaded.InputPath);

    // A refused opening ends the pending load of the session it was handed.
    own.PendingLoad = {};
    core::BookOpening missing{folder / "missing.txt", core::OpeningMode::NewFile};
    Show_book(own, missing, surface);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(own.PendingLoad.Is(core::OpeningMode::Other));
    EXPECT_TRUE(own.LoadedPath == loaded.LoadedPath);

    EXPECT_EQ(facts(core::Session()), boundBefore);
}

// A book dropped onto the toolbar or the status bar says so in its opening:
// the Open dialog then starts where the book came from (the archive's folder
// for a book taken out of one); a book dropped elsewhere leaves it.
TEST_F(ShowBook, ADropOntoTheControlsMovesTheOpenDialogsFolder) {
    core::MakeDir(folder / "shelf");
    core::MakeDir(folder / "packed");
    const std::string plain = Write("shelf\\a.html0", "<HTML><BODY>A book</BODY></HTML>");
    const std::string zip = folder / "packed\\b.zip";
    ASSERT_TRUE(archives::testing::WriteZip(
        core::ToFsPath(zip), {{"b.html0", "<HTML><BODY>B book in a zip</BODY></HTML>"}}));
    core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
    core::Globals().InputExtensions = {"txt", "htm", "html", "fb2", "html0"};
    struct Case {
        std::string path;
        bool onControls;
        std::string openFolder;
    } cases[] = {
        {plain, true, WithSlash(folder / "shelf")},
        {plain, false, "\\before\\"},
        {zip, true, WithSlash(folder / "packed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.onControls ? " on the controls" : " elsewhere"));
        core::Settings().OpenFolder = "\\before\\";
        core::BookSession own;
        FakeSurface surface;
        core::BookOpening dropped{c.path, core::OpeningMode::NewFile};
        dropped.DroppedOnControls = c.onControls;
        Show_book(own, dropped, surface);
        EXPECT_TRUE(messages.empty()) << messages[0];
        EXPECT_EQ(surface.urls.size(), 1u);
        EXPECT_EQ(core::Settings().OpenFolder, c.openFolder);
    }
}

// A book of the recent list takes its input from its own row, which travels
// in the opening: its input file, or its working file when the input is
// gone; the row at the top of the list (another book's here) is not read.
TEST_F(ShowBook, ABookOfTheRecentListTakesItsInputFromItsRow) {
    core::MakeDir(folder / "kept");
    const std::string working = Write("kept\\c.html0", "<HTML><BODY>C book</BODY></HTML>");
    const std::string other = Write("other.txt", "another book's input");
    for (const bool inputThere : {true, false}) {
        SCOPED_TRACE(inputThere ? "input there" : "input gone");
        const std::string input = folder / "c.txt";
        if (inputThere)
            Write("c.txt", "the input of the c book");
        else
            core::FileOperation(core::FaDeleteFiles, input);
        core::Settings().Recent.assign(1, core::RecentBook{});
        core::Settings().Recent[0].BookName = "other";
        core::Settings().Recent[0].InputPath = other;
        core::BookSession own;
        FakeSurface surface;
        core::BookOpening chosen{working, core::OpeningMode::RecentList};
        chosen.WithRow(input, working);
        Show_book(own, chosen, surface);
        EXPECT_TRUE(messages.empty()) << messages[0];
        EXPECT_EQ(own.InputPath, inputThere ? input : working);
        EXPECT_EQ(own.InputExtension, inputThere ? "txt" : "html0");
    }
}

TEST_F(ShowBook, StartUpRegistersTheBookImporters) {
    BindSuiteServices();
    for (const char* extension : {"txt", "fb2", "xml", "kml", "tcr"})
        EXPECT_NE(ImporterFor(extension), nullptr) << extension;
    // The tcr row reports its failure itself: no second message.
    std::string input = Write("b.tcr", std::string(2000, 'p'));
    FakeSurface surface;
    core::BookOpening opening{input};
    Show_book(core::Session(), opening, surface);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot convert tcr-file"), std::string::npos) << messages[0];
    EXPECT_TRUE(surface.urls.empty());
    ResetImporters();
}

// A damaged book, opened as a person opens it, is refused with one message:
// the route's own and, on the next line, why its tool refused the book.
namespace damaged {

std::string U16(uint32_t v) {
    return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string U32(uint32_t v) {
    return U16(v >> 16) + U16(v & 0xFFFF);
}

// A PalmDOC book of three records whose text records' offsets lie past the
// file: it holds no text that could be read (a book cut short after its first
// text opens with what it holds).
std::string LyingPalmDoc() {
    const std::string text = "The road ran along the river for a mile.";
    std::string record0 =
        U16(1) + U16(0) + U32(static_cast<uint32_t>(2 * text.size())) + U16(2) + U16(4096) + U32(0);
    std::string head = "Road";
    head.resize(32, '\0');
    head += U16(0) + U16(0) + U32(0xC6A1B2C3u) + U32(0xC6A1B2C3u) + U32(0) + U32(0) + U32(0) +
            U32(0) + "TEXtREAd" + U32(0) + U32(0) + U16(3);
    const uint32_t first = 78 + 8 * 3 + 2;
    head += U32(first) + U32(0) + U32(0x00FFFFFF) + U32(1) + U32(0x01FFFFFF) + U32(2);
    return head + U16(0) + record0 + text + text;
}

// A Psion book whose text would be 535 MB: one dictionary entry of 255
// letters, and codes that each stand for it.
std::string HugePsionBook() {
    std::string file = "!!8-Bit!!";
    file += static_cast<char>(255);
    file += std::string(255, 'a');
    file += std::string(255, '\0');
    file += std::string((uint64_t{535} << 20) / 255, '\0');
    return file;
}

// A PDF cut in the middle, before its cross-reference table.
std::string CutPdf() {
    const std::string page =
        "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
        "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\nendobj\n";
    return page.substr(0, page.size() / 2);
}

}  // namespace damaged

TEST_F(ShowBook, ADamagedBookIsRefusedOnceWithWhy) {
    core::InitGlobalDefinitions();
    UseInstanceWorkFolders();
    BindSuiteServices();
    for (const auto& [built, name] :
         {std::pair{FC_PDFTOHTML_EXE, "pdftohtml"}, std::pair{FC_MAKEDOC8_EXE, "makedoc8"},
          std::pair{FC_TCR_EXE, "TCR"}}) {
        const std::string tool = folder / name;
        core::FileOperation(core::FaCopyFiles, core::FromFsPath(built), tool);
        std::filesystem::permissions(core::ToFsPath(tool), std::filesystem::perms::owner_all);
    }
    core::Globals().UnpackedArchiveFolder = folder / "UnpackedArchive";
    ArchiveInput().BookSizeCap = 1 << 20;
    ASSERT_TRUE(archives::testing::WriteZip(core::ToFsPath(folder / "bomb.zip"),
                                            {{"zeros.txt", std::string(3 << 20, '\0')}}));
    const struct {
        std::string path;
        std::string message;  // after the path and a line end, or the whole
    } cases[] = {
        {Write("cut.pdf", damaged::CutPdf()),
         "cannot convert pdf-file to Foliocrafter format\r\nthe file cannot be read as a PDF: it "
         "is damaged or cut short"},
        {Write("lying.pdb", damaged::LyingPalmDoc()),
         "cannot unpack Palm-file\r\nthe file is cut short before its text"},
        {Write("lying.prc", damaged::LyingPalmDoc()),
         "cannot unpack Palm-file\r\nthe file is cut short before its text"},
        {Write("huge.tcr", damaged::HugePsionBook()),
         "cannot convert tcr-file to Foliocrafter format\r\nthe text would hold 560988015 bytes; "
         "texts over 128 MB are refused"},
        {folder / "bomb.zip", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        messages.clear();
        core::BookOpening opening{c.path};
        FakeSurface surface;
        Show_book(core::Session(), opening, surface);
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        const std::string expected =
            c.message.empty() ? "zeros.txt unpacks to more than 1 MB, more than a book may hold"
                              : core::Utf8Text(core::ShownPath(c.path)) + "\r\n" + c.message;
        EXPECT_EQ(messages[0].substr(0, expected.size()), expected) << messages[0];
        EXPECT_TRUE(surface.urls.empty());
    }
    ArchiveInput() = {};
    ResetImporters();
}

// The books of every importer that runs here open into a session of their
// own while the program's session holds another book: each is made in its
// own session's folder, and the program's session and its book folder are
// left as they were. A routine of the import that read the program's
// session would write the other book's folder, genre or left-out pictures,
// or name the book by the other book's name.
// The bytes of a picture that the imaging layer reads whole.
std::string OwnPicture() {
    imaging::Picture picture;
    picture.Create(6, 6, {200, 40, 40});
    const std::string made = (std::filesystem::temp_directory_path() /
                              ("fc_own_picture_" + std::to_string(getpid()) + ".png"))
                                 .string();
    picture.Save(made, "PNG");
    std::string bytes = core::ReadWholeFile(core::FromFsPath(made));
    std::filesystem::remove(made);
    return bytes;
}

TEST_F(ShowBook, EveryImporterFillsTheSessionItIsHandedAndLeavesTheProgramsBook) {
    core::InitGlobalDefinitions();
    UseInstanceWorkFolders();
    BindSuiteServices();
    const std::string pdftohtml = folder / "pdftohtml";
    core::FileOperation(core::FaCopyFiles, core::FromFsPath(FC_PDFTOHTML_EXE), pdftohtml);
    std::filesystem::permissions(core::ToFsPath(pdftohtml), std::filesystem::perms::owner_all);
    // A stand-in unpacker that lays out a package of two pages and a picture.
    core::MakeDir(folder / "package");
    const auto packageFile = [&](const std::string& name, const std::string& text) {
        core::WriteWholeFile(core::JoinPath(folder / "package", name), text);
    };
    packageFile("book.opf",
                "<package><metadata><dc:Title>Lit Road</dc:Title><dc:Creator>Ann Lee"
                "</dc:Creator></metadata><manifest>"
                "<item id=\"p1\" href=\"p1.htm\" media-type=\"text/x-oeb1-document\"/>"
                "<item id=\"p2\" href=\"p2.htm\" media-type=\"text/x-oeb1-document\"/>"
                "<item id=\"pic\" href=\"pic.gif\" media-type=\"image/gif\"/>"
                "</manifest></package>");
    packageFile("p1.htm",
                "<html><body><P>The first page of the lit book. <IMG src=\"pic.gif\">"
                "</P></body></html>");
    packageFile("p2.htm", "<html><body><P>The second page of the lit book.</P></body></html>");
    // (No picture: a picture's signature would make its header read.)
    packageFile("pic.gif", "words, not a picture");
    const std::string clit = folder / core::Globals().ClitExeName;
    core::WriteWholeFile(clit,
                         "#!/bin/sh\ncp -r '" + core::ToFsPath(folder / "package") + "'/. .\n");
    std::filesystem::permissions(core::ToFsPath(clit), std::filesystem::perms::owner_all);

    bookdoc::FcHeaderFields fields;
    fields.Title = "Own Road";
    fields.Genre = "poetry";
    const std::string own = Write(
        "own.html0", bookdoc::MakeFcFileHeader(fields, false) +
                         "<HTML><BODY><DIV>The own book's text. <IMG src=\"own.png\"></DIV></BODY>"
                         "</HTML>" +
                         bookdoc::MakePictureDataBlock("own.png", OwnPicture()));
    const std::string plainOwn =
        Write("plain.html0",
              "<HTML><BODY><DIV>A plain book of the program's dialect.</DIV>"
              "</BODY></HTML>");
    const std::string fb2 = Write(
        "tale.fb2",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook><description><title-info>"
        "<genre>adventure</genre><author><first-name>Mary</first-name><last-name>Fields"
        "</last-name></author><book-title>The Tale</book-title><annotation><p>A short tale."
        "</p></annotation><lang>en</lang></title-info></description><body><section><title><p>"
        "CHAPTER I</p></title><p>The tale's first paragraph goes on for a while.</p></section>"
        "</body></VuviderBook>\n");
    const std::string htm =
        Write("page.htm",
              "<html><head><title>Page</title></head><body><h1>The Page</h1>"
              "<p>A paragraph of the page. <img src=\"http://example.org/far.png\"></p>"
              "</body></html>");
    const std::string txt = Write("plain.txt", "CHAPTER I\r\n\r\nThe plain text of a book.\r\n");
    const std::string pdf = Write(
        "print.pdf", importers::testing::PlainPdf(
                         {{"The printed book's first line.", "And its second line of words."}}));
    const std::string lit = Write("reader.lit", "ITOLITLS packed pages");

    core::BookSession& program = core::Session();
    core::MakeDir(folder / "program");
    program.BookFolder = folder / "program";
    program.LoadedFolder = WithSlash(folder / "program");
    program.LoadedPath = Write("program\\other.html0", "<HTML><BODY>Other</BODY></HTML>");
    program.InputPath = folder / "other.txt";
    program.InputFolder = core::FileOperation(core::FaFolderPart, program.InputPath);
    program.InputExtension = "txt";
    program.BookName = "other";
    program.BookTitle = "Other Title";
    program.BookGenre = "history";
    program.BookSaved = true;
    program.SourceDocumentPath = folder / "other.txt";
    program.UndoStepCount = 3;
    const auto facts = [](const core::BookSession& b) {
        std::vector<std::string> f = {b.BookFolder,         b.LoadedFolder,      b.InputPath,
                                      b.InputFolder,        b.InputExtension,    b.BookName,
                                      b.BookTitle,          b.BookAuthor,        b.BookGenre,
                                      b.SourceDocumentPath, b.PictureSourcePath, b.InputDamage,
                                      b.PendingLoad.Path,   b.ArchiveBookPath,   b.LoadedExtension};
        f.push_back(b.BookSaved ? "saved" : "unsaved");
        f.push_back(std::to_string(b.UndoStepCount));
        f.push_back(b.LoadedPath);
        return f;
    };
    const auto files = [](const std::string& root) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(core::ToFsPath(root)))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> programBefore = facts(program);
    const std::vector<std::string> programFiles = files(program.BookFolder);

    const std::vector<std::string> none;
    const std::vector<std::string> unread = {"pic.gif (not a picture this program reads)"};
    const std::vector<std::string> far = {
        "http://example.org/far.png (not in the document's folder)"};
    const struct {
        std::string path;
        bool reformat;  // the pages' reformat setting
        std::vector<std::string> leftOut;
    } cases[] = {{own, false, none},  {plainOwn, false, none}, {lit, false, none},
                 {lit, true, unread}, {fb2, false, none},      {htm, false, far},
                 {htm, true, far},    {txt, false, none},      {pdf, false, none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.reformat ? " reformatted" : ""));
        core::Settings().ReformatHTML = c.reformat;
        core::Settings().KeepBookFormat = false;
        messages.clear();
        core::BookSession opened;
        core::BookOpening opening{c.path, core::OpeningMode::NewFile};
        FakeSurface surface;
        Show_book(opened, opening, surface);
        ASSERT_EQ(surface.urls.size(), 1u) << (messages.empty() ? "" : messages[0]);
        const std::string shown = ProgramPathOfUrl(surface.urls[0]);
        EXPECT_EQ(shown, opened.LoadedPath);
        EXPECT_EQ(core::FileOperation(core::FaFolderPart, shown), WithSlash(opened.BookFolder));
        EXPECT_TRUE(core::FileExists(shown));
        EXPECT_EQ(opened.BookName, core::FileOperation(core::FaFileNameNoExtension, c.path));
        EXPECT_EQ(facts(program), programBefore);
        EXPECT_EQ(files(program.BookFolder), programFiles);
        // The pictures left out, also by the plain-text engine of the
        // reformat routes, are told to the session being opened, whose
        // opening names them.
        EXPECT_TRUE(program.LeftOutPictures.empty()) << program.LeftOutPictures[0];
        std::string told;
        for (const std::string& m : messages) told += m;
        for (const std::string& line : c.leftOut)
            EXPECT_NE(told.find(line), std::string::npos) << told;
        if (c.leftOut.empty()) {
            EXPECT_EQ(told, "");
        }
        program.LeftOutPictures.clear();
        EXPECT_EQ(&core::Session(), &program);
    }
    ResetImporters();
}

TEST(FileUrls, RoundTripOfAwkwardNames) {
    for (std::string p :
         {std::string("\\tmp\\a b\\c#d.html0"), std::string("\\tmp\\100%.htm"),
          std::string("\\tmp\\x?y&z.htm"), core::AnsiText("\\tmp\\книга #2.html0")}) {
        const std::string url = FileUrl(p);
        EXPECT_EQ(url.rfind("file:///", 0), 0u);
        EXPECT_EQ(url.find_first_of("#? &", 8), std::string::npos) << url;
        EXPECT_EQ(ProgramPathOfUrl(url), p);
        // The model reads the same file from it.
        std::string modelPath = html::Browser::FilePathOfUrl(url);
        for (char& c : modelPath)
            if (c == '/') c = '\\';
        EXPECT_EQ(modelPath, p);
        EXPECT_EQ(ProgramPathOfViewUrl(ViewFileUrl(p)), p);
    }
    EXPECT_EQ(ViewFileUrl(core::AnsiText("\\t\\я")), "file:///t/%D1%8F");
    EXPECT_EQ(ProgramPathOfUrl("file:///C:/books/a.txt"), "C:\\books\\a.txt");
}

}  // namespace
}  // namespace mainwin::testing

namespace mainwin::testing {
namespace {

class LastBook : public MainwinTest {};

TEST_F(LastBook, RestoredFromTheLastFileFolderWithoutANewRecentRow) {
    const std::string input =
        Write("story.html0", "<HTML><BODY><DIV>the story as it was opened</DIV></BODY></HTML>");
    core::MakeDir(folder / "LastFile");
    core::WriteWholeFile(core::JoinPath(folder / "LastFile", "story.html0"),
                         "<HTML><BODY><BASEFONT size=3><DIV>the story as it was left</DIV>"
                         "</BODY></HTML>");
    core::WriteWholeFile(core::JoinPath(folder / "LastFile", "pic.png"), "picture bytes");
    core::Settings().Recent.assign(1, core::RecentBook{});
    core::Settings().Recent[0].BookName = "story";
    core::Settings().Recent[0].InputPath = input;
    FakeSurface surface;
    core::BookOpening opening{input, core::OpeningMode::LastBook};
    opening.WithRow(input, core::JoinPath(folder / "LastFile", "story.html0"));
    Show_book(core::Session(), opening, surface);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(surface.urls.size(), 1u);
    const std::string working = core::JoinPath(core::Session().BookFolder, "story.html0");
    // The copy in the book folder is the one normalised (its font tag gone).
    EXPECT_EQ(core::ReadWholeFile(working),
              "<HTML><BODY><DIV>the story as it was left</DIV></BODY></HTML>");
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Session().BookFolder, "pic.png")));
    EXPECT_EQ(MainWin().Book.InputPath, input);
    ASSERT_EQ(core::Settings().Recent.size(), 1u);
    EXPECT_EQ(core::Settings().Recent[0].BookName, "story");
}

TEST_F(LastBook, MissingLastFileFolderIsReportedNotThrown) {
    const std::string input =
        Write("story.html0", "<HTML><BODY><DIV>the story</DIV></BODY></HTML>");
    FakeSurface surface;
    core::BookOpening opening{input, core::OpeningMode::LastBook};
    Show_book(core::Session(), opening, surface);
    ASSERT_EQ(messages.size(), 1u);
    // The book folder the opening made (the session is the open book's again).
    const std::string made =
        core::JoinPath(core::InstanceWorkFolder(), std::to_string(MainWin().BookFolderCount));
    EXPECT_EQ(messages[0],
              "file not found\r\n" + core::ToFsPath(core::JoinPath(made, "story.html0")));
    EXPECT_TRUE(surface.urls.empty());
    EXPECT_TRUE(core::Session().PendingLoad.Is(core::OpeningMode::Other));
}

}  // namespace
}  // namespace mainwin::testing
