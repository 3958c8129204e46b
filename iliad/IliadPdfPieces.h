#pragma once
// Pieces of the PDF roads that are plain text: the page-size block of the
// PDF printer's PostScript file, and the URL by which the office suite is
// given a file.
#include <string>

namespace iliad {

// The driver's page-size feature in the setup section becomes the iLiad page
// (the settings' width and height in whole points) with the offset that keeps
// the content in place; a file without a readable feature stays as it is.
void PatchPostScriptPageSize(std::string& text);
// The iLiad page of the settings in whole points (width, height).
struct PagePoints {
    long Width = 0;
    long Height = 0;
};
PagePoints IliadPagePoints();

// "file:///" and the path (a rooted one without its first slash) with "/" for
// "\", "|" for ":" and "%20" for a blank;
// "#", "%" and every byte above 127 are percent-encoded too (a program path's
// letters as their UTF-8 bytes), so that the suite opens the file named.
std::string PathToFileUrl(const std::string& path);

}  // namespace iliad
