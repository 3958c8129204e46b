#include "core/FolderSearch.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/WaitFunction.h"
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
    for (const auto& e : winapi::FindEntries(ToFsPath(folder), ToFsPath(pattern)))
        out.push_back({FromFsPath(e.name), (e.attributes & winapi::AttrDirectory) != 0});
    return out;
}

std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : Find(folder, "*.*"))
        if (e.folder && e.name != "." && e.name != "..") out.push_back(e.name);
    return out;
}

bool Canceled() {
    return FolderSearch().FoundFilePath == FileSearchCanceled;
}

void Pointer(bool busy) {
    if (IMainWindow* w = MainWindow()) w->SetBusyPointer(busy);
}

enum class WalkKind { Organizer, FindBook };

void RecursiveSearch(const std::string& folderIn, const std::string& mask, ISearchWindow& window,
                     WalkKind kind) {
    if (Canceled()) {
        Pointer(false);
        return;
    }
    Pointer(true);
    const std::string folder = AddTrailingBackslash(folderIn);
    window.ShowSearchFolder(folder);
    for (const auto& e : Find(folder, mask)) {
        window.ShowSearchFolder(folder);
        if (e.folder) continue;
        const std::string path = folder + e.name;
        FolderSearch().FoundFilePath = path;
        if (kind == WalkKind::Organizer) {
            window.OrganizeFcFile(path);
            ++FolderSearch().OrganizerBooksFound;
            window.SetInfoLabel(
                "books found: " + std::to_string(FolderSearch().OrganizerBooksFound) +
                " books cataloged: " + std::to_string(FolderSearch().OrganizerBooksCataloged));
        } else {
            window.AddFound(path);
            window.SetInfoLabel("found: " + std::to_string(window.FoundCount()));
        }
    }
    for (const auto& sub : SubFolders(folder)) {
        window.ShowSearchFolder(folder);
        RecursiveSearch(folder + sub, mask, window, kind);
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

bool FindFileInTreeImpl(const std::string& folderIn, const std::string& fileName,
                        std::string& found) {
    const std::string folder = AddTrailingBackslash(folderIn);
    for (const auto& e : Find(folder, fileName)) {
        if (e.folder) continue;
        found = folder + e.name;
        return true;  // the first match ends this folder's walk
    }
    bool any = false;
    for (const auto& sub : SubFolders(folder))
        if (FindFileInTreeImpl(folder + sub, fileName, found)) any = true;
    return any;
}

}  // namespace

FolderSearchState& FolderSearch() {
    static FolderSearchState state;
    return state;
}

void ResetFolderSearch() {
    FolderSearch() = FolderSearchState{};
}

std::string CutAtNul(const std::string& text) {
    size_t p = text.find('\0');
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string AddTrailingBackslash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder;
    return folder + "\\";
}

std::vector<std::string> ListFiles(const std::string& mask, int32_t& count) {
    count = 0;
    std::vector<std::string> result;
    const std::string folder = FileOperation(FaFolderPart, mask);
    const std::string pattern = FileOperation(FaFileName, mask);
    for (const auto& e : Find(folder, pattern)) {
        if (e.folder) continue;
        const std::string path = folder + e.name;
        if (!FileExists(path)) continue;
        if (result.empty()) result.emplace_back();
        result.push_back(path);
        ++count;
    }
    return result;
}

void MoveOrCopyFiles(const std::string& sourceFolder, const std::string& destinationFolder,
                     const std::string& mask, const std::string& verb) {
    int32_t count = 0;
    auto files = ListFiles(sourceFolder + "\\" + mask, count);
    for (int32_t i = 1; i <= count; ++i) {
        const std::string target = destinationFolder + "\\" + FileOperation(FaFileName, files[i]);
        FileOperation(verb == "move" ? FaMoveFiles : FaCopyFiles, files[i], target);
    }
}

std::string GetDriveTypeName(std::string& drive) {
    if (drive.size() == 1 && drive[0] != '\\') {
        drive += ":\\";
    } else if (drive.size() == 2 && drive[1] == ':') {
        drive += "\\";
    }
    // The one file system of this system is rooted at "\" and is fixed; drive
    // letters do not exist.
    if (!drive.empty() && drive[0] == '\\' && FolderExists(drive.size() < 4 ? drive + "." : drive))
        return "Fixed Drive";
    return "Drive Doesn't Exist";
}

void ListFilesToControls(std::string folder, IListControl& names, const std::string& mask,
                         IListControl* paths, bool recurse) {
    folder = AddTrailingBackslash(folder);
    for (const auto& e : Find(folder, mask)) {
        if (e.folder) continue;
        names.AddItem(e.name);
        if (paths) paths->AddItem(folder + e.name);
    }
    if (!recurse) return;
    for (const auto& sub : SubFolders(folder))
        ListFilesToControls(folder + sub, names, mask, paths, true);
}

void SearchBooksForOrganizer(const std::string& folder, const std::string& mask,
                             ISearchWindow& window) {
    RecursiveSearch(folder, mask, window, WalkKind::Organizer);
}

void SearchBooksForFindBook(const std::string& folder, const std::string& mask,
                            ISearchWindow& window) {
    RecursiveSearch(folder, mask, window, WalkKind::FindBook);
}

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
        FolderSearch().FoundFilePath = folder + e.name;
        WaitWithMessagePump(0);
        if (Canceled()) {
            Pointer(false);
            return;
        }
        window.AddFound(folder + e.name);
        window.SetInfoLabel("...looking for files...: " + std::to_string(window.FoundCount()));
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

void SearchFileForFindFile(const std::string& folderIn, const std::string& fileName,
                           ISearchWindow& window) {
    if (Canceled()) {
        Pointer(false);
        WaitWithMessagePump(0);
        return;
    }
    Pointer(true);
    const std::string folder = AddTrailingBackslash(folderIn);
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
        SearchFileForFindFile(folder + sub, fileName, window);
        if (!FolderSearch().FoundFilePath.empty()) break;
    }
    Pointer(false);
    WaitWithMessagePump(0);
}

void CollectInputFilesInTree(const std::string& folderIn, const std::string& mask) {
    const std::string folder = AddTrailingBackslash(folderIn);
    auto& s = FolderSearch();
    for (const auto& e : Find(folder, mask)) {
        if (e.folder) continue;
        const std::string path = folder + e.name;
        s.FoundFilePath = path;
        if (!IsInputFileExtension(path)) continue;
        ++s.CollectedInputFileCount;
        s.CollectedInputFiles.resize(static_cast<size_t>(s.CollectedInputFileCount) + 1);
        s.CollectedInputFiles[static_cast<size_t>(s.CollectedInputFileCount)] = path;
    }
    for (const auto& sub : SubFolders(folder)) CollectInputFilesInTree(folder + sub, mask);
}

void FindFileInTreeToGlobal(const std::string& folder, const std::string& fileName) {
    std::string found;
    if (FindFileInTreeImpl(folder, fileName, found)) FolderSearch().FoundFilePath = found;
}

std::string FindFileInTree(const std::string& folder, const std::string& fileName) {
    std::string found;
    FindFileInTreeImpl(folder, fileName, found);
    return found;
}

}  // namespace core
