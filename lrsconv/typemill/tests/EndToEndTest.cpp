/*
 * Compiles a whole book through RunTypemill in a temporary folder and checks the result with the
 * lrfread reader, so the compiler is judged by what a reader gets out of the file. The expected
 * page texts are derived from the same LRS source that was compiled. The checks follow object ids
 * from the root to the pages, from a page to its block, and from the block to the image or text in
 * it.
 */
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "TestHelpers.h"

using namespace typemilltest;
using namespace lrfcommon;
using lrfread::Object;

namespace {

// The shared end-to-end book, in UTF-8 (see tests/data/README.md).
std::string BookSource() {
    std::ifstream in(FC_TEST_DATA "/end_to_end_book.lrs", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a reader should show of an LRS text block's content: the characters
// with references decoded, a line feed for each paragraph end and line break.
std::u16string ExpectedPlain(const std::string& content) {
    // The source's own line ends go first, because the line feeds put in by the next steps have to
    // stay. References are decoded last, so a decoded "<" is not stripped as a tag. "<P>Tom &amp;
    // Jerry</P>" becomes "Tom & Jerry" and a line feed.
    std::string s = std::regex_replace(content, std::regex("\r?\n"), "");
    s = std::regex_replace(s, std::regex("<P/>"), "\n");
    s = std::regex_replace(s, std::regex("</P>|<CR/>"), "\n");
    s = std::regex_replace(s, std::regex("<[^>]*>"), "");
    return typemill::DecodeXmlReferences(typemill::FromUtf8(s));
}

std::string BlockContent(const std::string& source, const std::string& objid) {
    std::smatch m;
    // The objid goes into the pattern unescaped, so it must hold no regex metacharacters; "tb_1"
    // is fine. [\s\S] also matches line ends, which "." does not, and the lazy *? stops at the
    // first closing tag.
    std::regex re("objid=\"" + objid + "\" blockstyle=\"bs_p\">([\\s\\S]*?)</TextBlock>");
    // ASSERT_TRUE needs a void function, so a miss is only recorded here and the empty m[1] is
    // returned.
    EXPECT_TRUE(std::regex_search(source, m, re)) << objid;
    return m[1];
}

}  // namespace

TEST(TypemillEndToEnd, CompilesABookAndReadsItBack) {
    TempDir dir;
    const std::string gif = "GIF89a\x01\x00\x01\x00cover-bytes";
    const std::string thumb = "GIF89a-thumb";
    const std::string source = BookSource();
    // A data file that cannot be opened reads as an empty string, so the test stops here instead
    // of failing later in the compiler.
    ASSERT_FALSE(source.empty());
    dir.Write("work/tmp.lrs", Utf16LeFile(source));
    dir.Write("work/VarnelImgCover.gif", gif);
    dir.Write("work/VarnelImgTumb.gif", thumb);
    std::ostringstream out;
    std::string lrf = (dir.Path() / "work" / "tmp.lrf").string();
    ASSERT_EQ(typemill::RunTypemill({(dir.Path() / "work" / "tmp.lrs").string(), lrf}, out), 0);
    EXPECT_EQ(out.str(), "");  // a normal run prints nothing

    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(lrf, book, error)) << error;
    EXPECT_EQ(book.Head.ObjectCount, book.Objects.size());
    EXPECT_EQ(book.Head.Binding, 1);
    EXPECT_EQ(book.Head.ScreenWidth, 600);
    EXPECT_EQ(book.Head.ThumbnailType, StreamGif);
    EXPECT_EQ(std::string(book.Thumbnail.begin(), book.Thumbnail.end()), thumb);
    // DocumentInfo is kept as XML text, so the ampersand is still written as a reference here,
    // unlike in the page texts and contents labels below.
    EXPECT_NE(book.DocumentInfo.find(u"<Title reading=\"\">Война &amp; мир</Title>"),
              std::u16string::npos);
    EXPECT_NE(book.DocumentInfo.find(u"<Page>3</Page>"), std::u16string::npos);

    // Three pages in the page tree, in order.
    auto pages = book.OfType(ObjPage);
    ASSERT_EQ(pages.size(), 3u);
    // Two lookups: the root object names the page tree by id, and the tree object lists the page
    // ids.
    const Object* tree = book.Find(book.Find(book.Head.RootId)->Find(TagRootPageTree)->U32());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Find(TagPageList)->Ids,
              (std::vector<uint32_t>{pages[0]->Id, pages[1]->Id, pages[2]->Id}));

