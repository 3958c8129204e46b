/*
 * Keeps the characters in one of three gap buffers and moves them all to a wider one when a new
 * character does not fit. Both writing methods call Fit first, which gives the character a byte in
 * the alphabet or widens through WidenTo, and encode only at the width then reached. No method
 * here narrows the sequence again.
 */
#include "platform/html/CharSeq.h"

#include <algorithm>

namespace html {

namespace {
constexpr char32_t BasicPlaneEnd = 0x10000;
constexpr size_t AlphabetSize = 256;
}  // namespace

void CharSeq::Reserve(size_t count) {
    reserved_ = count;
    if (width_ == 1) bytes_.Reserve(count);
    if (width_ == 2) units_.Reserve(count);
    if (width_ == 4) wide_.Reserve(count);
}

void CharSeq::Fit(char32_t c) {
    if (width_ == 4) return;
    if (c >= BasicPlaneEnd) return WidenTo(4);
    if (width_ == 2) return;
    // The table of 65536 entries is made at the first character, so an empty sequence does not pay
    // for it.
    if (byteOf_.empty()) byteOf_.assign(BasicPlaneEnd, 0);
    if (byteOf_[c] != 0) return;
    if (alphabet_.size() == AlphabetSize) return WidenTo(2);
    alphabet_.push_back(c);
    // Holds the place plus one: the 256th character stores 256, which would not fit a byte.
    byteOf_[c] = static_cast<uint16_t>(alphabet_.size());
}

void CharSeq::WidenTo(int width) {
    const size_t n = size();
    if (width == 2) {
        BigVector<char16_t> units;
        units.reserve(std::max(n, reserved_));
        for (size_t i = 0; i < n; ++i) units.push_back(static_cast<char16_t>((*this)[i]));
        units_.Adopt(std::move(units));
    } else {
        BigVector<char32_t> wide;
        wide.reserve(std::max(n, reserved_));
        for (size_t i = 0; i < n; ++i) wide.push_back((*this)[i]);
        wide_.Adopt(std::move(wide));
        units_ = {};
    }
    bytes_ = {};
    alphabet_ = {};
    byteOf_ = {};
    // Set last, because size() and operator[] above still read the old buffer through the old
    // width.
    width_ = width;
}

void CharSeq::push_back(char32_t c) {
    Fit(c);
    if (width_ == 1)
        bytes_.PushBack(ByteOf(c));
    else if (width_ == 2)
        units_.PushBack(static_cast<char16_t>(c));
    else
        wide_.PushBack(c);
}

void CharSeq::Replace(size_t pos, size_t count, const CharSeq& items) {
    const size_t n = items.size();
    // Fits them all before encoding one: a late character may widen the sequence and change how
    // the earlier ones are stored.
    for (size_t i = 0; i < n; ++i) Fit(items[i]);
    auto noMove = [](auto&, bool) {};
    if (width_ == 1) {
        std::vector<uint8_t> put(n);
        for (size_t i = 0; i < n; ++i) put[i] = ByteOf(items[i]);
        bytes_.Replace(pos, count, put, noMove);
    } else if (width_ == 2) {
        std::vector<char16_t> put(n);
        for (size_t i = 0; i < n; ++i) put[i] = static_cast<char16_t>(items[i]);
        units_.Replace(pos, count, put, noMove);
    } else {
        std::vector<char32_t> put(n);
        for (size_t i = 0; i < n; ++i) put[i] = items[i];
        wide_.Replace(pos, count, put, noMove);
    }
}

CharSeq::operator std::u32string() const {
    std::u32string s;
    s.reserve(size());
    for (size_t i = 0; i < size(); ++i) s += (*this)[i];
    return s;
}

bool operator==(const CharSeq& a, const std::u32string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace html
