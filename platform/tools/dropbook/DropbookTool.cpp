/*
 * Makes an eReader book from one PML source: the paths are derived from the single argument, the
 * source is read and compiled, and the finished bytes go to the output. The compiler gets its
 * pictures by name through a callback that reads them from the folder beside the source. Warnings
 * are printed and the run goes on, while a failed step ends it with status 1; the output is
 * touched only once the whole book has been built.
 */
#include "platform/tools/dropbook/DropbookTool.h"

#include <cstdio>
#include <filesystem>

#include "platform/tools/dropbook/PmlCompiler.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"

namespace dropbooktool {
namespace fs = std::filesystem;

ToolRequest ParseArguments(const std::vector<std::string>& args) {
    ToolRequest r;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        r.Error = "usage: dropbook book.pml   (makes the eReader book book.pdb)";
        return r;
    }
    const fs::path pml(args[0]);
    r.Pml = pml.string();
    // Only the last extension changes: books/my.book.pml gives books/my.book.pdb, with pictures in
    // books/my.book_img.
    r.Output = fs::path(pml).replace_extension(".pdb").string();
    r.PictureFolder = (pml.parent_path() / (pml.stem().string() + "_img")).string();
    return r;
}

std::string ReadPictureFile(const std::string& folder, const std::string& name) {
    // Only a plain file name is taken, so a name such as ../a.png or sub/a.png can't lead out of
    // the picture folder or below it.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        return "";
    std::string bytes, error;
    if (!winapi::ReadInputFile((fs::path(folder) / name).string(), winapi::MaxBookFileBytes, bytes,
                               error))
        return "";
    return bytes;
}

int RunTool(const std::vector<std::string>& args) {
    const ToolRequest request = ParseArguments(args);
    if (!request.Error.empty()) {
        std::fprintf(stderr, "dropbook: %s\n", request.Error.c_str());
        return 1;
    }
    std::string pml, error;
    if (!winapi::ReadInputFile(request.Pml, winapi::MaxBookSourceBytes, pml, error)) {
        std::fprintf(stderr, "dropbook: %s\n", error.c_str());
        return 1;
    }
    const CompiledPml compiled = CompilePml(
        pml, [&](const std::string& name) { return ReadPictureFile(request.PictureFolder, name); },
        fs::path(request.Pml).stem().string());
    for (const std::string& w : compiled.Warnings)
        std::fprintf(stderr, "dropbook: %s\n", w.c_str());
    const std::string book = WriteCompiledBook(compiled.Book, error);
    // An empty result is the sign of failure here, with the reason in `error`.
    if (book.empty()) {
        std::fprintf(stderr, "dropbook: %s: %s\n", request.Pml.c_str(), error.c_str());
        return 1;
    }
    if (!winapi::ReplaceFile(request.Output, book)) {
        std::fprintf(stderr, "dropbook: cannot write %s\n", request.Output.c_str());
        return 1;
    }
    std::printf("done\n");
    return 0;
}

}  // namespace dropbooktool
