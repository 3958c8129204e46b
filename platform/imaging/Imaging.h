#pragma once
// The suite's one image layer: load a picture, turn, resize, reduce its
// colours, lay it on a larger canvas, strip its transparency and save it in a
// format chosen by code or by name. Built over GraphicsMagick's Magick++.
//
// Paths are file-system paths (UTF-8, "/" separators); program paths are
// turned into them by the caller. No operation throws: each one reports
// success as a bool and, when it fails, leaves the current picture as it was
// and keeps why in LastError().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace imaging {

struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A platform colour value: red in the low byte, blue in the high byte.
Rgb FromColorValue(uint32_t value);
inline constexpr uint32_t WhiteColorValue = 0xFFFFFF;

// The library's version text, as a console tool shows it in its usage text.
std::string LibraryVersion();

// The standard 256-colour palette that DecreaseToStandardPalette maps onto:
// entries 0..215 are the 6x6x6 colour cube with the levels 0, 51, 102, 153,
// 204 and 255, red varying slowest (index = 36 r + 6 g + b); entries 216..255
// are a ramp of 40 greys that lie between the cube's grey levels (the six
// greys of the cube are not repeated), so that grey pictures keep 46 levels.
const std::array<Rgb, 256>& StandardPalette();

// Save-format codes: 1 JPEG, 2 GIF, 3 PNG, 4 BMP; the others follow the codes
// that GetSaveFormatForExtension gives out. The encoder name behind a code, or
// an empty text when this build writes no such format.
std::string SaveFormatName(int code);
inline constexpr int JpegSaveFormat = 1, GifSaveFormat = 2, PngSaveFormat = 3, BmpSaveFormat = 4;

// The decoder name for a lower-case extension without the dot, or an empty
// text when the layer does not read that type.
std::string FormatForExtension(std::string_view extension);

// The PNG colour type (0..6) from the file's header, or -1 when the file is
// missing or no PNG.
int16_t PngColorType(const std::string& path);

class Picture {
  public:
    Picture();
    ~Picture();
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads the file with the raster decoder its signature names, whatever
    // its extension; a raster type without a signature (TGA, WBMP...) is read
    // when the extension names it. Nothing else is read: no vector, script or
    // text format, no outside program. The file is read whole before it is
    // decoded, and a read that takes too long is given up.
    bool LoadBitmap(const std::string& path);
    // The same with the type given by name ("TGA", "PNG"...) in place of the
    // extension.
    bool Load(const std::string& path, const std::string& formatName);

    bool IsEmpty() const;
    int PictureWidth() const;
    int PictureHeight() const;

    // A quarter turn clockwise for 90 (any angle is allowed); uncovered
    // corners of other angles take the background colour.
    bool Rotate(double angle, uint32_t background = WhiteColorValue);

    // count: colours or grey levels (1 = black and white, 0 = keep the
    // colours); ditherMode: 0 none, any other value error diffusion; grey: 1
    // grey levels spread evenly from black to white, 0 colours chosen for the
    // picture. The result is a palette picture.
    bool ChangeColorDepth(int count, int ditherMode, int grey);

    // Scales to exactly width x height, proportions not kept.
    bool ResizePicture(int width, int height);

    // A canvas of width x height in the fill colour with the picture laid on
    // it; position 0..8 reads the canvas as three rows of three places (0 top
    // left, 4 centre, 8 bottom right). A smaller canvas cuts the picture.
    bool EnlargeCanvas(int width, int height, int position, uint32_t fill);

    // Brightness and contrast changes by -127 to 127 (0 changes nothing):
    // brightness adds amount / 127 of the full scale to every channel;
    // contrast scales each channel's distance from mid-grey by
    // (127 + amount) / 127, so -127 leaves plain grey.
    bool AdjustBrightness(int amount);
    bool AdjustContrast(int amount);
    // Spreads the histogram over the whole range.
    bool Equalize();
    // Keeps the rectangle; parts of it beyond the picture are cut.
    bool Crop(int left, int top, int width, int height);
    // A true-colour picture from 3 bytes (red, green, blue) a pixel, row by
    // row; and the picture's pixels in that form.
    bool FromRgb(int width, int height, const std::vector<uint8_t>& rgb);
    bool ToRgb(std::vector<uint8_t>& rgb) const;

    // The number of distinct colours in the picture (0 when empty).
    int64_t NumberOfColorsUsed() const;

    // Byte size of the file last loaded or saved by this picture, 0 before.
    int64_t FileByteSize() const;

    // Pictures that do not come from a PNG get this step before resizing and
    // grey reductions; the layer's reductions need none, so it does nothing.
    void PreReductionStep(int /*step*/) {}

    void SetSaveFormat(int code) { saveFormat_ = code; }
    int SaveFormat() const { return saveFormat_; }
    // Writes the file in the format of SaveFormat().
    bool SaveBitmap(const std::string& path);
    // Writes the file in the named format. The file is written beside its
    // place first and moved there whole, so a failed save leaves any old file
    // as it was and no partial output.
    bool Save(const std::string& path, const std::string& formatName);

    // Transparency, pixels and palette.
    bool HasAlpha() const;
    // Blends every pixel with the background in proportion to its alpha and
    // drops the alpha: c' = (c a + bg (256 - a)) >> 8 with a in 0..255. A
    // picture without alpha stays as it is.
    void AlphaStrip(Rgb background);
    // A palette picture (at most 256 entries, 8 bits per pixel or fewer).
    bool IsPaletted() const;
    int PaletteSize() const;
    Rgb PaletteEntry(int index) const;
    int PixelIndex(int x, int y) const;
    // Makes the picture a palette picture of 8 bits per pixel on the standard
    // palette, each pixel taking its nearest colour without dithering. A
    // picture that already has a palette is left unchanged (false), and so
    // is a grey one, which gets a palette of its own 256 grey values.
    bool DecreaseToStandardPalette();

    Rgb PixelColor(int x, int y) const;
    // 255 opaque, 0 fully transparent.
    int PixelAlpha(int x, int y) const;

    // Generated pictures: a true-colour picture in one colour, with an alpha
    // channel when asked; and a palette picture from its palette and one
    // index per pixel, row by row.
    bool Create(int width, int height, Rgb fill, bool withAlpha = false);
    bool SetPixel(int x, int y, Rgb colour, int alpha = 255);
    bool CreatePaletted(int width, int height, const std::vector<Rgb>& palette,
                        const std::vector<uint8_t>& indexes);

    // Every colour inverted.
    bool Negative();
    // The same from width × height × 3 bytes at `rgb` (a page captured from
    // the screen).
    bool FromRgb(int width, int height, const uint8_t* rgb);
    // The rectangle (x, y, width, height) of `source` as a picture of its
    // own; what lies outside `source` is white.
    bool CutFrom(const Picture& source, int x, int y, int width, int height);

    const std::string& LastError() const { return lastError_; }
    // Set when the picture last loaded was damaged: a cut or corrupt file
    // whose missing part the decoder filled in (the picture still loads, the
    // caller decides) or that the decoder refused (the load failed). Empty
    // when it was read whole.
    const std::string& DamageText() const { return damage_; }
    // Set when the picture last loaded was refused for its size: more
    // pixels, or a longer side, than a book picture may have.
    bool WasTooLarge() const { return tooLarge_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int saveFormat_ = 3;
    int64_t fileByteSize_ = 0;
    std::string lastError_;
    std::string damage_;
    bool tooLarge_ = false;
};

}  // namespace imaging
