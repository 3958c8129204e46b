/*
 * Lists the files of a folder and walks folder trees, sending each match to a window, a list
 * control or the shared search state. The recursive walks handle a folder's own matches first and
 * then go down into its subfolders. Each public tree search makes a new WalkGuard and passes it by
 * reference through the whole recursion, which starts at depth 0. FolderSearch() holds what
 * outlives a call: the last path found, which doubles as the cancel signal, the collected files
 * and the organizer counts. Names are converted to the file system's form just before the winapi
 * calls and back again on return.
 */
#include "core/FolderSearch.h"

#include <set>
#include <utility>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/WaitFunction.h"
#include "platform/winapi/Drives.h"
#include "platform/winapi/FileSystem.h"

namespace core {
namespace {

struct Entry {
    std::string name;
    bool folder;
};

// find-first-file over a folder and a name pattern: hidden entries included.
std::vector<Entry> Find(const std::string& folder, const std::string& pattern) {
    std::vector<Entry> out;
    // Folders that match the pattern come back too, marked by the flag, so each caller has to skip
    // them itself.
    for (const auto& e : winapi::FindEntries(ToFsPath(folder), ToFsPath(pattern)))
        out.push_back({FromFsPath(e.name), (e.attributes & winapi::AttrDirectory) != 0});
    return out;
}

// Links to folders are not subfolders: a link may lead back up the tree or
// out of it.
std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> out;
    // All entries are asked for, whatever mask the search has: a mask such as "*.txt" limits the
    // files reported, not the folders entered.
    for (const auto& e : winapi::FindEntries(ToFsPath(folder), "*.*")) {
        const bool folderEntry = (e.attributes & winapi::AttrDirectory) != 0;
        const bool link = (e.attributes & winapi::AttrReparsePoint) != 0;
        if (folderEntry && !link && e.name != "." && e.name != "..")
            out.push_back(FromFsPath(e.name));
    }
    return out;
}

// Keeps a walk inside the tree it was asked to search: on the file system
// of its root (a search from the root never enters the pseudo file systems
// or other disks mounted below it), no folder twice, and no deeper than a
// tree of real books goes.
class WalkGuard {
  public:
    // The root has depth 0, so depth 64 is still entered and depth 65 is refused.
    static constexpr int MaxDepth = 64;
    // Tells whether the walk may enter the folder, and records it as seen. A folder whose identity
    // cannot be read is refused, which skips that branch only; its siblings are still walked.
    bool Enter(const std::string& folder, int depth) {
        winapi::FolderId id;
        if (depth > MaxDepth || !winapi::GetFolderId(ToFsPath(folder), id)) return false;
        // The first folder accepted here fixes the device for the guard's whole life, so a guard
        // serves one walk: a second walk with it would find its folders already seen.
        if (!haveRoot_) {
            haveRoot_ = true;
            device_ = id.Device;
        }
        // The device is compared first, so a folder of another file system is not added to the
        // set. The insert reports false for a pair that is already there, which ends loops.
        return id.Device == device_ && seen_.insert({id.Device, id.Inode}).second;
    }

