#pragma once
// The device font last read, as every part of the font managers, the device
// previews and the device line fitting sees it: the Palm font header, the
// glyph locations and pixels of the font loaded for viewing, the glyph widths
// of the font loaded last, the fonts of the latest extraction and the kind
// of font tested last.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace devfonts {

// The first 26 bytes of a Palm font; only the low byte of each field counts.
struct PalmFontHeader {
    std::array<uint8_t, 26> Bytes{};
    int FirstChar() const { return Bytes[3]; }
    int LastChar() const { return Bytes[5]; }
    int Height() const { return Bytes[15]; }
    int RowWords() const { return Bytes[25]; }
};

// Ink of the font's strip, W columns by H rows.
struct FontPixelGrid {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Ink;  // row by row, 1 where the strip has ink
    bool At(int x, int y) const { return Ink[static_cast<size_t>(y) * Width + x] != 0; }
};

// A MobiType font file's name, point size and bold value.
struct MobiTypeFontHeader {
    std::string Name;  // 60 characters as stored
    int16_t PointSize = 0;
    int16_t Bold = 0;
};

struct DeviceFontState {
    PalmFontHeader Header;
    std::array<int32_t, 258> GlyphLocationTable{};
    FontPixelGrid Pixels;
    // Advance width of each code in device pixels; entry 256 holds the
    // missing-symbol width of a Palm font ending at code 255.
    std::array<uint8_t, 257> GlyphWidthTable{};
    std::vector<std::string> ExtractedFonts;  // the kept files, in order
    int16_t MinSymbolCount = 255;
    std::string CurrentFontKind;  // "Mobi" after a MobiType font was found
    MobiTypeFontHeader Mobi;
    // True while the Palm font manager window is loaded; the Palm output
    // window asks it for UpdatePalmPreview only then.
    bool PalmFontManagerOpen = false;
    // The font name prompt's proposal, then the name entered, and its answer.
    std::string FontNamePromptText;
    std::string FontNamePromptAnswer = "cancel";
};

DeviceFontState& DeviceFonts();
void ResetDeviceFonts();

// 224 lines "code, five blanks, the character, four blanks, its width", the
// width listing of a device font.
std::string WidthListing(std::span<const uint8_t> widths);

// What the font manager window does when the fonts change; no window: nothing.
class FontManagerView {
  public:
    virtual ~FontManagerView() = default;
    // Lists the work folder again.
    virtual void MakeExtractedFontsList() = 0;
    virtual void SetNewFontsCaption(const std::string& caption) = 0;
    virtual void SetFontFileBox(const std::string& path) = 0;
    // The glyph viewer shows the font just loaded.
    virtual void FontLoadedForViewing() = 0;
    // The name prompt with the proposal; false when the user gave up.
    virtual bool PromptFontName(std::string& name) = 0;
    virtual std::vector<std::string> InstalledFonts() = 0;
    // The first selected line of the new fonts found, -1 for none.
    virtual int SelectedExtractedFont() = 0;
    // Lists both font lists (and the Palm output's) again and selects the name.
    virtual void FontInstalled(const std::string& name) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
    // The MobiType notice in place of the previews, or the previews again.
    virtual void ShowMobiTypeNotice(bool show) = 0;
};
FontManagerView* FontView();
void SetFontView(FontManagerView* view);

}  // namespace devfonts
