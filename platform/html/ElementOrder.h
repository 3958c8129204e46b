#pragma once
// The document's `all` collection: every element in document order, with
// insertion, removal and an element's index costing what a block of the
// sequence holds rather than what the book holds. The sequence is kept in
// blocks of a few hundred elements; each element knows its block and place
// in it, and the blocks' first indexes are summed again only when read after
// a change.
#include <cstddef>
#include <memory>
#include <vector>

namespace html {

class Element;

struct OrderBlock {
    std::vector<Element*> items;
    size_t first = 0;  // index of items[0] in the whole sequence
    size_t index = 0;  // place among the blocks
};

class ElementOrder {
  public:
    void Clear();
    // Replaces the whole sequence.
    void Assign(const std::vector<Element*>& all);
    size_t Size() const { return size_; }
    Element* At(size_t i) const;
    // Index of an element of the sequence; -1 when it is not in it.
    long IndexOf(const Element* e) const;
    void Insert(size_t pos, const std::vector<Element*>& items);
    void Erase(size_t pos, size_t count);
    // The whole sequence as one vector.
    std::vector<Element*> Flat() const;
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& b : blocks_)
            for (Element* e : b->items) f(e);
    }

  private:
    static constexpr size_t BlockSize = 512;
    std::vector<std::unique_ptr<OrderBlock>> blocks_;
    size_t size_ = 0;
    // Blocks from this one on have a stale `first`.
    mutable size_t firstsValid_ = 0;
    void EnsureFirstsTo(size_t block) const;
    // The block holding index i (i < size) and the offset in it.
    size_t BlockOf(size_t i, size_t& offset) const;
    void Renumber(size_t block);
    void Split(size_t block);
    // Merges a small block into its successor; drops an empty one.
    void DropIfEmpty(size_t block);
};

}  // namespace html
