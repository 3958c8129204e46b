#include "platform/winapi/Drives.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace winapi {
namespace {

// File systems that live on a local disk; pseudo, network and memory file
// systems are none of them.
bool IsDiskFileSystem(const std::string& type) {
    static const char* const disk[] = {"ext2",  "ext3",    "ext4",    "xfs",  "btrfs",  "vfat",
                                       "exfat", "ntfs",    "ntfs3",   "f2fs", "jfs",    "reiserfs",
                                       "zfs",   "hfsplus", "fuseblk", "udf",  "nilfs2", "bcachefs"};
    return std::find_if(std::begin(disk), std::end(disk),
                        [&](const char* d) { return type == d; }) != std::end(disk);
}

// The table writes blanks, tabs, line ends and backslashes of a mount point
// as three octal digits after a backslash.
std::string UnescapeMountPoint(const std::string& field) {
    auto octal = [&](size_t at) {
        return at < field.size() && field[at] >= '0' && field[at] <= '7';
    };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ParseFixedMounts(const std::string& mountTable) {
    std::vector<std::string> mounts{"/"};
    std::istringstream lines(mountTable);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type)) continue;
        if (device.rfind("/dev/", 0) != 0 || !IsDiskFileSystem(type)) continue;
        point = UnescapeMountPoint(point);
        if (std::find(mounts.begin(), mounts.end(), point) == mounts.end()) mounts.push_back(point);
    }
    return mounts;
}

std::vector<std::string> FixedDriveMounts() {
    std::ifstream in("/proc/self/mounts");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseFixedMounts(text.str());
}

}  // namespace winapi
