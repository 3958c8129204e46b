#include "shelfscope/FolderServices.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace shelfscope {

namespace fs = std::filesystem;

bool IsExistingFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool MakeFolder(const std::string& path) {
    if (path.empty() || IsExistingFolder(path)) return false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) return false;
    return fs::create_directory(path, ec) && !ec;
}

std::string ShelfFileOperation(int16_t code, const std::string& path1, const std::string& path2) {
    if (code < 0 || code > 9 || path1.empty()) return "";
    bool twoPaths = code == 2 || code == 3 || code == 4;
    if (twoPaths && path2.empty()) return "";
    // Shelfscope's paths are the file system's; core's are the program's.
    const std::string from = core::FromFsPath(path1), to = core::FromFsPath(path2);
    if (code != 3) return core::FileOperation(code, from, to);
    // A move counts only when the file is at its new path and gone from the old.
    // It goes by the file system's own names: the program's code page cannot
    // spell every name a download takes.
    std::error_code ec;
    if (!fs::is_regular_file(path1, ec)) return "";
    fs::path arrived = path2;
    if (fs::is_directory(arrived, ec)) arrived /= fs::path(path1).filename();
    fs::rename(path1, arrived, ec);
    if (ec && !fs::exists(arrived, ec) && fs::copy_file(path1, arrived, fs::copy_options::none, ec))
        fs::remove(path1, ec);
    if (fs::is_regular_file(arrived, ec) && !fs::exists(path1, ec)) return "ok";
    core::WriteErrorLog("cannot move file: " + from + "->" + to);
    return "";
}

}  // namespace shelfscope
