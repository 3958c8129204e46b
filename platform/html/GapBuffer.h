#pragma once
// A sequence with a movable hole: a change in the middle moves the hole to
// it, which costs the distance from the last change rather than the length
// of what follows. Edits that walk through a book one after another thus
// cost the book once, not once per edit.
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace html {

// Big buffers ask for huge pages: the model of a big book is tens of
// megabytes, and faulting it in page by page costs more than building it.
template <class T>
struct BigBufferAllocator {
    using value_type = T;
    static constexpr size_t HugePage = size_t{2} << 20;
    static constexpr size_t HugeFrom = 4 * HugePage;
    BigBufferAllocator() = default;
    template <class U>
    BigBufferAllocator(const BigBufferAllocator<U>&) {}
    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < HugeFrom) return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* p = std::aligned_alloc(HugePage, rounded);
        if (!p) throw std::bad_alloc();
        madvise(p, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages are ordinary
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) < HugeFrom)
            ::operator delete(p);
        else
            std::free(p);
    }
    template <class U>
    bool operator==(const BigBufferAllocator<U>&) const {
        return true;
    }
};

template <class T>
using BigVector = std::vector<T, BigBufferAllocator<T>>;

template <class T>
class GapBuffer {
  public:
    size_t size() const { return data_.size() - (gapEnd_ - gapStart_); }
    bool empty() const { return size() == 0; }
    const T& operator[](size_t i) const {
        return i < gapStart_ ? data_[i] : data_[i + (gapEnd_ - gapStart_)];
    }
    // Whether the item at logical index i lies after the hole.
    bool AfterGap(size_t i) const { return i >= gapStart_; }

    template <class Seq>
    void Assign(const Seq& items) {
        data_.assign(items.begin(), items.end());
        gapStart_ = gapEnd_ = data_.size();
    }
    // Room for that many items in all, without touching it.
    void Reserve(size_t count) { data_.reserve(count + (gapEnd_ - gapStart_)); }
    // Appends one item: into the reserved room when the hole is empty and at
    // the end, as it is while a sequence is first filled.
    void PushBack(const T& item) {
        if (gapStart_ == gapEnd_ && gapEnd_ == data_.size()) {
            data_.push_back(item);
            gapStart_ = gapEnd_ = data_.size();
            return;
        }
        const std::array<T, 1> one{item};
        Replace(size(), 0, one, [](T&, bool) {});
    }

    // Takes the items over without copying them.
    void Adopt(BigVector<T>&& items) {
        data_ = std::move(items);
        gapStart_ = gapEnd_ = data_.size();
    }

    // Replaces the items [pos, pos + count) with `items`; the hole then
    // follows them. `cross(item, forward)` is called for each item that
    // passes the hole: forward when it comes from behind the hole to before it.
    template <class Seq, class Cross>
    void Replace(size_t pos, size_t count, const Seq& items, Cross&& cross) {
        MoveGap(pos + count, cross);
        gapStart_ = pos;
        if (gapEnd_ - gapStart_ < items.size()) Widen(items.size());
        std::copy(items.begin(), items.end(), data_.begin() + static_cast<long>(gapStart_));
        gapStart_ += items.size();
    }

  private:
    BigVector<T> data_;
    size_t gapStart_ = 0, gapEnd_ = 0;

    template <class Cross>
    void MoveGap(size_t pos, Cross& cross) {
        pos = std::min(pos, size());
        while (gapStart_ < pos) {  // items behind the hole come before it
            T& item = data_[gapEnd_++];
            cross(item, true);
            data_[gapStart_++] = item;
        }
        while (gapStart_ > pos) {
            T& item = data_[--gapStart_];
            cross(item, false);
            data_[--gapEnd_] = item;
        }
    }

    // Makes the hole hold at least `need` items (and a good deal more, so
    // that growing is rare).
    void Widen(size_t need) {
        size_t extra = std::max(need, data_.size() / 4 + 16);
        size_t tail = data_.size() - gapEnd_;
        // Exactly that much: left to itself the vector would double, and a
        // big book's runs would take twice their room after the first edit.
        data_.reserve(data_.size() + extra);
        data_.resize(data_.size() + extra);
        std::move_backward(data_.begin() + static_cast<long>(gapEnd_),
                           data_.begin() + static_cast<long>(gapEnd_ + tail), data_.end());
        gapEnd_ += extra;
    }
};

}  // namespace html
