#include "platform/winapi/InputLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/winapi/LargeMemory.h"

namespace winapi {
namespace {

// Closes the descriptor whichever way a read ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string SystemMessage(const std::string& fsPath, const char* what) {
    return fsPath + ": " + what + " (" + std::strerror(errno) + ")";
}

InputSizeCheck CheckStat(const std::string& fsPath, const struct stat& info, uint64_t limit) {
    InputSizeCheck check;
    if (S_ISDIR(info.st_mode)) {
        check.Message = fsPath + ": is a folder, not a file";
        return check;
    }
    if (S_ISREG(info.st_mode)) check.Size = static_cast<uint64_t>(info.st_size);
    if (check.Size > limit) {
        check.TooLarge = true;
        check.Message = TooLargeMessage(fsPath, check.Size, limit);
        return check;
    }
    check.Ok = true;
    return check;
}

// Reads up to `size` bytes; fewer when the file ended early.
bool ReadKnownSize(int fd, uint64_t size, std::string& bytes) {
    ReserveOnLargePages(bytes, static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return true;
}

// A pipe or device: read in pieces, and stop once the limit is passed.
bool ReadUnknownSize(int fd, uint64_t limit, std::string& bytes, bool& tooLarge) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (bytes.size() + static_cast<uint64_t>(got) > limit) {
            tooLarge = true;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool ReadOpened(const std::string& fsPath, int fd, const struct stat& info, uint64_t limit,
                std::string& bytes, std::string& message) {
    if (S_ISREG(info.st_mode)) {
        if (ReadKnownSize(fd, static_cast<uint64_t>(info.st_size), bytes)) return true;
        message = SystemMessage(fsPath, "cannot be read");
        return false;
    }
    bool tooLarge = false;
    if (ReadUnknownSize(fd, limit, bytes, tooLarge)) return true;
    message = tooLarge ? TooLargeMessage(fsPath, bytes.size(), limit)
                       : SystemMessage(fsPath, "cannot be read");
    return false;
}

}  // namespace

std::string TooLargeMessage(const std::string& fsPath, uint64_t size, uint64_t limit) {
    return fsPath + ": the file holds " + std::to_string(size) + " bytes; files over " +
           std::to_string(limit >> 20) + " MB are refused";
}

InputSizeCheck CheckInputSize(const std::string& fsPath, uint64_t limit) {
    struct stat info {};
    if (::stat(fsPath.c_str(), &info) != 0) {
        InputSizeCheck check;
        check.Message = SystemMessage(fsPath, "cannot be opened");
        return check;
    }
    return CheckStat(fsPath, info, limit);
}

bool ReadInputFile(const std::string& fsPath, uint64_t limit, std::string& bytes,
                   std::string& message) {
    bytes.clear();
    message.clear();
    FileDescriptor file(::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        message = SystemMessage(fsPath, "cannot be opened");
        return false;
    }
    // The size is taken from the opened file, so that a file swapped in
    // between the check and the read is still bounded.
    InputSizeCheck check = CheckStat(fsPath, info, limit);
    if (!check.Ok) {
        message = check.Message;
        return false;
    }
    try {
        if (ReadOpened(fsPath, file.Get(), info, limit, bytes, message)) return true;
    } catch (const std::bad_alloc&) {
        message = fsPath + ": not enough memory to read the file";
    }
    bytes.clear();
    bytes.shrink_to_fit();
    return false;
}

}  // namespace winapi
