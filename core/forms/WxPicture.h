#pragma once
// A picture of the book for a window: read by the suite's imaging layer (its
// signature, its limits, nothing run) and handed to the toolkit as pixels,
// never read by the toolkit's own decoders.
#include <wx/image.h>

#include <string>

namespace core {

// The picture at the program path, or an image that is not IsOk() when the
// imaging layer refuses it or reads it only in part.
wxImage LoadWxPicture(const std::string& programPath);

}  // namespace core
