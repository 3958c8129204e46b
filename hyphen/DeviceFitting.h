#pragma once
// Device line fitting: plain paragraphs broken into lines that fit a reading
// device's screen with the device font's widths, the word at a line end split
// at a syllable, full lines widened with no-break spaces. One driver, fitter
// and justifier serve every device; a row per device says how they differ.

#include <cstddef>
#include <functional>
#include <string>

#include "hyphen/SyllableSplit.h"

namespace hyphen {

enum class DeviceMember { Franklin, PalmReader, Rocket };

// What the fitting reads of the export window and the device font manager.
struct DeviceFitOptions {
    const WidthTable* Widths = nullptr;  // the selected device font's widths
    int ScreenWidth = 0;                 // Franklin or Palm screen width
    bool MarginsVisible = false;
    std::string MarginsText = {};
    bool UseLongDashes = false;
    // The first-line indent the exporter built, one character per indent step.
    std::string IndentText = {};
    int FranklinFontStyle = 0;  // 2: the font is bold
    std::string RocketOrientation = {};
    // Palm and MobiPocket: the selected font file exists, and the MobiType
    // test's answer on it; a MobiType font measures with `MobiTypeWidths`.
    bool FontFileExists = true;
    bool MobiTypeFont = false;
    const WidthTable* MobiTypeWidths = nullptr;
    // Plain PalmDOC text.
    bool CSpotRun = false;
    bool RemoveEmptyLines = false;
    std::string CreditDate = {};  // empty: now, in the system's form
    bool Quiet = true;            // no progress in the status bar
};

// The Palm and MobiPocket widths: the MobiType table for a MobiType font.
const WidthTable* SelectedPalmWidths(const DeviceFitOptions& options);

// Sets the shared line widths (hyphen, blank, no-break space, and the
// first-line indent: a blank's or a no-break space's width per indent step).
void SetDeviceLineWidths(const WidthTable& table, bool indentInBlanks, std::size_t indentCount);

// The Rocket exporter's own treatment of a verse, epigraph, author or cite span.
using RocketSpanMaker = std::function<std::string(const std::string& span)>;

// One fitting pass, set up for a member: the shared line widths are set when
// it starts and the fitting width is fixed.
struct DeviceFitting {
    DeviceMember Member = DeviceMember::Franklin;
    DeviceFitOptions Options = {};
    int LineWidth = 0;
};
DeviceFitting StartDeviceFitting(DeviceMember member, const DeviceFitOptions& options);

// The paragraph ("<DIV>" ... "</DIV>") with its lines fitted.
std::string FitDeviceParagraph(const DeviceFitting& fitting, const std::string& paragraph);
// Widens one full line to the fitting width.
void JustifyDeviceLine(const DeviceFitting& fitting, std::string& line, int width, int lineNumber);

// Fit every plain paragraph of the book in place. A pass that fails leaves
// the book as it was and returns false.
bool HyphenateForFranklin(std::string& html, const DeviceFitOptions& options);
bool HyphenateForPalmReader(std::string& html, const DeviceFitOptions& options);
bool HyphenateForRocket(std::string& html, const DeviceFitOptions& options,
                        const RocketSpanMaker& makeSpan);

}  // namespace hyphen
