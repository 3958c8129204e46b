/*
 * Does the program's file work on backslash paths, converting them with ToFsPath before they reach
 * the system. FileOperation dispatches on an action code: the path-part actions only cut text,
 * while the others delete, copy or move through the helpers here and log their failures. Several
 * helpers call back into it for folder parts and file names. Copies and whole-file writes replace
 * their target in one step, whereas the append functions write into the existing file. Many
 * results tell only that there was something to work on, so callers check the outcome afterwards
 * or use a function that reports it.
 */
#include "core/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <vector>

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/FileSystem.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"

namespace core {
namespace {

bool EndsWithBackslash(const std::string& s) {
    return !s.empty() && s.back() == '\\';
}

// Only a "*" at the very end makes a mask: "in\*.*" is one, while "in\*.txt" is handled as the
// name of a single file.
bool IsMaskPath(const std::string& s) {
    return !s.empty() && s.back() == '*';
}

// Folder part (through its "\") and the name pattern of a mask path.
void SplitMask(const std::string& mask, std::string& folder, std::string& pattern) {
    size_t p = mask.rfind('\\');
    if (p == std::string::npos) {
        folder.clear();
        pattern = mask;
    } else {
        // The backslash stays with the folder, so a name can be appended directly: "in\*.*" splits
        // into "in\" and "*.*".
        folder = mask.substr(0, p + 1);
        pattern = mask.substr(p + 1);
    }
}

// The runtime's listing of a mask with normal attributes: files only, neither
// hidden files nor folders.
std::vector<std::string> ListNormalFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    for (const auto& e : winapi::FindEntries(ToFsPath(folder), pattern)) {
        // Read-only files do pass; the callers clear that attribute before they touch a file.
        if (e.attributes & (winapi::AttrDirectory | winapi::AttrHidden | winapi::AttrSystem))
            continue;
        names.push_back(FromFsPath(e.name));
    }
    return names;
}

// Every entry of a folder that matches a pattern: find-first-file's view.
bool AnyFileMatches(const std::string& folder, const std::string& pattern) {
    for (const auto& e : winapi::FindEntries(ToFsPath(folder), pattern))
        if (!(e.attributes & winapi::AttrDirectory)) return true;
    return false;
}

void SetNormal(const std::string& path) {
    winapi::SetNormalAttributes(ToFsPath(path));
}

// The failure code is ruled out before the bit test, so a path whose attributes cannot be read,
// such as a target that does not exist yet, counts as writable.
bool ReadOnlyFile(const std::string& fsPath) {
    uint32_t a = winapi::GetAttributes(fsPath);
    return a != winapi::InvalidAttributes && (a & winapi::AttrReadOnly);
}

// The toolkit's safe replacement: the old file survives any failure.
bool SafeWrite(const std::string& fsPath, const char* data, size_t size,
               const char* prefix = nullptr, size_t prefixSize = 0) {
    return winapi::ReplaceFile(fsPath, std::string_view(data, size),
                               std::string_view(prefix ? prefix : "", prefixSize));
}

// Every byte of `in` written to `out`, a megabyte at a time.
bool CopyBytes(int in, int out) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        // A read interrupted by a signal is repeated. After that, 0 means the end of the file and
        // success, and a negative count means failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        // write may take fewer bytes than asked. If 400,000 of 1,000,000 are taken, the next pass
        // offers the remaining 600,000 from the place reached.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // A write that returns 0 sets no errno, so it is noted as a full disk.
                winapi::NoteWriteFailure(w < 0 ? errno : ENOSPC);
                return false;
            }
            done += w;
        }
    }
}

