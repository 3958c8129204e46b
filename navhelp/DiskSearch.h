#pragma once
// The two disk search windows' logic: finding an outside program's file and
// listing the book files of a mask, on the fixed drives or in one folder
// tree. The walks report through core's FoundFilePath, which the stop
// buttons set to the cancel marker.
#include <string>
#include <vector>

#include "core/FolderSearch.h"

namespace navhelp {

inline constexpr char AllHardDrives[] = "all hard drives";

// The location of the latest search of either window; not stored.
struct DiskSearchState {
    std::string LastSearchLocation;
};
DiskSearchState& DiskSearch();
void ResetDiskSearch();

// The folders a location names: the fixed drives for "all hard drives",
// the location itself when it exists, none otherwise.
std::vector<std::string> SearchRoots(const std::string& location);

// The program file over the roots of the location, root after root until
// one holds it: its full path as the disk spells it, the cancel marker after
// a stop, or "".
std::string SearchFileInRoots(const std::string& fileName, const std::string& location,
                              core::ISearchWindow& window);

// A request for a program file and what the window keeps of it.
struct FileSearchRequest {
    std::string SearchName, AskedName, SearchLocation, NoteRussian, NoteEnglish;
};

// A found name other than the asked one is put to the user; true when he
// rejects it (the first button, "no").
bool FoundNameRejected(const std::string& candidate, const std::string& askedName);

// What follows a search: the found file confirmed and announced (the
// accepted path), the not-found sound and message (""), or after a stop
// nothing at all ("").
std::string ReportFileSearch(const std::string& result, const std::string& typedName,
                             const FileSearchRequest& request);

// The mask of a book search: a word without a star finds the names that
// begin with it.
std::string BookSearchMask(const std::string& typed);
// Every book file of the mask below the roots of the location, root after
// root, into the window's list.
void SearchBooksInRoots(const std::string& mask, const std::string& location,
                        core::ISearchWindow& window);
// The folder kept for the next book search: the location when it exists,
// otherwise "" (all hard drives).
std::string BookSearchFolderToKeep(const std::string& location);
// "edit": Formshifter of the program folder with "-r" and the book's path as
// two arguments, not waited for; false when it could not be started.
bool EditBookInFormshifter(const std::string& bookPath);

}  // namespace navhelp
