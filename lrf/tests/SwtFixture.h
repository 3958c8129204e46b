#pragma once
// A small width-table file for the tests: whole sizes from `first` to
// `last`, four styles, up to three code-page sections. Every table carries
// its own coordinates so that a test sees which one was loaded: 'A' holds
// the size, 'B' the style + 1, 'C' the section + 1. The regular blank is
// `blank` (plus `BlankStep` for each size above the first), the bold ones
// one wider; the other characters are 5 to 7 px, or
// `Letter` px (`BoldLetter` in the bold styles) when those are set.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace lrftest {

struct SwtFixture {
    int First = 14;
    int Last = 32;
    int Sections = 3;
    int Blank = 6;
    int BlankStep = 0;
    int Letter = 0;
    int BoldLetter = 0;
    std::string Family = "Fixture";
};

inline void PutBytes(std::string& out, const void* data, size_t n) {
    out.append(static_cast<const char*>(data), n);
}

inline std::string SwtHeader(const SwtFixture& f) {
    std::string h;
    int16_t lastIndex = static_cast<int16_t>(f.Last - f.First);
    int32_t firstBlock = 256;
    int16_t nameLength = static_cast<int16_t>(f.Family.size());
    float smallest = static_cast<float>(f.First), largest = static_cast<float>(f.Last);
    int16_t dims = 1, styles = 4, sections = static_cast<int16_t>(f.Sections), length = 257;
    int32_t count = lastIndex + 1, lower = 0;
    PutBytes(h, &lastIndex, 2);
    PutBytes(h, &firstBlock, 4);
    PutBytes(h, &nameLength, 2);
    h += f.Family;
    PutBytes(h, &smallest, 4);
    PutBytes(h, &largest, 4);
    PutBytes(h, &dims, 2);
    PutBytes(h, &count, 4);
    PutBytes(h, &lower, 4);
    for (int s = f.First; s <= f.Last; ++s) {
        float size = static_cast<float>(s);
        PutBytes(h, &size, 4);
    }
    PutBytes(h, &styles, 2);
    PutBytes(h, &sections, 2);
    PutBytes(h, &length, 2);
    h.resize(255, '\0');
    return h;
}

inline std::string SwtBlock(const SwtFixture& f, int section, int size, int style) {
    std::string b(257, '\0');
    bool bold = style == 1 || style == 3;
    int letter = bold && f.BoldLetter > 0 ? f.BoldLetter : f.Letter;
    for (int c = 33; c < 256; ++c)
        b[static_cast<size_t>(c)] = static_cast<char>(letter > 0 ? letter : 5 + c % 3);
    b[32] = static_cast<char>(f.Blank + (size - f.First) * f.BlankStep + (bold ? 1 : 0));
    b['A'] = static_cast<char>(size);
    b['B'] = static_cast<char>(style + 1);
    b['C'] = static_cast<char>(section + 1);
    b[256] = static_cast<char>(size + 5);
    return b;
}

inline void WriteSwt(const std::string& fsPath, const SwtFixture& f = {}) {
    std::string file = SwtHeader(f);
    for (int c = 0; c < f.Sections; ++c)
        for (int s = f.First; s <= f.Last; ++s)
            for (int j = 0; j < 4; ++j) file += SwtBlock(f, c, s, j);
    std::ofstream(fsPath, std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
}

}  // namespace lrftest
