#pragma once
// One paragraph of the book on a simulated Palm screen in the loaded font:
// laid out as the device lays it out and drawn glyph by glyph into a picture
// saved as "PalmScreenBmp.bmp" in the font work folder.
#include <cstdint>
#include <string>
#include <vector>

#include "devfonts/PreviewLayout.h"

namespace imaging {
class Picture;
}

namespace devfonts {

struct PalmPreviewGeometry {
    int ScreenWidth = 160;
    bool FullHeight = false;
    int LeftMargin = 2, TopMargin = 0, BottomMargin = 2;
    int ScreenHeight() const;
    int LineWidth() const { return ScreenWidth - 2 * LeftMargin; }
    int TextHeight() const { return ScreenHeight() - TopMargin - BottomMargin; }
};

struct PalmPreviewState {
    PalmPreviewGeometry Geometry;
    std::string Source;                   // the HTML whose paragraphs are shown
    std::vector<size_t> ParagraphStarts;  // of Source, found once
    int32_t Paragraph = 1;
    std::string LaidOut;
    bool DefaultSymbol = false;
    int DefaultWidth = 5;
    int RenderedHeight = 0, VisibleHeight = 0;
};
PalmPreviewState& PalmPreview();
void ResetPalmPreview();

// A new source: its paragraph starts are found here, once.
void SetPreviewSource(const std::string& html);
// Whether the loaded font has a usable missing-symbol glyph (5 to 19 wide).
bool CheckDefaultSymbol();

struct PreviewParagraph {
    std::string LaidOut;
    bool HasNext = false, HasCurrent = false, HasPrevious = false;
};
// The plain text of paragraph n of the source (moved on past empty ones,
// written back): line breaks as blanks, blanks collapsed and trimmed. The
// device previews lay it out each with its own font.
PreviewParagraph FindPreviewParagraph(int32_t& paragraph);
// Paragraph n (moved on past empty ones, written back) laid out.
PreviewParagraph GetPreviewParagraph(int32_t& paragraph);

// Lays out and draws paragraph n; false (the screen as it was) when there is
// none. The picture file is rewritten.
bool DrawPalmPreview(int32_t paragraph, PreviewParagraph& shown);
// The laid-out text drawn with the loaded font.
bool RenderPreview(const std::string& laidOut, imaging::Picture& picture);

struct PreviewScroll {
    bool Shown = false;
    int Maximum = 0, SmallChange = 0, LargeChange = 0;
    double Factor = 1;
};
PreviewScroll PreviewScrollRange(int twipsPerPixel);

}  // namespace devfonts
