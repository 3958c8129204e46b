#pragma once
// The Sourcepress program: one LRS book source in, one LRF book out.
#include <ostream>
#include <string>
#include <vector>

namespace sourcepress {

// The program entry without its argv: prints the banner and the run's
// progress to out and returns the exit code (0 done, 1 usage or failure).
int RunSourcepress(const std::vector<std::string>& args, std::ostream& out);

// Converts one file; returns the exit code. Every failure prints its message
// after a line feed and leaves any existing output file as it was.
int ConvertLrsToLrf(const std::string& inputPath, const std::string& outputPath, std::ostream& out);

// The file as UTF-8 text (UTF-16LE in, a byte-order mark kept as a
// character); empty when it cannot be read or is empty.
std::string ReadLrsSource(const std::string& path);

}  // namespace sourcepress
