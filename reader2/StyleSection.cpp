/*
 * Writes the style section of the document: page, block and text styles for the elements, the
 * front page, the cover, the images, the signature and the header. The text and block styles of an
 * element share a suffix, such as "ts_p" and "bs_p", and text blocks refer to them by these names.
 * MakeLrsStyleSection sets up the page geometry first, since the helpers read it from the shared
 * writer state, along with the live options and styles. The text is put together in single bytes
 * and turned into UTF-16 at the end.
 */
#include "reader2/StyleSection.h"

#include <initializer_list>

#include "core/ReaderRecords.h"
#include "reader2/PageGeometry.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterState.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

// The font face of both fixed text styles, "ts_sign" as well as "ts_header".
constexpr const char* Header = "Swis721 BT Roman";

// Values are matched to these names by position alone, here and in the two lists below. Adding or
// moving a name means doing the same in the value lists of PageStyle, BlockStyle, TextStyle and
// FixedTextStyle.
const char* const PageAttributes[] = {
    "stylelabel",   "objid",       "textwidth",    "textheight", "evensidemargin", "oddsidemargin",
    "topmargin",    "headheight",  "headsep",      "footheight", "footspace",      "layout",
    "pageposition", "bgimagemode", "setemptyview", "setwaitprop"};
const char* const BlockAttributes[] = {
    "stylelabel", "objid",    "blockwidth", "blockheight", "sidemargin", "blockrule",  "layout",
    "topskip",    "footskip", "framecolor", "framemode",   "framewidth", "bgimagemode"};
const char* const TextAttributes[] = {
    "stylelabel",   "objid",      "align",           "fontfacename",   "fontsize",
    "fontwidth",    "fontweight", "parindent",       "baselineskip",   "linespace",
    "wordspace",    "parskip",    "textlinewidth",   "fontescapement", "fontorientation",
    "letterspace",  "charspace",  "linecolor",       "textcolor",      "rubyalign",
    "rubyoverhang", "rubyadjust", "empdotsposition", "empdotscode",    "emplineposition",
    "emplinetype",  "column",     "columnsep",       "autoindex"};

template <size_t N>
std::string Element(const char* name, const char* const (&attributes)[N],
                    const std::vector<std::string>& values) {
    std::string text = std::string("<") + name;
    // The names decide the length: an attribute without a value is written empty, and surplus
    // values are dropped. Values go in unescaped, so the caller has to escape what may hold markup
    // characters, as TextStyle does for the font name.
    for (size_t i = 0; i < N; ++i)
        text +=
            std::string(" ") + attributes[i] + "=\"" + (i < values.size() ? values[i] : "") + "\"";
    return text + "/>";
}

std::string N(int value) {
    return std::to_string(value);
}

const ReaderPageGeometry& Geometry() {
    return ReaderWriter().Geometry;
}
std::string Layout() {
    return GetLayoutDirection(Options().PageOrientation);
}

std::string PageStyle(const std::string& id, int width, int height, int margin, int top, int head,
                      int sep, int foot, int footSpace) {
    // The one margin serves the even and the odd pages alike.
    return MakePageStyleElement({id, id, N(width), N(height), N(margin), N(margin), N(top), N(head),
                                 N(sep), N(foot), N(footSpace), Layout(), "any", "fix", "empty",
                                 "noreplay"});
}

std::string PageStyles() {
    const ReaderPageGeometry& g = Geometry();
    // The general page leaves room for header and footer. The "ps_baut" page has neither, so it
    // takes the plain text height and zeros for the four head and foot measures.
    const std::string gen =
        PageStyle("ps_gen", g.TextWidth, g.TextHeight, g.MarginLeft, g.MarginTop, g.HeadHeight,
                  g.HeadSep, g.FootHeight, g.FootSpace);
    return gen + CrLf + CrLf +
           PageStyle("ps_baut", g.TextWidth, g.TextHeightPlain, g.MarginLeft, g.MarginTop, 0, 0, 0,
                     0);
}

std::string BlockStyle(const std::string& id, const std::string& width, const std::string& height,
                       const std::string& rule) {
    return MakeBlockStyleElement(
        {id, id, width, height, "0", rule, Layout(), "0", "0", "0x00000000", "square", "0", "fix"});
}

