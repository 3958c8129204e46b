#pragma once
// Size limits of the files that the suite reads from outside, and the reader
// that refuses a file over its limit before it reads a byte of it. The limits
// are generous for real books (the largest run to a few tens of megabytes)
// and keep a damaged or hostile file from making a reader hold gigabytes.
#include <cstdint>
#include <string>

namespace winapi {

// An LRS book source (the input of the compilers).
inline constexpr uint64_t MaxBookSourceBytes = uint64_t{512} << 20;
// A book file: the own book file, LRF, the device containers.
inline constexpr uint64_t MaxBookFileBytes = uint64_t{512} << 20;
// A book file that an importer converts into the own book file: the result
// grows to about twice the text's size (markup of every paragraph), and must
// stay within MaxBookFileBytes to be opened.
inline constexpr uint64_t MaxImportedFileBytes = MaxBookFileBytes / 4;

struct InputSizeCheck {
    bool Ok = false;
    bool TooLarge = false;  // the file exists but is over the limit
    uint64_t Size = 0;      // its size in bytes, when it could be read
    std::string Message;    // why not, in plain English; empty when Ok
};

// Looks at a file's size without reading it. Fails when the file cannot be
// found or is over the limit; a file that is not a regular one (a pipe, a
// device) passes with size 0, since its size is only known by reading it.
InputSizeCheck CheckInputSize(const std::string& fsPath, uint64_t limit);

// Reads a whole file: a regular file in one read of its known size after
// CheckInputSize passed, any other file in pieces, stopped at the limit.
// False with the message when the file cannot be read, is over the limit or
// does not fit in memory; `bytes` is then empty.
bool ReadInputFile(const std::string& fsPath, uint64_t limit, std::string& bytes,
                   std::string& message);

// The message of a file over its limit: "<path>: the file holds N bytes;
// files over M MB are refused".
std::string TooLargeMessage(const std::string& fsPath, uint64_t size, uint64_t limit);

}  // namespace winapi
