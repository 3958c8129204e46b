#pragma once
// Files that the book source names (thumbnail, pictures, sounds, fonts) are
// read only from inside the folder tree of the source document.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/winapi/InputLimits.h"

namespace zentel {

// The folder of the source being compiled (absolute, file-system form).
void SetBookFolder(std::string folder);
const std::string& BookFolder();

// Resolves a name from the book source against the book folder. False when
// it leads outside that folder tree (then `fsPath` is empty).
bool ResolveBookFile(std::string_view name, std::string& fsPath);

// Reads a whole regular file in one read of its known size; false when it
// cannot be read or is over the limit (a book's pictures, sounds and fonts go
// into the book file whole, so the book file's limit bounds them). The reason
// goes to `message` when one is given.
bool ReadFileBytes(const std::string& fsPath, std::string& bytes,
                   uint64_t limit = winapi::MaxBookFileBytes, std::string* message = nullptr);

}  // namespace zentel
