#pragma once
// File-system services of the platform, on file-system paths (UTF-8, "/"),
// with the attribute words and wildcard habits of the Windows file calls:
// read-only follows the owner's write bit, hidden means a name that begins
// with ".", there are no system files, and regular files carry the archive bit.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace winapi {

inline constexpr uint32_t AttrReadOnly = 1;
inline constexpr uint32_t AttrHidden = 2;
inline constexpr uint32_t AttrSystem = 4;
inline constexpr uint32_t AttrDirectory = 16;
inline constexpr uint32_t AttrArchive = 32;
inline constexpr uint32_t AttrNormal = 128;
// A symbolic link (its other attributes are its target's).
inline constexpr uint32_t AttrReparsePoint = 1024;
inline constexpr uint32_t InvalidAttributes = 0xFFFFFFFF;

// Windows wildcard match of a single name: "*" any run, "?" one character,
// "*.*" everything; letters compare case-insensitively.
bool WildcardMatch(const std::string& pattern, const std::string& name);
bool HasWildcards(const std::string& name);

// A name as the file system holds it, as UTF-8 text: a UTF-8 name as it
// stands, one in other bytes (written by a program that took them as the
// system's code page) read in that page.
std::string FsNameToUtf8(std::string_view name);

struct DirEntry {
    std::string name;
    uint32_t attributes = 0;
};

// Entries of a folder matching a name pattern, in a stable (sorted) order,
// "." and ".." included when they match; the find-first-file view of a folder.
std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern);

// True when the path, whose last component may hold wildcards, matches an
// entry (find-first-file).
bool FindEntryExists(const std::string& path);

uint32_t GetAttributes(const std::string& path);
// Clears read-only; hidden (a leading dot) is part of the name and stays.
bool SetNormalAttributes(const std::string& path);
bool SetReadOnly(const std::string& path, bool readOnly);

bool IsDirectory(const std::string& path);

// Which file system a folder lies on and which folder of it it is; false
// when the folder cannot be read.
struct FolderId {
    uint64_t Device = 0, Inode = 0;
    bool operator==(const FolderId&) const = default;
};
bool GetFolderId(const std::string& path, FolderId& id);
bool IsRegularFile(const std::string& path);

// Time stamps in seconds since 1970 (UTC); the creation time is the birth time
// where the file system keeps one, else the last change of the status.
bool GetFileTimes(const std::string& path, std::time_t& created, std::time_t& modified);

// Folder part (through the last "/") and name of a file-system path.
std::string FsFolderOf(const std::string& path);
std::string FsNameOf(const std::string& path);

// A fresh, empty temporary folder (for tests and work files).
std::string MakeTempFolder(const std::string& prefix);
void RemoveTree(const std::string& path);

// The folder of the running executable.
std::string ExecutableFolder();

}  // namespace winapi
