// A whole book as the main program writes it, compiled by the outside
// converter's stand-in, through the C interface, and by Typemill: the same
// reading text comes out of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "BookFixture.h"
#include "c/DlopenClient.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"

using namespace zentel_test;

namespace {

// The end-to-end book that Typemill's tests compile too, in UTF-8.
std::string BookSource() {
    return ReadFile(FC_LRS_BOOK);
}

std::string Utf16LeFile(const std::string& utf8) {
    // The byte order mark FF FE comes first, then the text with the low byte leading: "A" gives FF
    // FE 41 00.
    return "\xFF\xFE" + zentel::Utf16LeBytes(utf8);
}

// The reading text of each page: its text objects through its blocks.
std::vector<std::string> PageTexts(const lrfread::Book& book) {
    std::vector<std::string> pages;
    for (const lrfread::Object* page : book.OfType(2)) {
        std::string text;
        std::vector<lrfread::Tag> tags;
        std::string error;
        lrfread::DecodeTags(page->StreamData.data(), page->StreamData.size(), tags, error);
        for (const auto& t : tags) {
            const lrfread::Object* block = t.Code == 0xF503 ? book.Find(t.U32()) : nullptr;
            // A link takes six bytes, a two-byte tag code and a four-byte id, so a shorter stream
            // cannot hold one. The id is then read at offset 2: 03 F5 10 00 00 00 links object 16.
            if (!block || block->StreamData.size() < 6) continue;
            const lrfread::Object* content =
                book.Find(lrfcommon::GetU32(block->StreamData.data() + 2));
            // Blocks whose content is not a text object add nothing to the page's text.
            if (!content || content->Type != 10) continue;
            std::vector<lrfread::TextItem> items;
            EXPECT_TRUE(lrfread::DecodeTextStream(content->StreamData, items, error)) << error;
            text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
        }
        // Pages without text are kept as empty strings, so an index into the result is also the
        // page's index in the book.
        pages.push_back(text);
    }
    return pages;
}

// EXPECT is used because ASSERT returns without a value and does not compile in a function that
// returns a book. After a failed read the caller goes on with whatever the reader left in the
// book.
lrfread::Book Read(const std::string& path) {
    lrfread::Book book;
    std::string error;
    EXPECT_TRUE(lrfread::ReadBookFile(path, book, error)) << path << ": " << error;
    return book;
}

TEST(EndToEnd, ThreeCompilersGiveTheSameReadingText) {
    Workspace ws;
    WriteFile(ws.Path("tmp.lrs"), Utf16LeFile(BookSource()));
    WriteFile(ws.Path("VarnelImgCover.gif"), std::string("GIF89a\x01\x00\x01\x00cover-bytes", 21));
    WriteFile(ws.Path("VarnelImgTumb.gif"), "GIF89a-thumb");

    // The outside converter's stand-in.
    std::string tool = (std::filesystem::path(ZENTEL_LIBRARY).parent_path() / "lrs2lrf").string();
    // The tool writes to a name of its own; the C interface puts its book beside the source as
    // tmp.lrf, so the two results do not overwrite each other.
    ASSERT_EQ(RunProgram({tool, ws.Path("tmp.lrs"), ws.Path("tool.lrf")}, ws.Path("tool.log")), 0)
        << ReadFile(ws.Path("tool.log"));
    lrfread::Book viaTool = Read(ws.Path("tool.lrf"));

    // An outside converter in C through dlopen.
    std::u16string source = zentel::ToUtf16(ws.Path("tmp.lrs"));
    std::u16string missing = zentel::ToUtf16(ws.Path("none.lrs"));
    ClientReport report;
    ASSERT_EQ(RunClient(ZENTEL_LIBRARY, source.c_str(), missing.c_str(), &report), 1);
    // The client's return value and the parse result are separate: the first covers the client's
    // run, the second the compile, whose log is shown on failure.
    ASSERT_EQ(report.parseResult, 1) << report.log;
    lrfread::Book viaC = Read(ws.Path("tmp.lrf"));

    // Typemill, the console compiler.
    typemill::CompileResult typemillResult =
        typemill::CompileLrs(typemill::Utf16FromBytes(ReadFile(ws.Path("tmp.lrs"))), ws.Path(""));
    ASSERT_TRUE(typemillResult.Ok);
    lrfread::Book byTypemill;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBook(typemillResult.Book, byTypemill, error)) << error;

    std::vector<std::string> texts = PageTexts(viaTool);
    // Checked first, since texts[1] below needs it and an empty result would make the later
    // comparisons meaningless.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "\nГлава первая\nЭто жирный и курсив текст.1\n\nTom & Jerry — «ёлка»\n");
    EXPECT_EQ(PageTexts(viaC), texts);
    std::vector<std::string> other = PageTexts(byTypemill);
    ASSERT_EQ(other.size(), texts.size());
    // Typemill's pages only have to begin with the same text and may go on after it, whereas the
    // tool and the C interface must agree exactly.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(other[i].substr(0, texts[i].size()), texts[i]) << "page " << i;

    for (const lrfread::Object* text : viaTool.OfType(10)) EXPECT_EQ(text->StreamFlags, 0x100);
    // The note link: a character button whose button jumps to page 2.
    const lrfread::Object* button = viaTool.OfType(19).at(0);
    const lrfread::Tag* jump = button->Find(0xF56C);
    ASSERT_NE(jump, nullptr);
    // Pages are counted from 0 here, so this is the third page object of the book.
    EXPECT_EQ(jump->U32(0), viaTool.OfType(2).at(2)->Id);
    std::vector<lrfread::ContentsEntry> toc;
    ASSERT_TRUE(
        lrfread::DecodeContents(viaTool.Find(viaTool.Head.ContentsId)->StreamData, toc, error));
    ASSERT_EQ(toc.size(), 3u);
    EXPECT_EQ(toc[2].Label, u"Глава 2 <конец>");
    // The document info is XML itself, so the ampersand stays escaped there, while the page text
    // and the contents labels hold the plain characters.
    EXPECT_NE(viaTool.DocumentInfo.find(u"<Title reading=\"\">Война &amp; мир</Title>"),
              std::u16string::npos);
}

}  // namespace
