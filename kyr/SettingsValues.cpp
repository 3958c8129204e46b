/*
 * Carries settings between the live record in Kyr() and the texts and check states of the settings
 * window, and supplies the window's lists, colour grid and preview style. ControlsOfSettings fills
 * the controls and TakeSettingsFromControls writes them back, while the preview builds its
 * ViewStyle from the controls alone and stores nothing. Node shift is the one text turned into a
 * number; both routes end in Int16OfText, but the preview first cuts the text down to its leading
 * number. The cell rectangles, the hit test and the loaded colours share one numbering from 1,
 * which leaves 0 free to mean no cell.
 */
#include "kyr/SettingsValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/KyrSettings.h"
#include "pictures/ColorTable.h"

namespace kyr {

const std::vector<std::string>& InputEncodingChoices() {
    static const std::vector<std::string> c = {"original",     "windows-1251", "windows-1252",
                                               "windows-1250", "utf-8",        "unicode"};
    return c;
}

const std::vector<std::string>& ViewFontChoices() {
    static const std::vector<std::string> c = {
        "Times New Roman", "Verdana",     "Tahoma", "Times",        "Lucida Sans Unicode",
        "Helvetica",       "Courier New", "Arial",  "Arial Narrow", "MS Sans Serif"};
    return c;
}

const std::vector<std::string>& FontSizeChoices() {
    static const std::vector<std::string> c = {"8pt",  "9pt",  "10pt", "11pt", "12pt", "13pt",
                                               "14pt", "16pt", "18pt", "20pt", "22pt", "24pt"};
    return c;
}

namespace {

// Eleven entries, 0 to 10 with the unit attached: "0px" to "10px" for the margins, bare numbers
// for the node shift.
std::vector<std::string> Numbered(const char* unit) {
    std::vector<std::string> c;
    for (int i = 0; i <= 10; ++i) c.push_back(std::to_string(i) + unit);
    return c;
}

// A whole text read as a number and rounded to a 16-bit integer.
std::optional<int16_t> Int16OfText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error left standing would get a
    // good number refused.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    while (end && *end == ' ') ++end;
    // Trailing blanks are allowed, other trailing text is not: "5 " gives 5, while "5px" stops at
    // the p and gives nothing.
    if (errno || !end || *end != '\0' || end == text.c_str()) return std::nullopt;
    const double r = std::nearbyint(v);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.6 becomes 32768
    // and is refused. The test has to come before the cast, which is undefined for a value that
    // does not fit.
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int16_t>(r);
}

// The length of the number at the start of the text: a sign, digits with
// one point, an exponent; 0 when none starts there.
size_t LeadingNumberLength(const std::string& t) {
    size_t i = 0, digits = 0;
    auto isDigit = [&t](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; isDigit(i); ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; isDigit(i); ++i) ++digits;
    // A sign or a point without a digit is no number, but "5." and ".5" both count, with length 2.
    if (digits == 0) return 0;
    // The exponent belongs to the number only if a digit follows it: "2e3" has length 3, while
    // "2em" has length 1 and the e is left as text.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t e = i + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        if (isDigit(e)) {
            while (isDigit(e)) ++e;
            i = e;
        }
    }
    return i;
}

}  // namespace

const std::vector<std::string>& MarginChoices() {
    static const std::vector<std::string> c = Numbered("px");
    return c;
}

const std::vector<std::string>& NodeShiftChoices() {
    static const std::vector<std::string> c = Numbered("");
    return c;
}

// The flags are stored as integers, and only the value 1 shows as a checked box.
SettingsControls ControlsOfSettings(const KyrSettings& s) {
    SettingsControls c;
    c.InputEncoding = s.InputEncoding;
    c.OutputEncoding = s.OutputEncoding;
    c.OutputStyle = s.OutputStyle;
    c.FontName = s.ViewFontName;
    c.FontSize = s.ViewFontSize;
    c.FontWeight = s.ViewFontWeight;
    c.TextAlign = s.ViewTextAlign;
    c.LeftMargin = s.ViewLeftMargin;
    c.RightMargin = s.ViewRightMargin;
    c.ForeColor = s.ForeColor;
    c.BackColor = s.BackColor;
    c.NodeShift = std::to_string(s.NodeShift);
    c.TagColor = s.TagColor;
    c.AttrNameColor = s.AttrNameColor;
    c.AttrValColor = s.AttrValColor;
    c.TagFontWeight = s.TagFontWeight;
    c.NamespaceErrorWarning = s.NamespaceErrorWarning == 1;
    c.TagHighlighting = s.TagHighlighting == 1;
    c.PreviewOnChange = s.PreviewOnChange == 1;
    c.Sounds = s.Sounds == 1;
    c.ShowNbsp = s.ShowNbsp == 1;
    c.CommandLineInfo = s.CommandLineInfo == 1;
    return c;
}

