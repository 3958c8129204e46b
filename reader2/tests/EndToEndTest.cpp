/*
 * Runs the whole export on a book in Russian with a picture and a footnote, using a real Typemill
 * program, and reads the finished LRF back. The fixture lays out what the export looks for on
 * disk: the compiler in the tools folder, the book as single-byte text and the picture beside it.
 * Message boxes go to a scripted host, so a complaint is recorded instead of waiting for a person.
 * The test then checks text, contents, jumps, font, picture, header and footer in the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrf/tests/LrfReadBack.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "platform/imaging/Imaging.h"
#include "platform/winapi/CodePages.h"
#include "reader2/ReaderExport.h"
#include "reader2/ReaderFonts.h"
#include "reader2/tests/ReaderFixture.h"
#include "textlib/HtmlTextState.h"

namespace {

namespace fs = std::filesystem;
using lrftest::PageHolding;
using lrftest::Squeezed;

// Written in UTF-8 here and converted to 1251 when saved. The two titles give two contents
// entries, the link and the note anchor two jumps, and the note block a page of its own.
const char* const TwoChapterBook =
    "<SPAN id=title><DIV align=center>Глава первая</DIV></SPAN>"
    "<DIV align=justify>Текст <B>жирный</B> и <I>курсив</I> со сноской<A href=\"#n1\">1</A>."
    "</DIV><DIV align=justify>a &amp; b &lt; c</DIV><DIV><IMG src=\"p.png\"></DIV>"
    "<SPAN id=title><DIV align=center>Глава вторая</DIV></SPAN>"
    "<DIV align=justify>Ещё немного текста.</DIV>"
    "<SPAN id=NoteBlock><DIV align=justify><A name=n1></A>1 Текст сноски.</DIV></SPAN>";

class EndToEndTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        Options().AutoLoadBook = 0;
        Options().TocOpt = "all";  // "short" keeps 2000 characters between entries
        // Set to the font whose bytes are later compared with the one inside the book, so it must
        // be installed where the test runs.
        Styles().At(core::RePar, core::RaFont) = "DejaVu Sans";
        core::SetMsgBoxHost(&boxes_);
        const fs::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
        // The folder has to exist before the copy. The program's path is a macro supplied by the
        // build.
        fs::create_directories(tools);
        fs::copy_file(TYPEMILL_PROGRAM, tools / "Typemill", fs::copy_options::overwrite_existing);
        core::Session().BookFolder = folder_.Path();
        core::CurrentBookFile() = folder_ / "book.html0";
        ASSERT_TRUE(core::WriteWholeFile(
            core::CurrentBookFile(),
            winapi::Utf8ToSingleByte(
                std::string("<HTML><BODY>\r\n") + TwoChapterBook + "\r\n</BODY></HTML>", 1251)));
        imaging::Picture picture;
        picture.Create(120, 80, {200, 30, 30});
        ASSERT_TRUE(picture.Save(core::ToFsPath(folder_ / "p.png"), "PNG"));
    }
    void TearDown() override {
        // The host is a member of this fixture, so the global pointer must be dropped before the
        // fixture is destroyed.
        core::SetMsgBoxHost(nullptr);
        core::CurrentBookFile().clear();
        textlib::ResetHtmlText();
        ReaderTest::TearDown();
    }
    core::ScriptedMsgBox boxes_;
    // Another name for the list inside boxes_, so messages shown during the export appear here at
    // once.
    const std::vector<std::string>& messages_ = boxes_.Messages;
};

TEST_F(EndToEndTest, ABookIsExportedCompiledAndReadsBackAsTheBook) {
    reader2::ReaderBookRequest request;
    request.OutputBox = core::JoinPath(folder_.Path(), "book.lrf");
    request.Boxes = {.BookAuthorB = "Анна Ли", .BookTitleB = "Сад"};
    // The request carries single-byte text in the book's code page, unlike the UTF-8 literals
    // above.
    for (std::string* box : {&request.Boxes.BookAuthorB, &request.Boxes.BookTitleB})
        *box = winapi::Utf8ToSingleByte(*box, 1251);
    // The export calls this to have the font settings read. The tags are cleared first so that
    // none are left from before; the paragraph font is then read into its own record, with a copy
    // of the old value as the list.
    reader2::MakeReaderBook(request, [](bool registerFonts) {
        reader2::ReaderWriter().RegistFontTags.clear();
        std::string& field = core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFont);
        std::string list = field;
        reader2::ReadFontChoice(field, list, registerFonts, "Dutch801 Rm BT Roman");
    });
    // Checked before the file is opened, since a message usually tells why there is no good book
    // to read.
    ASSERT_EQ(messages_, std::vector<std::string>{});
    const lrftest::ReadBack read(core::ToFsPath(request.OutputBox));
    ASSERT_TRUE(read.Ok());

    // The page text and the expected words go through the same squeezing, so both are compared in
    // the same form.
    const std::u16string all = Squeezed(read.AllText());
    for (const char16_t* words :
         {u"Анна Ли", u"Сад", u"Глава первая", u"Текст жирный и курсив", u"a & b < c",
          u"Глава вторая", u"Текст сноски", u"This file was created with Foliocrafter program"})
        EXPECT_NE(all.find(Squeezed(words)), std::u16string::npos) << lrfread::Utf16ToUtf8(words);

    std::vector<lrfread::ContentsEntry> toc;
    std::string error;
    ASSERT_TRUE(lrfread::DecodeContents(read.Book().Find(read.Book().Head.ContentsId)->StreamData,
                                        toc, error))
        << error;
    ASSERT_EQ(toc.size(), 2u);
    // Each entry must point at the page on which its own label is found, so a wrong page id fails
    // even when the label is right.
    for (const auto& entry : toc) EXPECT_EQ(entry.PageId, PageHolding(read, entry.Label));

    // The note reference jumps to the note, the note back to its reference.
    const auto buttons = read.Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // The first button belongs to the reference in the text, the second to the note. The way back
    // is checked through the first chapter's title, since the reference stands on that page.
    EXPECT_EQ(buttons[0].second, PageHolding(read, u"Текст сноски"));
    EXPECT_EQ(buttons[1].second, PageHolding(read, u"Глава первая"));

    const auto fontObjects = read.Book().OfType(lrfcommon::ObjFont);
    ASSERT_EQ(fontObjects.size(), 1u);
    std::string fontBytes;
    ASSERT_TRUE(fonts::ReadFontData("DejaVu Sans", fontBytes));
    // The font goes into the book whole and unchanged, so its stream must equal the font data byte
    // for byte.
    EXPECT_EQ(std::string(fontObjects[0]->StreamData.begin(), fontObjects[0]->StreamData.end()),
              fontBytes);
    EXPECT_EQ(read.Book().OfType(lrfcommon::ObjImage).size(), 1u);
    // Both body pages carry the header; the chapters' page its footer, the
    // notes page (no title) none.
    size_t headers = 0, footers = 0;
    for (const lrfread::Object* page : read.Book().OfType(lrfcommon::ObjPage)) {
        // Adds one for each page that has the tag. The front page has neither, so three pages give
        // two headers and one footer.
        headers += page->Find(lrfcommon::TagOddHeader) != nullptr;
        footers += page->Find(lrfcommon::TagOddFooter) != nullptr;
    }
    EXPECT_EQ(headers, 2u);
    EXPECT_EQ(footers, 1u);
}

}  // namespace
