#pragma once
// The document's `all` collection: every element in document order, with
// insertion, removal and an element's index costing what a block of the
// sequence holds rather than what the book holds. The sequence is kept in
// blocks of a few hundred elements; each element knows its block and place
// in it, and the blocks' first indexes are summed again only when read after
// a change.
//
// Beside each element the sequence keeps short keys of its tag, id and name,
// so that looking elements up by them reads the blocks alone and touches an
// element only when its key matches: a big book's elements do not fit in the
// processor's caches, its blocks do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace html {

class Element;

// 16 bytes an element. The id and the name are far rarer than the tags, so
// half a key each is enough to pass over nearly every element that lacks them.
struct OrderEntry {
    Element* element;
    uint32_t tagKey;   // of the tag in upper case
    uint16_t idKey;    // half key of the id; 0 without one
    uint16_t nameKey;  // half key of the name; 0 without one
};
static_assert(sizeof(OrderEntry) == 16);

struct OrderBlock {
    std::vector<OrderEntry> items;
    size_t first = 0;  // index of items[0] in the whole sequence
    size_t index = 0;  // place among the blocks
    // The elements of items[0..numbered) know their place in the block; the
    // others are numbered when one of them is asked for, so that an edit
    // touches the elements it moves only when their place is read.
    size_t numbered = 0;
    // The half keys of the ids and names in the block, each with the place of
    // its element in the low half (key << 16 | place), sorted; made again
    // when read after the places or the keys in the block changed: a lookup
    // by name reads only the items that carry its key.
    mutable std::vector<uint32_t> nameKeys;
    mutable bool nameKeysStale = true;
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
    // Puts `items` in the places of as many elements from `first` on.
    void Overwrite(const Element* first, const std::vector<Element*>& items);
    // The whole sequence as one vector.
    std::vector<Element*> Flat() const;
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& b : blocks_)
            for (const OrderEntry& o : b->items) f(o.element);
    }
    // The key of a tag, id or name (never 0); equal texts give equal keys.
    static uint32_t KeyOf(std::string_view text);
    // Elements whose key of the upper-case tag, or of the id or the name, is
    // `key` (others may share it: the caller checks the element).
    template <class F>
    void ForEachTagKey(uint32_t key, F&& f) const {
        for (const auto& b : blocks_)
            for (const OrderEntry& o : b->items)
                if (o.tagKey == key) f(o.element);
    }
    template <class F>
    void ForEachNameKey(uint32_t key, F&& f) const {
        const uint16_t half = HalfKey(key);
        for (const auto& b : blocks_) {
            const auto [from, to] = NamePlaces(*b, half);
            for (const uint32_t* at = from; at != to; ++at) f(b->items[*at & 0xFFFF].element);
        }
    }
    // The half of a key kept for ids and names (never 0).
    static uint16_t HalfKey(uint32_t key) {
        const auto h = static_cast<uint16_t>(key ^ (key >> 16));
        return h ? h : 1;
    }
    // Reads the element's id and name again after they changed.
    void Rekey(const Element* e);

  private:
    static constexpr size_t BlockSize = 512;
    // How far from its remembered place an element is looked for before the
    // block is numbered.
    static constexpr size_t NearbyPlaces = 48;
    static_assert(2 * BlockSize <= 0xFFFF, "a place in a block fits the low half of a name key");
    // The places (in the low halves) of the block's items with the half key.
    static std::pair<const uint32_t*, const uint32_t*> NamePlaces(const OrderBlock& b,
                                                                  uint16_t half);
    std::vector<std::unique_ptr<OrderBlock>> blocks_;
    size_t size_ = 0;
    // Blocks from this one on have a stale `first`.
    mutable size_t firstsValid_ = 0;
    void EnsureFirstsTo(size_t block) const;
    // The block holding index i (i < size) and the offset in it.
    size_t BlockOf(size_t i, size_t& offset) const;
    // Gives the items of a block from `from` on this block and numbers them.
    void Renumber(size_t block, size_t from = 0);
    // Items [from, from + count) came into the block: they learn it, and the
    // items from `from` on are numbered when one of them is read.
    void Unnumbered(size_t block, size_t from, size_t count);
    // The place of an element in its block.
    static size_t PosInBlock(const Element* e);
    static OrderEntry EntryOf(Element* e);
    void Split(size_t block);
    // Merges a small block into its successor; drops an empty one.
    void DropIfEmpty(size_t block);
};

}  // namespace html
