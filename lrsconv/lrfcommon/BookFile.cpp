/*
 * Writes a book through a temporary file that the constructor opens and Commit fills, closes and
 * renames over the target. Discard serves both a failed Commit and the destructor; fd_ and temp_
 * record what is still to be closed or removed.
 */
#include "lrsconv/lrfcommon/BookFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace lrfcommon {
namespace {

// The name beside the target: hidden, and unique to this process and call so
// that two compiles of one book never share it.
std::string TempNameBeside(const std::string& target, unsigned serial) {
    size_t slash = target.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // "books/a.lrf" in process 123 with serial 0 gives "books/.~a.lrf.123.0.tmp". Staying in the
    // target's folder keeps the later rename on one file system.
    return target.substr(0, nameAt) + ".~" + target.substr(nameAt) + "." +
           std::to_string(::getpid()) + "." + std::to_string(serial) + ".tmp";
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

PendingBookFile::PendingBookFile(std::string target) : target_(std::move(target)) {
    static std::atomic<unsigned> serial{0};
    if (target_.empty() || target_.back() == '/') return;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = TempNameBeside(target_, serial++);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another serial; other errors would recur.
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) temp_.clear();
}

PendingBookFile::~PendingBookFile() {
    Discard();
}

void PendingBookFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool PendingBookFile::Commit(std::string_view bytes) {
    if (fd_ < 0) return false;
    bool ok = WriteAll(fd_, bytes);
    // Closing can report a write error that came late, so it precedes the rename.
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (ok && std::rename(temp_.c_str(), target_.c_str()) == 0) {
        temp_.clear();
        return true;
    }
    Discard();
    return false;
}

bool WriteBookFile(const std::string& target, std::string_view bytes) {
    PendingBookFile file(target);
    return file.Commit(bytes);
}

}  // namespace lrfcommon
