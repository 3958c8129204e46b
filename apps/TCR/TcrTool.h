#pragma once
// TCR, the Psion books' compressor, run in the folder of its file:
// `TCR book.txt` writes book.tcr beside the text, `TCR -d book.tcr` writes
// book.txt beside the book. A file is written only whole; on bad input the
// program writes nothing, prints why and exits with 1.
#include <ostream>
#include <string>
#include <vector>

namespace tcr {

struct TcrRequest {
    bool Decompress = false;
    std::string Input, Output;
};

// The request of the arguments after the program's name; false with the
// usage line in `error` when they name no file.
bool ParseTcrArguments(const std::vector<std::string>& args, TcrRequest& request,
                       std::string& error);

// The whole run; the process exit code.
int RunTcr(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tcr