  private:
    bool haveRoot_ = false;
    uint64_t device_ = 0;
    std::set<std::pair<uint64_t, uint64_t>> seen_;
};

bool Canceled() {
    // Cancel has no flag of its own. The marker holds no backslash and the paths stored by the
    // searches here do, so a found file cannot be taken for a cancel.
    return FolderSearch().FoundFilePath == FileSearchCanceled;
}

void Pointer(bool busy) {
    if (IMainWindow* w = MainWindow()) w->SetBusyPointer(busy);
}

enum class WalkKind { Organizer, FindBook };

// The walk behind both window searches; `kind` decides only what happens to a matching file. The
// counts and the found path live outside the recursion, so they run on from folder to folder.
void RecursiveSearch(const std::string& folderIn, const std::string& mask, ISearchWindow& window,
                     WalkKind kind, WalkGuard& guard, int depth) {
    // Tested on entry to each folder: after a cancel, the calls still due for the remaining
    // subfolders return here without listing anything.
    if (Canceled()) {
        Pointer(false);
        return;
    }
    const std::string folder = AddTrailingBackslash(folderIn);
    if (!guard.Enter(folder, depth)) return;
    Pointer(true);
    window.ShowSearchFolder(folder);
    for (const auto& e : Find(folder, mask)) {
        window.ShowSearchFolder(folder);
        if (e.folder) continue;
        const std::string path = folder + e.name;
        FolderSearch().FoundFilePath = path;
        if (kind == WalkKind::Organizer) {
            // The filing comes before the label is built, so a change it makes to
            // OrganizerBooksCataloged shows in the same line of text.
            window.OrganizeFcFile(path);
            ++FolderSearch().OrganizerBooksFound;
            window.SetInfoLabel(Msg("books found: ", "найдено книг: ") +
                                std::to_string(FolderSearch().OrganizerBooksFound) +
                                Msg(" books cataloged: ", " внесено в каталог: ") +
                                std::to_string(FolderSearch().OrganizerBooksCataloged));
        } else {
            window.AddFound(path);
            window.SetInfoLabel(Msg("found: ", "найдено: ") + std::to_string(window.FoundCount()));
        }
    }
    for (const auto& sub : SubFolders(folder)) {
        window.ShowSearchFolder(folder);
        RecursiveSearch(folder + sub, mask, window, kind, guard, depth + 1);
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

// Looks without a window and without a cancel test. A match in the folder itself ends the search
// below it.
bool FindFileInTreeImpl(const std::string& folderIn, const std::string& fileName,
                        std::string& found, WalkGuard& guard, int depth) {
    const std::string folder = AddTrailingBackslash(folderIn);
    if (!guard.Enter(folder, depth)) return false;
    for (const auto& e : Find(folder, fileName)) {
        if (e.folder) continue;
        found = folder + e.name;
        return true;  // the first match ends this folder's walk
    }
    bool any = false;
    // The loop goes on after a hit, and each later hit overwrites `found`: with matches under
    // subfolders A and then B, the path from B is returned.
    for (const auto& sub : SubFolders(folder))
        if (FindFileInTreeImpl(folder + sub, fileName, found, guard, depth + 1)) any = true;
    return any;
}

}  // namespace

FolderSearchState& FolderSearch() {
    static FolderSearchState state;
    return state;
}

void ResetFolderSearch() {
    // Replaces the whole state, so a FixedDriveList that was set goes too, and the collected list
    // is back to its one unused element.
    FolderSearch() = FolderSearchState{};
}

// Keeps the text before the first NUL; a text without one comes back whole, and one that starts
// with it gives an empty text.
std::string CutAtNul(const std::string& text) {
    size_t p = text.find('\0');
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string AddTrailingBackslash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder;
    // An empty folder becomes "\", the root, and "C:" becomes "C:\".
    return folder + "\\";
}

std::vector<std::string> ListFiles(const std::string& mask, int32_t& count) {
    count = 0;
    std::vector<std::string> result;
    const std::string folder = FileOperation(FaFolderPart, mask);
    const std::string pattern = FileOperation(FaFileName, mask);
    // Folder and name are joined below without a separator, so this relies on the folder part
    // keeping its trailing backslash.
    for (const auto& e : Find(folder, pattern)) {
        if (e.folder) continue;
        const std::string path = folder + e.name;
        if (!FileExists(path)) continue;
        // The unused element 0 is added only with the first match: two files give three elements
        // and a count of 2.
        if (result.empty()) result.emplace_back();
        result.push_back(path);
        ++count;
    }
    return result;
}

void MoveOrCopyFiles(const std::string& sourceFolder, const std::string& destinationFolder,
                     const std::string& mask, const std::string& verb) {
    int32_t count = 0;
    // The list is complete before the first file is touched, so moving files out of the folder
    // cannot disturb the listing.
    auto files = ListFiles(sourceFolder + "\\" + mask, count);
    for (int32_t i = 1; i <= count; ++i) {
        const std::string target = destinationFolder + "\\" + FileOperation(FaFileName, files[i]);
        // Any verb other than "move" copies. The result is not looked at, so one failed file does
        // not stop the others.
        FileOperation(verb == "move" ? FaMoveFiles : FaCopyFiles, files[i], target);
    }
}

std::vector<std::string> FixedDriveRoots() {
    std::vector<std::string> roots;
    const auto& list = FolderSearch().FixedDriveList;
    // A list that is set replaces the system's drives entirely, even when it returns no roots.
    if (list) {
        for (const std::string& root : list()) roots.push_back(AddTrailingBackslash(root));
        return roots;
    }
    for (const std::string& mount : winapi::FixedDriveMounts())
        roots.push_back(AddTrailingBackslash(FromFsPath(mount)));
    return roots;
}

// Changes the caller's text: "c" and "c:" both become "c:\", while a lone "\" stays as it is.
std::string GetDriveTypeName(std::string& drive) {
    if (drive.size() == 1 && drive[0] != '\\') {
        drive += ":\\";
    } else if (drive.size() == 2 && drive[1] == ':') {
        drive += "\\";
    }
    // Drive letters do not exist: the fixed drives are the local disks'
    // mount points, and a folder on one of them counts as on a fixed drive.
    for (const std::string& root : FixedDriveRoots())
        if (AddTrailingBackslash(drive) == root) return "Fixed Drive";
    // The folder test for a path under four characters gets a "." added, so "\" is tested as "\.";
    // `drive` itself keeps its text.
    if (!drive.empty() && drive[0] == '\\' && FolderExists(drive.size() < 4 ? drive + "." : drive))
        return "Fixed Drive";
    return "Drive Doesn't Exist";
}

namespace {

void ListFilesWalk(const std::string& folderIn, IListControl& names, const std::string& mask,
                   IListControl* paths, bool recurse, WalkGuard& guard, int depth) {
    const std::string folder = AddTrailingBackslash(folderIn);
    if (!guard.Enter(folder, depth)) return;
    for (const auto& e : Find(folder, mask)) {
        if (e.folder) continue;
        // Both controls get their item in the same pass, the bare name in one and the full path in
        // the other.
        names.AddItem(e.name);
        if (paths) paths->AddItem(folder + e.name);
    }
    if (!recurse) return;
    for (const auto& sub : SubFolders(folder))
        ListFilesWalk(folder + sub, names, mask, paths, true, guard, depth + 1);
}

// Searches for one file and stops at the first match. FoundFilePath must be empty at the start,
// since a text left there ends the walk after the first subfolder.
void FindFileWalk(const std::string& folderIn, const std::string& fileName, ISearchWindow& window,
                  WalkGuard& guard, int depth) {
    if (Canceled()) {
        Pointer(false);
        WaitWithMessagePump(0);
        return;
    }
    const std::string folder = AddTrailingBackslash(folderIn);
    if (!guard.Enter(folder, depth)) return;
    Pointer(true);
    window.ShowSearchFolder(folder);
    for (const auto& e : Find(folder, fileName)) {
        if (e.folder) continue;
        FolderSearch().FoundFilePath = folder + e.name;
        Pointer(false);
        WaitWithMessagePump(0);
        return;
    }
    for (const auto& sub : SubFolders(folder)) {
        window.ShowSearchFolder(folder);
        FindFileWalk(folder + sub, fileName, window, guard, depth + 1);
        // Not empty means either a match or the cancel marker; both end the loop at each level on
        // the way up.
        if (!FolderSearch().FoundFilePath.empty()) break;
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

void CollectWalk(const std::string& folderIn, const std::string& mask, WalkGuard& guard,
                 int depth) {
    const std::string folder = AddTrailingBackslash(folderIn);
    if (!guard.Enter(folder, depth)) return;
    auto& s = FolderSearch();
    for (const auto& e : Find(folder, mask)) {
        if (e.folder) continue;
        const std::string path = folder + e.name;
        // Set before the extension test, so it ends as the last file that matched the mask, even
        // one that is not collected.
        s.FoundFilePath = path;
        if (!IsInputFileExtension(path)) continue;
        ++s.CollectedInputFileCount;
        // The size follows the count plus the unused index 0: the first file makes the count 1 and
        // the size 2, and goes to index 1. The count is not cleared here, so a second search adds
        // to the first.
        s.CollectedInputFiles.resize(static_cast<size_t>(s.CollectedInputFileCount) + 1);
        s.CollectedInputFiles[static_cast<size_t>(s.CollectedInputFileCount)] = path;
    }
    for (const auto& sub : SubFolders(folder)) CollectWalk(folder + sub, mask, guard, depth + 1);
}

}  // namespace

void ListFilesToControls(std::string folder, IListControl& names, const std::string& mask,
                         IListControl* paths, bool recurse) {
    WalkGuard guard;
    ListFilesWalk(folder, names, mask, paths, recurse, guard, 0);
}

void SearchBooksForOrganizer(const std::string& folder, const std::string& mask,
                             ISearchWindow& window) {
    WalkGuard guard;
    RecursiveSearch(folder, mask, window, WalkKind::Organizer, guard, 0);
}

void SearchBooksForFindBook(const std::string& folder, const std::string& mask,
                            ISearchWindow& window) {
    WalkGuard guard;
    RecursiveSearch(folder, mask, window, WalkKind::FindBook, guard, 0);
}

// Searches the one folder only, without its subfolders, and so needs no guard.
void SearchFilesForJoin(const std::string& folderIn, const std::string& mask,
                        ISearchWindow& window) {
    if (Canceled()) {
        Pointer(false);
        return;
    }
    Pointer(true);
    const std::string folder = AddTrailingBackslash(folderIn);
    for (const auto& e : Find(folder, mask)) {
        if (e.folder) continue;
        // The path is stored before the wait and the cancel test comes after it: a cancel that
        // arrives during the wait replaces the path and is seen before the file is added. Storing
        // the path after the wait would wipe out the request.
        FolderSearch().FoundFilePath = folder + e.name;
        WaitWithMessagePump(0);
        if (Canceled()) {
            Pointer(false);
            return;
        }
        window.AddFound(folder + e.name);
        window.SetInfoLabel(Msg("...looking for files...: ", "...поиск файлов...: ") +
                            std::to_string(window.FoundCount()));
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

void SearchFileForFindFile(const std::string& folder, const std::string& fileName,
                           ISearchWindow& window) {
    WalkGuard guard;
    FindFileWalk(folder, fileName, window, guard, 0);
}

void CollectInputFilesInTree(const std::string& folder, const std::string& mask) {
    WalkGuard guard;
    CollectWalk(folder, mask, guard, 0);
}

void FindFileInTreeToGlobal(const std::string& folder, const std::string& fileName) {
    std::string found;
    WalkGuard guard;
    // When nothing is found, FoundFilePath keeps its earlier value.
    if (FindFileInTreeImpl(folder, fileName, found, guard, 0)) FolderSearch().FoundFilePath = found;
}

std::string FindFileInTree(const std::string& folder, const std::string& fileName) {
    std::string found;
    WalkGuard guard;
    FindFileInTreeImpl(folder, fileName, found, guard, 0);
    // Empty when no file matched.
    return found;
}

}  // namespace core
