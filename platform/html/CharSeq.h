#pragma once
// The characters of the text model, held compactly: one byte each while the
// text uses no more than 256 different characters (a book in one or two
// alphabets), two while they all lie in the basic plane, four beyond it.
// Reads give code points whatever the width.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/html/GapBuffer.h"

namespace html {

class CharSeq {
  public:
    size_t size() const {
        return width_ == 1 ? bytes_.size() : width_ == 2 ? units_.size() : wide_.size();
    }
    bool empty() const { return size() == 0; }
    char32_t operator[](size_t i) const {
        if (width_ == 1) return alphabet_[bytes_[i]];
        if (width_ == 2) return units_[i];
        return wide_[i];
    }
    // Bytes per character: 1, 2 or 4.
    int Width() const { return width_; }

    // Room for that many characters, untouched until they come.
    void Reserve(size_t count);
    void push_back(char32_t c);
    // Replaces the characters [pos, pos + count) with those of `items`.
    void Replace(size_t pos, size_t count, const CharSeq& items);

    operator std::u32string() const;
    friend bool operator==(const CharSeq& a, const std::u32string& b);

  private:
    // Makes the present width able to hold c, widening when it cannot.
    void Fit(char32_t c);
    void WidenTo(int width);
    uint8_t ByteOf(char32_t c) const { return static_cast<uint8_t>(byteOf_[c] - 1); }

    int width_ = 1;
    size_t reserved_ = 0;
    GapBuffer<uint8_t> bytes_;
    GapBuffer<char16_t> units_;
    GapBuffer<char32_t> wide_;
    // One byte each: the character of each byte, and for each character of
    // the basic plane its byte plus one (0 while it has none).
    std::vector<char32_t> alphabet_;
    std::vector<uint16_t> byteOf_;
};

}  // namespace html
