#include "platform/winapi/SafeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix) {
    if (fsPath.empty() || IsDirectory(fsPath)) return false;
    const std::string temporary = TemporaryBeside(fsPath);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, prefix) && WriteAll(fd, bytes);
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), fsPath.c_str()) != 0) ok = false;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

}  // namespace winapi
