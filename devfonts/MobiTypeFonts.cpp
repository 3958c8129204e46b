/*
 * Recognises MobiType font files and font databases, splits a database into single .mtf files in
 * the work folder, and installs a chosen one under a name the user enters. Checking a database
 * leads straight into the split, which appends the files written to DeviceFonts().ExtractedFonts;
 * AddMobiTypeFont later picks from that list by the selected line. The window is reached through
 * FontView(), and without one the split still writes its files while adding does nothing.
 */
#include "devfonts/MobiTypeFonts.h"

#include <algorithm>
#include <cstring>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "devfonts/DeviceFontHelpers.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/PalmManager.h"

namespace devfonts {
namespace {

constexpr size_t DirectoryStart = 1360, DirectoryEntry = 184;

// Writes the low byte first: 300 becomes 0x2C, 0x01.
void PutLe16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

int Le16(std::string_view b, size_t at) {
    // The bytes go through uint8_t to avoid sign extension, and the result is signed: FF FF reads
    // as -1.
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct MobiFont {
    int PointSize = 0;
    bool Italic = false, Bold = false;
    std::string Name;  // 60 characters
    // Points into the bytes given to DatabaseFonts, which must outlive the font.
    std::string_view Data;
};

// The fonts the database describes, those whose directory entry and record
// lie inside the file with rising offsets.
std::vector<MobiFont> DatabaseFonts(std::string_view bytes) {
    std::vector<MobiFont> fonts;
    if (bytes.size() < 79) return fonts;
    // Taken from one byte, so at most 255 records. Record 0 holds the directory and record j + 1
    // the data of font j: with n = 3 there are two fonts, with entries at r0 + 1360 and r0 + 1544.
    const size_t n = static_cast<uint8_t>(bytes[71]);
    if (n < 2 || 78 + 8 * n > bytes.size()) return fonts;
    const size_t r0 = Be32(bytes, 78);
    for (size_t j = 0; j + 1 < n; ++j) {
        const size_t entry = r0 + DirectoryStart + DirectoryEntry * j;
        const size_t k = j + 1;
        const size_t start = Be32(bytes, 78 + 8 * k);
        // The last record has no successor and runs to the end of the file.
        const size_t end = k + 1 < n ? Be32(bytes, 78 + 8 * (k + 1)) : bytes.size();
        // 132 is the end of the 60-character name at offset 72. A font that fails the test is
        // skipped and the others are still read.
        if (entry + 132 > bytes.size() || start >= end || end > bytes.size()) continue;
        // A font marked both italic and bold ends up as neither, so the split keeps it with a bold
        // value of 0.
        const bool italic = bytes[entry + 69] == 1, bold = bytes[entry + 70] == 1;
        fonts.push_back({static_cast<uint8_t>(bytes[entry + 64]), italic && !bold, bold && !italic,
                         std::string(bytes.substr(entry + 72, 60)),
                         bytes.substr(start, end - start)});
    }
    return fonts;
}

// A file name in the work folder that no font of this split has taken.
std::string WorkFileName(const MobiFont& font) {
    std::string name = font.Name;
    // Zero characters in the stored name must not reach the file name.
    std::erase(name, '\0');
    name = core::TrimBlanks(std::to_string(font.PointSize) + "pt " + name);
    int32_t limit = 100;
    name = core::MakeValidFileName(name, false, limit);
    if (name.empty() || name == "." || name == "..") name = "font";
    std::string path = core::JoinPath(FontWorkFolder(), name + ".mtf");
    // Names are compared with what is on disk, so each font has to be written before the next name
    // is chosen: "12pt Book.mtf", then "12pt Book (2).mtf".
    for (int n = 2; core::FileExists(path); ++n)
        path = core::JoinPath(FontWorkFolder(), name + " (" + std::to_string(n) + ").mtf");
    return path;
}

std::string MtfBytes(const MobiFont& font) {
    // The layout ReadMobiTypeHeader expects: 5 characters of tag, the name at 5, the size at 65,
    // the bold value at 67, the data from 69.
    std::string out = "GLYT " + font.Name;
    PutLe16(out, font.PointSize);
    PutLe16(out, font.Bold ? 1 : 0);
    return out + std::string(font.Data);
}

}  // namespace

std::string CheckMobiTypeFont(const std::string& path) {
    // Cleared first, so a file of another kind leaves no earlier "Mobi" behind.
    DeviceFonts().CurrentFontKind.clear();
    if (core::ReadFileStart(path, 4) != "GLYT") return {};
    return DeviceFonts().CurrentFontKind = "Mobi";
}

std::string CheckMobiTypeFontDatabase(const std::string& path) {
    DeviceFonts().CurrentFontKind.clear();
    if (core::ReadFileStart(path, 12) != "blue highway") return {};
    DeviceFonts().CurrentFontKind = "Mobi";
    ExtractMobiTypeFonts(path);
    SetMobiTypePreviewMode("show");
    return "Mobi";
}

void ExtractMobiTypeFonts(const std::string& path) {
    const std::string bytes = ReadFontFile(path);
    // The fonts view into bytes, which therefore stays alive for the whole loop.
    for (const MobiFont& font : DatabaseFonts(bytes)) {
        if (font.Italic) continue;
        const std::string file = WorkFileName(font);
        // Only files actually written enter the list.
        if (core::WriteWholeFile(file, MtfBytes(font)))
            DeviceFonts().ExtractedFonts.push_back(file);
    }
    if (FontManagerView* view = FontView()) view->MakeExtractedFontsList();
}

void ReadMobiTypeHeader(const std::string& path) {
    const std::string start = core::ReadFileStart(path, 69);
    // A shorter file leaves the header read before unchanged.
    if (start.size() < 69) return;
    DeviceFonts().Mobi = {start.substr(5, 60), static_cast<int16_t>(Le16(start, 65)),
                          static_cast<int16_t>(Le16(start, 67))};
}

void AddMobiTypeFont(const std::string& path) {
    FontManagerView* view = FontView();
    if (!view) return;
    ReadMobiTypeHeader(path);
    const MobiTypeFontHeader& h = DeviceFonts().Mobi;
    std::string name = h.Name;
    // A 12-point bold font named Book is proposed as "Mobi_Book_12pt bold".
    std::erase(name, '\0');
    const std::string proposal =
        "Mobi_" + name + "_" + std::to_string(h.PointSize) + "pt " + (h.Bold == 1 ? "bold" : "");
    std::string entered;
    for (;;) {
        // Each refusal starts again from the proposal, not from the refused name; only giving up
        // or an accepted name ends the loop.
        entered = proposal;
        if (!view->PromptFontName(entered)) return;
        const std::string refusal = FontNameRefusal(entered, view->InstalledFonts());
        if (refusal.empty()) break;
        view->ShowMessage(refusal);
    }
    const int selected = view->SelectedExtractedFont();
    const auto& extracted = DeviceFonts().ExtractedFonts;
    // The selected line serves as an index into ExtractedFonts, so the window must list the files
    // in that order.
    if (selected < 0 || static_cast<size_t>(selected) >= extracted.size()) return;
    const std::string& source = extracted[static_cast<size_t>(selected)];
    // Entries are not removed from the list after a move, so the file may already be gone.
    if (!core::FileExists(source)) return;
    const std::string target = core::JoinPath(core::Globals().FontsFolder, entered + ".mtf");
    core::FileOperation(core::FaMoveFiles, source, target);
    view->FontInstalled(entered);
}

void SetMobiTypePreviewMode(const std::string& mode) {
    // Any mode other than "show" brings the previews back.
    if (FontManagerView* view = FontView()) view->ShowMobiTypeNotice(mode == "show");
}

std::vector<std::string> MobiTypeScreenNotice(int screenWidth) {
    // The 160-wide screen gets the same notice broken into three shorter lines.
    if (screenWidth == 160)
        return {" Hyphenations  can  be  inserted", " for  this  font.  But  the  preview",
                " is not supported."};
    return {" Hyphenations can be inserted for this font.  But the preview is not", " supported."};
}

}  // namespace devfonts
