#pragma once
// Entry names of an archive as paths under a target folder.
#include <string>

namespace archives {

// The entry name as a relative file-system path ("/" separators). False for
// a name that would land outside the target folder: absolute, with a drive,
// or with a ".." part.
bool SafeEntryPath(const std::string& entryName, std::string& relative);

// Creates the folders above `filePath` (file-system path).
bool MakeParentFolders(const std::string& filePath);

}  // namespace archives
