#pragma once
// Folder walks: file lists of a mask, moving or copying them, drive types, and
// the recursive searches of the search, join and organizer windows. Searches
// report through FoundFilePath, which also carries the cancel request.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

inline constexpr const char* FileSearchCanceled = "FileSearchCanceled";

struct FolderSearchState {
    std::string FoundFilePath;
    int32_t OrganizerBooksFound = 0;
    int32_t OrganizerBooksCataloged = 0;
    // Index 0 is not used.
    std::vector<std::string> CollectedInputFiles{""};
    int32_t CollectedInputFileCount = 0;
    // The fixed drives when set (tests); otherwise the system's.
    std::function<std::vector<std::string>()> FixedDriveList;
};
FolderSearchState& FolderSearch();
void ResetFolderSearch();

// A list control, reached through its AddItem.
class IListControl {
  public:
    virtual ~IListControl() = default;
    virtual void AddItem(const std::string& item) = 0;
    virtual int32_t ListCount() const = 0;
};

// What a search window shows while it searches.
class ISearchWindow {
  public:
    virtual ~ISearchWindow() = default;
    // The folder text box (SearchInB, SearchPathT).
    virtual void ShowSearchFolder(const std::string& folder) = 0;
    // The result list(s) (FoundBooksL, and FoundBooksSL of the join window).
    virtual void AddFound(const std::string& path) = 0;
    virtual int32_t FoundCount() const = 0;
    // The count label (Label3, InfoLab), repainted at once.
    virtual void SetInfoLabel(const std::string& text) = 0;
    // The organizer's filing of one book (OrganizeFcFile).
    virtual void OrganizeFcFile(const std::string& /*path*/) {}
};

// Paths of the files of a mask, at indexes 1..count (index 0 empty; no
// elements at all when nothing matches).
std::vector<std::string> ListFiles(const std::string& mask, int32_t& count);
void MoveOrCopyFiles(const std::string& sourceFolder, const std::string& destinationFolder,
                     const std::string& mask, const std::string& verb);
// The fixed drives ("all hard drives") as folders with a trailing "\", the
// root first.
std::vector<std::string> FixedDriveRoots();
// "Removable Drive", "Fixed Drive", ... ; the drive text is normalised.
std::string GetDriveTypeName(std::string& drive);
void ListFilesToControls(std::string folder, IListControl& names, const std::string& mask,
                         IListControl* paths, bool recurse);

void SearchBooksForOrganizer(const std::string& folder, const std::string& mask,
                             ISearchWindow& window);
void SearchBooksForFindBook(const std::string& folder, const std::string& mask,
                            ISearchWindow& window);
void SearchFilesForJoin(const std::string& folder, const std::string& mask, ISearchWindow& window);
void SearchFileForFindFile(const std::string& folder, const std::string& fileName,
                           ISearchWindow& window);
void CollectInputFilesInTree(const std::string& folder, const std::string& mask);
void FindFileInTreeToGlobal(const std::string& folder, const std::string& fileName);
std::string FindFileInTree(const std::string& folder, const std::string& fileName);

std::string CutAtNul(const std::string& text);
std::string AddTrailingBackslash(const std::string& folder);

}  // namespace core
