/*
 * Tests the import of KML books at two levels: the preparation that turns para elements into
 * indented plain text, and the full conversion that makes an html0 book from a source file.
 * Besides ordinary input, the cases cover a file that ends too early and one that holds no
 * paragraph. Message boxes are answered by the fixture, so a test can check that a message came or
 * that none did.
 */
#include <string>

#include "core/ScriptedMsgBox.h"
#include "importers/KmlImport.h"
#include "importers/TxtImport.h"
#include "importers/tests/ImportFixture.h"

namespace importers {
namespace {

class KmlImportTest : public testing::ImportFixture {
  protected:
    core::ScriptedMsgBox box;
    void SetUp() override {
        ImportFixture::SetUp();
        core::SetMsgBoxHost(&box);
    }
    // The host points at box, a member of this fixture, so it is cleared before the fixture is
    // destroyed.
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
};

TEST_F(KmlImportTest, PreparedText) {
    // Each paragraph gets five spaces in front and CR LF behind. A leading backquote becomes a
    // dash with a no-break space, an empty paragraph gives no line, and a line break inside a
    // paragraph is dropped without a space, so "Half a" and "line" join to "Half aline".
    const std::pair<std::string, std::string> cases[] = {
        {"<kml><BOOK><para>One.</para><para id=2>Two.</para></BOOK>", "     One.\r\n     Two.\r\n"},
        {"<book><para>`Who?</para><para></para><para>Half a\r\nline &#233;&#160;x</para></book>",
         "     -&nbsp;Who?\r\n     Half aline \xE9 x\r\n"},
        // A quoted ">" does not end its tag: no piece of the tag is left.
        {"<book><para>Three <pic alt=\"a > b\" src=\"x.png\"/>words.</para></book>",
         "     Three words.\r\n"},
    };
    for (const auto& [kml, expected] : cases) {
        std::string text = kml;
        ASSERT_TRUE(PrepareKmlText(text)) << kml;
        EXPECT_EQ(text, expected) << kml;
    }
    // The preparation needs a book element with a paragraph in it: the first two texts have no
    // paragraph, the third has no book.
    for (std::string text : {"<book>abcd</book>", "<book></book>", "<para>x</para>"})
        EXPECT_FALSE(PrepareKmlText(text)) << text;
}

TEST_F(KmlImportTest, BookOpensInTabulatorMode) {
    // Starts as true, so the check below proves that the conversion clears it.
    bool failed = true;
    const std::string path = ConvertKmlToHtml0(
        session,
        Source("hie.kml",
               "<kml><book><para>Ann Lee</para><para>The Road</para>"
               "<para>The first paragraph of the book, which is long enough to be one.</para>"
               "<para>The second paragraph of the book, as long as the first one.</para>"
               "</book></kml>"),
        failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(path, dir / "hie.html0");
    const std::string html = core::ReadWholeFile(path);
    // The two short opening paragraphs become the author and title headings; the long ones stay
    // body text.
    for (const char* part :
         {">Ann Lee</FONT></H2>", ">The Road</FONT></H2>",
          "&nbsp;The first paragraph of the book, which is long enough to be one.</DIV>",
          "&nbsp;The second paragraph of the book, as long as the first one.</DIV>"})
        EXPECT_NE(html.find(part), std::string::npos) << part << html;
    EXPECT_EQ(PlainTextImport().ParagraphMode, "tabulators");
    EXPECT_TRUE(box.Messages.empty());
}

// A file cut short before the book element's end opens with what it holds,
// and the opening keeps a note of why the rest is missing.
TEST_F(KmlImportTest, AFileCutShortOpensWithWhatItHolds) {
    bool failed = true;
    std::string damage;
    const std::string book = ConvertKmlToHtml0(
        session,
        Source("cut.kml",
               "<kml><book><para>The first paragraph of the book, long enough.</para>"
               "<para>The second paragraph, cut"),
        failed, &damage);
    EXPECT_FALSE(failed);
    const std::string html = core::ReadWholeFile(book);
    EXPECT_NE(html.find("The first paragraph of the book"), std::string::npos) << html;
    EXPECT_NE(html.find("The second paragraph, cut"), std::string::npos);
    EXPECT_NE(damage.find("the file is cut short"), std::string::npos) << damage;
    // The damage is told through the last argument alone, with no message box.
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(KmlImportTest, NoBookTextFailsWithTheMessage) {
    for (bool russian : {false, true}) {
        core::Settings().RusHelp = russian;
        bool failed = false;
        const std::string source = Source("short.kml", "<kml><book>abcd</book></kml>");
        EXPECT_EQ(ConvertKmlToHtml0(session, source, failed), "");
        EXPECT_TRUE(failed);
        ASSERT_FALSE(box.Messages.empty());
        // Messages pile up over the two rounds, so the latest one is compared. It names the source
        // by its file system path, and its language follows RusHelp.
        EXPECT_EQ(box.Messages.back(),
                  core::ToFsPath(source) + "\r\n" +
                      (russian ? "невозможно преобразовать kml-файл в html-файл"
                               : "cannot convert kml-file to html-file"));
    }
}

}  // namespace
}  // namespace importers
