#pragma once
// The input of a fuzz target whose reader takes a file: written to a file of
// the process's own in the temporary folder, removed when the target ends;
// and a folder of the same kind for a target that works in one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/winapi/FileSystem.h"

namespace winapi::fuzzing {

// A folder of the process's own in the temporary folder, removed with all it
// holds when the target ends (a static one ends with the process).
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix) : path_(winapi::MakeTempFolder(prefix)) {}
    ~TempFolder() { winapi::RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

class InputFile {
  public:
    explicit InputFile(const std::string& extension)
        : path_((std::filesystem::temp_directory_path() /
                 ("fc-fuzz-" + std::to_string(::getpid()) + "." + extension))
                    .string()) {}
    ~InputFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    // The file system's path of the file now holding the bytes.
    const std::string& Put(const uint8_t* data, size_t size) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace winapi::fuzzing
