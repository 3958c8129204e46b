#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lrf/BookInformation.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/ObjectFragments.h"
#include "lrf/StyleSection.h"
#include "lrf/tests/BodyFixture.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"
#include "pictures/DevicePictures.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/CodePageConversions.h"

namespace {

namespace fs = std::filesystem;

// The advanced book of the fixture joined with the head, style section and
// objects as the writer joins them, checked against the schema, compiled and
// read back.
class CompiledBody : public lrftest::BodyTest {
  protected:
    std::string JoinBook(int codePage) {
        request_.Author = "Ann Lee";
        request_.Title = "Stone Garden";
        std::string front;
        std::string main = MakeBody(ReadData("AdvancedBook.html0"), &front);
        main = front + main;
        lrf::BreakLrsLines(main);
        lrf::CloseLrsObjectsSection();
        const std::string style = lrf::WriteLrsStyleSection(false);
        const std::string head =
            lrf::WriteLrsBookInformation({"", false, !front.empty(), false, request_});
        return head + textlib::CodePageToUtf16(main + "</Main>\r\n", codePage, false) + style +
               lrf::Lrf().LrsObjectsText +
               textlib::CodePageToUtf16("</NyraZentel>", codePage, false);
    }

    // The characters of every text block, with blanks, line ends and hyphens
    // taken out.
    static std::u16string ReadingText(const lrfread::Book& book) {
        std::u16string all;
        std::string error;
        for (const lrfread::Object* text : book.OfType(lrfcommon::ObjText)) {
            std::vector<lrfread::TextItem> items;
            EXPECT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
            all += lrfread::TextPlain(items);
        }
        return Squeezed(all);
    }
    static std::u16string Squeezed(const std::u16string& text) {
        std::u16string out;
        for (char16_t c : text)
            if (c != u' ' && c != u'\n' && c != u'\r' && c != u'-' && c != u'\u00A0') out += c;
        return out;
    }
};

// What the fixture book says, in reading order: the front page, the body
// (a "<" of the book reads as the single angle quote that the export's
// arrangement makes of it), the credit lines and the compiler's own line.
const char16_t* const FixtureText =
    u"Ann Lee Stone Garden (A tale) An old tale & a new one. "
    u"Chapter One In the garden Stones remember. Old saying "
    u"The stone garden was quiet, H2O and x2 were underlined. "
    u"Tom & Jerry said 1 \u20392 at the caf\u00E9 of \u0416uk \u2014 done. "
    u"First line second line third line A cited sentence. Caption of the picture "
    u"Right aligned words. The end. This file was created with Foliocrafter program "
    u"foliocrafter@example.org 04.05.2026 Compiled with Typemill";

// The fixture's picture sizes with the program's own picture maker.
class MadePictures : public lrftest::CopiedPictures {
  public:
    bool MakeLrfPicture(const std::string& source, float& w, float& h, const std::string& output,
                        float minimum) override {
        pictures::PagePictureRequest request{source, output, w, h, minimum};
        const bool made = pictures::MakeLrfPicture(request, 0);
        w = request.Width;
        h = request.Height;
        return made;
    }
};

TEST_F(CompiledBody, ValidatesCompilesAndReadsBack) {
    MadePictures madePictures;
    for (const bool realPictures : {false, true}) {
        for (int codePage : {1251, 1252}) {
            SCOPED_TRACE(std::to_string(codePage) + (realPictures ? " real pictures" : ""));
            lrf::ResetLrf();
            lrf::PrepareLrsLayout();
            SetCodePage(codePage);
            const fs::path work = core::ToFsPath(core::Globals().TmpOutFolder);
            fs::remove(work / "LrsIm_1.png");
            fs::remove(work / "LrsIm_2.png");
            if (realPictures) lrf::LrsBodyParts().Use(&madePictures);
            const std::string book = JoinBook(codePage);
            const xml::XmlParseError check = xml::ParseXmlDocument(book, LRS_SCHEMA);
            EXPECT_TRUE(check.Ok) << check.Reason << " at line " << check.Line;

            std::ofstream(work / "VarnelImgTumb.gif", std::ios::binary) << "GIF89a<\0P\0 thumb";
            for (const char* picture : {"LrsIm_1.png", "LrsIm_2.png"})
                EXPECT_TRUE(fs::exists(work / picture)) << picture;
            const typemill::CompileResult compiled = typemill::CompileLrsFile(book, work);
            ASSERT_TRUE(compiled.Ok) << (compiled.Messages.empty() ? "" : compiled.Messages[0]);
            lrfread::Book read;
            std::string error;
            ASSERT_TRUE(lrfread::ReadBook(compiled.Book, read, error)) << error;
            EXPECT_EQ(ReadingText(read), Squeezed(FixtureText));
            EXPECT_EQ(read.OfType(lrfcommon::ObjImage).size(), 2u);
        }
    }
}

}  // namespace
