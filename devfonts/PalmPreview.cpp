/*
 * Shows one paragraph of an HTML source as a picture of a Palm screen. SetPreviewSource records
 * where the paragraphs begin; DrawPalmPreview then measures the missing-symbol glyph, finds a
 * paragraph with text, has it fitted into lines, paints it and saves a BMP. These steps share the
 * state behind PalmPreview() and read the glyph tables of DeviceFonts(), so a font and a source
 * have to be in place first. PreviewScrollRange works from the heights left by the last
 * RenderPreview.
 */
#include "devfonts/PalmPreview.h"

#include <algorithm>
#include <cmath>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devfonts/DeviceFontState.h"
#include "hyphen/LetterClasses.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace devfonts {
namespace {

constexpr const char* ParagraphTag = "<DIV align=justify>";
const imaging::Rgb Black{0, 0, 0}, DarkRed{128, 0, 0}, White{255, 255, 255};

const PalmFontHeader& Header() {
    return DeviceFonts().Header;
}

// The fitting's widths from the loaded font: the default width for codes
// the font lacks.
PreviewLayout LayoutForFont() {
    // DefaultWidth comes from CheckDefaultSymbol, which has to run first for the current font;
    // otherwise missing codes are measured with an earlier font's width or the initial 5.
    const PalmPreviewState& s = PalmPreview();
    const auto& table = DeviceFonts().GlyphWidthTable;
    PreviewLayout l;
    for (int c = 0; c < 256; ++c) {
        const bool in = c >= Header().FirstChar() && c <= Header().LastChar();
        l.Font.InFont[static_cast<size_t>(c)] = in;
        l.Font.Widths[static_cast<size_t>(c)] = in ? table[static_cast<size_t>(c)] : s.DefaultWidth;
    }
    l.Font.SpaceWidth = table[' '];
    l.Font.HyphenWidth = table['-'];
    l.LineWidth = s.Geometry.LineWidth();
    // The lower bound matters for the cast below: a negative setting would become a huge string
    // length.
    const int indent = std::clamp<int>(core::Settings().ParIndent, 0, 8);
    l.Indent = std::string(static_cast<size_t>(indent), ' ');
    return l;
}

void DrawGlyph(imaging::Picture& picture, int code, int x, int y, imaging::Rgb colour) {
    const DeviceFontState& f = DeviceFonts();
    const int width = f.GlyphWidthTable[static_cast<size_t>(code)];
    const int left = f.GlyphLocationTable[static_cast<size_t>(code)];
    // Glyphs stand side by side in one pixel strip, and left is this glyph's first column there.
    // Unset pixels are not painted, so the ground shows through, and columns beyond the strip are
    // skipped.
    for (int row = 0; row < f.Pixels.Height; ++row)
        for (int column = 0; column < width; ++column)
            if (left + column < f.Pixels.Width && f.Pixels.At(left + column, row))
                picture.SetPixel(x + column, y + row, colour);
}

void DrawMissingSymbolBox(imaging::Picture& picture, int height, int x, int y, int d) {
    // At height 11 the bottom edge is row 9. A height below 4 would put that edge above row 2, so
    // the full height is used instead.
    const int bottom = height - 2 < 2 ? height : height - 2;
    for (int yy = 2; yy <= bottom; ++yy) {
        picture.SetPixel(x + 1, y + yy, DarkRed);
        // For d = 5 the sides stand at x + 1 and x + 3, which leaves a free column towards both
        // neighbours.
        picture.SetPixel(x + d - 2, y + yy, DarkRed);
    }
    for (int xx = 2; xx <= d - 2; ++xx) {
        picture.SetPixel(x + xx, y + 2, DarkRed);
        picture.SetPixel(x + xx, y + bottom, DarkRed);
    }
}

}  // namespace

int PalmPreviewGeometry::ScreenHeight() const {
    // Any width other than 320 counts as the small screen, 160 or 240 high.
    const bool wide = ScreenWidth == 320;
    return FullHeight ? (wide ? 480 : 240) : (wide ? 320 : 160);
}

PalmPreviewState& PalmPreview() {
    static PalmPreviewState state;
    return state;
}

void ResetPalmPreview() {
    PalmPreview() = PalmPreviewState();
}

void SetPreviewSource(const std::string& html) {
    PalmPreviewState& s = PalmPreview();
    s.Source = html;
    // The starts are byte offsets into Source, so the two must change together.
    s.ParagraphStarts.clear();
    for (size_t at = html.find(ParagraphTag); at != std::string::npos;
         at = html.find(ParagraphTag, at + 1))
        s.ParagraphStarts.push_back(at);
}

bool CheckDefaultSymbol() {
    // The missing-symbol glyph is stored directly after the last character's.
    const int width = DeviceFonts().GlyphWidthTable[static_cast<size_t>(Header().LastChar() + 1)];
    PalmPreviewState& s = PalmPreview();
    s.DefaultSymbol = width >= 5 && width < 20;
    // Without a usable glyph a box half the font height stands in, at least 5 wide. Halves round
    // to the even number: height 13 gives 6.5 and so 6, height 9 gives 4 and is raised to 5.
    s.DefaultWidth = s.DefaultSymbol
                         ? width
                         : std::max(5, static_cast<int>(std::nearbyint(Header().Height() / 2.0)));
    return s.DefaultSymbol;
}

