#pragma once
// A sequence with a movable hole: a change in the middle moves the hole to
// it, which costs the distance from the last change rather than the length
// of what follows. Edits that walk through a book one after another thus
// cost the book once, not once per edit.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace html {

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
    // Takes the items over without copying them.
    void Adopt(std::vector<T>&& items) {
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
    std::vector<T> data_;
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
        data_.resize(data_.size() + extra);
        std::move_backward(data_.begin() + static_cast<long>(gapEnd_),
                           data_.begin() + static_cast<long>(gapEnd_ + tail), data_.end());
        gapEnd_ += extra;
    }
};

}  // namespace html