// Copies in pieces to a temporary file beside the target and renames it over
// the target: the memory stays small whatever the file's size, and the old
// target survives any failure.
bool SafeCopy(const std::string& fsSrc, const std::string& fsDst) {
    if (fsDst.empty() || winapi::IsDirectory(fsDst)) return false;
    const int in = open(fsSrc.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // The temporary file must lie in the target's folder, because rename works only within one
    // file system. The process id keeps two running instances apart: "book.prc" in process 42 uses
    // ".~book.prc.42.tmp".
    const std::string tmp = winapi::FsFolderOf(fsDst) + ".~" + winapi::FsNameOf(fsDst) + "." +
                            std::to_string(getpid()) + ".tmp";
    const int out = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) winapi::NoteWriteFailure(errno);
    // As the safe writer: a copy that replaces a file is on the disk first.
    const bool replaces = winapi::IsRegularFile(fsDst);
    // The order matters: the bytes are flushed before the rename, so the old file is never given
    // up for contents that are not yet on the disk. A new target has nothing to lose and skips the
    // flush.
    bool ok = out >= 0 && CopyBytes(in, out) && (!replaces || winapi::FlushFile(out));
    close(in);
    // A delayed write error may show up only on close, so its result decides too, before the
    // rename.
    if (out >= 0 && close(out) != 0) ok = false;
    if (ok && rename(tmp.c_str(), fsDst.c_str()) != 0) ok = false;
    // Removes the temporary file only when this call managed to open it.
    if (!ok && out >= 0) unlink(tmp.c_str());
    // The rename is recorded in the folder, so the folder is flushed as well.
    if (ok && replaces) winapi::FlushFolderOf(fsDst);
    return ok;
}

bool CopyOneFile(const std::string& fsSrc, const std::string& fsDst) {
    // A read-only target refuses to be overwritten, as the system's copy does.
    if (ReadOnlyFile(fsDst)) return false;
    return SafeCopy(fsSrc, fsDst);
}

bool MoveOneFile(const std::string& fsSrc, const std::string& fsDst) {
    // The system's move fails when the target exists.
    struct stat st;
    // lstat does not follow links, so even a link that points nowhere counts as an existing
    // target.
    if (lstat(fsDst.c_str(), &st) == 0) return false;
    if (rename(fsSrc.c_str(), fsDst.c_str()) == 0) return true;
    // EXDEV means that the two paths lie on different file systems, where rename cannot work; a
    // copy followed by a delete takes its place. If the delete fails, the result is false although
    // the copy is in place.
    if (errno != EXDEV) return false;
    if (!CopyOneFile(fsSrc, fsDst)) return false;
    return unlink(fsSrc.c_str()) == 0;
}

// Copy (move=false) or move (move=true) a file or every file of a mask path.
// `allDone` tells whether every file that was to be moved reached its target.
bool CopyOrMoveFiles(const std::string& source, std::string destination, bool move, bool* allDone) {
    // Set first, so that the early returns below report failure.
    if (allDone) *allDone = false;
    if (destination.empty() || destination == source) return false;
    // Becomes true as soon as there is a file to work on, whether or not its copy succeeds.
    // Success is tracked in every and handed out through allDone.
    bool result = false;
    bool every = true;
    if (IsMaskPath(source)) {
        if (!EndsWithBackslash(destination)) destination += '\\';
        if (!FolderExists(destination)) MakeDir(destination);
        // The source folder keeps its closing backslash. For a mask such as "in\a*" it ends at the
        // last backslash, and for a mask without a folder it is empty.
        size_t p = source.rfind("*.*");
        std::string srcFolder =
            p == std::string::npos ? source.substr(0, source.rfind('\\') + 1) : source.substr(0, p);
        std::string folder, pattern;
        SplitMask(source, folder, pattern);
        // The names are collected before the first file is touched, so moving files away cannot
        // disturb the listing.
        for (const auto& name : ListNormalFiles(folder, pattern)) {
            result = true;
            std::string from = srcFolder + name;
            std::string to = destination + name;
            // Clears the attributes of the source, for a copy as well as for a move. The target
            // gets normal attributes afterwards.
            SetNormal(from);
            bool ok = move ? MoveOneFile(ToFsPath(from), ToFsPath(to))
                           : CopyOneFile(ToFsPath(from), ToFsPath(to));
            if (!ok) every = false;
            SetNormal(to);
        }
    } else {
        if (!FileExists(source)) return false;
        std::string targetFolder = FileOperation(FaFolderPart, destination);
        // MakeDir creates one level only. If the parent of the target folder is missing too, the
        // folder is not made and the copy fails.
        if (!targetFolder.empty() && !FolderExists(targetFolder)) MakeDir(targetFolder);
        SetNormal(source);
        bool ok = move ? MoveOneFile(ToFsPath(source), ToFsPath(destination))
                       : CopyOneFile(ToFsPath(source), ToFsPath(destination));
        if (!ok) every = false;
        SetNormal(destination);
        result = true;
    }
    // A mask that matches no file counts as not done.
    if (allDone) *allDone = result && every;
    return result;
}

