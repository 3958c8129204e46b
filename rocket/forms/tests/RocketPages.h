#pragma once
// The page of a made Rocket container, for the window tests.
#include <string>
#include <string_view>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"

namespace rocketformstest {

// The page entry of a container, decompressed ("" when there is none).
inline std::string PageOf(const std::string& path) {
    const std::string container = core::ReadWholeFile(path);
    std::vector<bookdoc::RbEntry> table;
    if (!bookdoc::ReadRbTable(container, table)) return "";
    for (const bookdoc::RbEntry& e : table) {
        std::string_view bytes;
        std::string page;
        if (e.Name == "FcRbBook.html" && bookdoc::RbEntryBytes(container, e, bytes) &&
            bookdoc::UncompressChunked(bytes, page))
            return page;
    }
    return "";
}

}  // namespace rocketformstest