PreviewParagraph FindPreviewParagraph(int32_t& paragraph) {
    PalmPreviewState& s = PalmPreview();
    PreviewParagraph p;
    // Taken before the number moves: asked for 1 while paragraph 1 is empty, the search ends at 2
    // and still reports no previous paragraph.
    const bool askedBelowTwo = paragraph < 2;
    if (s.ParagraphStarts.empty()) return p;
    hyphen::SetHyphenationAlphabet();
    paragraph = std::max(paragraph, 1);
    for (; static_cast<size_t>(paragraph) <= s.ParagraphStarts.size(); ++paragraph) {
        int32_t start = 0, end = 0;
        std::string element, text;
        // The paragraph's own stretch of the source: up to the next one.
        const size_t at = s.ParagraphStarts[static_cast<size_t>(paragraph - 1)];
        const size_t next = static_cast<size_t>(paragraph) < s.ParagraphStarts.size()
                                ? s.ParagraphStarts[static_cast<size_t>(paragraph)]
                                : s.Source.size();
        // Cutting the stretch out first keeps the search for the closing tag from running into the
        // next paragraph.
        const std::string from = s.Source.substr(at, next - at);
        textlib::GetHtmlElement(from, ParagraphTag, "</DIV>", start, end, element, text, true, true,
                                true, false);
        if (start < 0) return p;
        if (textlib::IsEmptyAfterTagStrip(element)) continue;
        // Line breaks become blanks before the collapsing, so a break next to a blank also ends up
        // as one blank.
        text = core::ReplaceText(text, "\r\n", " ");
        textlib::CollapseRepeatedSymbol(text, " ", "", true);
        p.LaidOut = core::TrimBlanks(text);
        p.HasCurrent = true;
        p.HasNext = static_cast<size_t>(paragraph) < s.ParagraphStarts.size();
        p.HasPrevious = !askedBelowTwo && paragraph > 1;
        return p;
    }
    return p;  // beyond the last paragraph: nothing
}

PreviewParagraph GetPreviewParagraph(int32_t& paragraph) {
    PreviewParagraph p = FindPreviewParagraph(paragraph);
    if (p.HasCurrent) p.LaidOut = LayoutPreviewParagraph(p.LaidOut, LayoutForFont());
    return p;
}

bool RenderPreview(const std::string& laidOut, imaging::Picture& picture) {
    PalmPreviewState& s = PalmPreview();
    const int h = Header().Height();
    const int lines = static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\r')) + 1;
    // One line height more than the text takes: 3 lines at height 11 give 44.
    s.RenderedHeight = h * (lines + 1);
    // Rounded down to whole lines: a text height of 158 at font height 11 gives 154.
    s.VisibleHeight = h > 0 ? s.Geometry.TextHeight() / h * h : 0;
    if (!picture.Create(s.Geometry.ScreenWidth, std::max(s.RenderedHeight, 1), White)) return false;
    int x = s.Geometry.LeftMargin, y = s.Geometry.TopMargin;
    const auto& widths = DeviceFonts().GlyphWidthTable;
    for (const char ch : laidOut) {
        const int code = static_cast<unsigned char>(ch);
        if (code == 13) {
            x = s.Geometry.LeftMargin;
            y += h;
        } else if (code >= Header().FirstChar() && code <= Header().LastChar()) {
            DrawGlyph(picture, code, x, y, Black);
            x += widths[static_cast<size_t>(code)];
        } else if (s.DefaultSymbol) {
            // The advance equals the DefaultWidth the layout counted for this code, so the drawn
            // line ends where it was fitted.
            DrawGlyph(picture, Header().LastChar() + 1, x, y, DarkRed);
            x += widths[static_cast<size_t>(Header().LastChar() + 1)];
        } else {
            DrawMissingSymbolBox(picture, h, x, y, s.DefaultWidth);
            x += s.DefaultWidth;
        }
    }
    return true;
}

bool DrawPalmPreview(int32_t paragraph, PreviewParagraph& shown) {
    CheckDefaultSymbol();
    shown = GetPreviewParagraph(paragraph);
    if (!shown.HasCurrent) return false;
    PalmPreviewState& s = PalmPreview();
    // This is the number reached after skipping empty paragraphs. It is stored before drawing, so
    // it stays changed even if the picture fails.
    s.Paragraph = paragraph;
    s.LaidOut = shown.LaidOut;
    imaging::Picture picture;
    if (!RenderPreview(shown.LaidOut, picture)) return false;
    const std::string file = core::Globals().PalmScreenBitmap;
    core::DeleteFiles(file);
    return picture.Save(core::ToFsPath(file), "BMP");
}

PreviewScroll PreviewScrollRange(int twipsPerPixel) {
    const PalmPreviewState& s = PalmPreview();
    PreviewScroll r;
    if (s.RenderedHeight < s.Geometry.TextHeight()) return r;
    r.Shown = true;
    const double range =
        static_cast<double>(s.RenderedHeight - s.Geometry.TextHeight()) * twipsPerPixel;
    // The range is capped at 32000 and Factor carries the rest. A rendered height of 4158 over a
    // text height of 158 at 15 twips gives 60000, so Factor is 1.875, and a line of height 21
    // scrolls by 168.
    r.Maximum = range <= 32000 ? static_cast<int>(range) : 32000;
    r.Factor = range <= 32000 ? 1 : range / 32000;
    r.SmallChange = static_cast<int>(std::nearbyint(Header().Height() * twipsPerPixel / r.Factor));
    r.LargeChange = static_cast<int>(std::nearbyint(s.VisibleHeight * twipsPerPixel / r.Factor));
    return r;
}

}  // namespace devfonts
