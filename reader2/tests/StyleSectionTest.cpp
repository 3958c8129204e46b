/*
 * Checks the style section that MakeLrsStyleSection builds from the option and style records. The
 * fixture sets default records, and a test changes some of them before calling Section, which
 * generates the text and narrows it for plain comparison. Entry then cuts out one style by its
 * objid and Attr reads one attribute from it, so the expectations do not depend on where an entry
 * stands. The last test calls the small mapping functions directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "reader2/StyleSection.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::ReaderBookBoxes;

class StyleSectionTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
    }
    // Book text, author and title are fixed here, so results vary just with the records and the
    // font list. The section must come without a byte order mark, which is checked before
    // narrowing.
    std::string Section(const std::string& fonts = "") {
        ReaderBookBoxes boxes{.BookAuthorB = "Jane Doe", .BookTitleB = "The Book"};
        const std::string utf16 =
            reader2::MakeLrsStyleSection("<SPAN id=title><DIV>One</DIV></SPAN>", boxes, fonts);
        EXPECT_NE(utf16.substr(0, 2), "\xFF\xFE");
        return reader2test::Narrow(utf16);
    }
    // The entry whose objid is `id`.
    static std::string Entry(const std::string& section, const std::string& id) {
        // Searches back from the objid to the nearest opening bracket and forward to the end of
        // the tag; the 2 added keeps the closing slash and bracket. An unknown id gives an empty
        // string, which Attr in turn reports as "?".
        const size_t at = section.find("objid=\"" + id + "\"");
        if (at == std::string::npos) return "";
        const size_t start = section.rfind('<', at);
        return section.substr(start, section.find("/>", at) + 2 - start);
    }
    static std::string Attr(const std::string& entry, const std::string& name) {
        // The leading blank stops a name from matching the tail of a longer one: "align" must not
        // hit "rubyalign", which stands in the same text style. The 3 skips that blank, the equals
        // sign and the opening quote.
        const size_t at = entry.find(" " + name + "=\"");
        if (at == std::string::npos) return "?";
        const size_t value = at + name.size() + 3;
        return entry.substr(value, entry.find('"', value) - value);
    }
};

TEST_F(StyleSectionTest, DefaultRecordsInPortraitWithHeaderAndFooter) {
    const std::string s = Section();
    const std::string gen = Entry(s, "ps_gen");
    EXPECT_EQ(gen,
              "<PageStyle stylelabel=\"ps_gen\" objid=\"ps_gen\" textwidth=\"564\" "
              "textheight=\"689\" evensidemargin=\"10\" oddsidemargin=\"10\" topmargin=\"0\" "
              "headheight=\"30\" headsep=\"0\" footheight=\"25\" footspace=\"25\" layout=\"LrTb\" "
              "pageposition=\"any\" bgimagemode=\"fix\" setemptyview=\"empty\" "
              "setwaitprop=\"noreplay\"/>");
    // The heights differ by the parts left out: 689 plus the foot height 25 is 714, and 714 plus
    // the head height 30 is 744.
    EXPECT_EQ(Attr(Entry(s, "ps_no_footer"), "textheight"), "714");
    EXPECT_EQ(Attr(Entry(s, "ps_front"), "textheight"), "744");
    EXPECT_EQ(Entry(s, "ts_p"),
              "<TextStyle stylelabel=\"ts_p\" objid=\"ts_p\" align=\"head\" "
              "fontfacename=\"Dutch801 Rm BT Roman\" fontsize=\"100\" fontwidth=\"-10\" "
              "fontweight=\"800\" parindent=\"80\" baselineskip=\"100\" linespace=\"0\" "
              "wordspace=\"20\" parskip=\"0\" textlinewidth=\"10\" fontescapement=\"0\" "
              "fontorientation=\"0\" letterspace=\"0\" charspace=\"0\" linecolor=\"0x00000000\" "
              "textcolor=\"0x00000000\" rubyalign=\"start\" rubyoverhang=\"none\" "
              "rubyadjust=\"none\" empdotsposition=\"before\" empdotscode=\"0xfe46\" "
              "emplineposition=\"before\" emplinetype=\"none\" column=\"1\" columnsep=\"0\" "
              "autoindex=\"off\"/>");
    // Each row names an entry, an attribute and its expected value. Block widths follow from size
    // and shift in per cent: with 95 and 5, 90 per cent of 564 is 507.6, which rounds to the 508
    // of bs_epig. In portrait the height is not narrowed.
    const std::pair<const char*, std::pair<const char*, const char*>> values[] = {
        {"bs_p", {"blockwidth", "564"}},      {"bs_p", {"blockheight", "689"}},
        {"bs_epig", {"blockwidth", "508"}},   {"bs_txtaut", {"blockwidth", "451"}},
        {"bs_annot", {"blockwidth", "530"}},  {"ts_annot", {"parindent", "36"}},
        {"ts_baut", {"fontsize", "160"}},     {"ts_sign", {"baselineskip", "80"}},
        {"ts_sign", {"wordspace", "16"}},     {"bs_header", {"blockwidth", "554"}},
        {"bs_header", {"blockheight", "60"}}, {"ts_header", {"align", "foot"}},
        {"ts_header", {"fontwidth", "70"}},   {"bs_cov", {"blockwidth", "584"}},
        {"bs_cov", {"blockheight", "754"}},   {"bs_cov", {"blockrule", "block-fixed"}},
        {"bs_im", {"blockheight", "689"}},    {"bs_sign", {"blockrule", "horz-fixed"}},
        {"ts_tit", {"align", "center"}},      {"ts_epig", {"fontweight", "400"}},
        {"ps_cov", {"evensidemargin", "0"}},  {"bs_baut", {"blockheight", "744"}},
    };
    for (const auto& [id, attribute] : values)
        EXPECT_EQ(Attr(Entry(s, id), attribute.first), attribute.second)
            << id << " " << attribute.first;
}

TEST_F(StyleSectionTest, TheSectionsShape) {
    std::string s = Section();
    EXPECT_EQ(s.substr(0, 9), "<Style>\r\n");
    EXPECT_EQ(s.substr(s.size() - 12), "</Style>\r\n\r\n");
    EXPECT_EQ(s.find("\r\n\r\n\r\n"), std::string::npos);
    // The next check relies on this one: without ps_baut the search would start at npos, the line
    // end would be npos too, and the comparison would pass for a ts_baut found anywhere.
    EXPECT_NE(s.find("objid=\"ps_baut\""), std::string::npos);
    const size_t baut = s.find("objid=\"ps_baut\"");
    EXPECT_LT(s.find("<TextStyle stylelabel=\"ts_baut\""), s.find("\r\n", baut));
    EXPECT_NE(s.find("colordepth=\"24\"/>\r\n</BookStyle>"), std::string::npos);
    std::vector<std::string> ids;
    // Matches ids made of letters and underscores, so an objid with a digit would not be counted.
    // Repeated ids do count, and the total must be 36. The iterators point into s, which is
    // therefore assigned again only after the loop.
    const std::regex objid("objid=\"([A-Za-z_]+)\"");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), objid); it != std::sregex_iterator();
         ++it)
        ids.push_back((*it)[1]);
    EXPECT_EQ(ids.size(), 1u + 5u + 16u + 14u);

    // A font list is set off by a blank line after the colour depth entry, and its own final line
    // break leads straight to the closing tag. Without fonts no blank line appears there.
    s = Section(
        "<RegistFont fontname=\"A\" file=\"a.ttf\" fontfilename=\"a.ttf\" encoding=\"TTF\"/>\r\n"
        "<RegistFont fontname=\"B\" file=\"b.ttf\" fontfilename=\"b.ttf\" encoding=\"TTF\"/>\r\n");
    EXPECT_NE(s.find("colordepth=\"24\"/>\r\n\r\n<RegistFont fontname=\"A\""), std::string::npos);
    EXPECT_NE(s.find("encoding=\"TTF\"/>\r\n</BookStyle>"), std::string::npos);
}

TEST_F(StyleSectionTest, LandscapeHasNoHeadAndNarrowsAlongTheHeight) {
    Options().PageOrientation = "landscape";
    const std::string s = Section();
    const std::string gen = Entry(s, "ps_gen");
    for (const char* a : {"headheight", "headsep", "footheight", "footspace"})
        EXPECT_EQ(Attr(gen, a), "0") << a;
    EXPECT_EQ(Attr(gen, "layout"), "TbRl");
    // Landscape swaps the narrowed side: the width stays at the full 564 and the height shrinks.
    // 670 agrees with 90 per cent of 744, the height without head and foot, which is 669.6.
    EXPECT_EQ(Attr(Entry(s, "bs_epig"), "blockwidth"), "564");
    EXPECT_EQ(Attr(Entry(s, "bs_epig"), "blockheight"), "670");
    EXPECT_EQ(Attr(Entry(s, "bs_header"), "layout"), "TbRl");
}

TEST_F(StyleSectionTest, TwoPagesPerScreenGetColumnGaps) {
    Options().PagesPerScreen = "2";
    const std::string s = Section();
    EXPECT_EQ(Attr(Entry(s, "ts_p"), "column"), "2");
    EXPECT_EQ(Attr(Entry(s, "ts_p"), "columnsep"), "100");
    // The epigraph gets a wider gap between columns than the paragraph, while the header, though
    // also a text style, gets none.
    EXPECT_EQ(Attr(Entry(s, "ts_epig"), "columnsep"), "220");
    EXPECT_EQ(Attr(Entry(s, "ts_header"), "columnsep"), "0");
    EXPECT_EQ(Attr(Entry(s, "ts_sign"), "columnsep"), "100");
}

TEST_F(StyleSectionTest, ValuesFromTheStyleRecord) {
    // Sizes are written in tenths: 10.5 gives 105, 10.25 gives 102 and not 103, and text that is
    // no number gives 0. Quotes and ampersands in a font name must be escaped, since a bare quote
    // would end the attribute.
    Styles().At(core::RePar, core::RaFontSize) = "10.5";
    Styles().At(core::ReTit, core::RaFontSize) = "10.25";
    Styles().At(core::RePar, core::RaFont) = "A \"quoted\" & font";
    Styles().At(core::ReTit, core::RaStyle) = "bold italic";
    Styles().At(core::ReCite, core::RaFontSize) = "big";
    Styles().At(core::ReCite, core::RaAlign) = "right";
    const std::string s = Section();
    EXPECT_EQ(Attr(Entry(s, "ts_p"), "fontsize"), "105");
    EXPECT_EQ(Attr(Entry(s, "ts_tit"), "fontsize"), "102");
    EXPECT_EQ(Attr(Entry(s, "ts_p"), "fontfacename"), "A &quot;quoted&quot; &amp; font");
    EXPECT_EQ(Attr(Entry(s, "ts_tit"), "fontweight"), "400");
    EXPECT_EQ(Attr(Entry(s, "ts_cite"), "fontsize"), "0");
    EXPECT_EQ(Attr(Entry(s, "ts_cite"), "align"), "foot");
}

TEST(StyleMappings, AlignWeightAndExtents) {
    // The list type is spelled out because a range-based for cannot deduce one from nested braces.
    // Matching is exact: "Center" with a capital falls back to "head", as empty text does, and
    // "bold italic" below gets the normal weight 400.
    for (const auto& [align, mapped] :
         std::initializer_list<std::pair<const char*, const char*>>{{"justify", "head"},
                                                                    {"left", "head"},
                                                                    {"", "head"},
                                                                    {"right", "foot"},
                                                                    {"center", "center"},
                                                                    {"Center", "head"}})
        EXPECT_EQ(reader2::MapTextAlign(align), mapped) << align;
    for (const auto& [style, weight] : std::initializer_list<std::pair<const char*, const char*>>{
             {"bold", "800"}, {"bolder", "1000"}, {"bold italic", "400"}, {"normal", "400"}})
        EXPECT_EQ(reader2::MapFontWeight(style), weight) << style;
    // The two functions mirror each other: the portrait one returns 564 unchanged for landscape
    // and the landscape one does so for portrait.
    EXPECT_EQ(reader2::PortraitBlockExtent("landscape", 564, "95", "5"), "564");
    EXPECT_EQ(reader2::PortraitBlockExtent("portrait", 564, "95", "5"), "508");
    EXPECT_EQ(reader2::LandscapeBlockExtent("portrait", 564, "95", "5"), "564");
    EXPECT_EQ(reader2::PixelsToLrsUnits(282), 120);
}

}  // namespace
