#pragma once
// The Sourcepress program: one LRS book source in, one LRF book out.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sourcepress {

// The program entry without its argv: prints the banner and the run's
// progress to out and returns the exit code (0 done, 1 usage or failure).
int RunSourcepress(const std::vector<std::string>& args, std::ostream& out);

// Converts one file; returns the exit code. Every failure prints its message
// after a line feed and leaves any existing output file as it was.
int ConvertLrsToLrf(const std::string& inputPath, const std::string& outputPath, std::ostream& out);

// The same conversion of a source held in memory (the bytes of an LRS file)
// into the book's bytes, without any file written; the files that the source
// names are read from `sourceFolder`. `lrf` is empty on failure.
int ConvertLrsBytes(std::string_view lrsBytes, const std::filesystem::path& sourceFolder,
                    std::string& lrf, std::ostream& out);

// The file as UTF-8 text (UTF-16LE in, a byte-order mark kept as a
// character); empty when it cannot be read, is empty, or is 8-bit text (then
// `byteText`, when given, is set).
std::string ReadLrsSource(const std::string& path, bool* byteText = nullptr);

}  // namespace sourcepress
