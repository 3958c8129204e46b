#include "platform/winapi/SafeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/winapi/FileSystem.h"

namespace winapi {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        const ssize_t written = write(fd, p, n);
        if (written < 0) {
            if (errno == EINTR) continue;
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

FileReplacement::FileReplacement(std::string fsPath) : path_(std::move(fsPath)) {
    if (path_.empty() || IsDirectory(path_)) return;
    temporary_ = TemporaryBeside(path_);
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    if (close(fd) != 0) ok_ = false;
    if (ok_ && std::rename(temporary_.c_str(), path_.c_str()) != 0) ok_ = false;
    if (!ok_) unlink(temporary_.c_str());
    return ok_;
}

bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix) {
    FileReplacement file(fsPath);
    file.Write(prefix);
    file.Write(bytes);
    return file.Commit();
}

}  // namespace winapi
