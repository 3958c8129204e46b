/*
 * Moves the window's option values between the settings record and the plain texts and flags of
 * PalmWindowValues. Loading turns stored numbers into box texts, and storing parses the texts
 * again. Loading also writes: the clamped indent goes straight back into the settings, while a
 * replaced device gets there only when the values are stored.
 */
#include "palmlit/PalmWindowSettings.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "palmlit/PalmWindowRules.h"

namespace palmlit {
namespace {

// A value of 9 becomes 6 and -2 becomes 0. Loading and storing both pass through here, so neither
// leaves an indent outside the range.
core::SettingsInt PalmClampedIndent(int value) {
    return static_cast<core::SettingsInt>(std::clamp(value, 0, 6));
}

// The indent box as a whole number; false for text that is no number.
bool PalmReadIndentBox(const std::string& text, int& value) {
    const std::string t = core::TrimBlanks(text);
    // One digit anywhere in the box passes this test. On failure the caller's value is left as it
    // was.
    if (t.empty() || t.find_first_of("0123456789") == std::string::npos) return false;
    value = static_cast<int>(core::LeadingNumber(t));
    return true;
}

}  // namespace

PalmWindowValues LoadPalmWindowValues() {
    auto& s = core::Settings();
    PalmWindowValues v;
    v.FileType = s.PalmFileType;
    v.Device = PalmDeviceForType(v.FileType, s.PalmDeviceType);
    s.ParIndent = PalmClampedIndent(s.ParIndent);
    v.ParIndentText = std::to_string(s.ParIndent);
    v.LatinFileName = s.PalmLatFile != 0;
    v.AuthorInBookName = s.PalmAuthorInBook != 0;
    v.RemoveEmptyLines = s.RemoveEmptyLines != 0;
    v.UseLongDashes = s.PalmUseLongDashes != 0;
    v.KeepPictureSize = s.PalmKeepPictureSize != 0;
    v.Hyphenate = s.PalmHyphenate != 0;
    v.CSpotRun = s.PalmCSpotRun != 0;
    v.MarginsText = std::to_string(s.PalmMargins);
    v.WidthText = std::to_string(s.PalmHypWidth);
    v.SelectedFontFile = s.PalmFont;
    return v;
}

void StorePalmWindowValues(const PalmWindowValues& v) {
    auto& s = core::Settings();
    s.PalmAuthorInBook = v.AuthorInBookName ? 1 : 0;
    s.PalmUseLongDashes = v.UseLongDashes ? 1 : 0;
    s.PalmKeepPictureSize = v.KeepPictureSize ? 1 : 0;
    s.PalmCSpotRun = v.CSpotRun ? 1 : 0;
    // Copies are parsed, so the caller's values stay as they are.
    std::string margins = v.MarginsText, width = v.WidthText;
    s.PalmMargins = core::ParseLooseInteger(margins);
    s.PalmHypWidth = core::ParseLooseInteger(width);
    s.PalmLatFile = v.LatinFileName ? 1 : 0;
    s.PalmFileType = v.FileType;
    s.PalmDeviceType = v.Device;
    if (int indent = 0; PalmReadIndentBox(v.ParIndentText, indent))
        s.ParIndent = PalmClampedIndent(indent);
    s.RemoveEmptyLines = v.RemoveEmptyLines ? 1 : 0;
    // With the tick off or no font selected, the earlier font stays in the settings and is still
    // there when hyphenation is next turned on.
    if (v.Hyphenate && !v.SelectedFontFile.empty()) s.PalmFont = v.SelectedFontFile;
    s.PalmHyphenate = v.Hyphenate ? 1 : 0;
}

void CleanPalmDir() {
    const std::string folder = core::Globals().OutFolderPalm;
    // A missing folder is passed over without an error.
    if (core::FolderExists(folder)) core::FileOperation(core::FaDeleteFolderTree, folder);
}

}  // namespace palmlit
