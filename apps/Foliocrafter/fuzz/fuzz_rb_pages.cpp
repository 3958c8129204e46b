// Arbitrary bytes as the pages of a Rocket eBook book: a container made by
// the suite's own writer holds them (split at the first NUL byte into the
// main page and a second one) and the importer converts it by the route the
// first byte chooses: the main page as it is, re-formatted through the
// plain-text engine, or kept in its format (for a page of plain text; an
// HTML page would go to the office suite, which a fuzz run does not start).
#include <string>
#include <vector>

#include "apps/Foliocrafter/fuzz/FuzzProgram.h"
#include "bookdoc/RocketContainer.h"
#include "convert/DocumentSniffing.h"

namespace {
bool IsHtml(std::string page) {
    return convert::IsHtmlText(page, "");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    mainwin::fuzzing::FuzzProgram& p = mainwin::fuzzing::Program();
    const std::string rb = p.PutInput("book.rb", data, 0);
    const std::string pages(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t cut = pages.find('\0');
    const std::string main = pages.substr(0, cut);
    const std::string folder = core::JoinPath(core::Core().ProgramFolder, "rbsource");
    core::FileOperation(core::FaDeleteFolderTree, folder);
    core::MakeDir(folder);
    std::vector<std::string> entries = {core::JoinPath(folder, "book.info"),
                                        core::JoinPath(folder, "main.html")};
    core::WriteWholeFile(entries[0], "TYPE=2\nBODY=main.html\n");
    core::WriteWholeFile(entries[1], main);
    if (cut != std::string::npos) {
        entries.push_back(core::JoinPath(folder, "second.html"));
        core::WriteWholeFile(entries.back(), pages.substr(cut + 1));
    }
    if (!bookdoc::WriteRbFile(rb, entries)) return 0;
    core::SettingsState& s = core::Settings();
    const int route = data[0] % 3;
    s.KeepBookFormat = route == 2 && cut == std::string::npos && !IsHtml(main);
    s.ReformatHTML = route == 1;
    if (core::IBookImporter* importer = mainwin::ImporterFor("rb")) {
        std::string path = rb;
        importer->Import(p.Book(), path);
    }
    p.RestoreCurrentFolder();
    return 0;
}
