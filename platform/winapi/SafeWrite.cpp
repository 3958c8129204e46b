#include "platform/winapi/SafeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
std::string TemporaryBeside(const std::string& fsPath) {
    return FsFolderOf(fsPath) + ".~" + FsNameOf(fsPath) + "." + std::to_string(getpid()) + ".tmp";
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

bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix) {
    if (fsPath.empty() || IsDirectory(fsPath)) return false;
    const std::string temporary = TemporaryBeside(fsPath);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        NoteWriteFailure(errno);
        return false;
    }
    // A file that replaces another is flushed before the rename, and its
    // folder after it: a crash then leaves the old file or the whole new
    // one, never an empty file under the name. A new file puts nothing at
    // risk and is left to the system.
    const bool replaces = IsRegularFile(fsPath);
    bool ok = WriteAll(fd, prefix) && WriteAll(fd, bytes) && (!replaces || FlushFile(fd));
    if (close(fd) != 0) {
        NoteWriteFailure(errno);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), fsPath.c_str()) != 0) {
        NoteWriteFailure(errno);
        ok = false;
    }
    if (!ok) unlink(temporary.c_str());
    if (ok && replaces) FlushFolderOf(fsPath);
    return ok;
}

}  // namespace winapi
