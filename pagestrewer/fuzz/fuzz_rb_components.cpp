// Arbitrary bytes as a book loaded in Pagestrewer: every entry is written to
// the components folder. Whatever the entries' names, no file may land
// outside that folder, nor a folder inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "pagestrewer/RbComponents.h"

namespace {

namespace fs = std::filesystem;

struct Place {
    core::TempProgramFolder folder;
    std::string book = folder / "book.rb";
    fs::path components;
    std::set<fs::path> before;

    Place() {
        pagestrewer::StartPagestrewer(folder.Path());
        components = core::ToFsPath(pagestrewer::Pagestrewer().ComponentsFolder);
        for (const auto& e : fs::recursive_directory_iterator(folder.Fs())) before.insert(e.path());
        before.insert(core::ToFsPath(book));
    }
};

Place& Here() {
    static Place place;
    return place;
}

bool AllInside(const Place& p) {
    for (const auto& e : fs::recursive_directory_iterator(p.folder.Fs())) {
        if (p.before.count(e.path())) continue;
        if (e.path().parent_path() != p.components || !e.is_regular_file()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Place& p = Here();
    if (!core::WriteWholeFile(p.book, std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    std::string path = p.book;
    if (!pagestrewer::LoadRbFile(path)) std::abort();
    if (pagestrewer::Pagestrewer().ComponentNames.empty() || !AllInside(p)) std::abort();
    return 0;
}
