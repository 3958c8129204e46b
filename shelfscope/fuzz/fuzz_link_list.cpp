// Arbitrary bytes as one of the browser's link list files (net libraries
// when the first byte is even, search engines when odd): every list reads as
// one entry at least, each entry is checked as a link the browser may add,
// and the entries are written out and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "shelfscope/LinkList.h"

namespace {
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using shelfscope::LinkListKind;
    const LinkListKind kind = data[0] % 2 ? LinkListKind::SearchEngines : LinkListKind::Libraries;
    const std::string path = Folder() / "links.dat";
    core::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::vector<shelfscope::LinkEntry> entries = shelfscope::LoadLinkList(path, kind);
    if (entries.empty()) std::abort();  // a list without any is one empty entry
    for (const shelfscope::LinkEntry& e : entries) shelfscope::AcceptableLink(e.name, e.url);
    core::WriteWholeFile(path, shelfscope::LinkListText(entries, kind));
    shelfscope::LoadLinkList(path, kind);
    return 0;
}
