/*
 * Rewrites the page-size feature of a PostScript text to the iLiad page and turns a path into a
 * file URL. The patch works in two steps: it finds the feature inside the setup section, then
 * learns the driver's page size from the feature itself, from the defaults section or from the A4
 * constants, in that order. The difference between the two pages gives the offset written into the
 * new block. The text is changed by one replacement at the end, so an early return leaves it as it
 * came.
 */
#include "iliad/IliadPdfPieces.h"

#include <cmath>
#include <vector>

#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "iliad/IliadOutput.h"

namespace iliad {
namespace {

constexpr size_t NotThere = std::string::npos;
// The driver's page when the file does not tell: A4 in points.
constexpr long DriverWidth = 595;
constexpr long DriverHeight = 842;
// Both lengths are counted by hand from the markers beside them and must change with them.
constexpr size_t EndFeatureLength = 12;   // "%%EndFeature"
constexpr size_t BoundingBoxLength = 18;  // "%%PageBoundingBox:"

// Rounded to the nearest whole number, halves to the even one.
long RoundEven(double v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long>(std::nearbyint(v));
}

struct PageOffsets {
    long X = 0, Y = 0;
};

// The width difference is halved and the height difference is taken whole. An iLiad page of 350 by
// 450 against 595 by 842 gives X = -122.5, rounded to -122, and Y = -392.
PageOffsets OffsetsFor(long width, long height, long driverWidth, long driverHeight) {
    return {RoundEven((width - driverWidth) * 0.5), height - driverHeight};
}

// The parts of a trimmed text split at single blanks.
std::vector<std::string> Parts(const std::string& text) {
    return core::SplitAt(core::TrimBlanks(text), ' ');
}

// The driver's width and height from two parts that round to positive numbers.
bool DriverPage(const std::string& w, const std::string& h, long& width, long& height) {
    // Both outputs are written even when the result is false, so callers may use them only after
    // true.
    width = RoundEven(core::LeadingNumber(w));
    height = RoundEven(core::LeadingNumber(h));
    return width > 0 && height > 0;
}

// "/PageSize [w h]" of the feature block.
bool PageFromFeature(const std::string& block, long& width, long& height) {
    const size_t key = block.find("/PageSize");
    if (key == NotThere) return false;
    const size_t cr = block.find('\r', key);
    const size_t open = block.find('[', key);
    // The brackets must stand on the key's own line, which ends at the carriage return; otherwise
    // a bracket of a later command could be taken for the size.
    if (cr == NotThere || open == NotThere || open > cr) return false;
    const size_t close = block.find(']', open);
    if (close == NotThere || close > cr) return false;
    const std::vector<std::string> parts = Parts(block.substr(open + 1, close - open - 1));
    return parts.size() == 2 && DriverPage(parts[0], parts[1], width, height);
}

// "%%PageBoundingBox: x y w h" of the defaults section; false without that
// section (the file then stays as it is).
bool PageFromDefaults(const std::string& text, long& width, long& height, bool& found) {
    const size_t begin = text.find("%%BeginDefaults");
    const size_t end = begin == NotThere ? NotThere : text.find("%%EndDefaults", begin);
    // Tells a missing section from one without a usable box: without the section the file is left
    // alone, with it the A4 size is used.
    found = end != NotThere;
    if (!found) return false;
    const size_t key = text.find("%%PageBoundingBox:");
    if (key == NotThere || key > end) return false;
    const size_t cr = text.find('\r', key);
    if (cr == NotThere || cr > end) return false;
    const size_t from = key + BoundingBoxLength;
    const std::vector<std::string> parts = Parts(text.substr(from, cr - from));
    // The page is taken from the third and fourth numbers: "0 0 595 842" gives 595 by 842.
    return parts.size() == 4 && DriverPage(parts[2], parts[3], width, height);
}

// The PostScript depends on the order of the five numbers: height, width, X, Y, 0. "3 1 roll"
// moves the 0 below X and Y, which become PageOffset. Then "2 mod 0 eq" is true for 0, so "exch"
// turns height and width into width and height for PageSize. The block has no line end after its
// last marker, since the replaced piece has none either.
std::string CustomPageBlock(long width, long height, const PageOffsets& o) {
    return "%%BeginFeature: *CustomPageSize\r\n" + std::to_string(height) + " " +
           std::to_string(width) + " " + std::to_string(o.X) + " " + std::to_string(o.Y) +
           " 0\r\n   4 dict begin\r\n   3 1 roll\r\n   2 array astore /PageOffset exch def\r\n"
           "   2 mod 0 eq {exch} if\r\n   2 array astore /PageSize exch def\r\n"
           "   /ImagingBBox null def\r\n   currentdict end setpagedevice\r\n%%EndFeature";
}

}  // namespace

// Each side is rounded by itself: 124 mm is 351.49 points and gives 351.
PagePoints IliadPagePoints() {
    const core::SettingsState& s = core::Settings();
    return {RoundEven(MillimetersToPoints(s.IliadPgWidth)),
            RoundEven(MillimetersToPoints(s.IliadPgHeight))};
}

void PatchPostScriptPageSize(std::string& text) {
    const auto [width, height] = IliadPagePoints();
    const size_t setup = text.find("%%BeginSetup");
    const size_t setupEnd = setup == NotThere ? NotThere : text.find("%%EndSetup", setup);
    const size_t feature =
        setupEnd == NotThere ? NotThere : text.find("%%BeginFeature: *PageSize", setup);
    // A feature found after the end of the setup section belongs to something else and is not
    // touched.
    if (feature == NotThere || feature > setupEnd) return;
    const size_t featureEnd = text.find("%%EndFeature", feature);
    if (featureEnd == NotThere || featureEnd > setupEnd) return;
    const std::string block = text.substr(feature, featureEnd + EndFeatureLength - feature);
    // Starts from the A4 driver page; this value survives when there is a defaults section but no
    // size could be read.
    PageOffsets offsets = OffsetsFor(width, height, DriverWidth, DriverHeight);
    long driverWidth = 0, driverHeight = 0;
    if (PageFromFeature(block, driverWidth, driverHeight)) {
        offsets = OffsetsFor(width, height, driverWidth, driverHeight);
    } else {
        bool defaults = false;
        if (PageFromDefaults(text, driverWidth, driverHeight, defaults))
            offsets = OffsetsFor(width, height, driverWidth, driverHeight);
        else if (!defaults)
            return;
    }
    // The text has not changed since the search, so the position and the block's length still fit.
    text.replace(feature, block.size(), CustomPageBlock(width, height, offsets));
}

std::string PathToFileUrl(const std::string& path) {
    const std::string utf8 = core::Utf8Text(path);
    std::string url;
    for (const char ch : utf8) {
        // Where char is signed, bytes above 127 would be negative: they would miss the test for
        // 128 and print as more than two hex digits.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\')
            url += '/';
        else if (c == ':')
            url += '|';
        else if (c == ' ' || c == '#' || c == '%' || c >= 128) {
            // Room for "%", two hex digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        } else {
            url += ch;
        }
    }
    // A rooted path ("\tmp\book.htm") brings its own first slash.
    return (url.starts_with("/") ? "file://" : "file:///") + url;
}

}  // namespace iliad
