#include "platform/winapi/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/winapi/StringKit.h"

namespace winapi {
namespace {

bool MatchFrom(const std::string& p, size_t pi, const std::string& n, size_t ni) {
    // Iterative wildcard match with one back-track point per "*".
    size_t starP = std::string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || LowerAsciiChar(p[pi]) == LowerAsciiChar(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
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

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // "name.*" also matches "name" without an extension, as the system does.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        MatchFrom(pattern.substr(0, pattern.size() - 2), 0, name, 0))
        return true;
    return MatchFrom(pattern, 0, name, 0);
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
