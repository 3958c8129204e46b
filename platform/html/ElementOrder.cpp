/*
 * Keeps a long run of element pointers in order, cut into blocks so that an edit moves the entries
 * of a few blocks rather than the whole run. Edits change a block at once but only lower marks
 * such as `firstsValid_` and `numbered` or set `nameKeysStale`; the next read repairs what it
 * needs. An index is therefore the block's `first` plus the place PosInBlock finds, while BlockOf
 * goes the other way. Const reads write these caches and the elements' `orderPos_`, so they are
 * not pure reads. Elements are held by raw pointer and written through it, so they must outlive
 * their stay here.
 */
#include "platform/html/ElementOrder.h"

#include <algorithm>

#include "platform/html/Ascii.h"
#include "platform/html/Dom.h"

namespace html {

uint32_t ElementOrder::KeyOf(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Zero is kept free because an entry uses it to say that the element has no id or no name.
    return h ? h : 1;
}

OrderEntry ElementOrder::EntryOf(Element* e) {
    const auto id = e->FindAttributeUtf8("id");
    const auto name = e->FindAttributeUtf8("name");
    return OrderEntry{
        e, KeyOf(e->known_ ? std::string_view(e->TagName()) : UpperAscii(e->TagName())),
        id ? HalfKey(KeyOf(*id)) : uint16_t{0}, name ? HalfKey(KeyOf(*name)) : uint16_t{0}};
}

namespace {

// An entry took the place of another: the block's summary of keys and their
// places stays unless the keys differ.
void NoteKeys(OrderBlock& b, const OrderEntry& before, const OrderEntry& after) {
    // A changed tag key does not matter here, since `nameKeys` lists ids and names only.
    if (before.idKey != after.idKey || before.nameKey != after.nameKey) b.nameKeysStale = true;
}

}  // namespace

void ElementOrder::Rekey(const Element* e) {
    OrderBlock* b = e->orderBlock_;
    // An element outside the sequence needs nothing: EntryOf reads its attributes afresh when it
    // is put in.
    if (!b) return;
    OrderEntry& o = b->items[PosInBlock(e)];
    if (o.element != e) return;
    const OrderEntry before = o;
    o = EntryOf(o.element);
    NoteKeys(*b, before, o);
}

// The returned pointers reach into `b.nameKeys`, so they hold only until that vector is built
// again. An empty range means that no item carries the half key.
std::pair<const uint32_t*, const uint32_t*> ElementOrder::NamePlaces(const OrderBlock& b,
                                                                     uint16_t half) {
    if (b.nameKeysStale) {
        b.nameKeys.clear();
        for (uint32_t i = 0; i < b.items.size(); ++i) {
            const OrderEntry& o = b.items[i];
            // Key 0x0012 at place 5 becomes 0x00120005, so sorting groups equal keys and orders
            // them by place within the group. This needs places below 65536; blocks are split
            // above 1024 items.
            if (o.idKey) b.nameKeys.push_back(uint32_t{o.idKey} << 16 | i);
            if (o.nameKey) b.nameKeys.push_back(uint32_t{o.nameKey} << 16 | i);
        }
        // An element whose id and name share the half key is there once.
        std::sort(b.nameKeys.begin(), b.nameKeys.end());
        b.nameKeys.erase(std::unique(b.nameKeys.begin(), b.nameKeys.end()), b.nameKeys.end());
        b.nameKeys.shrink_to_fit();
        b.nameKeysStale = false;
    }
    const uint32_t* keys = b.nameKeys.data();
    const uint32_t* end = keys + b.nameKeys.size();
    // For half key 0x0012 the bounds are 0x00120000 and 0x0012FFFF, which take in every place the
    // key can have.
    const uint32_t* from = std::lower_bound(keys, end, uint32_t{half} << 16);
    const uint32_t* to = std::upper_bound(from, end, uint32_t{half} << 16 | 0xFFFF);
    return {from, to};
}

size_t ElementOrder::PosInBlock(const Element* e) {
    OrderBlock* b = e->orderBlock_;
    auto& v = b->items;
    // The remembered place is only a hint: it counts when the item there really is this element,
    // so an edit may leave it out of date.
    if (e->orderPos_ < v.size() && v[e->orderPos_].element == e) return e->orderPos_;
    // An edit earlier in the block moved it by as many places as it put in
    // or took out: looking near where it was reads the block alone, where
    // numbering would write to every element on the way, which in a big book
    // lie far outside the processor's caches.
    const size_t was = e->orderPos_;
    // If three items went in ahead of an element remembered at 100, it now stands at 103 and is
    // found at d = 3. A hit corrects this element alone and leaves `numbered` as it was.
    for (size_t d = 1; d <= NearbyPlaces; ++d) {
        if (was + d < v.size() && v[was + d].element == e)
            return e->orderPos_ = static_cast<uint32_t>(was + d);
        // `d <= was` keeps the unsigned subtraction from wrapping, and the size test is needed
        // because the block may have shrunk below the old place.
        if (d <= was && was - d < v.size() && v[was - d].element == e)
            return e->orderPos_ = static_cast<uint32_t>(was - d);
    }
    // Elements before `numbered` know their place, so e stands after it.
    for (size_t i = b->numbered; i < v.size(); ++i) {
        v[i].element->orderPos_ = i;
        if (v[i].element == e) {
            // The next search of this kind resumes here instead of numbering the same items again.
            b->numbered = i + 1;
            return i;
        }
    }
    for (size_t i = 0; i < v.size(); ++i) v[i].element->orderPos_ = i;
    b->numbered = v.size();
    return e->orderPos_;
}

void ElementOrder::Unnumbered(size_t block, size_t from, size_t count) {
    OrderBlock* b = blocks_[block].get();
    for (size_t i = from; i < from + count; ++i) {
        b->items[i].element->orderBlock_ = b;
        b->items[i].element->orderPos_ = i;
    }
    // The items behind the new ones have moved, so the numbered stretch may not reach past `from`.
    b->numbered = std::min(b->numbered, from);
}

void ElementOrder::Clear() {
    for (const auto& b : blocks_)
        for (const OrderEntry& o : b->items) o.element->orderBlock_ = nullptr;
    blocks_.clear();
    size_ = 0;
    firstsValid_ = 0;
}

void ElementOrder::Assign(const std::vector<Element*>& all) {
    // Old elements must be detached before the new ones are attached: an element found in both
    // sequences would otherwise end up without its block.
    Clear();
    // 1200 elements give blocks of 512, 512 and 176. Inserts can then double a full block before
    // it is split.
    for (size_t i = 0; i < all.size(); i += BlockSize) {
        auto b = std::make_unique<OrderBlock>();
        const size_t end = std::min(all.size(), i + BlockSize);
        b->items.reserve(end - i);
        for (size_t j = i; j < end; ++j) b->items.push_back(EntryOf(all[j]));
        b->index = blocks_.size();
        blocks_.push_back(std::move(b));
        Renumber(blocks_.size() - 1);
    }
    size_ = all.size();
    firstsValid_ = 0;
}

// Sums the blocks' first indexes up to and including `block` only: edits
// that move through the book one after another pay for the blocks between
// them, not for all the blocks after each.
void ElementOrder::EnsureFirstsTo(size_t block) const {
    if (firstsValid_ > block) return;
    size_t first = 0;
    // The last valid block gives the starting sum, so blocks already summed are not read again.
    if (firstsValid_ > 0) {
        const OrderBlock& prev = *blocks_[firstsValid_ - 1];
        first = prev.first + prev.items.size();
    }
    for (size_t k = firstsValid_; k <= block && k < blocks_.size(); ++k) {
        blocks_[k]->first = first;
        first += blocks_[k]->items.size();
    }
    firstsValid_ = std::min(block + 1, blocks_.size());
}

size_t ElementOrder::BlockOf(size_t i, size_t& offset) const {
    // Extend the summed stretch until it covers i, then search in it.
    while (firstsValid_ < blocks_.size()) {
        if (firstsValid_ > 0) {
            const OrderBlock& last = *blocks_[firstsValid_ - 1];
            if (i < last.first + last.items.size()) break;
        }
        EnsureFirstsTo(firstsValid_);
    }
    auto end = blocks_.begin() + static_cast<long>(firstsValid_);
    auto it = std::upper_bound(
        blocks_.begin(), end, i,
        [](size_t v, const std::unique_ptr<OrderBlock>& b) { return v < b->first; });
    // The first block starts at 0, so the search never stops at the beginning and the subtraction
    // cannot wrap. With firsts 0, 512 and 1024, index 700 stops at the third block, giving k = 1
    // and offset 188.
    size_t k = static_cast<size_t>(it - blocks_.begin()) - 1;
    offset = i - blocks_[k]->first;
    return k;
}

Element* ElementOrder::At(size_t i) const {
    if (i >= size_) return nullptr;
    size_t offset = 0;
    size_t k = BlockOf(i, offset);
    return blocks_[k]->items[offset].element;
}

long ElementOrder::IndexOf(const Element* e) const {
    const OrderBlock* b = e->orderBlock_;
    if (!b) return -1;
    const size_t pos = PosInBlock(e);
    // Only the blocks up to this element's own need their sums; later ones may stay out of date.
    EnsureFirstsTo(b->index);
    return static_cast<long>(b->first + pos);
}

void ElementOrder::Renumber(size_t block, size_t from) {
    OrderBlock* b = blocks_[block].get();
    for (size_t i = from; i < b->items.size(); ++i) {
        b->items[i].element->orderBlock_ = b;
        b->items[i].element->orderPos_ = i;
    }
    b->numbered = b->items.size();
}

void ElementOrder::Split(size_t block) {
    // Until the Renumber calls below, the elements still point to the old block, which is
    // destroyed on the way, so nothing may ask for their place in between.
    std::vector<OrderEntry> all = std::move(blocks_[block]->items);
    std::vector<std::unique_ptr<OrderBlock>> parts;
    // 1025 items become parts of 512, 512 and 1.
    for (size_t i = 0; i < all.size(); i += BlockSize) {
        auto b = std::make_unique<OrderBlock>();
        b->items.assign(all.begin() + static_cast<long>(i),
                        all.begin() + static_cast<long>(std::min(all.size(), i + BlockSize)));
        parts.push_back(std::move(b));
    }
    blocks_.erase(blocks_.begin() + static_cast<long>(block));
    blocks_.insert(blocks_.begin() + static_cast<long>(block),
                   std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    for (size_t k = block; k < blocks_.size(); ++k) blocks_[k]->index = k;
    // `parts` holds emptied pointers by now, but its size still tells how many blocks were put in.
    for (size_t k = block; k < block + parts.size(); ++k) Renumber(k);
    // The new blocks start with `first` at 0, so the sums must be made again from `block` itself,
    // not from the one after it.
    firstsValid_ = std::min(firstsValid_, block);
}

void ElementOrder::DropIfEmpty(size_t block) {
    auto& v = blocks_[block]->items;
    // A small block takes in its successor, so that removals leave no crowd
    // of tiny blocks.
    if (!v.empty() && v.size() < BlockSize / 4 && block + 1 < blocks_.size() &&
        v.size() + blocks_[block + 1]->items.size() <= 2 * BlockSize) {
        auto& next = blocks_[block + 1]->items;
        const size_t had = v.size();
        v.insert(v.end(), next.begin(), next.end());
        next.clear();
        blocks_[block]->nameKeysStale = true;
        // The moved elements must learn their new block before the emptied one is erased below, or
        // they would point to freed memory.
        Unnumbered(block, had, v.size() - had);
        block += 1;
    }
    if (!blocks_[block]->items.empty()) return;
    blocks_.erase(blocks_.begin() + static_cast<long>(block));
    for (size_t k = block; k < blocks_.size(); ++k) blocks_[k]->index = k;
    firstsValid_ = std::min(firstsValid_, block);
}

void ElementOrder::Insert(size_t pos, const std::vector<Element*>& items) {
    if (items.empty()) return;
    pos = std::min(pos, size_);
    if (blocks_.empty()) {
        Assign(items);
        return;
    }
    size_t offset = 0, k = 0;
    // BlockOf needs an index below `size_`, so an insertion at the end goes straight to the last
    // block.
    if (pos == size_) {
        k = blocks_.size() - 1;
        offset = blocks_[k]->items.size();
    } else {
        k = BlockOf(pos, offset);
    }
    auto& v = blocks_[k]->items;
    // Made in their places: an edit of a big book inserts a few at a time,
    // thousands of times.
    const auto at = v.insert(v.begin() + static_cast<long>(offset), items.size(), OrderEntry{});
    // EntryOf may throw while placeholders with a null element stand in the block. Taking them out
    // again, before `size_` changes, leaves the sequence as it was.
    try {
        for (size_t i = 0; i < items.size(); ++i) at[static_cast<long>(i)] = EntryOf(items[i]);
    } catch (...) {
        v.erase(at, at + static_cast<long>(items.size()));
        throw;
    }
    // The places after them moved.
    blocks_[k]->nameKeysStale = true;
    size_ += items.size();
    // Block k still starts where it did; only the blocks after it have shifted.
    firstsValid_ = std::min(firstsValid_, k + 1);
    if (v.size() > 2 * BlockSize)
        Split(k);
    else
        Unnumbered(k, offset, items.size());
}

void ElementOrder::Erase(size_t pos, size_t count) {
    // A position at or past the end leaves nothing to erase, and a count that is too large stops
    // at the end.
    count = std::min(count, size_ - std::min(pos, size_));
    while (count > 0) {
        size_t offset = 0;
        // `pos` stays the same because later elements slide down to it. Erasing 30 at 500 from two
        // blocks of 512 takes 12 from the first, then finds index 500 at the start of the second
        // and takes 18 there.
        size_t k = BlockOf(pos, offset);
        auto& v = blocks_[k]->items;
        size_t n = std::min(count, v.size() - offset);
        for (size_t i = offset; i < offset + n; ++i) v[i].element->orderBlock_ = nullptr;
        v.erase(v.begin() + static_cast<long>(offset), v.begin() + static_cast<long>(offset + n));
        blocks_[k]->nameKeysStale = true;
        size_ -= n;
        count -= n;
        firstsValid_ = std::min(firstsValid_, k + 1);
        blocks_[k]->numbered = std::min(blocks_[k]->numbered, offset);
        DropIfEmpty(k);
    }
}

// `first` must be in the sequence, with at least `items.size()` elements from it to the end, since
// the walk has no check for running out of blocks. Sizes do not change, so the sums and block
// indexes stay valid.
void ElementOrder::Overwrite(const Element* first, const std::vector<Element*>& items) {
    size_t k = first->orderBlock_->index;
    size_t i = PosInBlock(first);
    for (Element* e : items) {
        // From place 510 of a block of 512, three items go to 510, 511 and place 0 of the next
        // block.
        while (i >= blocks_[k]->items.size()) {
            ++k;
            i = 0;
        }
        OrderBlock& b = *blocks_[k];
        // Detaching comes before attaching, so that an element written over itself keeps its
        // block.
        b.items[i].element->orderBlock_ = nullptr;
        const OrderEntry before = b.items[i];
        b.items[i] = EntryOf(e);
        e->orderBlock_ = &b;
        e->orderPos_ = static_cast<uint32_t>(i);
        NoteKeys(b, before, b.items[i]);
        ++i;
    }
}

std::vector<Element*> ElementOrder::Flat() const {
    std::vector<Element*> out;
    out.reserve(size_);
    ForEach([&](Element* e) { out.push_back(e); });
    return out;
}

}  // namespace html
