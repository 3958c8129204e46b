/*
 * Builds a small two-page book from the separate piece makers, compiles it with the Typemill
 * library and reads the result back, so that the pieces are proved to fit together. The makers
 * pass data through shared writer state as well as return values: converting the body and adding
 * heads and feet fill the objects text, which is then wrapped and joined on. The checks then
 * follow text, sizes and the links from pages to their header and footers in the compiled book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"
#include "reader2/DocumentHead.h"
#include "reader2/FrontPage.h"
#include "reader2/LrsBody.h"
#include "reader2/RunningHeads.h"
#include "reader2/StyleSection.h"
#include "reader2/tests/ReaderFixture.h"
#include "textlib/CodePageConversions.h"

namespace {

namespace fs = std::filesystem;

class CompiledPiecesTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
    }
    // Head, one body page after the front page, the style section and the
    // objects, joined as the export joins them.
    static std::string JoinBook() {
        // The HR splits the text into two pages with a title each, which is what gives the book
        // two different footers. The body is already escaped HTML, while the boxes below hold raw
        // text.
        std::string book =
            "<SPAN id=title><DIV align=center>One</DIV></SPAN><DIV>Fish &amp; chips &lt;1&gt;"
            "</DIV><HR><SPAN id=title><DIV align=center>Two</DIV></SPAN><DIV>More</DIV>";
        reader2::ReaderBookBoxes boxes{.BookAuthorB = "Smith & \"Sons\"", .BookTitleB = "A < B"};
        // The style section and front page are made while the text is still HTML, because the
        // conversion further down rewrites it in place.
        const std::string style = reader2::MakeLrsStyleSection(book, boxes, "");
        const std::string front = reader2::MakeFrontPage(book, false, boxes) + "\r\n";
        reader2::ConvertHtml0ToLrsPages(book);
        reader2::AddPageFooters(book);
        reader2::InsertLrsLineEnds(book);
        reader2::AddPageHeader();
        const std::string main = front + book + "\r\n</Main>\r\n";
        // Wraps the collected objects, so it has to follow the steps that add to them.
        reader2::MakeObjectsSection();
        reader2::LrsHeadValues values;
        // Made late though it stands first: the head prints the page count and contents entries
        // found in the state. It also brings the byte order mark that must open the joined text.
        const std::string head = reader2::MakeLrsDocumentHead(values, boxes, false, 1252);
        // The objects text is appended as it is, since wrapping has already turned it into UTF-16;
        // converting it again would spoil it.
        return head + textlib::CodePageToUtf16(main, 1252, false) + style +
               reader2::ReaderWriter().LrsObjectsText +
               textlib::CodePageToUtf16("</NyraZentel>\r\n", 1252, false);
    }
    // True when at least one object of the type carries the tag with this value; objects without
    // the tag are passed over.
    static bool AnyObjectHas(const lrfread::Book& book, uint16_t type, uint16_t tag,
                             uint16_t value) {
        for (const lrfread::Object* object : book.OfType(type)) {
            const lrfread::Tag* found = object->Find(tag);
            if (found && found->U16() == value) return true;
        }
        return false;
    }
};

TEST_F(CompiledPiecesTest, ATwoPageBookWithHeaderAndFootersCompilesAndReadsBack) {
    const std::string book = JoinBook();
    const fs::path work = fs::path(folder_.Fs()) / "TmpOut";
    fs::create_directories(work);
    const typemill::CompileResult compiled = typemill::CompileLrsFile(book, work);
    ASSERT_TRUE(compiled.Ok) << (compiled.Messages.empty() ? "" : compiled.Messages[0]);
    lrfread::Book read;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBook(compiled.Book, read, error)) << error;
    EXPECT_EQ(read.Head.ScreenWidth, 584);
    EXPECT_TRUE(AnyObjectHas(read, lrfcommon::ObjPageStyle, lrfcommon::TagTextWidth, 564));
    EXPECT_TRUE(AnyObjectHas(read, lrfcommon::ObjTextStyle, lrfcommon::TagFontSize, 100));
    // The document information is still XML after reading, so the author keeps the entities. The
    // page texts below come back decoded.
    EXPECT_NE(read.DocumentInfo.find(u"<Author reading=\"Smith &amp; &quot;Sons&quot;\">"),
              std::u16string::npos);
    std::u16string texts;
    for (const lrfread::Object* text : read.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
        // The bar keeps neighbouring objects apart, so a phrase cannot be matched across two of
        // them.
        texts += lrfread::TextPlain(items) + u"|";
    }
    EXPECT_NE(texts.find(u"Smith & \"Sons\""), std::u16string::npos);
    EXPECT_NE(texts.find(u"A < B"), std::u16string::npos);
    EXPECT_NE(texts.find(u"Fish & chips <1>"), std::u16string::npos);
    EXPECT_NE(texts.find(u"This file was created with Foliocrafter program"), std::u16string::npos);

    // Both body pages name the header and their own footer.
    std::vector<uint32_t> headers, footers;
    for (const lrfread::Object* o : read.OfType(lrfcommon::ObjHeader)) headers.push_back(o->Id);
    for (const lrfread::Object* o : read.OfType(lrfcommon::ObjFooter)) footers.push_back(o->Id);
    ASSERT_EQ(headers.size(), 1u);
    ASSERT_EQ(footers.size(), 2u);
    std::vector<uint32_t> pageFooters;
    for (const lrfread::Object* page : read.OfType(lrfcommon::ObjPage)) {
        const lrfread::Tag* header = page->Find(lrfcommon::TagOddHeader);
        const lrfread::Tag* footer = page->Find(lrfcommon::TagOddFooter);
        if (!footer) continue;  // the front page
        // A page with a footer must have the header too; stopping here keeps the next line from
        // reading through a null tag.
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->U32(), headers[0]);
        pageFooters.push_back(footer->U32());
    }
    // Compares order as well as content: the first body page names the first footer, the second
    // page the second.
    EXPECT_EQ(pageFooters, footers);
}

}  // namespace
