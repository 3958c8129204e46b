/*
 * Holds the logic behind the width-table window without touching its controls: boxes come in as
 * text, and results go back as text or plain records. Number boxes share one way of rounding and
 * one range test, whether the number was typed or stepped. The preview checks the font and its
 * charset before it measures, while saving gathers a fixed request and leaves the work to
 * MakeWholeWidthTable. DroppedTtfFont remembers the path of at most one registered font file so
 * that it can be removed later.
 */
#include "hyphen/WidthTableWindow.h"

#include <cmath>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/fonts/Fonts.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "textlib/BookLanguage.h"

namespace hyphen {
namespace {

// Halves go to the even neighbour in the default rounding mode: "2.5" gives 2 and "3.5" gives 4.
// The limit comes before the cast because converting a double outside the range of int is
// undefined, and it leaves room to add a step.
int RoundedNumber(const std::string& box) {
    const double v = std::nearbyint(core::LeadingNumber(box));
    if (v < -1e9 || v > 1e9) return v < 0 ? -1000000000 : 1000000000;
    return static_cast<int>(v);
}

// The lower bound is excluded and the upper included: 0 and 72 admit 1 to 72.
bool InRange(int v, int lower, int upper) {
    return v > lower && v <= upper;
}

}  // namespace

// With an upper bound of 72, "17" and step 1 give "18", while "72" and step 1 return false and
// leave the box text alone.
bool StepNumberBox(int step, std::string& box, int lower, int upper) {
    const int v = RoundedNumber(box) + step;
    if (!InRange(v, lower, upper)) return false;
    box = std::to_string(v);
    return true;
}

bool FieldEnterAccepted(const std::string& box, int lower, int upper) {
    return InRange(RoundedNumber(box), lower, upper);
}

// Error is set only for an unusable family or charset. A code outside 0 to 255 or a failed
// measurement returns an empty Error with the widths still 0, so callers cannot take an empty
// Error as proof of a measurement.
CharPreview MeasureCharPreview(const CharPreviewRequest& r) {
    CharPreview p;
    if (!fonts::IsInstalledFamily(r.Family)) {
        p.Error = "not valid font";
        return p;
    }
    if (!fonts::FontSupportsCharset(r.Family, textlib::CodePageTextToFontCharset(r.CodePage))) {
        p.Error = "not valid charset";
        return p;
    }
    p.PointSize = static_cast<float>(core::LeadingNumber(r.Size));
    p.Code = RoundedNumber(r.Code);
    fonts::CodePageWidths widths;
    const int codePage = static_cast<int>(core::LeadingNumber(r.CodePage));
    if (p.Code < 0 || p.Code > 255 ||
        !fonts::MeasureCodePage({r.Family, codePage, p.PointSize, r.Bold, r.Italic}, widths))
        return p;
    const fonts::CharWidths& w = widths.Chars[static_cast<size_t>(p.Code)];
    p.Width = w.Advance;
    p.Height = widths.Height;
    p.A = w.A;
    p.B = w.B;
    p.C = w.C;
    return p;
}

WidthTableResult MakeDefaultVarnelWidthTable(const std::string& fileNameBox,
                                             const std::string& familyBox) {
    WidthTableRequest request;
    // Only the folder of the box is used; the file name comes from the family, whatever name was
    // typed.
    const std::string folder = core::FileOperation(core::FaFolderPart, fileNameBox);
    if (folder.empty()) return WidthTableResult{.Error = "the save path names no folder"};
    request.Folder = core::ToFsPath(folder);
    request.Family = familyBox.empty() ? DefaultWidthTableFamily : familyBox;
    request.Sizes = DefaultWidthTableSizes();
    request.CodePageCount = 3;
    request.FirstMeasuredCode = 32;
    return MakeWholeWidthTable(request, FontWidthMeasure(request.Family));
}

std::string DroppedTtfFont::Load(const std::string& path) {
    if (!core::FileExists(path)) return "";
    // The extension is compared without regard to case, so "FONT.TTF" is accepted too.
    if (!core::EqualsNoCase(core::FileOperation(core::FaExtension, path), "ttf")) return "";
    const std::string family = fonts::RegisterFontFile(core::ToFsPath(path));
    Unregister();
    if (family.empty()) return "";
    path_ = path;
    return family;
}

// An empty path_ means that nothing is registered. Closing the window and then destroying it
// therefore unregisters the file once.
void DroppedTtfFont::Unregister() {
    if (path_.empty()) return;
    if (core::FileExists(path_)) fonts::UnregisterFontFile(core::ToFsPath(path_));
    path_.clear();
}

}  // namespace hyphen
