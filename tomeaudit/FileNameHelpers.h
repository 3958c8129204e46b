#pragma once
// Tomeaudit's drive tests, its codes of the file dispatcher and the split of
// a book file name into author, title and series. This system has one file
// tree, rooted at "\": it is the one fixed drive, ready when it can be read.
#include <cstdint>
#include <string>
#include <vector>

namespace tomeaudit {

// True when the path starts on a drive that exists; `drive` gets its name
// ("\" for the root), or "" when there is none.
bool DriveExists(const std::string& path, std::string& drive);
// True when the drive can be read now; `resultDrive` as above.
bool DriveIsReady(const std::string& drive, std::string& resultDrive);
// The path trimmed, with one "\" at its end ("" for a blank path).
std::string WithTrailingBackslash(std::string& path);

// This program's file codes: 0 delete (a trailing "*" deletes every match),
// 5 the extension of at most five characters, 7 the file name, 8 the file
// name without its last extension. Other codes answer "".
enum TomeFileCode : int32_t {
    TfDelete = 0,
    TfExtension = 5,
    TfFileName = 7,
    TfFileNameNoExtension = 8,
};
std::string FileOperation(int32_t code, const std::string& path1);

// Fills author, title and series from "author_title" or
// "author_(series) title"; outputs a name does not speak of stay unchanged.
void SplitBookFileName(const std::string& name, std::string& author, std::string& title,
                       std::string& series);

// The drives of the machine, from index 1 (index 0 stays empty).
struct DriveList {
    std::vector<std::string> Drives{""};
    std::vector<int32_t> DriveTypes{0};
    std::vector<std::string> DriveTypeNames{""};
};
bool ListDrives(DriveList& list);

// A file's name as the file system holds it, as UTF-8 with its letters: a
// UTF-8 name as it is, the bytes another program wrote (Windows-1251, KOI8-R,
// Latin-1) read in the code page their letters show.
std::string NameText(const std::string& fsName);
// The name as a cell of the result list keeps it: a byte string of the
// system's page, a letter it lacks as its reference.
std::string NameCellText(const std::string& fsName);
// A cell's text with its letters (UTF-8), for the list, and a text typed
// into the window as the cells hold it.
std::string ShownCellText(const std::string& cell);
std::string CellTextOf(const std::string& utf8);
// A found file's path as the desktop writes it, with the letters of its
// name (UTF-8).
std::string ShownFullPath(const std::string& programPath);

}  // namespace tomeaudit
