#pragma once
// A picture file as a picture record of a MobiPocket book: readers are known
// to show GIF and JPEG pictures of at most 63 KB, so any other picture is
// turned into a GIF and a picture over the ceiling is made smaller.
#include <string>

namespace mobipub {

// The record's bytes; "" with why when the file cannot be read or made into
// one. `workFolder` takes the passing files of the conversion.
std::string MobiPictureRecord(const std::string& fsPath, const std::string& workFolder,
                              std::string& error);

}  // namespace mobipub
