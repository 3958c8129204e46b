#include <regex>
#include <sstream>

#include "TestHelpers.h"

using namespace typemilltest;
using namespace lrfcommon;
using lrfread::Object;

namespace {

// A book as the main program's simple writer makes it: head with book
// information and contents, a cover page with a picture, text pages with
// bold, italic and Cyrillic text, the style section and the objects.
const char* BookSource = R"(<?xml version="1.0" encoding="UTF-16"?>
<NyraZentel version="1.0">
<Property/>
<BookInformation>
<Info version="1.0">
<BookInfo>
<Title reading="">Война &amp; мир</Title>
<Author reading="">Лев Толстой</Author>
<BookID>FB_abc</BookID>
<Category>Genre: prose</Category>
<FreeText></FreeText>
</BookInfo>
<DocInfo>
<CThumbnail file="VarnelImgTumb.gif"/>
<Language>ru</Language>
<Creator>Foliocrafter</Creator>
<CreationDate>01.02.2026</CreationDate>
<Producer>Foliocrafter</Producer>
<SumPage>3</SumPage>
</DocInfo>
</Info>

<TOC>
<TocLabel refobj="im_cov" refpage="pg_cov">Book Cover</TocLabel>
<TocLabel refobj="tb_1" refpage="pg_1">Глава 1</TocLabel>
<TocLabel refobj="tb_2" refpage="pg_2">Глава 2 &lt;конец&gt;</TocLabel>

</TOC>
</BookInformation>
<Main>

<Page pagestyle="ps_cov" objid="pg_cov"><ImageBlock x0="0" y0="0" x1="600" y1="800" xsize="600" ysize="800" refstream="streem_cov" objid="im_cov" topskip="0" sidemargin="0" blockstyle="bs_cov">
</ImageBlock>
</Page>

<Page pagestyle="ps_gen" objid="pg_1"><TextBlock textstyle="ts_p" objid="tb_1" blockstyle="bs_p"><P/>
<P>Глава первая</P>
<P>Это <Bold>жирный</Bold> и <Italic>курсив</Italic> текст.</P><CR/>
<P>Tom &amp; Jerry &#8212; «ёлка»</P>
</TextBlock>
</Page>
<Page pagestyle="ps_gen" objid="pg_2"><TextBlock textstyle="ts_p" objid="tb_2" blockstyle="bs_p"><P/>
<P>Вторая <Span fontsize="60">мелкая</Span> глава<Sup>1</Sup></P>
<P><Italic>Конец.</Italic></P>
</TextBlock>
</Page>
</Main>
<Style>
<PageStyle stylelabel="ps_gen" objid="ps1" setemptyview="empty" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" evensidemargin="0" oddsidemargin="0" footheight="0" footspace="0" headheight="0" headsep="0" layout="LrTb" textheight="760" textwidth="575" topmargin="0"/>

<TextStyle stylelabel="ts_p" objid="ts_p1" fontfacename="Vellumin" fontsize="100" fontwidth="-10" wordspace="25" fontescapement="0" fontorientation="0" textcolor="0x00000000" letterspace="0" charspace="0" baselineskip="120" linespace="0" parindent="0" parskip="0" rubyalign="start" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0xfe46" emplineposition="before" emplinetype="none" column="1" columnsep="0" align="head" textlinewidth="10" linecolor="0x00000000" fontweight="400" autoindex="off"/>

<BlockStyle stylelabel="bs_p" objid="bs_p1" blockwidth="575" blockheight="760" blockrule="horz-adjustable" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" topskip="0" sidemargin="0" footskip="0" bgimagemode="fix"/>

<PageStyle stylelabel="ps_cov" objid="ps_covim" setemptyview="show" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" textwidth="600" textheight="800" evensidemargin="0" oddsidemargin="0" topmargin="0" footheight="0" footspace="0" headheight="0" headsep="0" layout="LrTb"/>

<BlockStyle stylelabel="bs_cov" objid="bs_covim" blockwidth="600" blockheight="800" sidemargin="0" topskip="0" blockrule="horz-adjustable" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" footskip="0" bgimagemode="fix"/>

<BookStyle stylelabel="本文" objid="5">
<SetDefault rubyalign="center" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0x30fb" emplineposition="after" emplinetype="solid" empdotsfontname="Mincho" setwaitprop="noreplay"/>
<BookSetting bindingdirection="Lr" dpi="1600" screenwidth="600" screenheight="800" colordepth="24"/>
</BookStyle>
</Style>

<Objects>
<ImageStream encoding="GIF" file="VarnelImgCover.gif" objid="streem_cov">
</ImageStream>
</Objects>
</NyraZentel>
)";

