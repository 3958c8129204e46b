/*
 * Fills the shared Leaf().Defs at start-up and offers text helpers for encodings and output file
 * names. InitDefinitions reads the screen first and then derives the paths from the program
 * folder, which must be known by then. BuildOutputFileName runs a title through defaults,
 * trimming, optional transliteration and MakeSafeFileName before joining folder and extension.
 */
#include "leafsprout/Definitions.h"

#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScreenMeasures.h"
#include "core/StringHelpers.h"
#include "kyr/KyrStrings.h"
#include "leafsprout/LeafsproutState.h"
#include "textlib/Transliteration.h"

namespace leafsprout {

namespace {

constexpr int SmallCaptionMetric = 51;

// Callers pass the field's present value or a constant as fallback, so a metric that can't be read
// leaves a usable number.
float MetricPixels(int index, float fallback) {
    int32_t value = 0;
    if (!core::ScreenMetrics().Metric(index, value)) return fallback;
    return static_cast<float>(value);
}

void ReadScreenMeasures(Definitions& d) {
    // Comes first because the caption height below is multiplied by it: with all three fallbacks
    // and 15 twips per pixel, (15 + 2 + 4) * 15 = 315.
    core::ScreenMetrics().TwipsPerPixel(d.TwipsPerPixelX, d.TwipsPerPixelY);
    d.EdgeWidthPixels = MetricPixels(core::SmCxEdge, d.EdgeWidthPixels);
    d.ScreenWidthPixels = MetricPixels(core::SmCxScreen, d.ScreenWidthPixels);
    d.ScreenHeightPixels = MetricPixels(core::SmCyScreen, d.ScreenHeightPixels);
    d.ToolCaptionHeight = (MetricPixels(SmallCaptionMetric, 15) + MetricPixels(core::SmCyEdge, 2) +
                           MetricPixels(core::SmCyFrame, 4)) *
                          d.TwipsPerPixelY;
}

void SetProgramPaths(Definitions& d) {
    const std::string& program = core::Core().ProgramFolder;
    // The file system here has one root and no drive letters.
    d.ProgramDriveRoot = "\\";
    d.SettingsFilePath = core::JoinPath(program, SettingsFileName);
    d.PageImageFolder = core::JoinPath(program, "LeafsproutTmpOut");
    d.BookOutputFolder = core::JoinPath(program, "BookImg");
    d.VarnelToolsFolder = core::JoinPath(program, "Tools\\Varnel");
    d.SoundOn = 1;
    d.GenreFolder = core::JoinPath(program, "GenreFiles");
    // The genre folder is the only one created here; the others are just names.
    if (!core::FolderExists(d.GenreFolder)) core::MakeDir(d.GenreFolder);
    d.GenreFilePath = core::JoinPath(d.GenreFolder, "LeafsproutGenres.gen");
    d.PageBitmapPath = core::JoinPath(program, "$$TmpPdfPgImage.bmp");
    d.SavedImagesFolder = core::JoinPath(program, "LeafsproutImages");
}

void RemoveAll(std::string& text, const char* characters) {
    for (const char* c = characters; *c; ++c)
        text = core::ReplaceText(text, std::string(1, *c), "");
}

void BlankAll(std::string& text, const char* characters) {
    for (const char* c = characters; *c; ++c)
        text = core::ReplaceText(text, std::string(1, *c), " ");
}

}  // namespace

void InitDefinitions() {
    Definitions& d = Leaf().Defs;
    d.NewLine = "\r\n";
    ReadScreenMeasures(d);
    SetProgramPaths(d);
}

bool IsOddNumber(double n) {
    // The integer division rounds its operand to a whole number first.
    const double whole = std::nearbyint(n);
    // 7 compares 3.5 with 3 and is odd; 8 compares 4 with 4 and is not. A fraction also gives
    // true: 2.5 compares 1.25 with 1.
    return n / 2 != static_cast<double>(static_cast<int64_t>(whole) / 2);
}

void MakeSafeFileName(std::string& name) {
    RemoveAll(name, "\",");
    name = core::ReplaceText(name, "\xA0", " ");
    RemoveAll(name, "\\/?~");
    BlankAll(name, "!");
    RemoveAll(name, "%#$~&*");
    BlankAll(name, ":.");
    kyr::CollapseRepeatedString(name, " ", "", true);
    name = core::TrimBlanks(name);
}

// An unlisted name, or a listed one in another letter case, gives 0.
int16_t CharsetForEncoding(const std::string& encoding) {
    if (encoding == "windows-1251") return 204;
    if (encoding == "windows-1250") return 238;
    return 0;
}

bool TransliteratesFor(const std::string& encoding) {
    return encoding == "windows-1251";
}

std::string TransliterateFor(const std::string& text, const std::string& encoding) {
    return TransliteratesFor(encoding) ? textlib::TransliterateCp1251Letters(text) : text;
}

// The defaults are written back into the caller's fields. The author gets one but plays no part in
// the name: "War: Part 1" with "gif" ends in "War Part 1.gif".
std::string BuildOutputFileName(OutputNameFields& fields, const std::string& extension,
                                const std::string& folder, bool transliterate) {
    if (fields.Title.empty()) fields.Title = "untitled";
    if (fields.Author.empty()) fields.Author = "unknown";
    std::string name = core::TrimBlanks(fields.Title);
    if (transliterate) name = textlib::TransliterateCp1251Letters(name);
    // A title of blanks passes the first test and is empty only after trimming.
    if (name.empty()) name = "untitled";
    MakeSafeFileName(name);
    // A title of nothing but dropped characters would leave a bare extension.
    if (name.empty()) name = "untitled";
    fields.Output = core::JoinPath(folder, name + "." + extension);
    return fields.Output;
}

}  // namespace leafsprout
