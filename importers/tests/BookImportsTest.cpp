// The import service as the book opening uses it: the importer of the
// input's extension, and what its outcome tells the opening.
#include <string>

#include "core/ScriptedMsgBox.h"
#include "importers/BookImports.h"
#include "importers/TxtImport.h"
#include "importers/tests/ImportFixture.h"

namespace importers {
namespace {

class BookImportsTest : public testing::ImportFixture {
  protected:
    core::ScriptedMsgBox box;
    BookImports imports;
    void SetUp() override {
        ImportFixture::SetUp();
        core::SetMsgBoxHost(&box);
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = false;
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    core::ImportOutcome Import(const std::string& name, const std::string& text) {
        return Import(session, name, text);
    }
    core::ImportOutcome Import(core::BookSession& book, const std::string& name,
                               const std::string& text) {
        const std::size_t dot = name.rfind('.');
        core::IBookImporter* importer = imports.ImporterFor(name.substr(dot + 1));
        EXPECT_NE(importer, nullptr) << name;
        std::string path = Source(name, text);
        return importer ? importer->Import(book, path) : core::ImportOutcome{};
    }
};

// A book made, a failure the importer told the user itself, a page kept as
// it is: each reaches the opening as its own outcome.
TEST_F(BookImportsTest, TheOutcomeTellsTheOpeningWhatTheImportDid) {
    struct Case {
        const char* name;
        const char* text;
        const char* made;  // the end of the working path, "" for none
        bool reported, asIs;
    } cases[] = {
        {"story.txt", "A Title\r\n\r\nThe first paragraph of a plain story.\r\n", ".html0", false,
         false},
        {"short.kml", "<kml><book>abcd</book></kml>", "", true, false},
        {"story.shtml", "<HTML><BODY><P>One</P><P>Two</P></BODY></HTML>", "story.htm", false, true},
    };
    for (const Case& c : cases) {
        const core::ImportOutcome o = Import(c.name, c.text);
        const std::string made = c.made;
        EXPECT_EQ(o.WorkingPath.empty(), made.empty()) << c.name << ": " << o.WorkingPath;
        if (!made.empty()) {
            EXPECT_EQ(o.WorkingPath.substr(o.WorkingPath.size() - made.size()), made) << c.name;
            EXPECT_TRUE(core::FileExists(o.WorkingPath)) << c.name;
        }
        EXPECT_EQ(o.ReportedFailure, c.reported) << c.name;
        EXPECT_EQ(o.TakenAsIs, c.asIs) << c.name;
    }
    EXPECT_EQ(box.Messages.size(), 1u);  // the kml importer's own
}

// A VuviderBook or xml book cut short is made of what it holds, and its
// outcome says it is cut short; a whole one, and one whose root element is
// closed before what the writer adds after it, say nothing.
TEST_F(BookImportsTest, ABookCutShortIsMadeAndToldAsCutShort) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!-- made by hand -->\r\n"
        "<VuviderBook xmlns:l=\"http://www.w3.org/1999/xlink\"><description><title-info>"
        "<author><first-name>Ann</first-name><last-name>Lee</last-name></author>"
        "<book-title>The Long Road</book-title></title-info></description><body><section>"
        "<p>Early in the morning the sun rose over the forest and the road.</p>";
    const std::string end = "</section></body></VuviderBook>";
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    } cases[] = {
        {"whole.fb2", head + end + "\r\n", false},
        {"signed.fb2", head + end + "\r\n<!-- written by a tool -->\r\n", false},
        {"cut.fb2", head + "<p>The second paragraph was cut in the mid", true},
        {"cut.xml",
         "<?xml version=\"1.0\"?><book><description><author>Ann Lee</author>"
         "<book-title>The Long Road</book-title></description><BODY>\r\n<CHAPTER title=\"One\">"
         "<P>Early in the morning the sun rose over the forest.</P>",
         true},
    };
    for (const Case& c : cases) {
        const core::ImportOutcome o = Import(c.name, c.text);
        EXPECT_TRUE(core::FileExists(o.WorkingPath)) << c.name;
        EXPECT_EQ(o.Damage.empty(), !c.cut) << c.name << ": " << o.Damage;
        if (c.cut) {
            EXPECT_NE(core::ReadWholeFile(o.WorkingPath).find("Early in the morning"),
                      std::string::npos)
                << c.name;
        }
    }
}

// An importer works on the session the opening hands it, not on the one
// bound for the rest of the program: the book, by each route, goes to the
// handed session's folder, and the genre a book names is kept there.
TEST_F(BookImportsTest, TheBookGoesToTheSessionItIsHandedAndNoOther) {
    const std::string xml =
        "<?xml version=\"1.0\"?><book><description><author>Ann Lee</author>"
        "<book-title>The Long Road</book-title></description><BODY>\r\n<CHAPTER title=\"One\">"
        "<P>Early in the morning the sun rose over the forest.</P></CHAPTER></BODY></book>";
    const std::string page = "<HTML><BODY><P>One page</P><P>of a story.</P></BODY></HTML>";
    struct Case {
        const char* name;
        std::string text;
        bool reformat;     // the page's text taken into a new book
        const char* made;  // the working file's name
        const char* genre;
    } cases[] = {
        {"story.txt", "A Title\r\n\r\nThe first paragraph of a plain story.\r\n", false,
         "story.html0", ""},
        {"saga.fb2", testing::ReadTestData("saga.fb2"), false, "saga.html0", "vuvider"},
        {"road.xml", xml, false, "road.html0", ""},
        {"page.htm", page, false, "page.htm", ""},
        {"other.html", page, true, "other.html0", ""},
    };
    session.BookFolder = dir / "bound book";
    core::MakeDir(session.BookFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Settings().ReformatHTML = c.reformat;
        core::BookSession handed;
        handed.BookFolder = dir / (std::string(c.name) + " book");
        core::MakeDir(handed.BookFolder);
        session.BookGenre.clear();
        const core::ImportOutcome o = Import(handed, c.name, c.text);
        EXPECT_EQ(o.WorkingPath, core::JoinPath(handed.BookFolder, c.made));
        EXPECT_TRUE(core::FileExists(o.WorkingPath));
        EXPECT_FALSE(core::FileExists(core::JoinPath(session.BookFolder, c.made)));
        EXPECT_EQ(handed.BookGenre, c.genre);
    }
}

// The book information of the next book does not show how the plain-text
// import formatted the last one.
TEST_F(BookImportsTest, TheNextOpeningForgetsTheTextFormatting) {
    Import("story.txt", "A Title\r\n\r\nThe first paragraph of a plain story.\r\n");
    ASSERT_FALSE(PlainTextImport().ParagraphMode.empty());
    imports.ForgetLastImport();
    EXPECT_TRUE(PlainTextImport().ParagraphMode.empty());
    EXPECT_EQ(PlainTextImport().ConversionTimeMs, 0);
}

}  // namespace
}  // namespace importers
