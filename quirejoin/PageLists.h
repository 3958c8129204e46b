#pragma once
// The window's two lists of page images: one in the order the files came,
// one kept sorted. Both always hold the same paths; the book follows the one
// the window shows.
#include <string>
#include <vector>

namespace quirejoin {

class PageLists {
  public:
    // Appends every file whose extension, lower-cased, holds "png" (no check
    // for duplicates); other files are ignored. A picture that does not
    // exist is not taken: those are returned.
    std::vector<std::string> AddDropped(const std::vector<std::string>& paths);
    // Removes the entries at these positions of the shown list, and the
    // entries of the same text from the other one.
    void RemoveSelected(const std::vector<int>& positions, bool sortedShown);
    void Clear();

    const std::vector<std::string>& Added() const { return added_; }
    const std::vector<std::string>& Sorted() const { return sorted_; }
    const std::vector<std::string>& Shown(bool sortedShown) const {
        return sortedShown ? sorted_ : added_;
    }
    // "number of files: " and the count.
    std::string CountText() const;

  private:
    std::vector<std::string> added_;
    std::vector<std::string> sorted_;
};

}  // namespace quirejoin
