/*
 * Turns one paragraph of the stored HTML into screen pages. ShowFranklinPreview fetches and lays
 * out the paragraph, DrawPreviewPages draws its lines into the tall Hidden picture and cuts the
 * page tables, and ShowPreviewPage copies one band of Hidden onto Screen. These steps share the
 * single state behind EbmPreview and read glyphs and widths from the tables in EbmFonts. The
 * source must be set and a font loaded beforehand. In the laid-out text a carriage return ends a
 * device line, and both the drawing and the page cutting rely on that.
 */
#include "devwriters/EbmPreview.h"

#include <algorithm>

#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devwriters/EbmFonts.h"
#include "hyphen/LetterClasses.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace devwriters {
namespace {

constexpr const char* EbmParagraphTag = "<DIV align=justify>";
constexpr uint32_t EbmScreenPaper = 0xFFFFFF, EbmScreenInk = 0x000000;

// The paragraph's element, taken from its own stretch of the source (up to
// the next paragraph) so that no step reads the rest of the book.
std::string EbmParagraphElement(const EbmPreviewState& s, int32_t paragraph, std::string& text) {
    // The paragraph number is 1-based and must lie within ParagraphStarts. With starts 0 and 120,
    // paragraph 1 is the stretch from 0 up to 120, and paragraph 2 runs to the end of the source.
    // The start and end found below are relative to this stretch and are dropped.
    const size_t at = s.ParagraphStarts[static_cast<size_t>(paragraph - 1)];
    const size_t next = static_cast<size_t>(paragraph) < s.ParagraphStarts.size()
                            ? s.ParagraphStarts[static_cast<size_t>(paragraph)]
                            : s.Source.size();
    int32_t start = 0, end = 0;
    std::string element;
    textlib::GetHtmlElement(s.Source.substr(at, next - at), EbmParagraphTag, "</DIV>", start, end,
                            element, text, true, true, true, false);
    return element;
}

// Source line breaks become blanks before the collapse, so a break next to a blank leaves one
// blank, and so that their carriage returns are not taken for device line ends later.
std::string PlainEbmParagraphText(std::string text) {
    text = core::ReplaceText(text, "\r\n", " ");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

// Sets ink pixels and leaves the others alone, so the picture must already be filled with paper.
void DrawEbmGlyph(devfonts::PixelBuffer& picture, const EbmFontTables& t, int code, int x, int y) {
    const int from = t.StripX[static_cast<size_t>(code)];
    for (int row = 0; row < t.GlyphHeight; ++row)
        for (int col = 0; col < t.Widths[static_cast<size_t>(code)]; ++col)
            if (t.StripInk(from + col, row)) picture.Set(x + col, y + row, EbmScreenInk);
}

// The page tables: a line whose end passes the text height starts a page.
void CutEbmPages(EbmPreviewState& s, const std::string& text, int height, int textHeight) {
    // PageTop begins with the unused entry 0 and page 1 at 0; PageHeight begins with entry 0
    // alone, as a page's height is known when the page ends.
    s.PageTop.assign(2, 0.0f);
    s.PageHeight.assign(1, 0.0f);
    int y = 0, pageY = 0, page = 1;
    for (const char ch : text) {
        if (ch != '\r') continue;
        y += height;
        pageY += height;
        if (pageY <= textHeight) continue;
        s.PageTop.push_back(static_cast<float>(y - height));
        s.PageHeight.push_back(static_cast<float>(pageY - height));
        ++page;
        pageY = height;
    }
    // The last page gets one line height more, matching the spare line in the Hidden picture. With
    // 25 lines of 11, page 2 has top 220 and height 66, ending at 286 = 26 * 11. PageTop also gets
    // a closing entry after the last page.
    y += height;
    s.PageTop.push_back(static_cast<float>(y - height));
    s.PageHeight.push_back(static_cast<float>(pageY + height));
    s.PageCount = static_cast<int16_t>(page);
}

void DrawEbmHiddenText(EbmPreviewState& s, const std::string& text, const EbmScreen& screen) {
    const EbmFontTables& t = EbmFonts().Tables;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
    s.Hidden.Reset(screen.Width, lines * t.GlyphHeight, EbmScreenPaper);
    int x = screen.LeftMargin, y = 0;
    for (const char ch : text) {
        // The cast keeps codes 128 to 255 from becoming negative table indexes where char is
        // signed.
        const int code = static_cast<unsigned char>(ch);
        if (code == '\r') {
            x = screen.LeftMargin;
            y += t.GlyphHeight;
            continue;
        }
        DrawEbmGlyph(s.Hidden, t, code, x, y);
        x += t.Widths[static_cast<size_t>(code)];
    }
}

}  // namespace

// Falls back to the defaults in EbmScreen as long as the global screen width is not positive.
EbmScreen FranklinScreenMetrics() {
    const core::GlobalDefinitions& g = core::Globals();
    EbmScreen s;
    if (g.FranklinScreenWidth <= 0) return s;  // the program's constants not set yet
    s.Width = g.FranklinScreenWidth;
    s.Height = g.FranklinScreenHeight;
    s.LeftMargin = g.FranklinLeftMargin;
    s.TopMargin = g.FranklinTopMargin;
    s.TextWidth = g.FranklinTextWidth;
    s.TextHeight = g.FranklinTextHeight;
    return s;
}

EbmPreviewState& EbmPreview() {
    static EbmPreviewState state;
    return state;
}

void ResetEbmPreview() {
    EbmPreview() = EbmPreviewState();
}

// With PageCount at 0, ShowPreviewPage turns down each page number until a paragraph is drawn
// again.
void DiscardEbmPreviewPages() {
    EbmPreviewState& s = EbmPreview();
    s.PageCount = s.CurrentPage = 0;
    s.PageTop.clear();
    s.PageHeight.clear();
    s.Hidden = devfonts::PixelBuffer();
    s.Screen = devfonts::PixelBuffer();
    s.PageNumbersShown = false;
}

// The tag is matched exactly, in case and attributes; other DIV elements do not start a paragraph.
// The state keeps its own copy of the HTML, which the stored positions refer to.
void SetEbmPreviewSource(const std::string& html) {
    EbmPreviewState& s = EbmPreview();
    s.Source = html;
    s.ParagraphStarts.clear();
    for (size_t at = html.find(EbmParagraphTag); at != std::string::npos;
         at = html.find(EbmParagraphTag, at + 1))
        s.ParagraphStarts.push_back(at);
}

devfonts::PreviewLayout FranklinPreviewLayout() {
    const EbmFontTables& t = EbmFonts().Tables;
    devfonts::PreviewLayout l;
    for (int c = 0; c < 256; ++c) {
        l.Font.Widths[static_cast<size_t>(c)] = t.Widths[static_cast<size_t>(c)];
        l.Font.InFont[static_cast<size_t>(c)] = true;  // missing codes show code 26
    }
    l.Font.SpaceWidth = t.Widths[' '];
    l.Font.HyphenWidth = t.Widths['-'];
    l.LineWidth = FranklinScreenMetrics().TextWidth;
    // The setting is brought into range before it becomes a string length, so a negative indent
    // gives no blanks.
    const int indent = std::clamp<int>(core::Settings().ParIndent, 0, core::MaxParagraphIndent);
    l.Indent = std::string(static_cast<size_t>(indent), ' ');
    return l;
}

EbmPreviewParagraph GetPreviewParagraph(int32_t& paragraph) {
    EbmPreviewState& s = EbmPreview();
    EbmPreviewParagraph p;
    // Taken before the number is raised to 1 and moved on: if paragraph 1 is asked for and empty,
    // paragraph 2 is shown with no previous one, since going back would find nothing to show.
    const bool askedBelowTwo = paragraph < 2;
    if (s.ParagraphStarts.empty()) return p;
    hyphen::SetHyphenationAlphabet();
    paragraph = std::max(paragraph, 1);
    for (; static_cast<size_t>(paragraph) <= s.ParagraphStarts.size(); ++paragraph) {
        p.HasNext = p.HasNext || static_cast<size_t>(paragraph) < s.ParagraphStarts.size();
        p.Show = true;
        p.HasPrevious = !askedBelowTwo && paragraph > 1;
        std::string text;
        const std::string element = EbmParagraphElement(s, paragraph, text);
        if (element.empty()) return p;  // unreadable: one empty page
        if (textlib::IsEmptyAfterTagStrip(element)) continue;
        p.Text =
            devfonts::LayoutPreviewParagraph(PlainEbmParagraphText(text), FranklinPreviewLayout());
        return p;
    }
    p.Show = false;  // beyond the last paragraph
    return p;
}

void DrawPreviewPages(const std::string& laidOut) {
    EbmPreviewState& s = EbmPreview();
    const EbmScreen screen = FranklinScreenMetrics();
    std::string text = laidOut;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The closing carriage return makes the last line count in CutEbmPages; even an empty text
    // then gives one page.
    text += '\r';
    DrawEbmHiddenText(s, text, screen);
    CutEbmPages(s, text, EbmFonts().Tables.GlyphHeight, screen.TextHeight);
    s.PageCountText =
        std::to_string(s.PageCount) + core::Msg(s.PageCount == 1 ? " page" : " pages", " стр.");
    ShowPreviewPage(1);
}

// The screen is blanked before the number is checked, so a number out of range leaves it empty and
// CurrentPage unchanged.
void ShowPreviewPage(int page) {
    EbmPreviewState& s = EbmPreview();
    const EbmScreen screen = FranklinScreenMetrics();
    s.Screen.Reset(screen.Width, screen.Height, EbmScreenPaper);
    if (page < 1 || page > s.PageCount) return;
    s.CurrentPage = static_cast<int16_t>(page);
    const int top = static_cast<int>(s.PageTop[static_cast<size_t>(page)]);
    const int height = static_cast<int>(s.PageHeight[static_cast<size_t>(page)]);
    // Hidden already contains the left margin, so the copy adds the top margin alone.
    for (int y = 0; y < height && top + y < s.Hidden.Height; ++y)
        for (int x = 0; x < std::min(s.Hidden.Width, screen.Width); ++x)
            s.Screen.Set(x, screen.TopMargin + y, s.Hidden.At(x, top + y));
    s.PageNumberText = "- " + std::to_string(page) + " -";
    s.PageNumbersShown = true;
}

bool ShowFranklinPreview(int32_t paragraph) {
    EbmPreviewState& s = EbmPreview();
    const EbmScreen screen = FranklinScreenMetrics();
    s.PageNumbersShown = false;
    s.Screen.Reset(screen.Width, screen.Height, EbmScreenPaper);
    const EbmPreviewParagraph p = GetPreviewParagraph(paragraph);
    s.PreviousEnabled = p.HasPrevious;
    s.NextEnabled = p.HasNext;
    if (!p.Show) return false;
    // Stored after the check, so a failed request keeps the number of the paragraph last shown. It
    // may be higher than the one asked for, as empty paragraphs are skipped.
    s.Paragraph = paragraph;
    DrawPreviewPages(p.Text);
    return true;
}

}  // namespace devwriters
