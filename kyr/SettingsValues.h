#pragma once
// What the settings window shows and takes: fields 1 to 22 of the settings as
// the window's controls hold them (texts and check states), the live settings
// shown in them, and the controls' values taken back.
#include <string>
#include <vector>

#include "kyr/KyrState.h"
#include "kyr/SourceView.h"

namespace kyr {

struct SettingsControls {
    std::string InputEncoding, OutputEncoding, OutputStyle;
    std::string FontName, FontSize, FontWeight, TextAlign, LeftMargin, RightMargin;
    std::string ForeColor, BackColor, NodeShift, TagColor, AttrNameColor, AttrValColor;
    std::string TagFontWeight;
    bool NamespaceErrorWarning = false, TagHighlighting = false, PreviewOnChange = false;
    bool Sounds = false, ShowNbsp = false, CommandLineInfo = false;
};

// The choices of the window's lists.
const std::vector<std::string>& InputEncodingChoices();
const std::vector<std::string>& ViewFontChoices();
const std::vector<std::string>& FontSizeChoices();
const std::vector<std::string>& MarginChoices();
const std::vector<std::string>& NodeShiftChoices();

SettingsControls ControlsOfSettings(const KyrSettings& s);
// Stores the controls' values into the live settings: an output encoding or
// style not in its list becomes the default; a node shift that is no 16-bit
// number leaves NodeShift as it was.
void TakeSettingsFromControls(const SettingsControls& c);
// Fields 1 to 23 back to their defaults (the validation mode included).
void SetDefaultSettings();

// The look the preview paints with: the controls' texts as they stand. The
// node shift is the number at the start of its text once every "px" is gone
// (0 when there is none); one beyond 16 bits leaves the stored shift.
ViewStyle PreviewStyleOfControls(const SettingsControls& c, int16_t storedShift);
int16_t PreviewNodeShift(const std::string& text, int16_t storedShift);

}  // namespace kyr

namespace kyr {

// The colour table's grid: 17 rows of 12 cells of 12 pixels, 14 apart, below
// the list of the colour to set. Right and bottom lie just outside a cell.
struct CellRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const CellRect&) const = default;
};
inline constexpr int ColourCells = 204;
// Cells 1 to 204 (index 0 unused), for the list's top and height in twips.
std::vector<CellRect> ColourCellRects(float listTopTwips, float listHeightTwips);
// The cell strictly inside which the point (pixels) lies; 0 for none.
int HitColourCell(const std::vector<CellRect>& cells, double x, double y);
// The colours of the file's first 204 lines (index 0 empty); a short file
// leaves the cells without a line empty. A missing file is written first
// with the default colours.
std::vector<std::string> LoadKyrColourTable(const std::string& path);

}  // namespace kyr
