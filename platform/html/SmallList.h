#pragma once
// A compact list for the document model's per-element lists (children,
// attributes): a pointer and two 32-bit counts, 16 bytes where a vector takes
// 24. With InlineCount 1 a lone small element (a pointer) is held in the
// pointer's own room, so that an element with one child needs no heap block;
// a big book has tens of thousands of those. Iterators are plain pointers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace html {

template <class T, unsigned InlineCount = 0>
class SmallList {
    static_assert(InlineCount <= 1, "only one element is held inline");
    static_assert(InlineCount == 0 || (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(T*) &&
                                       alignof(T) <= alignof(T*)),
                  "an inline element must fit, as raw bytes, in the pointer's room");

  public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    SmallList() = default;
    SmallList(const SmallList& o) {
        reserve(o.size_);
        std::uninitialized_copy(o.begin(), o.end(), data());
        size_ = o.size_;
    }
    SmallList(SmallList&& o) noexcept { TakeFrom(o); }
    SmallList& operator=(const SmallList& o) {
        if (this != &o) {
            SmallList copy(o);
            swap(copy);
        }
        return *this;
    }
    SmallList& operator=(SmallList&& o) noexcept {
        if (this != &o) {
            clear();
            Release();
            TakeFrom(o);
        }
        return *this;
    }
    ~SmallList() {
        clear();
        Release();
    }

    T* data() { return OnHeap() ? room_.heap : InlineSlot(); }
    const T* data() const { return OnHeap() ? room_.heap : InlineSlot(); }
    size_t size() const { return size_; }
    size_t capacity() const { return cap_; }
    bool empty() const { return size_ == 0; }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    void reserve(size_t n) {
        if (n > cap_) Grow(n);
    }

    void push_back(const T& v) { insert(end(), v); }
    void push_back(T&& v) { insert(end(), std::move(v)); }

    T* insert(const T* pos, T v) {
        const size_t at = Index(pos);
        if (size_ == cap_) Grow(NextCapacity(size_ + 1));
        T* d = data();
        if (at == size_) {
            ::new (static_cast<void*>(d + size_)) T(std::move(v));
        } else {
            ::new (static_cast<void*>(d + size_)) T(std::move(d[size_ - 1]));
            std::move_backward(d + at, d + size_ - 1, d + size_);
            d[at] = std::move(v);
        }
        ++size_;
        return d + at;
    }

    // The range may come from this list.
    template <class It>
    T* insert(const T* pos, It first, It last) {
        const size_t at = Index(pos);
        const size_t n = static_cast<size_t>(std::distance(first, last));
        if (n == 0) return data() + at;
        if (size_ + n > cap_) {
            GrowAround(at, first, n);
        } else {
            T* d = data();
            std::uninitialized_copy(first, last, d + size_);
            std::rotate(d + at, d + size_, d + size_ + n);
        }
        size_ = Checked(size_ + n);
        return data() + at;
    }

    T* erase(const T* pos) { return erase(pos, pos + 1); }
    T* erase(const T* first, const T* last) {
        const size_t at = Index(first), n = static_cast<size_t>(last - first);
        T* d = data();
        std::move(d + at + n, d + size_, d + at);
        std::destroy(d + size_ - n, d + size_);
        size_ -= static_cast<uint32_t>(n);
        return d + at;
    }

    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }

    // Gives back the room beyond the elements (a lone element goes back into
    // the inline room).
    void shrink_to_fit() {
        if (!OnHeap() || cap_ == size_) return;
        if (size_ <= InlineCount) {
            T* old = room_.heap;
            const uint32_t oldCap = cap_;
            if (size_ == 1) ::new (static_cast<void*>(InlineSlot())) T(std::move(old[0]));
            std::destroy(old, old + size_);
            std::allocator<T>().deallocate(old, oldCap);
            if (size_ == 0) room_.heap = nullptr;
            cap_ = InlineCount;
            return;
        }
        Grow(size_);
    }

    void swap(SmallList& o) noexcept {
        std::swap(room_, o.room_);
        std::swap(size_, o.size_);
        std::swap(cap_, o.cap_);
    }

  private:
    bool OnHeap() const { return cap_ > InlineCount; }
    T* InlineSlot() { return std::launder(reinterpret_cast<T*>(room_.slot)); }
    const T* InlineSlot() const { return std::launder(reinterpret_cast<const T*>(room_.slot)); }
    size_t Index(const T* pos) const { return static_cast<size_t>(pos - data()); }
    size_t NextCapacity(size_t needed) const {
        return std::max<size_t>(needed, cap_ ? size_t{cap_} * 2 : 1);
    }
    static uint32_t Checked(size_t n) {
        if (n > UINT32_MAX) throw std::length_error("list too long");
        return static_cast<uint32_t>(n);
    }

    // Moves the elements into a block of `n` places.
    void Grow(size_t n) {
        const uint32_t cap = Checked(n);
        T* fresh = std::allocator<T>().allocate(cap);
        std::uninitialized_move(begin(), end(), fresh);
        DestroyAndRelease();
        room_.heap = fresh;
        cap_ = cap;
    }

    // A new block with `n` copies of the range at `at`, the elements around it.
    template <class It>
    void GrowAround(size_t at, It first, size_t n) {
        const uint32_t cap = Checked(NextCapacity(size_ + n));
        T* fresh = std::allocator<T>().allocate(cap);
        T* d = data();
        std::uninitialized_move(d, d + at, fresh);
        std::uninitialized_copy_n(first, n, fresh + at);
        std::uninitialized_move(d + at, d + size_, fresh + at + n);
        DestroyAndRelease();
        room_.heap = fresh;
        cap_ = cap;
    }

    // Destroys the (moved-from) elements and gives back a heap block; the
    // count is left for the caller.
    void DestroyAndRelease() {
        std::destroy(begin(), end());
        Release();
    }

    void Release() {
        if (OnHeap()) std::allocator<T>().deallocate(room_.heap, cap_);
        room_.heap = nullptr;
        cap_ = InlineCount;
    }

    void TakeFrom(SmallList& o) {
        room_ = o.room_;
        size_ = o.size_;
        cap_ = o.cap_;
        o.room_.heap = nullptr;
        o.size_ = 0;
        o.cap_ = InlineCount;
    }

    union Room {
        T* heap;
        alignas(T*) unsigned char slot[sizeof(T*)];
    } room_{nullptr};
    uint32_t size_ = 0;
    uint32_t cap_ = InlineCount;
};

template <class T, unsigned N>
void swap(SmallList<T, N>& a, SmallList<T, N>& b) noexcept {
    a.swap(b);
}

}  // namespace html
