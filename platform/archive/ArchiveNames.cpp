/*
 * Turns the names stored in archives into paths that can be joined to a target folder. For a zip
 * entry the name is decoded first, then checked and normalised, and only then are its parent
 * folders created. The functions share no state.
 */
#include "platform/archive/ArchiveNames.h"

#include <filesystem>
#include <system_error>

#include "platform/winapi/CodePages.h"

namespace archives {

bool SafeEntryPath(const std::string& entryName, std::string& relative) {
    relative.clear();
    std::string name = entryName;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // Every ".." is refused, even one that would stay inside: "a/../b" fails like "../b".
        if (part == "..") return false;
        if (!part.empty() && part != ".") {
            if (!relative.empty()) relative += '/';
            relative += part;
        }
        start = end + 1;
    }
    return !relative.empty();
}

std::string ZipEntryNameAsUtf8(const std::string& stored, bool flaggedUtf8) {
    if (flaggedUtf8 || winapi::IsValidUtf8(stored)) return stored;
    return winapi::SingleByteToUtf8(stored, 866);
}

bool MakeParentFolders(const std::string& filePath) {
    std::error_code ec;
    const auto parent = std::filesystem::path(filePath).parent_path();
    if (parent.empty()) return true;
    std::filesystem::create_directories(parent, ec);
    // The disk gives the answer, so folders that already existed count as success.
    return std::filesystem::is_directory(parent, ec);
}

}  // namespace archives