// Works in two passes: plain files first, then links and subfolders, the latter by recursion.
// Hidden, system and read-only files are left, and a folder that still holds one cannot be
// removed, so the result is false.
bool DeleteFolderTree(std::string folder) {
    if (!EndsWithBackslash(folder)) folder += '\\';
    const std::string fsFolder = ToFsPath(folder);
    // The runtime's delete by mask leaves read-only, hidden and busy files.
    for (const auto& e : winapi::FindEntries(fsFolder, "*.*")) {
        if (e.attributes & (winapi::AttrDirectory | winapi::AttrHidden | winapi::AttrSystem |
                            winapi::AttrReadOnly))
            continue;
        unlink((fsFolder + e.name).c_str());
    }
    for (const auto& e : winapi::FindEntries(fsFolder, "*.*")) {
        if (e.name == "." || e.name == "..") continue;
        if (e.attributes & (winapi::AttrHidden | winapi::AttrSystem)) continue;
        // A link is removed as a link: the tree it points into is not ours.
        if (e.attributes & winapi::AttrReparsePoint) {
            unlink((fsFolder + e.name).c_str());
            continue;
        }
        std::string name = FromFsPath(e.name);
        if (e.attributes & winapi::AttrDirectory) DeleteFolderTree(folder + name + "\\");
        // rmdir removes nothing but an empty folder, so files that were left and folders that
        // still hold something stay.
        rmdir((fsFolder + e.name).c_str());
    }
    std::string bare = folder.substr(0, folder.size() - 1);
    rmdir(ToFsPath(bare).c_str());
    return !FolderExists(folder);
}

// Replaces the destination: its old tree is deleted first, so no earlier file mixes with the
// copied ones. Each subfolder is then copied by recursion. The parent of the destination must
// exist, since MakeDir makes one level.
bool CopyFolderTree(std::string source, std::string destination) {
    if (!EndsWithBackslash(source)) source += '\\';
    if (!EndsWithBackslash(destination)) destination += '\\';
    // Must come before the delete below, which would otherwise remove the source itself.
    if (source == destination) return true;
    if (FolderExists(destination)) DeleteFolderTree(destination);
    MakeDir(destination);
    CopyOrMoveFiles(source + "*.*", destination, false, nullptr);
    // The result tells whether the destination and its direct subfolders exist; failed copies of
    // single files do not change it.
    bool ok = FolderExists(destination);
    for (const auto& e : winapi::FindEntries(ToFsPath(source), "*.*")) {
        if (e.name == "." || e.name == "..") continue;
        if (!(e.attributes & winapi::AttrDirectory)) continue;
        std::string name = FromFsPath(e.name);
        CopyFolderTree(source + name, destination + name);
        if (!FolderExists(destination + name)) ok = false;
    }
    return ok;
}

// std::tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
DateTime FromTm(const std::tm& t) {
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Shifts the file's time by the present local offset and then splits it with gmtime_r, which adds
// no zone of its own. The offset of today is also used for files from another season. A missing
// file gives a default DateTime.
DateTime FileTime(const std::string& path, bool creation) {
    if (!FileExists(path)) return {};
    std::string fs = ToFsPath(path);
    // Drops the closing slash but keeps the root "/" whole.
    if (fs.size() > 1 && fs.back() == '/') fs.pop_back();
    std::time_t created = 0, modified = 0;
    if (!winapi::GetFileTimes(fs, created, modified)) return {};
    std::time_t t =
        (creation ? created : modified) + static_cast<std::time_t>(LocalHourOffset()) * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm);
}

}  // namespace

