/*
 * Runs one conversion from arguments to exit code: the arguments become a request, the input is
 * read whole, converted in memory, and written out last. A step runs only when the one before it
 * succeeded. The steps share one error text, which is printed to the given stream on failure.
 */
#include "apps/TCR/TcrTool.h"

#include <filesystem>

#include "apps/TCR/TcrCodec.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"

namespace tcr {
namespace {

constexpr const char* Usage =
    "usage: TCR file.txt (writes file.tcr) | TCR -d file.tcr (writes file.txt)";

// Only the last extension changes: "a.b.txt" gives "a.b.tcr", and "book" gains one.
std::string Beside(const std::string& input, const char* extension) {
    return std::filesystem::path(input).replace_extension(extension).string();
}

// The compressed file, checked by decoding it before it is written.
bool Compress(const std::string& text, std::string& file, std::string& error) {
    file = CompressText(text);
    std::string back;
    // A correct decoding is exactly as long as the text, so the text's own size is limit enough.
    if (!DecompressText(file, back, error, text.size()) || back != text) {
        error = "the compressed text does not decode to the text";
        return false;
    }
    return true;
}

}  // namespace

bool ParseTcrArguments(const std::vector<std::string>& args, TcrRequest& request,
                       std::string& error) {
    request = {};
    std::vector<std::string> files;
    for (const std::string& a : args) {
        // The switch counts at any position; any other argument, even one with a dash, is a file
        // name.
        if (a == "-d")
            request.Decompress = true;
        else
            files.push_back(a);
    }
    if (files.size() != 1 || files[0].empty()) {
        error = Usage;
        return false;
    }
    request.Input = files[0];
    request.Output = Beside(request.Input, request.Decompress ? ".txt" : ".tcr");
    // Catches "-d book.txt", whose output is book.txt again, before anything is read.
    if (request.Output == request.Input) {
        error = request.Input + ": the output would replace the input";
        return false;
    }
    return true;
}

int RunTcr(const std::vector<std::string>& args, std::ostream& out) {
    TcrRequest request;
    std::string error, input, output;
    if (!ParseTcrArguments(args, request, error)) {
        out << error << "\n";
        return 1;
    }
    if (!winapi::ReadInputFile(request.Input, winapi::MaxBookFileBytes, input, error)) {
        out << "TCR: " << error << "\n";
        return 1;
    }
    // A text unpacked is opened as a book: it must fit the import's limit.
    bool made = request.Decompress
                    ? DecompressText(input, output, error, winapi::MaxImportedFileBytes)
                    : Compress(input, output, error);
    // After a failed conversion nothing is written, and the error keeps the conversion's reason.
    if (made && !winapi::ReplaceFile(request.Output, output)) {
        error = request.Output + ": cannot be written";
        made = false;
    }
    if (!made) out << "TCR: " << request.Input << ": " << error << "\n";
    return made ? 0 : 1;
}

}  // namespace tcr
