/*
 * Checks the making of a MobiPocket book from its parts up to the whole route. The parts are the
 * package text, the content document, links, tables and the name field; the route is
 * MakeMobiFileWithPublishComponents, which fills a work folder, asks the registered publisher for
 * mobitmp.prc and brings that to the output path. A fake publisher stands in for the real one and
 * records what it was given, since the work folder is gone when the route returns. The
 * registration is global, so the fixture clears it after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/ExportRun.h"
#include "core/StringHelpers.h"
#include "palmlit/MobiPackage.h"
#include "palmlit/MobiPublish.h"
#include "palmlit/MobiText.h"
#include "palmlit/tests/PalmFixture.h"
#include "platform/imaging/Imaging.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/tools/mobipublisher/OebPackage.h"
#include "platform/tools/palmdb/MobiBook.h"

namespace palmtest {
namespace {

// The package as the publisher reads it.
mobipub::OebPackage ParsedPackage(const std::string& text) {
    mobipub::OebPackage package;
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one. After a failed parse the caller goes on with whatever the
    // package holds.
    EXPECT_TRUE(mobipub::ParseOebPackage(text, package, error)) << error << text;
    return package;
}

// Flattens the manifest, in its order, to file names with a mark on the pictures, so one
// comparison covers order, names and picture type together.
std::vector<std::string> ManifestFiles(const mobipub::OebPackage& package) {
    std::vector<std::string> files;
    for (const mobipub::OebItem& item : package.Manifest)
        files.push_back(item.Href + (mobipub::IsPictureItem(item) ? " (picture)" : ""));
    return files;
}

// What the publisher was asked, and what the package folder held then.
struct MobiPublished {
    // Filled by the fake and owned by the fixture. Calls stays 0 if the route stops before it
    // reaches the publisher.
    int Calls = 0;
    std::string PackagePath;
    bool Flag = false;
    std::string Package, Document, CoverPage;
    std::vector<std::string> Pictures;
};

// Writes "mobitmp.prc" beside the package ("" : writes nothing).
class FakeMobiPublisher : public mobipub::IMobiPublisher {
  public:
    FakeMobiPublisher(MobiPublished& seen, std::string book)
        : seen_(seen), book_(std::move(book)) {}
    std::string Publish(const std::string& packagePath, bool flag) override {
        // Everything is copied at this moment because the route removes the work folder before it
        // returns. The folder is taken from the package path, so the other files must lie beside
        // the package to be seen.
        const std::string folder = core::FileOperation(core::FaFolderPart, packagePath);
        ++seen_.Calls;
        seen_.PackagePath = packagePath;
        seen_.Flag = flag;
        seen_.Package = core::ReadWholeFile(packagePath);
        seen_.Document = core::ReadWholeFile(core::JoinPath(folder, "mobitmp.htm"));
        // "(none)" tells a missing cover page from one that exists but is empty.
        seen_.CoverPage = core::FileExists(core::JoinPath(folder, "cover.htm"))
                              ? core::ReadWholeFile(core::JoinPath(folder, "cover.htm"))
                              : "(none)";
        // The order of this list, not that of the folder or the manifest, decides the order in
        // Pictures: cover.png comes last here although the manifest puts it first.
        for (const char* name : {"im__1.png", "im__2.png", "im__3.png", "cover.png"})
            if (core::FileExists(core::JoinPath(folder, name))) seen_.Pictures.emplace_back(name);
        if (!book_.empty()) core::WriteWholeFile(core::JoinPath(folder, "mobitmp.prc"), book_);
        // The answer is the same whether or not a book was written. The route has to judge by the
        // file: the "no book" case below gets "done" too and must still fail.
        return "done";
    }

  private:
    // A reference, because the route owns the fake through a unique_ptr and the record has to
    // outlive it.
    MobiPublished& seen_;
    std::string book_;
};

// Gives the tests below a colour Palm set-up with an indent of 3 and the fixture book already
// open. Tests change options before they start the route; output is the path where the finished
// book must arrive.
class Mobi : public PalmFixture {
  protected:
    palmlit::PalmMakeOptions options;
    MobiPublished seen;
    std::string output;

    void SetUp() override {
        PalmFixture::SetUp();
        options.FileType = palmlit::FileTypeMobiPocket;
        options.DeviceType = palmlit::DevicePalmColor;
        options.ParIndentText = "3";
        options.KeepPictureSize = true;
        options.DbName = "Rain";
        output = dir / "Palm\\Rain.prc";
        options.OutputPath = output;
        // Only the first and third pictures exist. That leads to im__1.png and im__3.png in the
        // work folder with no im__2.png, since a missing picture still uses up its number.
        MakePicture("pic1.png");
        MakePicture("pic3.png");
        OpenBook(ReadData("mobi-book.html0"));
    }
    void TearDown() override {
        // The registered factories can capture the fixture or locals of a test, so they are
        // dropped before those objects can be called upon again.
        mobipub::RegisterMobiPublisher(nullptr);
        PalmFixture::TearDown();
    }
    void Publisher(const std::string& book) {
        // The book is captured by value, so the caller's string may go; the fixture is captured by
        // pointer and must live as long as the registration.
        mobipub::RegisterMobiPublisher(
            [this, book] { return std::make_unique<FakeMobiPublisher>(seen, book); });
    }
    std::string Document(const palmlit::PalmMakeOptions& o, const std::string& indent) {
        // The folder has to be there first, as making the document also puts the book's pictures
        // into it. The indent is passed as finished text, apart from the ParIndentText in the
        // options.
        core::MakeDirWithParents(dir / "work");
        return palmlit::MobiBookDocument(ReadData("mobi-book.html0"), o, indent, dir / "work");
    }
};

// The package names the book (title, author, the identifier that its
// unique-identifier points at, the date from the clock) and lists the
// document and its pictures; the cover page and picture come first; the
// eBookMan's variant has no x-metadata and the date with the time.
TEST_F(Mobi, PackageNamesTheBookAndListsWhatItHolds) {
    const std::string text =
        palmlit::MobiPackageText(palmlit::MobiPackageVariant::Palm,
                                 {"\xC4\xEE\xEC & Snow", "Anna Lind"}, {"im__1.png", "im__3.png"});
    // rfind with position 0 can match only at the very start, so this is a prefix test: nothing
    // may come before the XML declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><package "
                         "unique-identifier=\"uid\">",
                         0),
              0u);
    EXPECT_NE(text.find("<dc:Identifier id=\"uid\">urn:foliocrafter:"), std::string::npos);
    const mobipub::OebPackage package = ParsedPackage(text);
    // The title goes in with three single-byte Windows-1251 letters and is read back as UTF-8, two
    // bytes for each. The ampersand must also survive the trip through XML and come back as a
    // plain "&".
    EXPECT_EQ(package.Title, "\xD0\x94\xD0\xBE\xD0\xBC & Snow");
    EXPECT_EQ(package.Creators, std::vector<std::string>{"Anna Lind"});
    EXPECT_EQ(package.Date, "04.05.2026");
    EXPECT_EQ(
        ManifestFiles(package),
        (std::vector<std::string>{"mobitmp.htm", "im__1.png (picture)", "im__3.png (picture)"}));
    EXPECT_EQ(package.Spine, std::vector<std::string>{"aaaaaaaaa"});
    EXPECT_NE(text.find("<x-metadata>        </x-metadata>"), std::string::npos);

    // Without a title or an author the package still names both, with fixed words in place of the
    // empty fields.
    const mobipub::OebPackage unnamed =
        ParsedPackage(palmlit::MobiPackageText(palmlit::MobiPackageVariant::Palm, {}));
    EXPECT_EQ(unnamed.Title, "untitled");
    EXPECT_EQ(unnamed.Creators, std::vector<std::string>{"unknown"});

    // The cover is added to a finished package text, not asked for when the text is built. The
    // page goes to the front of both manifest and spine, while the picture enters the manifest
    // alone, as it is not a page to be read.
    const mobipub::OebPackage cover = ParsedPackage(palmlit::MobiPackageWithCover(text));
    EXPECT_EQ(ManifestFiles(cover),
              (std::vector<std::string>{"cover.htm", "cover.png (picture)", "mobitmp.htm",
                                        "im__1.png (picture)", "im__3.png (picture)"}));
    EXPECT_EQ(cover.Spine, (std::vector<std::string>{"cover", "aaaaaaaaa"}));
    EXPECT_EQ(cover.Item("cover-image")->Href, "cover.png");
    EXPECT_EQ(palmlit::MobiCoverPageText(),
              "<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n<div align=\"center\">\r\n<img "
              "src=\"cover.png\">\r\n</div>\r\n\r\n</body>\r\n</html>");
    const std::string franklin =
        palmlit::MobiPackageText(palmlit::MobiPackageVariant::Franklin, {"Rain", ""});
    EXPECT_EQ(franklin.find("x-metadata"), std::string::npos);
    EXPECT_NE(franklin.find("<dc:Date>" + core::DateTimeText() + "</dc:Date>"), std::string::npos);
}

// The book's own cover is a picture its content document shows before the
// first heading; the package lists it as the cover picture, until a cover
// chosen in the window (the cover page) takes its place.
TEST_F(Mobi, TheBooksOwnCoverIsThePackagesCoverUnlessOneIsChosen) {
    struct Case {
        const char* name;
        std::string document, cover;
    } cases[] = {
        {"picture before the headings",
         "<DIV align=center><IMG src=\"im__1.png\"></DIV><H2 align=center>Anna Lind</H2>"
         "<DIV>Text <IMG src=\"im__2.png\"></DIV>",
         "im__1.png"},
        {"pictures only after a heading",
         "<H2 align=center>Anna Lind</H2><DIV><IMG src=\"im__1.png\"></DIV>", ""},
        {"no heading at all", "<DIV><IMG src=\"im__1.png\"></DIV><DIV>Text</DIV>", ""},
        {"no picture", "<H2 align=center>Anna Lind</H2><DIV>Text</DIV>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(palmlit::MobiDocumentCover(c.document), c.cover);
    }
    // The fourth argument marks a picture that is already in the list. It gets the id cover-image
    // and keeps its place, so the manifest has three entries and not four.
    const std::string text =
        palmlit::MobiPackageText(palmlit::MobiPackageVariant::Palm, {"Rain", "Anna Lind"},
                                 {"im__1.png", "im__2.png"}, "im__1.png");
    const mobipub::OebPackage held = ParsedPackage(text);
    ASSERT_NE(held.Item("cover-image"), nullptr);
    EXPECT_EQ(held.Item("cover-image")->Href, "im__1.png");
    EXPECT_EQ(ManifestFiles(held), (std::vector<std::string>{"mobitmp.htm", "im__1.png (picture)",
                                                             "im__2.png (picture)"}));
    const mobipub::OebPackage chosen = ParsedPackage(palmlit::MobiPackageWithCover(text));
    ASSERT_NE(chosen.Item("cover-image"), nullptr);
    EXPECT_EQ(chosen.Item("cover-image")->Href, "cover.png");
    EXPECT_EQ(ManifestFiles(chosen),
              (std::vector<std::string>{"cover.htm", "cover.png (picture)", "mobitmp.htm",
                                        "im__1.png (picture)", "im__2.png (picture)"}));
    // Item() returns a single entry and would not show a second one with the same id. Counting
    // proves that im__1.png gave up the id when cover.png took it, while staying in the manifest
    // as an ordinary picture.
    size_t ids = 0;
    for (const mobipub::OebItem& item : chosen.Manifest) ids += item.Id == "cover-image";
    EXPECT_EQ(ids, 1u);
}

// The fixture book as the golden content document: empty lines around the
// headings, page breaks, the bordered table, bare anchors and links, the
// pictures numbered with a gap for the missing one.
TEST_F(Mobi, FixtureBookAsGoldenDocument) {
    // The byte A0 is the no-break space in the book's single-byte encoding; three of them make an
    // indent of 3 that a reader does not collapse.
    const std::string out = Document(options, std::string(3, '\xA0'));
    // Setting PALM_WRITE_GOLDEN overwrites the expected document with the present output. Use it
    // after an intended change of the format and read the differences before keeping them.
    if (getenv("PALM_WRITE_GOLDEN"))
        core::WriteWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/mobi-book.htm"), out);
    EXPECT_EQ(out, ReadData("mobi-book.htm"));
    EXPECT_TRUE(core::FileExists(dir / "work/im__1.png"));
    EXPECT_FALSE(core::FileExists(dir / "work/im__2.png"));
    EXPECT_TRUE(core::FileExists(dir / "work/im__3.png"));
}

TEST_F(Mobi, DocumentOptions) {
    struct Case {
        const char* name;
        bool removeEmptyLines;
        std::string indent;
        std::string sought;
        bool found;
    } cases[] = {
        {"indent 6", false, std::string(6, '\xA0'),
         "<DIV align=justify>" + std::string(6, '\xA0') + "The rain", true},
        {"indent 0", false, "", "<DIV align=justify>The rain", true},
        {"unindented paragraph stays so", false, std::string(6, '\xA0'),
         "<DIV align=justify>No indent", true},
        {"no empty lines: the credit's own BR stays", true, "", "This file was created with<BR>",
         true},
        {"no empty lines: headings without BR", true, "", "</H2><BR>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every pass, because the options belong to the fixture and would otherwise carry
        // over from the row before.
        options.RemoveEmptyLines = c.removeEmptyLines;
        const std::string out = Document(options, c.indent);
        EXPECT_EQ(out.find(c.sought) != std::string::npos, c.found);
        if (c.removeEmptyLines) {
            // The closing block keeps the empty line it opens with.
            const size_t credit = out.find("<BR>\r\n<DIV align=center>This file");
            // Must stop the test here: with npos the substr below would take the whole text and
            // blame the credit's own BR. Since credit is the position of that BR, the part before
            // it excludes it, and no other may remain there.
            ASSERT_NE(credit, std::string::npos);
            EXPECT_EQ(out.substr(0, credit).find("<BR>"), std::string::npos);
        }
    }
}

// The book's chapters are the reader's headings, each part and each chapter
// after text opened by a page break; a part's heading and the chapter title
// below it share their page, and the book's own page break is not doubled.
TEST_F(Mobi, ChaptersBecomeHeadingsOpenedByPageBreaks) {
    // Builds a heading the way the book marks it: a SPAN with the id "title" or "subtitle" around
    // one or more centred bold lines. Two lines in one SPAN, as for chapter II, must end up in a
    // single heading joined by a BR.
    const auto title = [](const char* kind, const std::string& lines) {
        return "<SPAN id=" + std::string(kind) + ">\r\n" + lines + "</SPAN>\r\n";
    };
    const auto centred = [](const char* text) {
        return "<DIV align=center><B>" + std::string(text) + "</B></DIV>\r\n";
    };
    const std::string text = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text.</DIV>\r\n";
    const std::string book = "<HTML><BODY><H2 id=BookTitle align=center>A Book</H2>\r\n" +
                             title("subtitle", centred("Part One")) + title("title", centred("I")) +
                             text + "<HR>" + title("title", centred("II") + centred("The Mill")) +
                             text + title("subtitle", centred("Part Two")) +
                             title("title", centred("I")) + text + "</BODY></HTML>";
    // Called directly and not through Document, as the text is built here. It shows no pictures,
    // so the work folder need not exist.
    const std::string out = palmlit::MobiBookDocument(book, options, "", dir / "work");
    // A chapter's heading has a form of its own, not the book's title's; a
    // part's heading is one level below it.
    const std::string heading = "<H2 align=center class=chapter>", part = "<H3 align=center>";
    for (const std::string& sought :
         {part + "<B>Part One</B></H3><BR>\r\n" + heading + "<B>I</B></H2>",
          "<mbp:pagebreak/>" + heading + "<B>II</B><BR><B>The Mill</B></H2>",
          "<mbp:pagebreak/>" + part + "<B>Part Two</B></H3><BR>\r\n" + heading + "<B>I</B>"})
        EXPECT_NE(out.find(sought), std::string::npos) << sought << "\n" << out;
    EXPECT_EQ(core::CountSubstring(out, "<mbp:pagebreak/>", true), 2) << out;
    EXPECT_EQ(out.find("<SPAN"), std::string::npos);
}

// A book opened from a .lit file without re-formatting keeps its link tags.
TEST_F(Mobi, LitBookWithoutReformattingKeepsItsLinks) {
    core::Session().InputExtension = "lit";
    // Both expectations compare with the flag, so each pass demands one form of the link and
    // forbids the other: the untouched tag with its file name, or the split anchor and link that
    // point inside the document.
    for (const bool reformat : {false, true}) {
        SCOPED_TRACE(reformat);
        core::Settings().ReformatHTML = reformat;
        const std::string out = Document(options, "");
        EXPECT_EQ(out.find("<A name=back href=\"notes.html#n1\">") != std::string::npos, !reformat);
        EXPECT_EQ(out.find("<A NAME=back></A><A HREF=\"#n1\">") != std::string::npos, reformat);
    }
}

TEST(MobiLinks, AnchorsAndLinks) {
    // A tag with both name and link is split in two. The file name goes, because the book is one
    // document, and the text after the last "#" is kept, so a.htm#b#c becomes #c. A tag with
    // neither name nor href is dropped while its closing tag stays, and a lower-case tag passes
    // unaltered.
    const std::pair<std::string, std::string> cases[] = {
        {"<A name=x href=\"other.htm#y\">t</A>", "<A NAME=x></A><A HREF=\"#y\">t</A>"},
        {"<A href=\"a.htm#b#c\">t</A>", "<A HREF=\"#c\">t</A>"},
        {"<A name=x>t</A>", "<A NAME=x>t</A>"},
        {"<A id=z>t</A>", "t</A>"},
        {"<a href=\"#q\">t</a>", "<a href=\"#q\">t</a>"},
        // A tag that never closes ends the pass; the rest is copied once.
        {"a <A name=x>b <A name=y c", "a <A NAME=x>b <A name=y c"},
        {"no links", "no links"},
    };
    for (const auto& [in, want] : cases) {
        // The function edits its argument in place, so it works on a copy and the const row stays
        // good for the failure message.
        std::string html = in;
        palmlit::MobiMakeBookmarksPublisher(html);
        EXPECT_EQ(html, want) << in;
    }
}

TEST(MobiTables, BorderedAndCentred) {
    // The table tag loses its own attributes, here width=5, and gets the fixed ones; align=middle
    // becomes center in rows and cells. The closing tag is not rewritten, hence the mixed case in
    // the result.
    std::string html = "<table width=5><TR align=middle><TD align=middle>x</TD></TR></table>";
    palmlit::MobiPrepareTables(html);
    EXPECT_EQ(
        html,
        "<TABLE border=1 inline=\"true\"><TR align=center><TD align=center>x</TD></TR></table>");
}

TEST(MobiBookName, OnlyIntoAnEmptyNameField) {
    // The name field is the first 32 bytes of a Palm database. Forty zero bytes give an empty
    // field with 8 bytes after it, whereas the 20-byte book below is too short to hold the field
    // at all.
    const std::string zeros(40, '\0');
    struct Case {
        const char* name;
        std::string book;
        std::string dbName;
        bool patched;
    } cases[] = {
        {"empty field", zeros, "Rain", true},
        {"field in use", "BOOKNAME" + std::string(32, '\0'), "Rain", false},
        // Zero runs later in the book are record data.
        {"short book", std::string(20, '\0'), "Rain", false},
        {"name too long", zeros, std::string(33, 'n'), false},
        {"no name", zeros, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string book = c.book;
        EXPECT_EQ(palmlit::PutMobiBookName(book, c.dbName), c.patched);
        // The name overwrites bytes and inserts none: "Rain" replaces the first 4 of 40 and the
        // other 36 follow, so offsets in the book stay right. A refused name leaves the book as it
        // was, byte for byte.
        EXPECT_EQ(book, c.patched ? c.dbName + c.book.substr(c.dbName.size()) : c.book);
    }
}

// The whole route with a fake publisher: the package and the document it is
// given, the name in the made book's name field, the book at the output path.
TEST_F(Mobi, PublishedBookGetsItsNameAndArrives) {
    // Above the highest indent: 9 is cut to 6, which shows below both as six no-break spaces in
    // the document and as the stored setting.
    options.ParIndentText = "9";
    options.BookTitle = "Rain and Snow";
    options.BookAuthor = "Anna Lind";
    options.CoverFile = MakePicture("cover.png", 60, 80);
    // An empty name field, then record data that itself ends in zeros. The later zeros must come
    // through untouched; only the first four bytes change to "Rain".
    const std::string made = std::string(32, '\0') + "RECORD" + std::string(8, '\0');
    Publisher(made);
    const palmlit::PalmMakeResult result = palmlit::MakeMobiFileWithPublishComponents(options);
    EXPECT_TRUE(result.Made);
    EXPECT_EQ(result.OutputPath, output);
    EXPECT_EQ(seen.Calls, 1);
    EXPECT_EQ(seen.PackagePath, core::JoinPath(core::Globals().TmpOutFolder, "mobitmp.opf"));
    EXPECT_TRUE(seen.Flag);
    const mobipub::OebPackage package = ParsedPackage(seen.Package);
    EXPECT_EQ(package.Title, "Rain and Snow");
    EXPECT_EQ(package.Creators, std::vector<std::string>{"Anna Lind"});
    // Every picture the document shows is in the manifest, the cover too.
    EXPECT_EQ(ManifestFiles(package),
              (std::vector<std::string>{"cover.htm", "cover.png (picture)", "mobitmp.htm",
                                        "im__1.png (picture)", "im__3.png (picture)"}));
    EXPECT_EQ(seen.CoverPage, palmlit::MobiCoverPageText());
    EXPECT_EQ(seen.Pictures, (std::vector<std::string>{"im__1.png", "im__3.png", "cover.png"}));
    EXPECT_NE(seen.Document.find("<DIV align=justify>" + std::string(6, '\xA0') + "The rain"),
              std::string::npos);
    EXPECT_EQ(core::Settings().ParIndent, 6);
    EXPECT_EQ(core::ReadWholeFile(output), "Rain" + made.substr(4));
    EXPECT_TRUE(box.Messages.empty());
    // The work folder goes after a success just as after a failure.
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
}

// The package names the book's language, which the made book's header
// carries as its locale, a Windows language number: 1033 for an English
// book, 1049 for a Russian one.
TEST_F(Mobi, TheMadeBookCarriesTheBooksLanguage) {
    // Uses the suite's own publisher in place of the fake, because the locale has to be read from
    // a real book header. The function passed in turns the program's paths into file system paths.
    mobipub::RegisterMobiPublisher([] {
        return mobipub::MakeSuiteMobiPublisher(
            [](const std::string& path) { return core::ToFsPath(path); });
    });
    const struct {
        std::string book;
        uint32_t locale;
    } cases[] = {
        {ReadData("mobi-book.html0"), 1033},
        {core::AnsiText("<HTML><BODY><DIV align=justify>Дождь шёл весь день, и дорога за "
                        "деревней стала рекой.</DIV></BODY></HTML>"),
         1049},
    };
    for (const auto& c : cases) {
        OpenBook(c.book);
        // ASSERT, since the reading below would otherwise go on with a missing book or with the
        // one the previous pass left at the same output path.
        ASSERT_TRUE(palmlit::MakeMobiFileWithPublishComponents(options).Made);
        palmdb::DatabaseView db;
        palmdb::MobiBook book;
        std::string error;
        const std::string file = core::ReadWholeFile(output);
        // The && keeps ReadMobiBook from working on a database that could not be read.
        ASSERT_TRUE(palmdb::ReadDatabase(file, db, error) && palmdb::ReadMobiBook(db, book, error))
            << error;
        EXPECT_EQ(book.Locale, c.locale);
    }
}

TEST_F(Mobi, BookWithANameFieldInUseIsCopiedUnchanged) {
    const std::string made = "TAKEN" + std::string(40, '\0');
    Publisher(made);
    EXPECT_TRUE(palmlit::MakeMobiFileWithPublishComponents(options).Made);
    EXPECT_EQ(core::ReadWholeFile(output), made);
    EXPECT_EQ(seen.CoverPage, "(none)");
    const mobipub::OebPackage package = ParsedPackage(seen.Package);
    // No book title is set in this test, and the package then carries the DbName as its title.
    EXPECT_EQ(package.Title, "Rain");
    EXPECT_EQ(package.Spine, std::vector<std::string>{"aaaaaaaaa"});
    // Neither a cover page nor a cover picture may be named: no cover was chosen, and the fixture
    // book does not yield one of its own.
    EXPECT_EQ(seen.Package.find("cover"), std::string::npos);
}

// No component, no book or an empty one: the label and the message, and the
// old book at the output path stays; the next run starts from an empty
// work folder.
TEST_F(Mobi, FailuresLeaveTheOldBook) {
    core::MakeDirWithParents(dir / "Palm");
    core::WriteWholeFile(output, "old book");
    const char* cases[] = {"no component", "no book", "empty book"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        // Messages pile up in the box over the passes, and the check below wants exactly one from
        // this pass.
        box.Messages.clear();
        seen = {};
        // This alone is the "no component" case; the other two register a factory over it.
        mobipub::RegisterMobiPublisher(nullptr);
        if (std::string(name) == "no book") Publisher("");
        if (std::string(name) == "empty book")
            mobipub::RegisterMobiPublisher([this] {
                // The empty file is written when the factory is called, not before the run,
                // because the route clears old work files first and would remove it. The fake gets
                // no book and writes nothing, so the empty file is what the route finds.
                core::WriteWholeFile(palmlit::PalmWorkFile("mobitmp.prc"), "");
                return std::make_unique<FakeMobiPublisher>(seen, "");
            });
        core::MakeDirWithParents(core::Globals().TmpOutFolder);
        // Planted so that the check at the end of the pass also covers a folder that was not empty
        // at the start.
        core::WriteWholeFile(palmlit::PalmWorkFile("im__7.png"), "stale");
        const palmlit::PalmMakeResult result = palmlit::MakeMobiFileWithPublishComponents(options);
        EXPECT_FALSE(result.Made);
        EXPECT_EQ(result.FailedLabel, "cannot create file");
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(box.Messages[0], "cannot create MobiPocket file");
        EXPECT_EQ(core::ReadWholeFile(output), "old book");
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
}

TEST_F(Mobi, StaleWorkFilesAreGoneBeforeThePublisherRuns) {
    core::MakeDirWithParents(core::Globals().TmpOutFolder);
    // If this file survived, the route would take it for the new book, as the publisher below
    // writes none. That Made is false and no output appears shows that it was removed in time.
    core::WriteWholeFile(palmlit::PalmWorkFile("mobitmp.prc"), "stale book");
    core::WriteWholeFile(palmlit::PalmWorkFile("cover.htm"), "stale cover");
    Publisher("");
    EXPECT_FALSE(palmlit::MakeMobiFileWithPublishComponents(options).Made);
    EXPECT_EQ(seen.CoverPage, "(none)");
    EXPECT_FALSE(core::FileExists(output));
}

// Black and white: grey pictures and a grey cover; colour otherwise.
TEST_F(Mobi, BlackAndWhitePalmMakesGreyPictures) {
    options.CoverFile = MakePicture("cover.png", 60, 80);
    for (const char* device : {palmlit::DevicePalmBlackWhite, palmlit::DevicePalmColor}) {
        SCOPED_TRACE(device);
        options.DeviceType = device;
        bool coverGrey = false, pictureGrey = false;
        // The factory runs once the pictures are in the work folder, so it can look at them before
        // the folder goes. It holds references to this pass's locals and must not be called after
        // the pass; the next registration or TearDown replaces it.
        mobipub::RegisterMobiPublisher([&] {
            const auto grey = [](const std::string& path) {
                imaging::Picture p;
                // A picture that cannot be loaded counts as not grey, so a missing one fails the
                // black and white pass.
                if (!p.LoadBitmap(core::ToFsPath(path))) return false;
                // Equal red, green and blue mean grey. One pixel in the middle is enough provided
                // MakePicture paints it in a colour; a grey sample would fail the colour pass.
                const imaging::Rgb px = p.PixelColor(p.PictureWidth() / 2, p.PictureHeight() / 2);
                return px.Red == px.Green && px.Green == px.Blue;
            };
            coverGrey = grey(palmlit::PalmWorkFile("cover.png"));
            pictureGrey = grey(palmlit::PalmWorkFile("im__1.png"));
            return std::make_unique<FakeMobiPublisher>(seen, std::string(40, '\0'));
        });
        EXPECT_TRUE(palmlit::MakeMobiFileWithPublishComponents(options).Made);
        const bool black = std::string(device) == palmlit::DevicePalmBlackWhite;
        EXPECT_EQ(coverGrey, black);
        EXPECT_EQ(pictureGrey, black);
    }
}

TEST_F(Mobi, NothingWhileAnotherExportRuns) {
    Publisher(std::string(40, '\0'));
    // Having this object in scope is what marks an export as running, so it has to live until the
    // call below has returned. The publisher is registered and would make a book, so Calls at 0
    // shows that the route turned back before asking it.
    core::ExportRun other;
    EXPECT_FALSE(palmlit::MakeMobiFileWithPublishComponents(options).Made);
    EXPECT_EQ(seen.Calls, 0);
}

}  // namespace
}  // namespace palmtest
