#pragma once
// Files that the book source names (thumbnail, pictures, sounds, fonts) are
// read only from inside the folder tree of the source document.
#include <string>
#include <string_view>

namespace zentel {

// The folder of the source being compiled (absolute, file-system form).
void SetBookFolder(std::string folder);
const std::string& BookFolder();

// Resolves a name from the book source against the book folder. False when
// it leads outside that folder tree (then `fsPath` is empty).
bool ResolveBookFile(std::string_view name, std::string& fsPath);

// Reads a whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& fsPath, std::string& bytes);

}  // namespace zentel
