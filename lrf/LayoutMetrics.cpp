/*
 * Turns the export settings into the layout figures kept in the shared LrfState. PrepareLrsLayout
 * runs the whole chain in a fixed order: the width table header gives the code page offset, the
 * mapped font sizes give the baseline skip, and that skip decides the line height behind the lines
 * per page. The text width comes last and can be worked out again alone through SetLrsTextWidth.
 * SetPictureColourCount stands apart from the chain.
 */
#include "lrf/LayoutMetrics.h"

#include <cmath>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "lrf/LrfState.h"
#include "lrf/WidthTables.h"

namespace lrf {
namespace {

// Indexed by the rounded point size: 12 pt gives 72, 20 pt gives 120.
constexpr int16_t FontSizes[37] = {0,   50,  50,  50,  50,  50,  50,  50,  50,  50,  60,  67,  72,
                                   76,  85,  89,  94,  105, 107, 112, 120, 124, 129, 138, 140, 147,
                                   155, 165, 172, 176, 176, 188, 193, 202, 210, 215, 215};

// Indexed by the rounded point size less 14, so it covers 14 to 32 pt: 20 pt reads entry 6, which
// is 26.8.
constexpr float LineHeights[19] = {18.5f,  19.5f,  20.5f,  23.0f,  23.5f,  24.2f,  26.8f,
                                   29.18f, 30.35f, 32.47f, 32.94f, 34.59f, 36.47f, 38.82f,
                                   40.47f, 41.41f, 41.41f, 44.23f, 45.41f};

constexpr float HeaderLinesHeight = 37.0f;  // two header lines of 18.5
constexpr float FooterGap = 18.5f;

bool IsReader() {
    return core::Settings().LrfDevice == "Kavo Reader";
}

std::string ActiveWidthTable() {
    if (IsReader()) return ReaderWidthTableFile(core::Settings().LrfFontName);
    return core::JoinPath(core::Globals().VarnelToolsFolder, "Vellumin-Th_8-36.swt");
}

// The table's sections follow each other at equal length, and a code page other than 1252 or 1250
// uses the first. With LastSizeIndex 28, StyleCount 2 and BlockLength 300 a section is 17400 long,
// so 1250 starts at 34800.
int32_t CodePageBlockOffset(const WidthTableRecord& h) {
    int32_t codePage = BookServices()->CurrentCodePage();
    int32_t blocks = codePage == 1252 ? 1 : codePage == 1250 ? 2 : 0;
    // 32 bits: the 1250 section lies beyond what 16 bits hold.
    int32_t block = int32_t{h.LastSizeIndex + 1} * h.StyleCount * h.BlockLength;
    return blocks * block;
}

void MapFontSizes(LrfState& s) {
    const auto& settings = core::Settings();
    for (int i = 0; i < 37; ++i) s.LrsFontSizeTable[static_cast<size_t>(i)] = FontSizes[i];
    s.LrfHeaderFontSize = MapToLrsFontSize(settings.LrfHeaderSize);
    s.LrfTitleFontSize = MapToLrsFontSize(settings.LrfTitleSize);
    s.LrfSubtitleFontSize = MapToLrsFontSize(settings.LrfSubTitleSize);
    s.LrfTextFontSize = MapToLrsFontSize(settings.LrfTextSize);
    // A percentage of the text font size, which must be mapped first: 120 at 110 % gives 132.
    s.LrfBaselineSkip = RoundEven(s.LrfTextFontSize * settings.LrfLineSkip * 0.01);
    if (s.LrfBaselineSkip < 10) s.LrfBaselineSkip = 10;
}

int32_t LinesPerPage() {
    // Needed even when the user typed a count, because it also stores the page height, top offset,
    // line height and text height.
    int32_t count = ComputeLinesPerPage();
    const std::string& typed = core::Settings().LrfLinesPerPage;
    if (typed != "auto") {
        double number = std::nearbyint(core::LeadingNumber(typed));
        // A number outside the 16-bit range leaves the computed count in place.
        if (number >= -32768 && number <= 32767) count = static_cast<int32_t>(number);
    }
    return count <= 5 ? 5 : count;
}

void SetTextWidth(LrfState& s) {
    const auto& settings = core::Settings();
    bool verySimple = settings.LrfBookStyle == "very simple";
    int32_t pageWidth = s.LrfActivePageWidth;
    if (pageWidth <= 0)
        pageWidth = verySimple ? settings.LrfVerySimplePageWidth : settings.LrfPageWidth;
    // This style uses the full page width, without margins, and leaves the width factors as they
    // were.
    if (verySimple) {
        s.LrfTextWidth = pageWidth;
        return;
    }
    s.LrfTextWidth = pageWidth - 2 * settings.LrfMarginLR;
    SetLineFillFactors();
}

}  // namespace

std::string ReaderWidthTableFile(const std::string& fontName) {
    return core::JoinPath(core::Globals().VarnelToolsFolder, fontName + "_8_36.swt");
}

int32_t MapToLrsFontSize(float pointSize) {
    int32_t size = RoundEven(pointSize);
    if (size < 1 || size > 36) return 0;
    return FontSizes[size];
}

float GetLineHeightForTextSize() {
    int32_t size = RoundEven(core::Settings().LrfTextSize);
    if (size < 14 || size > 32) return 0;
    return LineHeights[size - 14];
}

// Example for the reader at 20 pt, 100 % line skip, margin 20, with headers and footers: 614 - 20
// - 37 - (26.8 + 18.5) = 511.7, and 511.7 / 26.8 gives 19 lines.
int16_t ComputeLinesPerPage() {
    LrfState& s = Lrf();
    const auto& settings = core::Settings();
    s.LrsPageHeight = IsReader() ? 614.0f : 800.0f;
    s.LrsTopOffset = static_cast<float>(settings.LrfMarginTB);
    float lineHeight = s.LrfBaselineSkip < s.LrfTextFontSize
                           ? static_cast<float>(s.LrfTextFontSize * 0.1 / 0.425)
                           : GetLineHeightForTextSize();
    float textHeight = s.LrsPageHeight - static_cast<float>(settings.LrfMarginTB);
    if (settings.LrfPageNumbers == 1) {
        textHeight -= HeaderLinesHeight;
        s.LrsTopOffset += HeaderLinesHeight;
    }
    if (settings.LrfPageFooters == 1) textHeight -= lineHeight + FooterGap;
    s.LrsLineHeight = lineHeight;
    s.LrsTextHeight = textHeight;
    // A text size outside 14 to 32 pt has no table height; the 0 returned here becomes 5 in
    // LinesPerPage.
    if (lineHeight <= 0) return 0;
    return static_cast<int16_t>(std::trunc(textHeight / lineHeight));
}

void SetLineFillFactors() {
    Lrf().NormalWidthFactor = 0.99f;
    Lrf().BoldWidthFactor = 0.95f;
}

void SetLrsTextWidth() {
    SetTextWidth(Lrf());
}

void PrepareLrsLayout() {
    LrfState& s = Lrf();
    s.LrsLoadedTablePosition = -1;
    s.LrsActiveWidthTable = ActiveWidthTable();
    ReadWidthTableHeader(s.LrsActiveWidthTable, s.LrsWidthTableHeader);
    // Reads the header filled just above, so the two calls cannot change places.
    s.LrsCodePageBlockOffset = CodePageBlockOffset(s.LrsWidthTableHeader);
    CacheCodePageSection();
    MapFontSizes(s);
    s.LrfLinesPerPageCount = LinesPerPage();
    ResetLrsTagStacks();
    RememberParagraphBlankWidth();
    SetTextWidth(s);
}

void SetPictureColourCount() {
    auto& settings = core::Settings();
    const std::string& colour = settings.LrfImageColor;
    LrfState& s = Lrf();
    if (colour == "b&w") {
        s.LrfPictureColourCount = 1;
    } else if (colour == "grey") {
        s.LrfPictureColourCount = 64;
    } else if (colour == "true") {
        s.LrfPictureColourCount = 0;
    } else if (colour == "4" || colour == "8" || colour == "16" || colour == "32" ||
               colour == "64" || colour == "128" || colour == "256") {
        // Only the digit texts listed above get here, so std::stoi always finds a number.
        s.LrfPictureColourCount = std::stoi(colour);
    } else {
        s.LrfPictureColourCount = 64;
        settings.LrfImageColor = "grey";
    }
}

}  // namespace lrf