// Made for single files: a mask path is not copied at all, and is logged and reported as a
// failure.
bool CopyFileReported(const std::string& source, const std::string& destination) {
    bool allDone = false;
    if (!IsMaskPath(source)) CopyOrMoveFiles(source, destination, false, &allDone);
    if (!allDone) WriteErrorLog("cannot copy file: " + source + "->" + destination);
    return allDone;
}

// The lookup does not ask for the type of the entry, so a folder named without its closing
// backslash is found too. Code that needs a regular file has to test for that separately, as the
// readers below do.
bool FileExists(const std::string& path) {
    // A name holding a NUL byte names no file: the system would read it cut
    // short there, and a book's "..\0/page.htm" would name the folder above.
    if (TrimBlanks(path).empty() || path.find('\0') != std::string::npos) return false;
    // A path that ends in a backslash has an empty name part and is answered with false here.
    if (TrimBlanks(FileOperation(FaFileName, path)).empty()) return false;
    std::string p = path;
    // A drive root ("C:\\") keeps its backslash and is not found; any other
    // folder, a short relative one too ("fs\\"), is found without it.
    const bool driveRoot = p.size() == 3 && p[1] == ':';
    if (p.size() >= 2 && !driveRoot && EndsWithBackslash(p)) p.pop_back();
    return winapi::FindEntryExists(ToFsPath(p));
}

// Compares the files themselves and not their spelling, so two different paths or links to one
// file match. If the comparison fails with an error, the answer is false.
bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(ToFsPath(a), ToFsPath(b), ec) && !ec;
}

bool FolderExists(const std::string& path) {
    std::string p = path;
    // A drive root ("C:\\") keeps its backslash and is not found; any other
    // folder, a short relative one too ("fs\\"), is found without it.
    const bool driveRoot = p.size() == 3 && p[1] == ':';
    if (p.size() >= 2 && !driveRoot && EndsWithBackslash(p)) p.pop_back();
    return winapi::FindEntryExists(ToFsPath(p));
}

// An empty name or a missing folder counts as success, because nothing is left to delete. The
// folder is looked up again afterwards, since FileOperation returns "" whether or not the delete
// worked.
bool DeleteOutputFolder(const std::string& folder) {
    if (folder.empty() || !FolderExists(folder)) return true;
    FileOperation(FaDeleteFolderTree, folder);
    if (!FolderExists(folder)) return true;
    WriteErrorLog("cannot delete folder: " + folder);
    return false;
}

// True only when this call made the folder; one that already exists gives false. A caller who just
// needs the folder to be there must ask FolderExists afterwards.
bool MakeDir(const std::string& folder) {
    if (FolderExists(folder)) return false;
    std::string f = folder;
    if (EndsWithBackslash(f)) f.pop_back();
    // EEXIST is not noted as a write failure, since something else may have created the entry
    // after the check above. The lookup below decides.
    if (mkdir(ToFsPath(f).c_str(), 0755) != 0 && errno != EEXIST) winapi::NoteWriteFailure(errno);
    if (FolderExists(f)) return true;
    WriteErrorLog("cannot make dir: " + f);
    return false;
}

// Creates missing parents first: for "a\b\c" it descends through "a\b\" and "a\", then makes a, b
// and c in that order. Unlike MakeDir, it returns true for a folder that already exists.
bool MakeDirWithParents(const std::string& folder) {
    std::string f = folder;
    if (EndsWithBackslash(f)) f.pop_back();
    if (f.empty() || FolderExists(f)) return !f.empty();
    const std::string parent = FileOperation(FaFolderPart, f);
    // The comparison with f ends the recursion for a path that still ends in a backslash after one
    // was cut off.
    if (!parent.empty() && parent != f && !FolderExists(parent) && !MakeDirWithParents(parent))
        return false;
    MakeDir(f);
    return FolderExists(f);
}

