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

const char* BookSource = R"(<?xml version="1.0" encoding="UTF-16"?>
<NyraZentel version="1.0">
<Property/>
<BookInformation>
<Info version="1.0">
<BookInfo>
<Title reading="">Война &amp; мир</Title>
<Author reading="">Лев Толстой</Author>
<BookID>FBabc123</BookID>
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
<P>Это <Bold>жирный</Bold> и <Italic>курсив</Italic> текст.<CharButton refobj="but_1"><EmpLine emplineposition="after" emplinetype="solid">1</EmpLine></CharButton></P><CR/>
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

<Button objid="but_1">
<PushButton>
<JumpTo refpage="pg_2" refobj="tb_2"/>
</PushButton>
</Button>
</Objects>
</NyraZentel>
)";

std::string Utf16LeFile(const std::string& utf8) {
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
            if (!block || block->StreamData.size() < 6) continue;
            const lrfread::Object* content =
                book.Find(lrfcommon::GetU32(block->StreamData.data() + 2));
            if (!content || content->Type != 10) continue;
            std::vector<lrfread::TextItem> items;
            EXPECT_TRUE(lrfread::DecodeTextStream(content->StreamData, items, error)) << error;
            text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
        }
        pages.push_back(text);
    }
    return pages;
}

lrfread::Book Read(const std::string& path) {
    lrfread::Book book;
    std::string error;
    EXPECT_TRUE(lrfread::ReadBookFile(path, book, error)) << path << ": " << error;
    return book;
}

TEST(EndToEnd, ThreeCompilersGiveTheSameReadingText) {
    Workspace ws;
    WriteFile(ws.Path("tmp.lrs"), Utf16LeFile(BookSource));
    WriteFile(ws.Path("VarnelImgCover.gif"), std::string("GIF89a\x01\x00\x01\x00cover-bytes", 21));
    WriteFile(ws.Path("VarnelImgTumb.gif"), "GIF89a-thumb");

    // The outside converter's stand-in.
    std::string tool = (std::filesystem::path(ZENTEL_LIBRARY).parent_path() / "lrs2lrf").string();
    std::string cmd = "'" + tool + "' '" + ws.Path("tmp.lrs") + "' '" + ws.Path("tool.lrf") +
                      "' > '" + ws.Path("tool.log") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(ws.Path("tool.log"));
    lrfread::Book viaTool = Read(ws.Path("tool.lrf"));

    // An outside converter in C through dlopen.
    std::u16string source = zentel::ToUtf16(ws.Path("tmp.lrs"));
    std::u16string missing = zentel::ToUtf16(ws.Path("none.lrs"));
    ClientReport report;
    ASSERT_EQ(RunClient(ZENTEL_LIBRARY, source.c_str(), missing.c_str(), &report), 1);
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
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "\nГлава первая\nЭто жирный и курсив текст.1\n\nTom & Jerry — «ёлка»\n");
    EXPECT_EQ(PageTexts(viaC), texts);
    std::vector<std::string> other = PageTexts(byTypemill);
    ASSERT_EQ(other.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(other[i].substr(0, texts[i].size()), texts[i]) << "page " << i;

    for (const lrfread::Object* text : viaTool.OfType(10)) EXPECT_EQ(text->StreamFlags, 0x100);
    // The note link: a character button whose button jumps to page 2.
    const lrfread::Object* button = viaTool.OfType(19).at(0);
    const lrfread::Tag* jump = button->Find(0xF56C);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->U32(0), viaTool.OfType(2).at(2)->Id);
    std::vector<lrfread::ContentsEntry> toc;
    ASSERT_TRUE(
        lrfread::DecodeContents(viaTool.Find(viaTool.Head.ContentsId)->StreamData, toc, error));
    ASSERT_EQ(toc.size(), 3u);
    EXPECT_EQ(toc[2].Label, u"Глава 2 <конец>");
    EXPECT_NE(viaTool.DocumentInfo.find(u"<Title reading=\"\">Война &amp; мир</Title>"),
              std::u16string::npos);
}

}  // namespace
