/*
 * Keeps the dropped page images in two lists, one in order of arrival and one sorted without
 * regard to case. Adding and removing change both lists together, so they hold the same paths,
 * duplicates included.
 */
#include "quirejoin/PageLists.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "multibook/JoinFiles.h"

namespace quirejoin {
namespace {

// A list box sorts its entries without regard to letter case.
bool SortsBefore(const std::string& a, const std::string& b) {
    return core::LowerAnsi(a) < core::LowerAnsi(b);
}

// Takes out one entry only, so a path that was added twice stays once in both lists.
void EraseFirst(std::vector<std::string>& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::vector<std::string> PageLists::AddDropped(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        if (!multibook::DroppedFileFitsType(path, "png")) continue;
        if (!core::FileExists(path)) {
            missing.push_back(path);
            continue;
        }
        added_.push_back(path);
        // A path equal to one already there goes behind it.
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), path, SortsBefore), path);
    }
    return missing;
}

void PageLists::RemoveSelected(const std::vector<int>& positions, bool sortedShown) {
    std::vector<std::string>& shown = sortedShown ? sorted_ : added_;
    std::vector<std::string>& other = sortedShown ? added_ : sorted_;
    std::vector<int> order(positions);
    std::sort(order.rbegin(), order.rend());
    // Positions 1, 3, 1 become 3, 1; a repeated 1 would remove the entry that had just moved up.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    // From the end, so that the positions still to come stay valid.
    for (int at : order) {
        if (at < 0 || at >= static_cast<int>(shown.size())) continue;
        // Must come before the erase below, which destroys the text it searches for.
        EraseFirst(other, shown[at]);
        shown.erase(shown.begin() + at);
    }
}

void PageLists::Clear() {
    added_.clear();
    sorted_.clear();
}

std::string PageLists::CountText() const {
    return "number of files: " + std::to_string(added_.size());
}

}  // namespace quirejoin
