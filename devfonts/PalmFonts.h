#pragma once
// Palm OS bitmap fonts: found in Palm record databases (.pdb), resource
// databases (.prc) and single font files (.pft), written one a file into the
// font work folder, loaded for viewing, and their glyph widths loaded for the
// device line fitting. The files come from other people's devices: whatever
// does not hold together is no font, and nothing is read past an end.
#include <string>
#include <string_view>

namespace devfonts {

// The font work folder (Tools\fonts\tmp of the program folder).
std::string FontWorkFolder();

// Fills the header from the file's first 26 bytes; a shorter or missing
// file leaves it as it was.
void ReadPalmFontHeader(const std::string& path);
// True when the bytes hold one whole Palm font: its strip and its location
// table inside the bytes, the locations rising within the strip.
bool IsWholePalmFont(std::string_view bytes);

// Each kept font becomes font0.pft, font1.pft ... in the emptied work
// folder; only whole fonts reaching the minimum symbol count are kept.
void ExtractFontsFromPdb(const std::string& path);
void ExtractFontsFromPrc(const std::string& path);
// A whole font file is copied into the emptied work folder under its name.
void TakeSingleFontFile(const std::string& path);

// The font (its header read already) into the viewer's tables; false, with
// the tables as they were, when it is not a whole font.
bool LoadPalmFontBitmap(const std::string& path, int& stripWidth, int& height, int& bitmapBytes);
// The glyph widths of the selected device font (a Palm font, or a MobiType
// one); a missing Palm font leaves the table as it was.
void LoadSelectedPalmFontWidths();
void LoadSelectedMobiFontWidths();

}  // namespace devfonts
