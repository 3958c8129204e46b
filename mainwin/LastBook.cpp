#include "mainwin/LastBook.h"

#include <filesystem>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/RecentList.h"
#include "mainwin/ShutDown.h"

namespace mainwin {
namespace {

bool InsideFolder(const std::string& path, const std::string& folder) {
    const std::string prefix = WithSlash(folder);
    return path.size() > prefix.size() && core::EqualsNoCase(path.substr(0, prefix.size()), prefix);
}

// A book loaded from a book folder: the whole folder, pictures included.
void CopyBookFolder(const std::string& folder, const std::string& last) {
    std::string source = folder;
    if (!source.empty() && source.back() == '\\') source.pop_back();
    core::MoveOrCopyFiles(source, last, "*.*", "copy");
    core::FileOperation(core::FaDeleteFiles, core::JoinPath(last, "RocketSend.htm"));
}

// A book file straight in the program folder: the file and its citations.
void CopyBookFile(const core::RecentBook& first, const std::string& kept, const std::string& last) {
    const std::string& book = first.LoadedPath;
    core::FileOperation(core::FaCopyFiles, book, kept);
    const std::string citations = CloseWork()->CitationFilePath();
    if (!citations.empty() && core::FileExists(citations))
        core::FileOperation(core::FaCopyFiles, citations,
                            core::JoinPath(last, first.BookName + ".cit"));
}

void DeleteLitWorkPage(const std::string& last) {
    const std::string name = CloseWork()->LitWordWorkPageName();
    const std::string page = name.empty() ? "" : core::JoinPath(last, name);
    if (!page.empty() && core::FileExists(page)) core::FileOperation(core::FaDeleteFiles, page);
}

}  // namespace

std::string LastFileFolder() {
    const std::string& g = core::Globals().LastFileFolder;
    return g.empty() ? core::JoinPath(core::Core().ProgramFolder, "LastFile") : g;
}

namespace {

// The book of row 1 (the open one) copied into the emptied "\LastFile";
// the copy's path, or "" when there is nothing to copy.
std::string CopyIntoLastFile(const core::RecentBook& first, const std::string& extension) {
    const std::string last = LastFileFolder();
    const std::string& loaded = first.LoadedPath;
    const std::string programFolder = core::Core().ProgramFolder;
    std::error_code ec;
    std::filesystem::current_path(core::ToFsPath(programFolder), ec);
    core::FileOperation(core::FaDeleteFolderTree, core::JoinPath(programFolder, "RBpreview"));
    core::FileOperation(core::FaDeleteFolderTree, last);
    if (loaded.find("PagewalkerHelp") != std::string::npos) return "";
    if (loaded == first.InputPath) return "";
    const std::string folder = core::FileOperation(core::FaFolderPart, loaded);
    core::MakeDir(last);
    const std::string kept = core::JoinPath(last, first.BookName + "." + extension);
    if (!core::EqualsNoCase(WithSlash(folder), WithSlash(programFolder)))
        CopyBookFolder(folder, last);
    else
        CopyBookFile(first, kept, last);
    DeleteLitWorkPage(last);
    return kept;
}

// Row 1 names a book worth keeping that is not the kept copy itself.
bool RowToKeep(const std::vector<core::RecentBook>& list) {
    if (list.empty() || list[0].BookName == EmptyRecentName) return false;
    // Deleting the folder would lose the only copy of that book.
    const std::string& loaded = list[0].LoadedPath;
    return !InsideFolder(loaded, LastFileFolder());
}

}  // namespace

void KeepLastBook() {
    std::vector<core::RecentBook>& list = core::Settings().Recent;
    if (!RowToKeep(list)) return;
    std::string& extension = MainWin().Book.LoadedExtension;
    const std::string kept =
        CopyIntoLastFile(list[0], extension == "html0" || extension == "htm" ? extension : "html0");
    if (kept.empty()) return;
    if (extension != "html0" && extension != "htm") extension = "html0";
    list[0].LoadedPath = kept;
}

void KeepSavedBookForNextStart(const core::BookSession& book) {
    if (core::Instances().AnotherInstanceRunning()) return;
    SaveBookStateToRecentList(book);
    std::vector<core::RecentBook>& list = core::Settings().Recent;
    if (!RowToKeep(list)) return;
    const std::string& loaded = book.LoadedExtension;
    const std::string kept =
        CopyIntoLastFile(list[0], loaded == "html0" || loaded == "htm" ? loaded : "html0");
    if (kept.empty() || !core::FileExists(kept)) return;
    // The open book stays in its working file; only the list names the copy
    // until the close, which copies the book again.
    const std::string working = list[0].LoadedPath;
    list[0].LoadedPath = kept;
    core::StoreRecentBooks();
    list[0].LoadedPath = working;
}

}  // namespace mainwin