// The result says that something was there to delete, not that it is gone; FileOperation looks
// again to find that out.
bool DeleteFiles(const std::string& path) {
    if (IsMaskPath(path)) {
        std::string folder, pattern;
        SplitMask(path, folder, pattern);
        auto names = ListNormalFiles(folder, pattern);
        for (const auto& name : names) {
            SetNormal(folder + name);
            unlink(ToFsPath(folder + name).c_str());
        }
        return !names.empty();
    }
    if (FileExists(path)) {
        SetNormal(path);
        std::string fs = ToFsPath(path);
        // A folder is not removed here, yet the answer is still true because the path exists.
        if (!winapi::IsDirectory(fs)) unlink(fs.c_str());
        return true;
    }
    return false;
}

// The path-part actions return text, and a successful move returns "ok". Deletes and copies return
// "" whatever happens, as does an unknown action, so their outcome has to be checked on disk or in
// the log.
std::string FileOperation(int32_t action, const std::string& path1, const std::string& path2) {
    switch (action) {
        case FaDeleteFiles: {
            if (path1.empty()) return "";
            DeleteFiles(path1);
            bool left;
            if (IsMaskPath(path1)) {
                std::string folder, pattern;
                SplitMask(path1, folder, pattern);
                // This check also counts hidden and system files, which the delete passes over, so
                // a mask that leaves one behind is logged.
                left = AnyFileMatches(folder, pattern);
            } else {
                left = FileExists(path1);
            }
            if (left) WriteErrorLog("cannot delete file: " + path1);
            return "";
        }
        case FaDeleteFolderTree:
            if (path1.empty()) return "";
            if (!DeleteFolderTree(path1)) WriteErrorLog("cannot delete folder: " + path1);
            return "";
        case FaCopyFiles:
            if (path1.empty()) {
                WriteErrorLog("cannot copy file: empty string input file name");
                return "";
            }
            if (path2.empty()) {
                WriteErrorLog("cannot copy file: empty string output file name");
                return "";
            }
            // The outcome is dropped here; CopyFileReported is the way to learn whether a copy
            // succeeded.
            CopyOrMoveFiles(path1, path2, false, nullptr);
            return "";
        case FaMoveFiles: {
            if (path1.empty()) {
                WriteErrorLog("cannot move file: empty string input file name");
                return "";
            }
            if (path2.empty()) {
                WriteErrorLog("cannot move file: empty string output file name");
                return "";
            }
            bool allDone = false;
            // The source and target must both be complete for "ok": for a mask, one file that
            // could not be moved turns the whole result into a failure.
            CopyOrMoveFiles(path1, path2, true, &allDone);
            // "ok" only when the files really reached their target.
            if (allDone) return "ok";
            WriteErrorLog("cannot move file: " + path1 + "->" + path2);
            return "";
        }
        case FaCopyFolderTree:
            if (path1.empty()) {
                WriteErrorLog("cannot copy folder: empty string input folder");
                return "";
            }
            if (path2.empty()) {
                WriteErrorLog("cannot copy folder: empty string output folder");
                return "";
            }
            if (!CopyFolderTree(path1, path2))
                WriteErrorLog("cannot copy folder: " + path1 + "->" + path2);
            return "";
        case FaExtension: {
            if (path1.empty()) return "";
            size_t p = path1.rfind('.');
            if (p == std::string::npos) return "";
            std::string ext = path1.substr(p + 1);
            // Nine characters is the longest extension passed on; a longer tail after the dot
            // counts as none.
            return ext.size() < 10 ? ext : "";
        }
        case FaFolderPart: {
            if (path1.empty()) return "";
            size_t p = path1.rfind('\\');
            // The closing backslash is kept: "C:\books\a.txt" gives "C:\books\". A bare file name
            // gives "", which callers take as having no folder.
            return p == std::string::npos ? "" : path1.substr(0, p + 1);
        }
        case FaFileName: {
            if (path1.empty()) return "";
            size_t p = path1.rfind('\\');
            return p == std::string::npos ? path1 : path1.substr(p + 1);
        }
        case FaFileNameNoExtension: {
            if (path1.empty()) return "";
            // The folder is cut off first, so a dot in a folder name does no harm: "v1.2\readme"
            // gives "readme".
            std::string name = FileOperation(FaFileName, path1);
            size_t p = name.rfind('.');
            return p == std::string::npos ? name : name.substr(0, p);
        }
        case FaDrivePart: {
            if (path1.empty()) return "";
            // Keeps the colon and the backslash: in "C:\books" the match is at 1 and the first
            // three characters are returned.
            size_t p = path1.rfind(":\\");
            return p == std::string::npos ? "" : path1.substr(0, p + 2);
        }
        case FaPathNoExtension: {
            if (path1.empty()) return "";
            size_t p = path1.rfind('.');
            return p == std::string::npos ? path1 : path1.substr(0, p);
        }
        case FaShortFolder: {
            if (path1.empty() || !FileExists(path1)) return "";
            // GetShortPath hands an existing path back unchanged, so "C:\books\a.txt" gives
            // "C:\books", here without the closing backslash.
            std::string folder = FileOperation(FaFolderPart, GetShortPath(path1));
            if (EndsWithBackslash(folder)) folder.pop_back();
            return folder;
        }
        default:
            return "";
    }
}

