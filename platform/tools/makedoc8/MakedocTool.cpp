/*
 * Packs a text into a PalmDOC book or unpacks a Palm book into text. RunTool parses the command
 * line, reads the input, lets MakeOutput build the result in memory and only then replaces the
 * output file, so a failure before that step leaves an existing output as it was.
 */
#include "platform/tools/makedoc8/MakedocTool.h"

#include <cstdio>
#include <filesystem>

#include "platform/tools/palmdb/BookUnpack.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"

namespace makedoctool {
namespace {

const char* const Usage =
    "usage: makedoc8 -b text.txt book.prc [name]   (a PalmDOC book of the text)\n"
    "       makedoc8 -d -b book.prc text.txt       (a Palm book unpacked)";

}  // namespace

ToolRequest ParseArguments(const std::vector<std::string>& args) {
    ToolRequest r;
    std::vector<std::string> positional;
    for (const std::string& a : args) {
        if (a == "-d") {
            r.Unpack = true;
        } else if (a == "-b") {
            // The book is always the binary PalmDOC database.
        } else if (a.size() > 1 && a[0] == '-' && positional.size() < 2) {
            // A leading dash marks an option only before both file names are known; later words
            // belong to the book's name, which may start with a dash. A lone "-" counts as a file
            // name.
            r.Error = "unknown option " + a;
            return r;
        } else {
            positional.push_back(a);
        }
    }
    // Packing takes further words as the name, while unpacking takes exactly two file names.
    if (positional.size() < 2 || (r.Unpack && positional.size() > 2)) {
        r.Error = Usage;
        return r;
    }
    r.Input = positional[0];
    r.Output = positional[1];
    // The words "Rain", "and", "Snow" become "Rain and Snow".
    for (size_t i = 2; i < positional.size(); ++i) r.Name += (i > 2 ? " " : "") + positional[i];
    // Without a name, dir/palm.txt gives "palm".
    if (r.Name.empty()) r.Name = std::filesystem::path(r.Input).stem().string();
    return r;
}

bool MakeOutput(const ToolRequest& request, const std::string& input, std::string& output,
                std::string& error, std::string& note) {
    if (!request.Unpack) {
        output = palmdb::MakePalmDocBook(input, request.Name, error);
        // An empty result is the sign of failure, with the reason in error.
        return !output.empty();
    }
    palmdb::UnpackedBook book = palmdb::UnpackPalmBook(input);
    if (!book.Ok) {
        error = book.Error;
        return false;
    }
    output = std::move(book.Output);
    note = std::move(book.Note);
    return true;
}

int RunTool(const std::vector<std::string>& args) {
    const ToolRequest request = ParseArguments(args);
    if (!request.Error.empty()) {
        std::fprintf(stderr, "makedoc8: %s\n", request.Error.c_str());
        return 1;
    }
    std::string input, output, error, note;
    // MakeOutput runs only when the input was read, and either failure leaves its reason in error.
    if (!winapi::ReadInputFile(request.Input, winapi::MaxBookFileBytes, input, error) ||
        !MakeOutput(request, input, output, error, note)) {
        std::fprintf(stderr, "makedoc8: %s: %s\n", request.Input.c_str(), error.c_str());
        return 1;
    }
    if (!winapi::ReplaceFile(request.Output, output)) {
        std::fprintf(stderr, "makedoc8: cannot write %s\n", request.Output.c_str());
        return 1;
    }
    // The text was written all the same: the note is the last line it prints.
    if (!note.empty())
        std::fprintf(stderr, "makedoc8: %s: %s\n", request.Input.c_str(), note.c_str());
    return 0;
}

}  // namespace makedoctool
