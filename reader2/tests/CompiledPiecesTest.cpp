#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"
#include "reader2/DocumentHead.h"
#include "reader2/FrontPage.h"
#include "reader2/StyleSection.h"
#include "reader2/WriterRoutines.h"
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
        std::string book = "<SPAN id=title><DIV align=center>One</DIV></SPAN>";
        reader2::ReaderBookBoxes boxes{.BookAuthorB = "Smith & \"Sons\"", .BookTitleB = "A < B"};
        const std::string style = reader2::MakeLrsStyleSection(book, boxes, "");
        std::string main = reader2::MakeFrontPage(book, false, boxes) + "\r\n";
        reader2::OpenLrsPage(main);
        reader2::OpenTextBlock(main, "p", "0", false);
        main += "<P>Fish &amp; chips &lt;1&gt;</P>";
        reader2::CloseTextBlock(main);
        main += reader2::MakeSignatureBlock();
        reader2::CloseLrsPage(main);
        main += "\r\n</Main>\r\n";
        reader2::MakeObjectsSection();
        reader2::LrsHeadValues values;
        const std::string head = reader2::MakeLrsDocumentHead(values, boxes, false, 1252);
        return head + textlib::CodePageToUtf16(main, 1252, false) + style +
               reader2::ReaderWriter().LrsObjectsText +
               textlib::CodePageToUtf16("</NyraZentel>\r\n", 1252, false);
    }
    static bool AnyObjectHas(const lrfread::Book& book, uint16_t type, uint16_t tag,
                             uint16_t value) {
        for (const lrfread::Object* object : book.OfType(type)) {
            const lrfread::Tag* found = object->Find(tag);
            if (found && found->U16() == value) return true;
        }
        return false;
    }
};

TEST_F(CompiledPiecesTest, StyleSectionAndFrontPageCompileAndReadBack) {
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
    EXPECT_NE(read.DocumentInfo.find(u"<Author reading=\"Smith &amp; &quot;Sons&quot;\">"),
              std::u16string::npos);
    std::u16string texts;
    for (const lrfread::Object* text : read.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
        texts += lrfread::TextPlain(items) + u"|";
    }
    EXPECT_NE(texts.find(u"Smith & \"Sons\""), std::u16string::npos);
    EXPECT_NE(texts.find(u"A < B"), std::u16string::npos);
    EXPECT_NE(texts.find(u"Fish & chips <1>"), std::u16string::npos);
    EXPECT_NE(texts.find(u"This file was created with Foliocrafter program"), std::u16string::npos);
}

}  // namespace