// The words are joined without a separator, for example "ArchiveRead only". A file with none of
// these attributes gives "", just as a missing one does.
std::string GetFileAttributesText(const std::string& path) {
    if (!FileExists(path)) return "";
    std::string fs = ToFsPath(path);
    uint32_t a = winapi::GetAttributes(fs);
    if (a == winapi::InvalidAttributes) return "";
    std::string out;
    if (a & winapi::AttrDirectory) out += "Directory";
    if (a & winapi::AttrArchive) out += "Archive";
    if (a & winapi::AttrSystem) out += "System";
    if (a & winapi::AttrHidden) out += "Hidden";
    if (a & winapi::AttrReadOnly) out += "Read only";
    return out;
}

DateTime GetFileCreationTime(const std::string& path) {
    return FileTime(path, true);
}
DateTime GetFileModifiedTime(const std::string& path) {
    return FileTime(path, false);
}

// Takes the day in UTC, without the hour offset that FileTime adds. With an offset of 2, a file
// changed at 23:30 UTC on the 5th is dated the 5th here, but the 6th by GetFileModifiedTime.
DateTime GetFileModifiedDate(const std::string& path) {
    if (!FileExists(path)) return {};
    std::time_t created = 0, modified = 0;
    if (!winapi::GetFileTimes(ToFsPath(path), created, modified)) return {};
    std::tm tm{};
    gmtime_r(&modified, &tm);
    DateTime d = FromTm(tm);
    d.Hour = d.Minute = d.Second = 0;
    return d;
}

int32_t LocalHourOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Reads the local clock time as if it were UTC, so the distance from now is the zone offset.
    // With 10:40 UTC and 12:40 local time the hour counts differ by 2.
    std::time_t localAsUtc = timegm(&local);
    // Rounds down for negative values too, where plain division rounds towards zero: -1 second
    // belongs to hour -1, not to hour 0.
    auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return static_cast<int32_t>(floorDiv(localAsUtc, 3600) - floorDiv(now, 3600));
}

// Clears text first, so nothing from an earlier read remains. A folder or other special entry is
// reported as Missing, without a log line; the other failures are logged.
ReadOutcome ReadWholeFileWithin(const std::string& path, uint64_t limit, std::string& text) {
    text.clear();
    if (!FileExists(path)) return ReadOutcome::Missing;
    const std::string fs = ToFsPath(path);
    if (!winapi::IsRegularFile(fs)) return ReadOutcome::Missing;
    const winapi::InputSizeCheck check = winapi::CheckInputSize(fs, limit);
    std::string message = check.Message;
    // The size is checked before anything is loaded. The limit is passed to the read as well,
    // since the file may change between the two steps.
    if (check.Ok && winapi::ReadInputFile(fs, limit, text, message)) return ReadOutcome::Read;
    WriteErrorLog(AnsiText(message));
    return check.TooLarge ? ReadOutcome::TooLarge : ReadOutcome::Failed;
}

// The outcome is dropped, so an empty file and a failed read cannot be told apart; use
// ReadWholeFileWithin where that matters.
std::string ReadWholeFile(const std::string& path) {
    std::string text;
    ReadWholeFileWithin(path, winapi::MaxBookFileBytes, text);
    return text;
}

