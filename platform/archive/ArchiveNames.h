#pragma once
// Entry names of an archive as paths under a target folder.
#include <string>
#include <vector>

namespace archives {

// The entry name as a relative file-system path ("/" separators). False for
// a name that would land outside the target folder: absolute, with a drive,
// or with a ".." part.
bool SafeEntryPath(const std::string& entryName, std::string& relative);

// The stored name of a zip entry as UTF-8: a name flagged as UTF-8, or one
// that is valid UTF-8, as it is; any other as code page 866, which the
// archivers of that system write unflagged.
std::string ZipEntryNameAsUtf8(const std::string& stored, bool flaggedUtf8);

// An entry that the unpacking left out, with the reason in plain English.
struct LeftOutEntry {
    std::string Name;  // as stored in the archive
    std::string Reason;
};
using LeftOutEntries = std::vector<LeftOutEntry>;

// The reasons of the left-out entries.
inline constexpr const char* LeftOutUnsafeName = "its name leads outside the folder";
inline constexpr const char* LeftOutNotWritten = "it could not be written";
inline constexpr const char* LeftOutDamaged = "its data is damaged";
inline constexpr const char* LeftOutNoPassword = "it is encrypted and no password opened it";
inline constexpr const char* LeftOutTooLarge = "it unpacks to more than a book may hold";

// Creates the folders above `filePath` (file-system path).
bool MakeParentFolders(const std::string& filePath);

}  // namespace archives
