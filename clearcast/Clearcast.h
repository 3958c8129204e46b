#pragma once
// Clearcast: takes one picture, blends away its transparency against white,
// reduces it to 8 bits per pixel on the standard palette and writes it in the
// type that the output name's extension tells.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace clearcast {

// The characters after the last "." of the whole path (a dot in a folder name
// counts too); empty when the path has no dot.
std::string ExtensionOf(std::string_view path);

// The image type code of a lower-case extension, 0 when unknown:
// 1 bmp, 2 gif, 3 jpg/jpeg, 4 png, 5 ico, 6 tif/tiff, 7 tga, 8 pcx, 9 wbmp,
// 10 wmf/emf, 11 jp2/j2k, 12 jpc/j2c, 13 pgx, 14 pnm/pgm/ppm, 15 ras.
int ImageTypeOf(std::string_view extension);

// The image layer's decoder and encoder name for a type code.
std::string FormatOfImageType(int code);

// The whole program: arguments as started (the program path first), messages
// to err. Returns the exit code, 0 after the output file has been saved.
int Run(const std::vector<std::string>& arguments, std::ostream& err);

}  // namespace clearcast