void TakeSettingsFromControls(const SettingsControls& c) {
    KyrState& k = Kyr();
    KyrSettings& s = k.Settings;
    s.InputEncoding = c.InputEncoding;
    s.NamespaceErrorWarning = c.NamespaceErrorWarning ? 1 : 0;
    s.OutputEncoding = c.OutputEncoding;
    // The list check works on the field in the settings, so it has to follow the assignment.
    EnsureValueInList(k.EncodingList, s.OutputEncoding, "original");
    s.OutputStyle = c.OutputStyle;
    EnsureValueInList(k.OutputStyleList, s.OutputStyle, "tags tree");
    s.TagHighlighting = c.TagHighlighting ? 1 : 0;
    s.PreviewOnChange = c.PreviewOnChange ? 1 : 0;
    s.ViewFontName = c.FontName;
    s.ViewFontSize = c.FontSize;
    s.ViewFontWeight = c.FontWeight;
    s.ViewTextAlign = c.TextAlign;
    s.ViewLeftMargin = c.LeftMargin;
    s.ViewRightMargin = c.RightMargin;
    s.ForeColor = c.ForeColor;
    s.BackColor = c.BackColor;
    if (const auto shift = Int16OfText(c.NodeShift)) s.NodeShift = *shift;
    s.TagColor = c.TagColor;
    s.AttrNameColor = c.AttrNameColor;
    s.AttrValColor = c.AttrValColor;
    s.TagFontWeight = c.TagFontWeight;
    s.Sounds = c.Sounds ? 1 : 0;
    s.ShowNbsp = c.ShowNbsp ? 1 : 0;
    s.CommandLineInfo = c.CommandLineInfo ? 1 : 0;
    k.BookmarkProbeX = 0;
}

void SetDefaultSettings() {
    KyrSettings& s = Kyr().Settings;
    const KyrSettings d = DefaultKyrSettings();
    // Fields 1 to 23; the folders, the last file and the window's place stay.
    KyrSettings kept = s;
    // The whole record is replaced first and the exempt fields are then put back from the copy. A
    // field added to KyrSettings is therefore reset here unless it gets a restoring line of its
    // own.
    s = d;
    s.SchemaPath = kept.SchemaPath;
    s.LastOpenFolder = kept.LastOpenFolder;
    s.LastSaveFolder = kept.LastSaveFolder;
    s.LastImageFolder = kept.LastImageFolder;
    s.LastFile = kept.LastFile;
    s.WindowLeft = kept.WindowLeft;
    s.WindowTop = kept.WindowTop;
    s.WindowWidth = kept.WindowWidth;
    s.WindowHeight = kept.WindowHeight;
}

}  // namespace kyr

namespace kyr {

// Only the grid's top depends on the list, and the conversion divides by Kyr().TwipsPerPixelY,
// which must be set by then. With 15 twips a pixel, a top of 1500 and a height of 300, y0 is 122.
// Cell 14 then falls in row 1, column 1, and spans 16 to 28 across and 138 to 150 down.
std::vector<CellRect> ColourCellRects(float listTopTwips, float listHeightTwips) {
    const int32_t y0 = static_cast<int32_t>(
        std::nearbyint((listTopTwips + listHeightTwips) / Kyr().TwipsPerPixelY + 2));
    std::vector<CellRect> cells(ColourCells + 1);
    for (int i = 1; i <= ColourCells; ++i) {
        const int row = (i - 1) / 12, column = (i - 1) % 12;
        const int32_t left = 2 + 14 * column, top = y0 + 2 + 14 * row;
        cells[static_cast<size_t>(i)] = {left, top, left + 12, top + 12};
    }
    return cells;
}

// All four edges are excluded, so a point on a border or in the two-pixel gap between cells gives
// 0. For a cell from 2 to 14, x = 2 misses and x = 13.5 hits.
int HitColourCell(const std::vector<CellRect>& cells, double x, double y) {
    for (size_t i = 1; i < cells.size(); ++i) {
        const CellRect& c = cells[i];
        if (c.Left < x && x < c.Right && c.Top < y && y < c.Bottom) return static_cast<int>(i);
    }
    return 0;
}

std::vector<std::string> LoadKyrColourTable(const std::string& path) {
    if (!core::FileExists(path)) pictures::WriteDefaultColorTable(path);
    std::vector<std::string> colours(ColourCells + 1);
    const std::string text = core::ReadWholeFile(path);
    size_t at = 0;
    // An empty line still uses up its cell, which keeps cell numbers equal to line numbers.
    for (int i = 1; i <= ColourCells && at < text.size(); ++i) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Removes the CR of a CR LF ending, which would otherwise become part of the colour's
        // text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        colours[static_cast<size_t>(i)] = line;
        // Steps over the LF. After a last line without one, this lands past the end of the text
        // and stops the loop.
        at = end + 1;
    }
    return colours;
}

// More lenient than TakeSettingsFromControls: "5px" previews as 5 and "abc" as 0, while both leave
// the stored shift alone when the controls are taken back. "40000" is a number but too large, so
// storedShift is used. Lowering the text first lets "PX" be removed too.
int16_t PreviewNodeShift(const std::string& text, int16_t storedShift) {
    std::string t = core::LowerAnsi(text);
    for (size_t p = t.find("px"); p != std::string::npos; p = t.find("px", p)) t.erase(p, 2);
    const size_t start = t.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    const size_t length = LeadingNumberLength(t.substr(start));
    if (length == 0) return 0;
    return Int16OfText(t.substr(start, length)).value_or(storedShift);
}

// Reads no live settings; the caller passes in the stored shift as the fallback for the node
// shift.
ViewStyle PreviewStyleOfControls(const SettingsControls& c, int16_t storedShift) {
    ViewStyle s;
    s.FontName = c.FontName;
    s.FontSize = c.FontSize;
    s.FontWeight = c.FontWeight;
    s.TextAlign = c.TextAlign;
    s.LeftMargin = c.LeftMargin;
    s.RightMargin = c.RightMargin;
    s.ForeColor = c.ForeColor;
    s.BackColor = c.BackColor;
    s.TagColor = c.TagColor;
    s.AttrNameColor = c.AttrNameColor;
    s.AttrValColor = c.AttrValColor;
    s.TagFontWeight = c.TagFontWeight;
    s.NodeShift = PreviewNodeShift(c.NodeShift, storedShift);
    s.TagHighlighting = c.TagHighlighting;
    return s;
}

}  // namespace kyr
