#pragma once
// One paragraph of the book on the eBookMan screen in the loaded device font:
// broken into device lines by the shared preview layout, drawn glyph by glyph
// from the font's strip into a full-height picture and cut into screen pages,
// which paging then copies without laying the text out again.
#include <cstdint>
#include <string>
#include <vector>

#include "devfonts/GlyphViewer.h"
#include "devfonts/PreviewLayout.h"

namespace devwriters {

// The device screen, from the program's constants.
struct EbmScreen {
    int Width = 200, Height = 240, LeftMargin = 2, TopMargin = 1;
    int TextWidth = 197, TextHeight = 229;
};
EbmScreen FranklinScreenMetrics();

struct EbmPreviewState {
    std::string Source;                   // the HTML whose paragraphs are shown
    std::vector<size_t> ParagraphStarts;  // of Source, found once
    int32_t Paragraph = 1;                // the paragraph on show
    int16_t PageCount = 0, CurrentPage = 0;
    std::vector<float> PageTop, PageHeight;  // 1-based: entry 0 unused
    devfonts::PixelBuffer Hidden, Screen;
    std::string PageNumberText, PageCountText;  // "- 1 -", "2 pages"
    bool PageNumbersShown = false;
    bool NextEnabled = false, PreviousEnabled = false;
};
EbmPreviewState& EbmPreview();
void ResetEbmPreview();
// Forgets the page tables and pictures (the window closes); the source stays.
void DiscardEbmPreviewPages();

// A new source: its paragraph starts are found here, once.
void SetEbmPreviewSource(const std::string& html);

struct EbmPreviewParagraph {
    std::string Text;  // device lines ended by carriage returns, indent first
    bool HasNext = false, Show = false, HasPrevious = false;
};
// Paragraph n (moved on past empty ones, written back) laid out.
EbmPreviewParagraph GetPreviewParagraph(int32_t& paragraph);
// The layout's measures from the loaded font and the indent setting.
devfonts::PreviewLayout FranklinPreviewLayout();

// Draws the laid-out text and shows page 1.
void DrawPreviewPages(const std::string& text);
// Lays out and shows paragraph n; false when there was none to show.
bool ShowFranklinPreview(int32_t paragraph);
// Copies page p of the hidden picture onto the screen.
void ShowPreviewPage(int page);

}  // namespace devwriters
