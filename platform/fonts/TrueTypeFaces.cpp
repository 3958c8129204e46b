/*
 * Finds the font file for a family and style, measures its characters with FreeType, and hands out
 * its name or bytes. Nearly everything goes through FindFace, which looks at the files registered
 * for this run before asking fontconfig and rejects a substitute. Measuring then opens the file
 * found and synthesises the styles it lacks. The registrations and the FreeType library are
 * process-wide state.
 */
#include "platform/fonts/TrueTypeFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "platform/fonts/Fonts.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"

namespace fonts {

namespace {

constexpr unsigned ScreenDpi = 96;

// Kept under the file's path; the family name is stored so that FindFace need not open the file
// again.
struct Registration {
    std::string Family;
    int Count = 0;
};

std::map<std::string, Registration>& Registrations() {
    static std::map<std::string, Registration> registrations;
    return registrations;
}

// When initialisation fails the handle stays null for good, and OpenFace then returns no face.
FT_Library Library() {
    static std::once_flag once;
    static FT_Library library = nullptr;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    });
    return library;
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Index 0 takes the first face of a collection. The empty path that FindFace gives for an unknown
// family ends here as a null face.
FacePtr OpenFace(const std::string& path) {
    FT_Face face = nullptr;
    if (Library() == nullptr || path.empty() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        return nullptr;
    return FacePtr(face);
}

// Bold and Italic tell what the file really offers, not what was asked; MeasureCodePage
// synthesises the difference.
struct MatchedFace {
    std::string File;
    std::string Family;
    bool Bold = false;
    bool Italic = false;
};

// Fontconfig gives its closest font even for an unknown family, so the caller must compare the
// Family returned. Both substitution calls have to come before FcFontMatch. The strings belong to
// the match and are copied before it is destroyed.
MatchedFace Match(const std::string& family, bool bold, bool italic) {
    MatchedFace m;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* text = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
            m.File = reinterpret_cast<const char*>(text);
        if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
            m.Family = reinterpret_cast<const char*>(text);
        int weight = 0, slant = 0;
        // A demibold face already counts as bold and so is not emboldened further; likewise an
        // oblique one counts as italic below.
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            m.Bold = weight >= FC_WEIGHT_DEMIBOLD;
        if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch)
            m.Italic = slant != FC_SLANT_ROMAN;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return m;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

MatchedFace FindFace(const std::string& family, bool bold, bool italic) {
    if (IsBlank(family)) return {};
    // A registered file is reported as neither bold nor italic, whatever style was asked. If
    // several files share the family, the first path in map order wins.
    for (const auto& [path, reg] : Registrations()) {
        if (reg.Count > 0 && reg.Family == family) return {path, family, false, false};
    }
    MatchedFace m = Match(family, bold, italic);
    // Asked for "dejavu sans", fontconfig may offer "DejaVu Sans"; the names differ in case, so
    // the result is empty.
    if (m.Family != family) return {};
    return m;
}

// FreeType measures in 1/64 pixel. Halves round away from zero: 672 is 10.5 and gives 11, -96 is
// -1.5 and gives -2.
int Pixels(FT_Pos value) {
    return static_cast<int>(std::lround(static_cast<double>(value) / 64.0));
}

// If the glyph cannot be loaded, `out` keeps the zeros that MeasureCodePage put there.
void MeasureChar(FT_Face face, char32_t codePoint, bool embolden, CharWidths& out) {
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0) return;
    // Emboldening changes the advance and the metrics, so it must come before they are read.
    if (embolden) FT_GlyphSlot_Embolden(face->glyph);
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    out.Advance = Pixels(face->glyph->advance.x);
    out.A = Pixels(m.horiBearingX);
    out.B = Pixels(m.width);
    // Taken as the remainder, not rounded by itself, so that A + B + C always equals Advance. It
    // is negative when the ink runs past the advance.
    out.C = out.Advance - out.A - out.B;
}

}  // namespace

std::string FaceFileFor(const std::string& family, bool bold, bool italic) {
    return FindFace(family, bold, italic).File;
}

// Asks for the regular style, but a family with only a bold face also counts, since FindFace
// checks the name alone.
bool IsInstalledFamily(const std::string& family) {
    return !FaceFileFor(family, false, false).empty();
}

