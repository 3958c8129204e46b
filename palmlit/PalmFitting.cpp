/*
 * Builds the line fitting's options from the chosen Palm or MobiType font and the window's boxes,
 * and lends a text pass the options' dash choice. The widths sit in one static table that each
 * call refills, so options from an earlier call then see the newer font's widths.
 */
#include "palmlit/PalmFitting.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/PalmFonts.h"

namespace palmlit {
namespace {

hyphen::WidthTable& PalmFitWidths() {
    static hyphen::WidthTable widths{};
    return widths;
}

}  // namespace

hyphen::DeviceFitOptions PalmFitOptions(const PalmMakeOptions& options) {
    const std::string& font = core::Settings().PalmFont;
    hyphen::DeviceFitOptions fit;
    fit.FontFileExists = core::FileExists(font);
    // The font's kind is asked only for a file that exists; a missing one takes the Palm font
    // branch.
    fit.MobiTypeFont = fit.FontFileExists && devfonts::CheckMobiTypeFont(font) == "Mobi";
    if (fit.MobiTypeFont)
        devfonts::LoadSelectedMobiFontWidths();
    else
        devfonts::LoadSelectedPalmFontWidths();
    const auto& table = devfonts::DeviceFonts().GlyphWidthTable;
    // Copies as many widths as the fitting's table holds, so the font table must not be shorter.
    std::copy_n(table.begin(), PalmFitWidths().size(), PalmFitWidths().begin());
    fit.Widths = &PalmFitWidths();
    fit.MobiTypeWidths = &PalmFitWidths();
    fit.ScreenWidth = options.LineWidth;
    fit.MarginsVisible = options.MarginsVisible;
    fit.MarginsText = options.MarginsText;
    fit.UseLongDashes = options.UseLongDashes;
    fit.CSpotRun = options.CSpotRun;
    fit.RemoveEmptyLines = options.RemoveEmptyLines;
    fit.CreditDate = core::ShortDateText();
    return fit;
}

void WithPalmLongDashes(bool useLongDashes, void (*pass)(std::string&), std::string& text) {
    auto& slot = core::CoreTextServices().PalmUseLongDashes;
    // The earlier callable is kept as a copy, because the slot itself is overwritten before the
    // pass runs.
    const auto kept = slot;
    slot = [useLongDashes] { return useLongDashes ? 1 : 0; };
    pass(text);
    slot = kept;
}

}  // namespace palmlit