    // The cover page shows the picture.
    auto blockOf = [&](const Object* page) {
        // The first tag of a page's stream carries the id of its block. With no tags at all, at(0)
        // throws instead of reading past the end.
        std::vector<lrfread::Tag> tags;
        EXPECT_TRUE(
            lrfread::DecodeTags(page->StreamData.data(), page->StreamData.size(), tags, error));
        return book.Find(tags.at(0).U32());
    };
    auto childOf = [&](const Object* block) {
        // Reads the child's id straight from the four bytes at offset 2 of the block's stream,
        // without decoding tags, so it relies on the child reference coming first.
        return book.Find(lrfcommon::GetU32(block->StreamData.data() + 2));
    };
    const Object* image = childOf(blockOf(pages[0]));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Type, ObjImage);
    // Width and height as 16-bit values, low byte first: 0x0258 is 600 and 0x0320 is 800.
    EXPECT_EQ(image->Find(TagImageSize)->Operand, (Bytes{0x58, 0x02, 0x20, 0x03}));
    const Object* stream = book.Find(image->Find(TagImageStreamRef)->U32());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->StreamFlags, StreamGif);
    EXPECT_EQ(std::string(stream->StreamData.begin(), stream->StreamData.end()), gif);

    // The text pages read back as their source text.
    for (int i = 1; i <= 2; ++i) {
        // Page 0 is the cover, so page i goes with the source block "tb_i".
        const Object* text = childOf(blockOf(pages[i]));
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->Type, ObjText);
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
        std::u16string expected = ExpectedPlain(BlockContent(source, "tb_" + std::to_string(i)));
        if (i == 2) expected += u"\n\nCompiled with Typemill\n";  // the credit line ends the book
        EXPECT_EQ(lrfread::Utf16ToUtf8(lrfread::TextPlain(items)), lrfread::Utf16ToUtf8(expected));
        if (i == 1) {
            // The note link: a character button around an emphasised line.
            const Object* button = book.OfType(ObjButton).at(0);
            // The button's id is assigned during compiling, so it is taken from the book that was
            // read, not written out in the expected markup.
            EXPECT_EQ(lrfread::TextMarkup(items),
                      "<P></P><P>Глава первая</P><P>Это {F515=800}жирный{F515=400} и "
                      "<Italic>курсив</Italic> текст.<CharButton " +
                          std::to_string(button->Id) +
                          ">{F579=2}{F57A=16}<EmpLine>1</EmpLine>{F579=1}{F57A=0}</CharButton>"
                          "</P><CR/><P>Tom &amp; Jerry — «ёлка»</P>");
            // The link on the first text page has to lead to the second one, which is pages[2].
            EXPECT_EQ(button->Find(TagJumpTo)->U32(0), pages[2]->Id);
        }
    }

    // The contents list points at the right pages and blocks.
    std::vector<lrfread::ContentsEntry> toc;
    ASSERT_TRUE(lrfread::DecodeContents(book.Find(book.Head.ContentsId)->StreamData, toc, error));
    ASSERT_EQ(toc.size(), 3u);
    const std::u16string labels[] = {u"Book Cover", u"Глава 1", u"Глава 2 <конец>"};
    for (size_t i = 0; i < 3; ++i) {
        // Labels come back with references decoded, hence the plain angle brackets in the third
        // one.
        EXPECT_EQ(toc[i].Label, labels[i]);
        EXPECT_EQ(toc[i].PageId, pages[i]->Id);
        EXPECT_EQ(toc[i].ObjectId, blockOf(pages[i])->Id);
    }

    // The root carries the defaults, with the emphasis-dot font name whole.
    const Object* root = book.Find(book.Head.RootId);
    const lrfread::Tag* dots = root->Find(TagEmpDotsCode);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->Operand.size(), 4u + 4 + 12 + 2);
    EXPECT_NE(root->Find(0xF575), nullptr);
}
