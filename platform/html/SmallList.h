#pragma once
// A compact list for the document model's per-element lists (children,
// attributes): a pointer and two 32-bit counts, 16 bytes where a vector takes
// 24. With InlineCount 1 a lone small element (a pointer) is held in the
// pointer's own room, so that an element with one child needs no heap block;
// a big book has tens of thousands of those. With CountsInBlock the counts
// lie in the heap block before the elements, and the list is one pointer
// (null when it has never held anything): for lists that are often empty,
// such as an element's attributes. Iterators are plain pointers.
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

namespace smalllist {

// Where the counts and the elements' room lie: in the list beside a pointer
// (with room for InlineCount elements in the pointer's place) ...
template <class T, unsigned InlineCount, bool CountsInBlock>
class Storage {
  protected:
    size_t Size() const { return size_; }
    void SetSize(size_t n) { size_ = static_cast<uint32_t>(n); }
    size_t Cap() const { return cap_; }
    bool OnHeap() const { return cap_ > InlineCount; }
    T* Data() { return OnHeap() ? room_.heap : InlineSlot(); }
    const T* Data() const { return OnHeap() ? room_.heap : InlineSlot(); }
    static T* NewRoom(uint32_t cap) { return std::allocator<T>().allocate(cap); }
    static void FreeRoom(T* items, uint32_t cap) { std::allocator<T>().deallocate(items, cap); }
    // Gives back a heap block; the list then has its inline room and no
    // elements that need destroying.
    void ReleaseRoom() {
        if (OnHeap()) FreeRoom(room_.heap, cap_);
        room_.heap = nullptr;
        cap_ = InlineCount;
    }
    // Takes a block made by NewRoom; the size is left as it was.
    void AdoptRoom(T* items, uint32_t cap) {
        room_.heap = items;
        cap_ = cap;
    }
    // The block was given back by the caller, who left the one element it
    // keeps (if `keptInline`) in the inline room.
    void ForgetRoom(bool keptInline) {
        if (!keptInline) room_.heap = nullptr;
        cap_ = InlineCount;
    }
    T* InlineSlot() { return std::launder(reinterpret_cast<T*>(room_.slot)); }
    const T* InlineSlot() const { return std::launder(reinterpret_cast<const T*>(room_.slot)); }
    void TakeFrom(Storage& o) {
        room_ = o.room_;
        size_ = o.size_;
        cap_ = o.cap_;
        o.room_.heap = nullptr;
        o.size_ = 0;
        o.cap_ = InlineCount;
    }
    void SwapWith(Storage& o) noexcept {
        std::swap(room_, o.room_);
        std::swap(size_, o.size_);
        std::swap(cap_, o.cap_);
    }

  private:
    union Room {
        T* heap;
        alignas(T*) unsigned char slot[sizeof(T*)];
    } room_{nullptr};
    uint32_t size_ = 0;
    uint32_t cap_ = InlineCount;
};

// ... or in the heap block, before the elements.
template <class T>
class Storage<T, 0, true> {
  protected:
    size_t Size() const { return block_ ? block_->size : 0; }
    void SetSize(size_t n) {
        if (block_) block_->size = static_cast<uint32_t>(n);
    }
    size_t Cap() const { return block_ ? block_->cap : 0; }
    bool OnHeap() const { return block_ != nullptr; }
    T* Data() { return block_ ? ItemsOf(block_) : nullptr; }
    const T* Data() const { return block_ ? ItemsOf(block_) : nullptr; }
    static T* NewRoom(uint32_t cap) {
        void* raw = ::operator new (ItemsAt + size_t{cap} * sizeof(T));
        Counts* c = static_cast<Counts*>(raw);
        c->size = 0;
        c->cap = cap;
        return ItemsOf(c);
    }
    static void FreeRoom(T* items, uint32_t) { ::operator delete(BlockOf(items)); }
    void ReleaseRoom() {
        if (block_) ::operator delete(block_);
        block_ = nullptr;
    }
    void AdoptRoom(T* items, uint32_t cap) {
        const uint32_t size = static_cast<uint32_t>(Size());
        block_ = BlockOf(items);
        block_->size = size;
        block_->cap = cap;
    }
    static T* InlineSlot() { return nullptr; }
    void ForgetRoom(bool) { block_ = nullptr; }
    void TakeFrom(Storage& o) {
        block_ = o.block_;
        o.block_ = nullptr;
    }
    void SwapWith(Storage& o) noexcept { std::swap(block_, o.block_); }

  private:
    struct Counts {
        uint32_t size, cap;
    };
    static constexpr size_t ItemsAt = (sizeof(Counts) + alignof(T) - 1) / alignof(T) * alignof(T);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    static T* ItemsOf(Counts* c) {
        return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + ItemsAt));
    }
    static const T* ItemsOf(const Counts* c) {
        return std::launder(reinterpret_cast<const T*>(reinterpret_cast<const char*>(c) + ItemsAt));
    }
    static Counts* BlockOf(T* items) {
        return reinterpret_cast<Counts*>(reinterpret_cast<char*>(items) - ItemsAt);
    }
    Counts* block_ = nullptr;
};

}  // namespace smalllist

