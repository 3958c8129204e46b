#include "platform/winapi/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"

namespace winapi {
namespace {

// The letter case of the scripts that file names of this suite's books are
// written in: Latin with its accents, Greek and Cyrillic.
char16_t FoldLetter(char16_t c) {
    if (c < 0x80) return static_cast<char16_t>(LowerAsciiChar(static_cast<char>(c)));
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0)
        return static_cast<char16_t>(c + 1);
    return c;
}

// Iterative wildcard match with one back-track point per "*".
template <typename Text, typename Fold>
bool MatchFrom(const Text& p, const Text& n, Fold fold) {
    size_t pi = 0, ni = 0;
    size_t starP = Text::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || fold(p[pi]) == fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != Text::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Names are UTF-8: beyond ASCII they are matched by characters, so that "?"
// stands for one letter and the case of every letter is ignored.
bool MatchName(const std::string& pattern, const std::string& name) {
    if (IsAscii(pattern) && IsAscii(name)) return MatchFrom(pattern, name, LowerAsciiChar);
    return MatchFrom(MultiByteToWideChar(Utf8CodePage, FsNameToUtf8(pattern)),
                     MultiByteToWideChar(Utf8CodePage, FsNameToUtf8(name)), FoldLetter);
}

uint32_t AttributesOf(const std::string& name, const struct stat& st) {
    uint32_t a = 0;
    if (S_ISDIR(st.st_mode)) {
        a |= AttrDirectory;
    } else {
        a |= AttrArchive;
    }
    if (!(st.st_mode & S_IWUSR)) a |= AttrReadOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= AttrHidden;
    return a;
}

}  // namespace

std::string FsNameToUtf8(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : SingleByteToUtf8(name, AnsiCodePage);
}

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // "name.*" also matches "name" without an extension, as the system does.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        MatchName(pattern.substr(0, pattern.size() - 2), name))
        return true;
    return MatchName(pattern, name);
}

std::string FsFolderOf(const std::string& path) {
    size_t p = path.rfind('/');
    if (p == std::string::npos) return "";
    return path.substr(0, p + 1);
}

std::string FsNameOf(const std::string& path) {
    size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) {
    std::vector<DirEntry> result;
    std::string dirPath = folder.empty() ? "." : folder;
    DIR* dir = opendir(dirPath.c_str());
    if (!dir) return result;
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (!WildcardMatch(pattern, name)) continue;
        std::string full = dirPath;
        if (full.back() != '/') full += '/';
        full += name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) continue;
        const bool link = S_ISLNK(st.st_mode);
        if (link && stat(full.c_str(), &st) != 0) continue;
        result.push_back({name, AttributesOf(name, st) | (link ? AttrReparsePoint : 0u)});
    }
    closedir(dir);
    std::sort(result.begin(), result.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return result;
}

bool FindEntryExists(const std::string& path) {
    if (path.empty()) return false;
    std::string name = FsNameOf(path);
    if (!HasWildcards(name)) {
        if (name.empty()) return false;
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    return !FindEntries(FsFolderOf(path), name).empty();
}

uint32_t GetAttributes(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return InvalidAttributes;
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return AttributesOf(FsNameOf(name), st);
}

bool SetNormalAttributes(const std::string& path) {
    return SetReadOnly(path, false);
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return chmod(path.c_str(), mode) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFolderId(const std::string& path, FolderId& id) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool GetFileTimes(const std::string& path, std::time_t& created, std::time_t& modified) {
    struct statx sx;
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &sx) == 0) {
        modified = sx.stx_mtime.tv_sec;
        created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
        return true;
    }
    return false;
}

std::string MakeTempFolder(const std::string& prefix) {
    std::string base = std::filesystem::temp_directory_path().string();
    std::string templ = base + "/" + prefix + "XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "";
    return std::string(buf.data());
}

void RemoveTree(const std::string& path) {
    std::error_code ec;
    // Read-only folders must become writable before their entries can go.
    if (std::filesystem::exists(path, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    std::filesystem::remove_all(path, ec);
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == 0 ? "/" : p.substr(0, slash);
}

}  // namespace winapi