// What a reader should show of an LRS text block's content: the characters
// with references decoded, a line feed for each paragraph end and line break.
std::u16string ExpectedPlain(const std::string& content) {
    std::string s = std::regex_replace(content, std::regex("\r?\n"), "");
    s = std::regex_replace(s, std::regex("<P/>"), "\n");
    s = std::regex_replace(s, std::regex("</P>|<CR/>"), "\n");
    s = std::regex_replace(s, std::regex("<[^>]*>"), "");
    return typemill::DecodeXmlReferences(typemill::FromUtf8(s));
}

std::string BlockContent(const std::string& source, const std::string& objid) {
    std::smatch m;
    std::regex re("objid=\"" + objid + "\" blockstyle=\"bs_p\">([\\s\\S]*?)</TextBlock>");
    EXPECT_TRUE(std::regex_search(source, m, re)) << objid;
    return m[1];
}

}  // namespace

TEST(TypemillEndToEnd, CompilesABookAndReadsItBack) {
    TempDir dir;
    const std::string gif = "GIF89a\x01\x00\x01\x00cover-bytes";
    const std::string thumb = "GIF89a-thumb";
    dir.Write("work/tmp.lrs", Utf16LeFile(BookSource));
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
    EXPECT_NE(book.DocumentInfo.find(u"<Title reading=\"\">Война &amp; мир</Title>"),
              std::u16string::npos);
    EXPECT_NE(book.DocumentInfo.find(u"<Page>3</Page>"), std::u16string::npos);

    // Three pages in the page tree, in order.
    auto pages = book.OfType(ObjPage);
    ASSERT_EQ(pages.size(), 3u);
    const Object* tree = book.Find(book.Find(book.Head.RootId)->Find(TagRootPageTree)->U32());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Find(TagPageList)->Ids,
              (std::vector<uint32_t>{pages[0]->Id, pages[1]->Id, pages[2]->Id}));

    // The cover page shows the picture.
    auto blockOf = [&](const Object* page) {
        std::vector<lrfread::Tag> tags;
        EXPECT_TRUE(
            lrfread::DecodeTags(page->StreamData.data(), page->StreamData.size(), tags, error));
        return book.Find(tags.at(0).U32());
    };
    auto childOf = [&](const Object* block) {
        return book.Find(lrfcommon::GetU32(block->StreamData.data() + 2));
    };
    const Object* image = childOf(blockOf(pages[0]));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Type, ObjImage);
    EXPECT_EQ(image->Find(TagImageSize)->Operand, (Bytes{0x58, 0x02, 0x20, 0x03}));
    const Object* stream = book.Find(image->Find(TagImageStreamRef)->U32());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->StreamFlags, StreamGif);
    EXPECT_EQ(std::string(stream->StreamData.begin(), stream->StreamData.end()), gif);

    // The text pages read back as their source text.
    const std::string source = BookSource;
    for (int i = 1; i <= 2; ++i) {
        const Object* text = childOf(blockOf(pages[i]));
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->Type, ObjText);
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
        std::u16string expected = ExpectedPlain(BlockContent(source, "tb_" + std::to_string(i)));
        if (i == 2) expected += u"\n\nCompiled with Typemill\n";  // the credit line ends the book
        EXPECT_EQ(lrfread::Utf16ToUtf8(lrfread::TextPlain(items)), lrfread::Utf16ToUtf8(expected));
        if (i == 1) {
            EXPECT_EQ(lrfread::TextMarkup(items),
                      "<P></P><P>Глава первая</P><P>Это {F515=800}жирный{F515=400} и "
                      "<Italic>курсив</Italic> текст.</P><CR/><P>Tom &amp; Jerry — «ёлка»</P>");
        }
    }

    // The contents list points at the right pages and blocks.
    std::vector<lrfread::ContentsEntry> toc;
    ASSERT_TRUE(lrfread::DecodeContents(book.Find(book.Head.ContentsId)->StreamData, toc, error));
    ASSERT_EQ(toc.size(), 3u);
    const std::u16string labels[] = {u"Book Cover", u"Глава 1", u"Глава 2 <конец>"};
    for (size_t i = 0; i < 3; ++i) {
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
