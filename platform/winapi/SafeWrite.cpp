#include "platform/winapi/SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/winapi/FileSystem.h"

namespace winapi {

namespace {

thread_local int lastWriteFailure = 0;

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        const ssize_t written = write(fd, p, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            NoteWriteFailure(errno);
            return false;
        }
        p += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

// Hidden beside the target and named after the process, so that two
// instances writing the same file never share a temporary file.
std::string TemporaryPrefix(const std::string& fsPath) {
    return ".~" + FsNameOf(fsPath) + ".";
}
std::string TemporaryBeside(const std::string& fsPath) {
    return FsFolderOf(fsPath) + TemporaryPrefix(fsPath) + std::to_string(getpid()) + ".tmp";
}

// The process number a temporary file of the target is named after; 0 when
// the name is not one of them.
pid_t WriterOfTemporary(std::string_view name, std::string_view prefix) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(digits)));
}

// Removes what writes of this file left when their process was killed before
// it could clean up: temporaries named after a process that has ended. Those
// of a running process (another instance writing the same file) are its own.
void RemoveStaleTemporaries(const std::string& fsPath) {
    std::string folder = FsFolderOf(fsPath);
    if (folder.empty()) folder = ".";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = TemporaryPrefix(fsPath);
    while (const dirent* entry = readdir(dir)) {
        const pid_t writer = WriterOfTemporary(entry->d_name, prefix);
        if (writer <= 0 || writer == getpid()) continue;
        if (kill(writer, 0) == 0 || errno == EPERM) continue;
        unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace

int LastWriteFailure() {
    return lastWriteFailure;
}

void ClearWriteFailure() {
    lastWriteFailure = 0;
}

void NoteWriteFailure(int error) {
    if (error != 0) lastWriteFailure = error;
}

bool IsDiskFullError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool FlushFile(int fd) {
    while (fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system that cannot flush (a pipe, some special ones) has
        // nothing more to give to the disk.
        if (errno == EINVAL || errno == EROFS) return true;
        NoteWriteFailure(errno);
        return false;
    }
    return true;
}

bool FlushFolderOf(const std::string& fsPath) {
    std::string folder = FsFolderOf(fsPath);
    if (folder.empty()) folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = FlushFile(fd);
    close(fd);
    return ok;
}

FileReplacement::FileReplacement(std::string fsPath) : path_(std::move(fsPath)) {
    if (path_.empty() || IsDirectory(path_)) return;
    // A file that replaces another is flushed before the rename, and its
    // folder after it: a crash then leaves the old file or the whole new
    // one, never an empty file under the name. A new file puts nothing at
    // risk and is left to the system.
    replaces_ = IsRegularFile(path_);
    // The folder is searched for what killed writes of the file left only
    // when the file is there: a run that writes thousands of new files into
    // one folder (the pieces of a book image) would read the whole folder
    // for each of them. What a killed first write of a file left goes with
    // the first write that replaces it.
    if (replaces_) RemoveStaleTemporaries(path_);
    temporary_ = TemporaryBeside(path_);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) NoteWriteFailure(errno);
    ok_ = fd_ >= 0;
}

FileReplacement::~FileReplacement() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(temporary_.c_str());
}

bool FileReplacement::Write(std::string_view bytes) {
    if (ok_ && !WriteAll(fd_, bytes)) ok_ = false;
    return ok_;
}

bool FileReplacement::Commit() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    if (ok_ && replaces_ && !FlushFile(fd)) ok_ = false;
    if (close(fd) != 0) {
        NoteWriteFailure(errno);
        ok_ = false;
    }
    if (ok_ && std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        NoteWriteFailure(errno);
        ok_ = false;
    }
    if (!ok_) unlink(temporary_.c_str());
    if (ok_ && replaces_) FlushFolderOf(path_);
    return ok_;
}

bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix) {
    FileReplacement file(fsPath);
    file.Write(prefix);
    file.Write(bytes);
    return file.Commit();
}

}  // namespace winapi
