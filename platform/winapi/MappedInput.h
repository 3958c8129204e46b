#pragma once
// A whole input file seen in place: a regular file is mapped read-only, so
// that a reader that passes over a big source once neither copies it nor
// touches fresh memory for it; any other file (a pipe, a device) is read
// into memory. The same size limit and messages as ReadInputFile.
#include <cstdint>
#include <string>
#include <string_view>

namespace winapi {

class MappedInput {
  public:
    MappedInput() = default;
    ~MappedInput();
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    // False with the message when the file cannot be read or is over the
    // limit; the bytes are then empty.
    bool Open(const std::string& fsPath, uint64_t limit, std::string& message);
    std::string_view Bytes() const { return bytes_; }

  private:
    void Close();

    void* map_ = nullptr;
    size_t mapSize_ = 0;
    std::string read_;  // a file that could not be mapped
    std::string_view bytes_;
};

}  // namespace winapi