// Word and line spacing of a font size, in tenths of a point.
std::string Spacing(const std::string& option, double size) {
    // With a line space of 120 and a size of 12 this gives 144, that is 14.4 points.
    return N(Nearest(ReaderNumber(option) * size * 0.1));
}

// The name is the suffix of the style names, and the element is the record the values come from.
// One element may have several rows: ReSubTit is used for "subtit_front" with the plain height and
// for "subtit" with the reduced one.
struct ElementRow {
    const char* name;
    int element;
    bool plainHeight;  // the height without header and footer
};

std::string TextStyle(const ElementRow& row) {
    const core::ReaderStyleRecord& st = core::ReaderRecords().ReaderStyles;
    const auto at = [&](int attribute) -> const std::string& {
        return st.At(row.element, attribute);
    };
    const double size = ReaderNumber(at(core::RaFontSize));
    const std::string id = std::string("ts_") + row.name;
    // The values follow TextAttributes one by one. The font size is in tenths, so 12 gives 120.
    // The paragraph indent counts word spaces: with a word space of 50, a size of 12 and an indent
    // of 3 it is 50 * 36 * 0.1 = 180, three times the word space of 60. A word space of 0
    // therefore removes the indent too.
    return MakeTextStyleElement({id,
                                 id,
                                 MapTextAlign(at(core::RaAlign)),
                                 EscapeXmlText(at(core::RaFont)),
                                 N(Nearest(size * 10)),
                                 "-10",
                                 MapFontWeight(at(core::RaStyle)),
                                 N(Nearest(ReaderNumber(Options().WordSpace) *
                                           (ReaderNumber(at(core::RaInd)) * size) * 0.1)),
                                 Spacing(Options().LineSpace, size),
                                 "0",
                                 Spacing(Options().WordSpace, size),
                                 "0",
                                 "10",
                                 "0",
                                 "0",
                                 "0",
                                 "0",
                                 "0x00000000",
                                 "0x00000000",
                                 "start",
                                 "none",
                                 "none",
                                 "before",
                                 "0xfe46",
                                 "before",
                                 "none",
                                 Options().PagesPerScreen,
                                 GetColumnGap(at(core::RaShift)),
                                 "off"});
}

std::string ElementBlockStyle(const ElementRow& row) {
    const core::ReaderStyleRecord& st = core::ReaderRecords().ReaderStyles;
    const std::string& size = st.At(row.element, core::RaSize);
    const std::string& shift = st.At(row.element, core::RaShift);
    const ReaderPageGeometry& g = Geometry();
    const int16_t height = row.plainHeight ? g.TextHeightPlain : g.TextHeight;
    const std::string& o = Options().PageOrientation;
    // Both extents are always computed, but the size and shift of the element narrow just one of
    // them: the width in portrait, the height in landscape.
    return BlockStyle(std::string("bs_") + row.name,
                      PortraitBlockExtent(o, g.TextWidth, size, shift),
                      LandscapeBlockExtent(o, height, size, shift), "horz-fixed");
}

std::string ElementStyles(std::initializer_list<ElementRow> rows) {
    std::string text;
    // Each row gives its text style and then its block style, each followed by an empty line.
    for (const ElementRow& row : rows)
        text += TextStyle(row) + CrLf + CrLf + ElementBlockStyle(row) + CrLf + CrLf;
    return text;
}

std::string WholeAreaBlock(const std::string& id, int width, int height, const std::string& rule) {
    const std::string& o = Options().PageOrientation;
    // Size 100 and shift 0 leave the extent as it is in both orientations, so the block fills the
    // given area.
    return BlockStyle(id, PortraitBlockExtent(o, static_cast<int16_t>(width), "100", "0"),
                      LandscapeBlockExtent(o, static_cast<int16_t>(height), "100", "0"), rule);
}

std::string FixedTextStyle(const std::string& id, const std::string& align, const std::string& size,
                           const std::string& width, const std::string& weight,
                           const std::string& baseline, const std::string& lineSpace,
                           const std::string& wordSpace, const std::string& lineWidth,
                           const std::string& columnGap) {
    // The order is that of TextAttributes, as in TextStyle, but without a paragraph indent and
    // with the spacings handed in ready-made. The number of columns still comes from the options.
    return MakeTextStyleElement({id,           id,        align,
                                 Header,       size,      width,
                                 weight,       "0",       baseline,
                                 lineSpace,    wordSpace, "0",
                                 lineWidth,    "0",       "0",
                                 "0",          "0",       "0x00000000",
                                 "0x00000000", "start",   "none",
                                 "none",       "before",  "0xfe46",
                                 "before",     "none",    Options().PagesPerScreen,
                                 columnGap,    "off"});
}

