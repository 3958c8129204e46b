/*
 * Gives a file's content as one read-only view. Open checks the size, maps the file where it can,
 * and otherwise reads it into a string the object owns. Either way the view borrows from the
 * object, so it ends with the next Open or the destructor.
 */
#include "platform/winapi/MappedInput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/winapi/InputLimits.h"

namespace winapi {

MappedInput::~MappedInput() {
    Close();
}

void MappedInput::Close() {
    if (map_) ::munmap(map_, mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
    read_.clear();
    bytes_ = {};
}

bool MappedInput::Open(const std::string& fsPath, uint64_t limit, std::string& message) {
    Close();
    message.clear();
    InputSizeCheck check = CheckInputSize(fsPath, limit);
    if (!check.Ok) {
        message = check.Message;
        return false;
    }
    int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Checked again on the open descriptor, as the file may have changed since the first check;
    // mmap refuses a length of zero.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<uint64_t>(info.st_size) <= limit) {
        size_t size = static_cast<size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            ::madvise(map, size, MADV_SEQUENTIAL);
            map_ = map;
            mapSize_ = size;
            bytes_ = std::string_view(static_cast<const char*>(map), size);
        }
    }
    // A mapping outlives its descriptor.
    if (fd >= 0) ::close(fd);
    if (map_) return true;
    // Empty, not regular, or not mappable: read as any other input.
    if (!ReadInputFile(fsPath, limit, read_, message)) return false;
    bytes_ = read_;
    return true;
}

}  // namespace winapi
