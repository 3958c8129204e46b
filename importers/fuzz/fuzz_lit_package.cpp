// Arbitrary bytes as the package file of an unpacked MS Reader book, beside a
// page, a picture and a style sheet (first byte even: the package read for
// the keep-format route, odd: for the others): whatever the package lists,
// every page and picture it gives lies in the book's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "importers/LitImport.h"

namespace {

struct BookFolder {
    BookFolder() {
        folder = program / "unpacked";
        core::MakeDir(folder);
        core::WriteWholeFile(core::JoinPath(folder, "page.htm"), "<html><body>x</body></html>");
        core::WriteWholeFile(core::JoinPath(folder, "pic.jpg"), "\xFF\xD8\xFF");
        core::WriteWholeFile(core::JoinPath(folder, "book.css"), "p{}");
    }
    core::TempProgramFolder program;
    std::string folder;
};

BookFolder& Book() {
    static BookFolder book;
    return book;
}

bool Inside(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size() + 1, folder + "\\") == 0 &&
           path.find("..", folder.size()) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& folder = Book().folder;
    core::WriteWholeFile(core::JoinPath(folder, "book.opf"),
                         std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const importers::LitPackage package = importers::ReadLitPackage(folder, data[0] % 2 == 0);
    for (const std::string& page : package.PageFiles)
        if (!Inside(page, folder)) std::abort();
    for (const std::string& picture : package.PictureNames)
        if (!Inside(core::JoinPath(folder, picture), folder)) std::abort();
    if (package.CoverIndex < 0 ||
        package.CoverIndex > static_cast<int>(package.PictureNames.size()))
        std::abort();
    return 0;
}