template <class T, unsigned InlineCount = 0, bool CountsInBlock = false>
class SmallList : private smalllist::Storage<T, InlineCount, CountsInBlock> {
    static_assert(InlineCount <= 1, "only one element is held inline");
    static_assert(!CountsInBlock || InlineCount == 0, "a list of one pointer holds nothing inline");
    static_assert(InlineCount == 0 || (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(T*) &&
                                       alignof(T) <= alignof(T*)),
                  "an inline element must fit, as raw bytes, in the pointer's room");
    using Base = smalllist::Storage<T, InlineCount, CountsInBlock>;
    using Base::AdoptRoom;
    using Base::Cap;
    using Base::Data;
    using Base::FreeRoom;
    using Base::InlineSlot;
    using Base::NewRoom;
    using Base::OnHeap;
    using Base::ReleaseRoom;
    using Base::SetSize;
    using Base::Size;

  public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    SmallList() = default;
    SmallList(const SmallList& o) {
        reserve(o.size());
        std::uninitialized_copy(o.begin(), o.end(), data());
        SetSize(o.size());
    }
    SmallList(SmallList&& o) noexcept { this->TakeFrom(o); }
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
            ReleaseRoom();
            this->TakeFrom(o);
        }
        return *this;
    }
    ~SmallList() {
        clear();
        ReleaseRoom();
    }

    T* data() { return Data(); }
    const T* data() const { return Data(); }
    size_t size() const { return Size(); }
    size_t capacity() const { return Cap(); }
    bool empty() const { return size() == 0; }

    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size() - 1]; }
    const T& back() const { return data()[size() - 1]; }

    void reserve(size_t n) {
        if (n > capacity()) Grow(n);
    }

    void push_back(const T& v) { insert(end(), v); }
    void push_back(T&& v) { insert(end(), std::move(v)); }

    T* insert(const T* pos, T v) {
        const size_t at = Index(pos);
        const size_t n = size();
        if (n == capacity()) Grow(NextCapacity(n + 1));
        T* d = data();
        if (at == n) {
            ::new (static_cast<void*>(d + n)) T(std::move(v));
        } else {
            ::new (static_cast<void*>(d + n)) T(std::move(d[n - 1]));
            std::move_backward(d + at, d + n - 1, d + n);
            d[at] = std::move(v);
        }
        SetSize(n + 1);
        return d + at;
    }

    // The range may come from this list.
    template <class It>
    T* insert(const T* pos, It first, It last) {
        const size_t at = Index(pos);
        const size_t n = static_cast<size_t>(std::distance(first, last));
        if (n == 0) return data() + at;
        const size_t had = size();
        if (had + n > capacity()) {
            GrowAround(at, first, n);
        } else {
            T* d = data();
            std::uninitialized_copy(first, last, d + had);
            std::rotate(d + at, d + had, d + had + n);
        }
        SetSize(Checked(had + n));
        return data() + at;
    }

    T* erase(const T* pos) { return erase(pos, pos + 1); }
    T* erase(const T* first, const T* last) {
        const size_t at = Index(first), n = static_cast<size_t>(last - first);
        if (n == 0) return data() + at;
        T* d = data();
        const size_t had = size();
        std::move(d + at + n, d + had, d + at);
        std::destroy(d + had - n, d + had);
        SetSize(had - n);
        return d + at;
    }

    void clear() {
        std::destroy(begin(), end());
        SetSize(0);
    }

    // Gives back the room beyond the elements (a lone element goes back into
    // the inline room).
    void shrink_to_fit() {
        if (!OnHeap() || capacity() == size()) return;
        if (size() <= InlineCount) {
            T* old = data();
            const auto oldCap = static_cast<uint32_t>(capacity());
            const bool one = size() == 1;
            if (one) ::new (static_cast<void*>(InlineSlot())) T(std::move(old[0]));
            std::destroy(old, old + size());
            FreeRoom(old, oldCap);
            this->ForgetRoom(one);
            return;
        }
        Grow(size());
    }

    void swap(SmallList& o) noexcept { this->SwapWith(o); }

  private:
    size_t Index(const T* pos) const { return static_cast<size_t>(pos - data()); }
    size_t NextCapacity(size_t needed) const {
        return std::max<size_t>(needed, capacity() ? capacity() * 2 : 1);
    }
    static uint32_t Checked(size_t n) {
        if (n > UINT32_MAX) throw std::length_error("list too long");
        return static_cast<uint32_t>(n);
    }

    // Moves the elements into a block of `n` places.
    void Grow(size_t n) {
        const uint32_t cap = Checked(n);
        const size_t had = size();
        T* fresh = NewRoom(cap);
        std::uninitialized_move(begin(), end(), fresh);
        DestroyAndRelease();
        AdoptRoom(fresh, cap);
        SetSize(had);
    }

    // A new block with `n` copies of the range at `at`, the elements around it.
    template <class It>
    void GrowAround(size_t at, It first, size_t n) {
        const size_t had = size();
        const uint32_t cap = Checked(NextCapacity(had + n));
        T* fresh = NewRoom(cap);
        T* d = data();
        std::uninitialized_move(d, d + at, fresh);
        std::uninitialized_copy_n(first, n, fresh + at);
        std::uninitialized_move(d + at, d + had, fresh + at + n);
        DestroyAndRelease();
        AdoptRoom(fresh, cap);
        SetSize(had);
    }

    // Destroys the (moved-from) elements and gives back a heap block.
    void DestroyAndRelease() {
        std::destroy(begin(), end());
        ReleaseRoom();
    }
};

template <class T, unsigned N, bool B>
void swap(SmallList<T, N, B>& a, SmallList<T, N, B>& b) noexcept {
    a.swap(b);
}

}  // namespace html
