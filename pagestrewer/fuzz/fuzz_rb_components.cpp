// Arbitrary bytes as a book loaded in Pagestrewer: every entry is written to
// the components folder. Whatever the entries' names, no file may land
// outside that folder, nor a folder inside it, and nothing of the book loaded
// before may stay there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/CoreState.h"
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
        // Errors go to the program's log; the folder operations may write one.
        before.insert(fs::path(folder.Fs()) / core::ErrorLogName);
    }
};

Place& Here() {
    static Place place;
    return place;
}

// The files the listed components take.
std::set<fs::path> ListedFiles() {
    std::set<fs::path> files;
    const pagestrewer::PagestrewerState& s = pagestrewer::Pagestrewer();
    for (size_t i = 0; i < s.ComponentNames.size(); ++i) {
        const std::string name = pagestrewer::ComponentFileName(s.ComponentNames[i], i);
        files.insert(core::ToFsPath(core::JoinPath(s.ComponentsFolder, name)));
    }
    return files;
}

// Every new file is a listed component's, in the components folder.
bool AllInside(const Place& p) {
    const std::set<fs::path> listed = ListedFiles();
    for (const auto& e : fs::recursive_directory_iterator(p.folder.Fs())) {
        if (p.before.count(e.path())) continue;
        const bool component =
            e.path().parent_path() == p.components && e.is_regular_file() && listed.count(e.path());
        if (!component) {
            std::fprintf(stderr, "not a component of this book: %s\n", e.path().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Place& p = Here();
    // A book that cannot be written (a full disk) tells nothing of the reader.
    if (!core::WriteWholeFile(p.book, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    std::string path = p.book;
    if (!pagestrewer::LoadRbFile(path)) std::abort();
    if (pagestrewer::Pagestrewer().ComponentNames.empty() || !AllInside(p)) std::abort();
    return 0;
}
