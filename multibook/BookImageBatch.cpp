/*
 * Keeps the names and the paths of the batch in step: a book is appended to both lists together
 * and erased from both at the same index. BatchStatusTexts is separate and only formats the counts
 * it is given.
 */
#include "multibook/BookImageBatch.h"

#include <algorithm>
#include <functional>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"

namespace multibook {

bool BookImageBatch::Contains(const std::string& path) const {
    return std::any_of(Paths.begin(), Paths.end(),
                       [&](const std::string& p) { return core::EqualsNoCase(p, path); });
}

int BookImageBatch::AddDropped(const std::vector<std::string>& files) {
    int listed = 0;
    for (const std::string& file : files) {
        // Asked anew for each file, so a book that comes twice in one drop is added once and
        // counted once as listed.
        const bool known = Contains(file);
        if (known) ++listed;
        if (known || core::LowerAnsi(core::FileOperation(core::FaExtension, file)) != "html0")
            continue;
        Names.push_back(core::FileOperation(core::FaFileNameNoExtension, file));
        Paths.push_back(file);
    }
    return listed;
}

void BookImageBatch::RemoveAt(std::vector<int> indexes) {
    // Highest index first: erasing moves only the entries behind it, so the indexes still to come
    // stay right. {1, 3, 1} becomes 3, 1. Sorting also brings duplicates together, which
    // std::unique needs.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int i : indexes) {
        if (i < 0 || i >= Count()) continue;
        Names.erase(Names.begin() + i);
        Paths.erase(Paths.begin() + i);
    }
}

void BookImageBatch::Clear() {
    Names.clear();
    Paths.clear();
}

std::vector<std::string> BatchStatusTexts(const std::string& device, int total, int made,
                                          int failed) {
    return {core::Utf8Text(device), core::Msg("total: ", "всего: ") + std::to_string(total),
            core::Msg("made: ", "сделано: ") + std::to_string(made),
            core::Msg("failed: ", "не сделано: ") + std::to_string(failed)};
}

}  // namespace multibook
