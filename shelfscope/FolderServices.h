#pragma once
// Shelfscope's own small file services, on core's: a folder test that is
// true for folders only, a one-level folder maker, and the file operation
// dispatcher whose move answers "ok" only when the file arrived.
#include <cstdint>
#include <string>

namespace shelfscope {

bool IsExistingFolder(const std::string& path);
// True when the folder was made; false when it existed or could not be made.
bool MakeFolder(const std::string& path);
// Codes 0 to 9 as core's dispatcher, on file-system paths; an empty path
// gives "" at once, and codes 10, 11 and any other give "".
std::string ShelfFileOperation(int16_t code, const std::string& path1, const std::string& path2);

}  // namespace shelfscope
