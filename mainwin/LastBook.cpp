#include "mainwin/LastBook.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"

namespace mainwin {
namespace {

std::string LastFileFolder() {
    const std::string& g = core::Globals().LastFileFolder;
    return g.empty() ? core::JoinPath(core::Core().ProgramFolder, "LastFile") : g;
}

// Copies the book's files into the folder; the name of the kept book file.
std::string CopyBookFiles(const std::string& last, const CurrentBookRecord& b,
                          const std::string& extension) {
    std::string folder = core::FileOperation(core::FaFolderPart, core::CurrentBookFile());
    const std::string kept = core::JoinPath(last, b.BookName + "." + extension);
    if (!core::EqualsNoCase(folder, core::JoinPath(core::Core().ProgramFolder, ""))) {
        if (!folder.empty() && folder.back() == '\\') folder.pop_back();
        core::MoveOrCopyFiles(folder, last, "*.*", "copy");
        core::FileOperation(core::FaDeleteFiles, core::JoinPath(last, "RocketSend.htm"));
    } else {
        core::FileOperation(core::FaCopyFiles, core::CurrentBookFile(), kept);
    }
    return kept;
}

}  // namespace

void KeepLastBook() {
    core::SettingsState& s = core::Settings();
    if (s.Recent.empty() || s.Recent[0].BookName == "Empty") return;
    OpenHooks().SaveBookStateToRecentList();
    const MainWinState& m = MainWin();
    const CurrentBookRecord& b = m.CurrentBook;
    const std::string last = LastFileFolder();
    std::error_code ec;
    std::filesystem::current_path(core::ToFsPath(core::Core().ProgramFolder), ec);
    core::FileOperation(core::FaDeleteFolderTree, last);
    const bool helpBook = core::CurrentBookFile().find("PagewalkerHelp") != std::string::npos;
    if (s.Recent.empty()) return;
    core::RecentBook& first = s.Recent[0];
    if (helpBook || core::CurrentBookFile().empty() || first.LoadedPath == first.InputPath) return;
    std::string extension = m.LoadedExtension;
    if (extension != "html0" && extension != "htm") extension = "html0";
    core::MakeDir(last);
    first.LoadedPath = CopyBookFiles(last, b, extension);
}

}  // namespace mainwin