std::string ReadFileStart(const std::string& path, int32_t n) {
    if (n <= 0) return "";
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) return "";
    std::string data(static_cast<size_t>(n), '\0');
    in.read(data.data(), n);
    // Cuts the buffer to what was really read: asking for 100 bytes of a 30-byte file returns 30.
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Returns -1 on an error, which keeps it apart from an empty file with length 0.
int64_t FileLength(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(ToFsPath(path), ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    return SafeWrite(ToFsPath(path), text.data(), text.size());
}

// start counts from 1: in a 100-byte file, start 11 skips 10 bytes and reads 90. A start below 1
// reads the whole file.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, int32_t& count,
                   int32_t start) {
    std::string fs = ToFsPath(path);
    if (!winapi::IsRegularFile(fs)) return false;
    std::ifstream in(fs, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    long long length = in.tellg();
    long long n = start >= 1 ? length - start + 1 : length;
    long long from = start >= 1 ? start - 1 : 0;
    // An empty file or a start beyond the end returns false before bytes or count is changed.
    if (n <= 0 || length <= 0) return false;
    if (static_cast<uint64_t>(n) > winapi::MaxBookFileBytes) {
        WriteErrorLog(AnsiText(
            winapi::TooLargeMessage(fs, static_cast<uint64_t>(n), winapi::MaxBookFileBytes)));
        return false;
    }
    // Passing -1 asks for the number of bytes. Any other value is left alone and does not limit
    // the read.
    if (count == -1) count = static_cast<int32_t>(n);
    try {
        bytes.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        WriteErrorLog("not enough memory to read file: " + path);
        return false;
    }
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), n);
    // After a short read the result is false, although bytes already has its full size.
    return in.gcount() == n;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    return SafeWrite(ToFsPath(path), reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The bytes must already be UTF-16 in little-endian order, as only the mark FF FE is put in front.
// An empty list still makes a two-byte file.
bool WriteUtf16FileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    static const char bom[2] = {'\xFF', '\xFE'};
    return SafeWrite(ToFsPath(path), reinterpret_cast<const char*>(bytes.data()), bytes.size(), bom,
                     2);
}

// Makes a missing file first, then clears the attributes so that a read-only file can be opened
// for appending. The text is written as it stands, and a file that cannot be opened is passed over
// silently.
void AppendLineToFile(const std::string& path, const std::string& text) {
    if (!FileExists(path)) WriteWholeFile(path, "");
    SetNormal(path);
    std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::app);
    if (!out) return;
    out << text << "\r\n";
}

std::string ReadableText(std::string_view text) {
    std::string utf8 = Utf8Text(text);
    ReplaceAll(utf8, "\r\n", "\n");
    return utf8;
}

// Unlike AppendLineToFile, this writes UTF-8 and ends lines with "\n" alone.
void AppendReadableLine(const std::string& path, const std::string& text) {
    if (!FileExists(path)) WriteWholeFile(path, "");
    SetNormal(path);
    std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::app);
    if (out) out << ReadableText(text) << "\n";
}

// Makes no short form: an existing path comes back as it is, and a missing one gives "".
std::string GetShortPath(const std::string& path) {
    if (path.empty()) return "";
    return winapi::FindEntryExists(ToFsPath(path)) ? path : "";
}

std::string GetLongPath(const std::string& path) {
    std::string result;
    size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':') {
        result = path.substr(0, 2);
        pos = 2;
    } else if (!path.empty() && path[0] == '\\') {
        // The root of this file system.
        pos = 1;
    }
    // Each pass tests a prefix that is one part longer: for "\a\b" first "\a", then "\a\b", which
    // gives "\a\b" when both exist. A part that is not found adds only its backslash.
    while (true) {
        size_t p = path.find('\\', pos);
        std::string prefix = p == std::string::npos ? path : path.substr(0, p);
        std::string name;
        if (!prefix.empty() && winapi::FindEntryExists(ToFsPath(prefix)))
            name = FileOperation(FaFileName, prefix);
        result += "\\" + name;
        if (p == std::string::npos) break;
        pos = p + 1;
    }
    return result;
}

}  // namespace core
