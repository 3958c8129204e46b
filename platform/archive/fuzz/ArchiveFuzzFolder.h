#pragma once
// A scratch folder of the archive fuzz targets: the input written as the
// archive, and an empty folder to unpack into, for each input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace archives::fuzzing {

class ScratchFolder {
  public:
    ScratchFolder()
        : root_(std::filesystem::temp_directory_path() /
                ("fc-archive-fuzz-" + std::to_string(::getpid()))) {}
    ~ScratchFolder() { std::filesystem::remove_all(root_); }
    // The archive's path; the unpack folder is emptied.
    std::string PutArchive(const uint8_t* data, size_t size) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "out");
        std::ofstream(root_ / "input", std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return (root_ / "input").string();
    }
    std::string Out() const { return (root_ / "out").string(); }
    // True when nothing was written outside the unpack folder.
    bool OnlyOutAndInput() const {
        for (const auto& e : std::filesystem::directory_iterator(root_)) {
            const std::string name = e.path().filename().string();
            if (name != "out" && name != "input") return false;
        }
        return true;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace archives::fuzzing
