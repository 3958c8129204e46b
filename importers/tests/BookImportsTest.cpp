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
        const std::size_t dot = name.rfind('.');
        core::IBookImporter* importer = imports.ImporterFor(name.substr(dot + 1));
        EXPECT_NE(importer, nullptr) << name;
        std::string path = Source(name, text);
        return importer ? importer->Import(session, path) : core::ImportOutcome{};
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
