#pragma once
// TrueType faces on FreeType and fontconfig: a face chosen by family name
// (telling a substitution), its widths for the characters of a single-byte
// code page at a point size on a 96 dpi screen, a font file's family name and
// bytes, and font files registered for this run.
#include <array>
#include <string>
#include <vector>

namespace fonts {

// The file of the family's face in the style, or empty when the family is
// blank or fontconfig would substitute another family (names compared
// case-sensitively). Files registered for this run come first.
std::string FaceFileFor(const std::string& family, bool bold, bool italic);
bool IsInstalledFamily(const std::string& family);

struct FaceRequest {
    std::string Family = {};
    int CodePage = 1252;  // 1250, 1251 or 1252
    float PointSize = 0;
    bool Bold = false;
    bool Italic = false;
};

struct CharWidths {
    int Advance = 0;  // hinted, in pixels
    int A = 0;        // left bearing
    int B = 0;        // ink width
    int C = 0;        // right bearing
};

struct CodePageWidths {
    std::array<CharWidths, 256> Chars = {};
    int Height = 0;  // the text height of the face at the size, in pixels
};

// False when the family is not installed or the face cannot be read. A bold
// or italic face that the family lacks is synthesised.
bool MeasureCodePage(const FaceRequest& request, CodePageWidths& widths);

// The family name recorded in a font file; empty when it cannot be read.
std::string FontFileFamilyName(const std::string& path);
// The whole file of the family's regular face; false when the family is not
// installed or the file cannot be read.
bool ReadFontData(const std::string& family, std::string& bytes);

// The whole font file of an installed family (name trimmed; a substituted
// family does not count) written to the path; false when it cannot be had
// or written.
bool SaveFontFileData(const std::string& family, const std::string& outputPath);
// The installed family's font file has data; with `readWhole` it also reads
// back whole.
bool IsFontDataAvailable(const std::string& family, bool readWhole);

// The installed families without the vertical variants (names holding "@").
std::vector<std::string> HorizontalFontFamilies();
// The horizontal families whose whole font data can be had for embedding.
std::vector<std::string> EmbeddableFontFamilies();

// Registers a font file for this run (counted: registering twice needs two
// removals) and gives its family name; empty and nothing registered when the
// name cannot be read.
std::string RegisterFontFile(const std::string& path);
void UnregisterFontFile(const std::string& path);
int FontFileRegistrations(const std::string& path);

}  // namespace fonts
