#pragma once
// The batch of the Multi BookImage window: the html0 books dropped on it, as
// the names it shows and the full paths the page-image maker takes, always in
// step.
#include <string>
#include <vector>

namespace multibook {

struct BookImageBatch {
    std::vector<std::string> Names;  // file name without folder and extension
    std::vector<std::string> Paths;  // full path, same index

    int Count() const { return static_cast<int>(Paths.size()); }
    // A path differing only in letter case is the same book.
    bool Contains(const std::string& path) const;
    // Appends the html0 books not yet listed, in drop order; answers how
    // many dropped files were listed already (one beep each).
    int AddDropped(const std::vector<std::string>& files);
    // Removes the entries at these indexes (any order, duplicates ignored).
    void RemoveAt(std::vector<int> indexes);
    void Clear();
};

// The status panels of the window: device, "total: n", "made: n", "failed: n".
std::vector<std::string> BatchStatusTexts(const std::string& device, int total, int made,
                                          int failed);

}  // namespace multibook
