#include "lrf/StyleSection.h"

#include <array>
#include <map>

#include "core/SettingsStore.h"
#include "lrf/InlineTags.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "lrf/WidthTables.h"
#include "textlib/CodePageConversions.h"

namespace lrf {
namespace {

struct Profile {
    int32_t Width = 600;
    int32_t ScreenHeight = 800;
    std::string Face;
};

Profile ChooseProfile() {
    const auto& settings = core::Settings();
    if (settings.LrfDevice == "Kavo Reader") return {584, 754, settings.LrfFontName};
    return {600, 800, std::string(1, FaceMark)};
}

// The blank of the style's table, or of the table loaded now, widened to
// the reader's word space.
int32_t WordSpace(const std::string& style, bool useLoadedTable) {
    if (!useLoadedTable) LoadWidthTableForStyle(style);
    return RoundEven(hyphen::TtfCharWidths()[32] * 4.25);
}

struct Figures {
    std::map<std::string, std::string> Values;
    std::string Fill(const std::string& text) const {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
            auto it = close == std::string::npos ? Values.end()
                                                 : Values.find(text.substr(i + 1, close - i - 1));
            if (it == Values.end()) {
                out += text[i];
                continue;
            }
            out += it->second;
            i = close;
        }
        return out;
    }
};

Figures CollectFigures(bool useLoadedTable) {
    const auto& settings = core::Settings();
    LrfState& s = Lrf();
    Profile p = ChooseProfile();
    Figures f;
    auto set = [&f](const char* name, int32_t value) { f.Values[name] = std::to_string(value); };
    set("W", p.Width);
    set("SH", p.ScreenHeight);
    set("H", p.ScreenHeight - settings.LrfMarginTB);
    set("M", settings.LrfMarginLR);
    set("T", settings.LrfMarginTB);
    set("WM", p.Width - settings.LrfMarginLR);
    set("Fp", s.LrfTextFontSize);
    set("Ft", s.LrfTitleFontSize);
    set("Fs", s.LrfSubtitleFontSize);
    set("Fh", s.LrfHeaderFontSize);
    set("B", s.LrfBaselineSkip);
    set("Bh", RoundEven(s.LrfHeaderFontSize * settings.LrfLineSkip * 0.01));
    set("Sh", WordSpace("header", useLoadedTable));
    set("St", WordSpace("title", useLoadedTable));
    set("Ss", WordSpace("subtitle", useLoadedTable));
    set("Sp", WordSpace("paragraph", useLoadedTable));
    set("K", s.LrfFrontAnnotation ? 100 : 200);
    f.Values["F"] = p.Face;
    f.Values["J"] = std::string(1, FaceMark);
    f.Values["L1"] = std::string(1, BookLabelMark);
    f.Values["L2"] = std::string(1, PageLabelMark);
    f.Values["L3"] = std::string(1, BlockLabelMark);
    f.Values["L4"] = std::string(1, TextLabelMark);
    return f;
}

std::string TextStyle(const char* label, const char* id, const char* size, const char* space,
                      const char* skip, const char* align, const char* weight) {
    return std::string("<TextStyle stylelabel=\"") + label + "\" objid=\"" + id +
           "\" fontfacename=\"{F}\" fontsize=\"" + size + "\" fontwidth=\"" + size +
           "\" wordspace=\"" + space +
           "\" fontescapement=\"0\" fontorientation=\"0\" textcolor=\"0x00000000\" "
           "letterspace=\"0\" charspace=\"0\" baselineskip=\"" +
           skip +
           "\" linespace=\"0\" parindent=\"0\" parskip=\"0\" rubyalign=\"start\" "
           "rubyoverhang=\"none\" rubyadjust=\"none\" empdotsposition=\"before\" "
           "empdotscode=\"0xfe46\" emplineposition=\"before\" emplinetype=\"none\" column=\"1\" "
           "columnsep=\"0\" align=\"" +
           align + "\" textlinewidth=\"10\" linecolor=\"0x00000000\" fontweight=\"" + weight +
           "\" autoindex=\"off\"/>";
}

std::string BlockStyle(const char* label, const char* id, const char* width, const char* topskip,
                       const char* margin) {
    return std::string("<BlockStyle stylelabel=\"") + label + "\" objid=\"" + id +
           "\" blockwidth=\"" + width +
           "\" blockheight=\"{H}\" blockrule=\"horz-adjustable\" layout=\"LrTb\" "
           "framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" topskip=\"" +
           topskip + "\" sidemargin=\"" + margin + "\" footskip=\"0\" bgimagemode=\"fix\"/>";
}

// The elements in order; an entry's second member is the number of line
// ends that follow it.
std::vector<std::pair<std::string, int>> SectionElements() {
    return {
        {"<Style>", 2},
        {"<PageStyle stylelabel=\"ps_gen\" objid=\"ps1\" setemptyview=\"empty\" "
         "setwaitprop=\"noreplay\" pageposition=\"any\" bgimagemode=\"fix\" evensidemargin=\"0\" "
         "oddsidemargin=\"0\" footheight=\"0\" footspace=\"0\" headheight=\"0\" headsep=\"0\" "
         "layout=\"LrTb\" textheight=\"{H}\" textwidth=\"{W}\" topmargin=\"0\"/>",
         2},
        {TextStyle("ts_p", "ts_p1", "{Fp}", "{Sp}", "{B}", "head", "400"), 2},
        {BlockStyle("bs_p", "bs_p1", "{WM}", "0", "0"), 2},
        {TextStyle("ts_t", "ts_t1", "{Ft}", "{St}", "{B}", "center", "700"), 2},
        {BlockStyle("bs_t", "bs_t1", "{W}", "0", "{M}"), 2},
        {TextStyle("ts_s", "ts_s1", "{Fs}", "{Ss}", "{B}", "center", "700"), 2},
        {BlockStyle("bs_s", "bs_s1", "{W}", "0", "{M}"), 2},
        {TextStyle("ts_h", "ts_h1", "{Fh}", "{Sh}", "{Bh}", "center", "700"), 2},
        {BlockStyle("bs_h", "bs_h1", "{W}", "{K}", "{M}"), 2},
        {"<BlockStyle stylelabel=\"bs_gen\" objid=\"bs1\" blockheight=\"{H}\" "
         "blockrule=\"horz-adjustable\" blockwidth=\"{W}\" layout=\"LrTb\" "
         "framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" topskip=\"0\" "
         "sidemargin=\"{M}\" footskip=\"0\" bgimagemode=\"fix\"/>",
         2},
        {"<PageStyle stylelabel=\"ps_cov\" objid=\"ps_covim\" setemptyview=\"show\" "
         "setwaitprop=\"noreplay\" pageposition=\"any\" bgimagemode=\"fix\" textwidth=\"{W}\" "
         "textheight=\"{H}\" evensidemargin=\"0\" oddsidemargin=\"0\" topmargin=\"0\" "
         "footheight=\"0\" footspace=\"0\" headheight=\"0\" headsep=\"0\" layout=\"LrTb\"/>",
         2},
        {"<BlockStyle stylelabel=\"bs_cov\" objid=\"bs_covim\" blockwidth=\"{W}\" "
         "blockheight=\"{H}\" sidemargin=\"0\" topskip=\"0\" blockrule=\"horz-adjustable\" "
         "layout=\"LrTb\" framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" "
         "footskip=\"0\" bgimagemode=\"fix\"/>",
         2},
        {"<BlockStyle stylelabel=\"bs_im\" objid=\"bs_im1\" blockwidth=\"{W}\" "
         "blockheight=\"{H}\" sidemargin=\"0\" topskip=\"0\" blockrule=\"block-fixed\" "
         "layout=\"LrTb\" framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" "
         "footskip=\"0\" bgimagemode=\"fix\"/>",
         2},
        {"<TextStyle stylelabel=\"ts_u\" objid=\"ts_u1\" fontfacename=\"{F}\" fontsize=\"75\" "
         "fontwidth=\"75\" wordspace=\"10\" letterspace=\"10\" charspace=\"0\" "
         "baselineskip=\"10\" linespace=\"10\" align=\"center\" fontweight=\"400\" "
         "autoindex=\"off\"/>",
         2},
        {"<BlockStyle stylelabel=\"bs_u\" objid=\"bs_u1\" blockwidth=\"{W}\" blockheight=\"100\" "
         "blockrule=\"horz-adjustable\" layout=\"LrTb\" topskip=\"0\" sidemargin=\"{M}\" "
         "footskip=\"0\" bgimagemode=\"fix\"/>",
         2},
        {"<BookStyle stylelabel=\"{L1}\" objid=\"5\">", 1},
        {"<SetDefault rubyalign=\"center\" rubyoverhang=\"none\" rubyadjust=\"none\" "
         "empdotsposition=\"before\" empdotscode=\"0x30fb\" emplineposition=\"after\" "
         "emplinetype=\"solid\" empdotsfontname=\"{J}\" setwaitprop=\"noreplay\"/>",
         2},
        {"<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"{W}\" "
         "screenheight=\"{SH}\" colordepth=\"24\"/>",
         1},
        {"</BookStyle>", 2},
        {"<PageStyle stylelabel=\"{L2}\" objid=\"3\" setemptyview=\"show\" "
         "setwaitprop=\"noreplay\" pageposition=\"any\" bgimagemode=\"fix\" evensidemargin=\"0\" "
         "footheight=\"53\" footspace=\"58\" headheight=\"53\" headsep=\"5\" layout=\"LrTb\" "
         "oddsidemargin=\"0\" textheight=\"{H}\" textwidth=\"{W}\" topmargin=\"0\"/>",
         2},
        {"<BlockStyle stylelabel=\"{L3}\" objid=\"65\" blockheight=\"{H}\" "
         "blockrule=\"horz-adjustable\" blockwidth=\"{W}\" layout=\"LrTb\" "
         "framecolor=\"0x00000000\" framemode=\"square\" framewidth=\"0\" topskip=\"{T}\" "
         "sidemargin=\"{M}\" footskip=\"0\" bgimagemode=\"fix\"/>",
         2},
        {"<TextStyle stylelabel=\"{L4}\" objid=\"75\" fontsize=\"100\" fontwidth=\"-10\" "
         "fontescapement=\"0\" fontorientation=\"0\" fontfacename=\"{J}\" "
         "textcolor=\"0x00000000\" wordspace=\"25\" letterspace=\"0\" charspace=\"0\" "
         "baselineskip=\"165\" linespace=\"10\" parindent=\"0\" parskip=\"0\" "
         "rubyalign=\"start\" rubyoverhang=\"none\" rubyadjust=\"none\" "
         "empdotsposition=\"before\" empdotscode=\"0xfe46\" emplineposition=\"before\" "
         "emplinetype=\"none\" column=\"1\" columnsep=\"0\" align=\"head\" "
         "textlinewidth=\"10\" linecolor=\"0x00000000\" fontweight=\"400\" autoindex=\"off\"/>",
         2},
        {"</Style>", 2},
    };
}

std::string Utf16Units(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace

void ReplaceLrsStyleMarks(std::string& bytes) {
    const std::array<std::pair<char, std::u16string>, 5> texts = {{
        {BookLabelMark, u"\u6A19\u6E96\u6A2A\u66F8\u304D\u66F8\u7C4D"},
        {PageLabelMark, u"\u672C\u6587\u30DA\u30FC\u30B8"},
        {BlockLabelMark, u"\u672C\u6587\u30D6\u30ED\u30C3\u30AF"},
        {TextLabelMark, u"\u672C\u6587\u30C6\u30AD\u30B9\u30C8"},
        {FaceMark, u"Vellumin-Mid"},
    }};
    std::string out;
    out.reserve(bytes.size() + 256);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char low = bytes[i];
        bool mark = bytes[i + 1] == '\0' && low >= BookLabelMark && low <= FaceMark;
        if (mark)
            out += Utf16Units(texts[static_cast<size_t>(low - BookLabelMark)].second);
        else
            out.append(bytes, i, 2);
    }
    bytes = std::move(out);
}

std::string WriteLrsStyleSection(bool useLoadedTable) {
    ResetLrsTagStacks();
    Figures figures = CollectFigures(useLoadedTable);
    std::string text;
    for (const auto& [element, lineEnds] : SectionElements()) {
        text += figures.Fill(element);
        for (int i = 0; i < lineEnds; ++i) text += CrLf;
    }
    std::string bytes = textlib::CodePageToUtf16(text, 1252, false);
    ReplaceLrsStyleMarks(bytes);
    return bytes;
}

}  // namespace lrf