// `widths` is left untouched on every path that returns false, as it is reset only after the last
// check.
bool MeasureCodePage(const FaceRequest& request, CodePageWidths& widths) {
    if (request.CodePage != 1250 && request.CodePage != 1251 && request.CodePage != 1252)
        return false;
    const MatchedFace matched = FindFace(request.Family, request.Bold, request.Italic);
    const char32_t* table = winapi::SingleByteTable(request.CodePage);
    FacePtr face = OpenFace(matched.File);
    if (!face || table == nullptr || request.PointSize <= 0) return false;
    // Sizes are in 1/64 point: 12 points become 768, which at 96 dpi is 12 * 96 / 72 = 16 pixels.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(request.PointSize * 64.0f));
    if (FT_Set_Char_Size(face.get(), 0, size, ScreenDpi, ScreenDpi) != 0) return false;
    if (request.Italic && !matched.Italic) {
        // In 16.16 fixed point 0x10000 is 1.0 and 0x0366A about 0.21, so points shift right by
        // 0.21 of their height.
        FT_Matrix oblique{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
        FT_Set_Transform(face.get(), &oblique, nullptr);
    }
    const bool embolden = request.Bold && !matched.Bold;
    widths = CodePageWidths{};
    for (int code = 0; code < 256; ++code)
        MeasureChar(face.get(), table[code], embolden, widths.Chars[static_cast<size_t>(code)]);
    const FT_Size_Metrics& metrics = face->size->metrics;
    // The descender is negative below the baseline, so subtracting it adds its depth.
    widths.Height = Pixels(metrics.ascender - metrics.descender);
    return true;
}

std::string FontFileFamilyName(const std::string& path) {
    FacePtr face = OpenFace(path);
    if (!face || face->family_name == nullptr) return {};
    return face->family_name;
}

// An empty file counts as a failure; the reader's message is dropped.
bool ReadFontData(const std::string& family, std::string& bytes) {
    const std::string path = FaceFileFor(family, false, false);
    if (path.empty()) return false;
    std::string message;
    return winapi::ReadInputFile(path, winapi::MaxBookFileBytes, bytes, message) && !bytes.empty();
}

namespace {
// Strips spaces only, not tabs. For "  ab " b is 2 and the last letter is at 3, so two characters
// are kept.
std::string TrimmedFamily(const std::string& family) {
    const size_t b = family.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return family.substr(b, family.find_last_not_of(' ') - b + 1);
}
}  // namespace

// Reads before opening the output, since opening truncates: an unknown family leaves an existing
// file as it was.
bool SaveFontFileData(const std::string& family, const std::string& outputPath) {
    std::string bytes;
    if (!ReadFontData(TrimmedFamily(family), bytes)) return false;
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

bool IsFontDataAvailable(const std::string& family, bool readWhole) {
    const std::string file = FaceFileFor(TrimmedFamily(family), false, false);
    std::error_code error;
    // On failure file_size returns a huge value, not zero, so the error code needs its own test.
    if (file.empty() || std::filesystem::file_size(file, error) == 0 || error) return false;
    std::string bytes;
    return !readWhole || ReadFontData(TrimmedFamily(family), bytes);
}

std::vector<std::string> HorizontalFontFamilies() {
    std::vector<std::string> names = FontFamilies();
    std::erase_if(names, [](const std::string& n) { return n.find('@') != std::string::npos; });
    return names;
}

// Checks only that each file has a size, without reading it.
std::vector<std::string> EmbeddableFontFamilies() {
    std::vector<std::string> names = HorizontalFontFamilies();
    std::erase_if(names, [](const std::string& n) { return !IsFontDataAvailable(n, false); });
    return names;
}

// The name is read first because operator[] would otherwise create an entry for an unreadable
// file.
std::string RegisterFontFile(const std::string& path) {
    const std::string family = FontFileFamilyName(path);
    if (family.empty()) return {};
    Registration& reg = Registrations()[path];
    reg.Family = family;
    ++reg.Count;
    return family;
}

void UnregisterFontFile(const std::string& path) {
    const auto it = Registrations().find(path);
    if (it == Registrations().end()) return;
    // The entry goes with its last registration, so FindFace stops offering the file. Unknown
    // paths are ignored above.
    if (--it->second.Count <= 0) Registrations().erase(it);
}

int FontFileRegistrations(const std::string& path) {
    const auto it = Registrations().find(path);
    return it == Registrations().end() ? 0 : it->second.Count;
}

}  // namespace fonts
