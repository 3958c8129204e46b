#pragma once
// MobiType fonts: ".mtf" files beginning "GLYT", split out of the MobiType
// font databases (Palm databases named "blue highway ..."), installed in the
// device font folder, measured by the device line fitting; never drawn.
#include <string>
#include <vector>

namespace devfonts {

// "Mobi" when the file begins "GLYT", else ""; the answer is the current
// font kind too.
std::string CheckMobiTypeFont(const std::string& path);
// "Mobi" (after splitting it) when the file is a MobiType font database.
std::string CheckMobiTypeFontDatabase(const std::string& path);
// One .mtf a plain or bold font of the database in the font work folder.
void ExtractMobiTypeFonts(const std::string& path);
void ReadMobiTypeHeader(const std::string& path);
// Installs the picked work file under a name the user enters.
void AddMobiTypeFont(const std::string& path);
// "show": the notice in place of the previews; anything else: the previews.
void SetMobiTypePreviewMode(const std::string& mode);

// The notice shown on the device screen for a MobiType font, by the width
// of the Palm screen.
inline constexpr const char* MobiTypeFontNotice = " MobyType font: font preview is not supported";
std::vector<std::string> MobiTypeScreenNotice(int screenWidth);

}  // namespace devfonts