std::string HeaderAlign() {
    const std::string& a = Options().HeaderFooterAlign;
    // Texts other than "center" and "left" end up as "foot". MapTextAlign differs here: its
    // fallback is "head".
    return a == "center" ? "center" : a == "left" ? "head" : "foot";
}

std::string FixedStyles() {
    const ReaderPageGeometry& g = Geometry();
    // The signature's font size "80" is 8 points in tenths, and the two Spacing calls get the same
    // 8, so these have to change together. A line space of 120 gives a baseline of 96. The cover
    // page and its block take the whole screen without margins, while the image and signature
    // blocks keep to the text area.
    const std::string ps[] = {
        PageStyle("ps_cov", ScreenWidth, ScreenHeight, 0, 0, 0, 0, 0, 0),
        WholeAreaBlock("bs_cov", ScreenWidth, ScreenHeight, "block-fixed"),
        WholeAreaBlock("bs_im", g.TextWidth, g.TextHeight, "block-fixed"),
        FixedTextStyle("ts_sign", "center", "80", "-10", "800", Spacing(Options().LineSpace, 8),
                       "0", Spacing(Options().WordSpace, 8), "10", GetColumnGap("0")),
        WholeAreaBlock("bs_sign", g.TextWidth, g.TextHeight, "horz-fixed"),
        FixedTextStyle("ts_header", HeaderAlign(), "70", "70", "400", "0", "70", "18", "0", "0"),
        BlockStyle("bs_header", N(g.TextWidth - 10), "60", "horz-fixed"),
    };
    std::string text;
    for (const std::string& entry : ps) text += entry + CrLf + CrLf;
    return text;
}

std::string FrontPageStyles() {
    const ReaderPageGeometry& g = Geometry();
    // A page without footer still has its header, so the head height and its separation are taken
    // off the plain height: 700 with a head of 40 and a separation of 10 leaves 650. The front
    // page has neither and uses the plain height in full.
    const std::string pages =
        PageStyle("ps_no_footer", g.TextWidth, g.TextHeightPlain - g.HeadHeight - g.HeadSep,
                  g.MarginLeft, g.MarginTop, g.HeadHeight, g.HeadSep, 0, 0) +
        CrLf + CrLf +
        PageStyle("ps_front", g.TextWidth, g.TextHeightPlain, g.MarginLeft, g.MarginTop, 0, 0, 0,
                  0) +
        CrLf + CrLf;
    // These copies of the subtitle and annotation styles differ from the ones for the book's body
    // in name and in the plain height.
    return pages + ElementStyles({{"front", core::ReFront, true},
                                  {"subtit_front", core::ReSubTit, true},
                                  {"annot_front", core::ReAnnot, true}});
}

std::string BookStyle(const std::string& fontRegistrations) {
    std::string text = std::string("<BookStyle stylelabel=\"BookStyle\" objid=\"BookStyle\">") +
                       CrLf + CrLf +
                       "<SetDefault rubyalign=\"start\" rubyadjust=\"none\" rubyoverhang=\"none\" "
                       "empdotsposition=\"before\" empdotsfontname=\"Dutch801 Rm BT Roman\" "
                       "empdotscode=\"0x002e\" emplineposition=\"before\" emplinetype=\"solid\" "
                       "setwaitprop=\"noreplay\"/>" +
                       CrLf +
                       "<BookSetting screenwidth=\"584\" screenheight=\"754\" "
                       "bindingdirection=\"Lr\" dpi=\"1600\" colordepth=\"24\"/>" +
                       CrLf;
    // The registrations go in unchanged as ready markup, before the closing tag. That tag follows
    // them directly, without a line break added here.
    if (!fontRegistrations.empty()) text += CrLf + fontRegistrations;
    return text + "</BookStyle>" + CrLf + CrLf;
}

}  // namespace

std::string MakePageStyleElement(const std::vector<std::string>& values) {
    return Element("PageStyle", PageAttributes, values);
}
std::string MakeBlockStyleElement(const std::vector<std::string>& values) {
    return Element("BlockStyle", BlockAttributes, values);
}
std::string MakeTextStyleElement(const std::vector<std::string>& values) {
    return Element("TextStyle", TextAttributes, values);
}

