#pragma once
// The program folder's makedoc8, with the two calls the suite makes of it:
//   makedoc8 -b palm.txt palm.prc NAME   a PalmDOC book of the text, with the
//                                        database name NAME (the words after
//                                        the book's name, or the text file's
//                                        name when none is given);
//   makedoc8 -d -b tmp.prc Tmp.txt       a PalmDOC, eReader or MobiPocket book
//                                        unpacked as the Palm import reads it.
// The output file is written whole or not at all: a damaged book leaves no
// output, a message on the error stream and the exit code 1.
#include <string>
#include <vector>

namespace makedoctool {

struct ToolRequest {
    bool Unpack = false;
    std::string Input, Output, Name;
    // Empty when the command line was understood.
    std::string Error;
};

ToolRequest ParseArguments(const std::vector<std::string>& args);

// The bytes of the output file for the request's input bytes; false with why.
// `note` tells what was wrong with a book that gave its text all the same.
bool MakeOutput(const ToolRequest& request, const std::string& input, std::string& output,
                std::string& error, std::string& note);

// The whole run: the process exit code (0 when the output was written).
int RunTool(const std::vector<std::string>& args);

}  // namespace makedoctool