std::string MapTextAlign(const std::string& align) {
    // Both "justify" and "left" become "head".
    return align == "center" ? "center" : align == "right" ? "foot" : "head";
}

std::string MapFontWeight(const std::string& style) {
    return style == "bold" ? "800" : style == "bolder" ? "1000" : "400";
}

std::string GetLayoutDirection(const std::string& orientation) {
    // An orientation other than "landscape" counts as portrait, and the two block extent functions
    // decide the same way, so the three agree on an unknown text.
    return orientation == "landscape" ? "TbRl" : "LrTb";
}

namespace {
std::string Narrowed(int16_t extent, const std::string& size, const std::string& shift) {
    // Size and shift are both percentages of the full extent, and the shift is taken off the
    // narrowed size: 500 with size 80 and shift 10 gives 400 - 50 = 350.
    return N(Nearest(extent * ReaderNumber(size) * 0.01 - extent * ReaderNumber(shift) * 0.01));
}
}  // namespace

std::string PortraitBlockExtent(const std::string& orientation, int16_t extent,
                                const std::string& size, const std::string& shift) {
    return orientation == "landscape" ? N(extent) : Narrowed(extent, size, shift);
}

std::string LandscapeBlockExtent(const std::string& orientation, int16_t extent,
                                 const std::string& size, const std::string& shift) {
    // In landscape the text runs from top to bottom, so the height is the length of a line and is
    // the side to narrow.
    return orientation == "landscape" ? Narrowed(extent, size, shift) : N(extent);
}

std::string GetColumnGap(const std::string& shift) {
    // With one page per screen there is a single column and no gap to set.
    if (Options().PagesPerScreen == "1") return "0";
    // The base of the gap is the size of the body paragraph, whichever element the style is for,
    // so the columns do not depend on each element's own font.
    const double size =
        ReaderNumber(core::ReaderRecords().ReaderStyles.At(core::RePar, core::RaFontSize));
    int16_t gap = Nearest(size * 10);
    // The shift widens the gap. With a paragraph size of 12, a shift of 10 and a ReaderTextWidth
    // of 400, the base is 120, the shift adds 400 pixels or 170 units, and the gap is 290.
    // ReaderTextWidth has to be set before this is called.
    if (shift != "0")
        gap = static_cast<int16_t>(
            gap +
            PixelsToLrsUnits(Nearest(ReaderNumber(shift) * ReaderWriter().ReaderTextWidth * 0.1)));
    return N(gap);
}

int16_t PixelsToLrsUnits(int16_t n) {
    // For example, 200 pixels become 85 units.
    return Nearest(n * 0.425);
}

std::string MakeLrsStyleSection(const std::string& book, ReaderBookBoxes& boxes,
                                const std::string& fontRegistrations) {
    // This has to come first: the page and block styles below take their widths and heights from
    // the geometry it sets up.
    SetUpReaderPageGeometry(book, boxes);
    std::string text = std::string("<Style>") + CrLf + CrLf + BookStyle(fontRegistrations) +
                       PageStyles() + ElementStyles({{"baut", core::ReBAut, true}}) +
                       FrontPageStyles() +
                       ElementStyles({{"p", core::RePar, false},
                                      {"tit", core::ReTit, false},
                                      {"subtit", core::ReSubTit, false},
                                      {"epig", core::ReEpig, false},
                                      {"verse", core::ReVerse, false},
                                      {"txtaut", core::ReTxtAut, false},
                                      {"annot", core::ReAnnot, false},
                                      {"cite", core::ReCite, false}}) +
                       FixedStyles() + CrLf + CrLf + "</Style>" + CrLf + CrLf;
    const std::string twoBreaks = std::string(CrLf) + CrLf;
    // The parts bring their own empty lines, so breaks pile up where they meet, such as four in a
    // row after the fixed styles. The call works on pairs of breaks.
    textlib::CollapseRepeatedSymbol(text, twoBreaks, "", true);
    // The whole section is converted at once as code page 1252, so the font registrations have to
    // come in as single-byte text and not as UTF-16.
    return textlib::CodePageToUtf16(text, 1252, false);
}

}  // namespace reader2
