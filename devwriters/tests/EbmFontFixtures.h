#pragma once
// eBookMan font files built byte by byte for the tests: fonts with a chosen
// width per code and a known ink pattern, laid out as .fnt and .seb images.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devwriters/EbmFonts.h"

namespace ebmtest {

inline void PutLe16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void SetLe16(std::string& out, size_t at, uint32_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void SetLe32(std::string& out, size_t at, uint32_t v) {
    SetLe16(out, at, v & 0xFFFF);
    SetLe16(out, at + 2, v >> 16);
}

// The ink of the fixture glyphs: a pattern that differs per code.
inline bool FixtureInk(int code, int x, int y) {
    return (x + 2 * y + code) % 3 == 0;
}

struct FixtureFont {
    int Size = 9, Style = 1;
    std::array<uint8_t, 256> Widths{};
    std::array<uint16_t, 256> Offsets{};
    std::string Block;  // the glyph bits, each glyph from a byte boundary
    int Height() const { return Size - devwriters::GetGlyphHeightReduction(Size, Style); }
};

// A font whose code c is width(c) pixels wide (255: no glyph).
inline FixtureFont MakeFont(int size, int style, const std::function<int(int)>& width) {
    FixtureFont f;
    f.Size = size;
    f.Style = style;
    const int h = f.Height();
    for (int c = 0; c < 256; ++c) {
        const int w = width(c);
        f.Widths[c] = static_cast<uint8_t>(w);
        f.Offsets[c] = static_cast<uint16_t>(f.Block.size());
        if (w == 0 || w == 255) continue;
        std::string bits((static_cast<size_t>(w) * h + 7) / 8, '\0');
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (FixtureInk(c, x, y)) {
                    const int k = y * w + x;
                    bits[static_cast<size_t>(k / 8)] |= static_cast<char>(0x80 >> (k % 8));
                }
        f.Block += bits;
    }
    f.Offsets[0] = 0;
    return f;
}

inline FixtureFont EvenFont(int size = 9, int style = 1, int width = 5) {
    return MakeFont(size, style, [width](int) { return width; });
}

// Where a font's tables landed in a file.
struct TablePlace {
    size_t Bitmap = 0, Code1 = 0, Widths = 0;
};

// The bitmap block, code 0's offset, codes 1 to 255's offsets, the widths.
inline TablePlace AppendTables(std::string& file, const FixtureFont& f) {
    TablePlace p;
    p.Bitmap = file.size();
    file += f.Block;
    PutLe16(file, 0);
    p.Code1 = file.size();
    for (int c = 1; c < 256; ++c) PutLe16(file, f.Offsets[c]);
    p.Widths = file.size();
    file.append(f.Widths.begin(), f.Widths.end());
    return p;
}

struct FixtureEntry {
    FixtureFont Font;
    int TableRef = -1;  // -1: its own data at the default place
    bool Shares = false;
};

inline void PutEntry(std::string& file, int size, int style, int tableRef) {
    PutLe16(file, static_cast<uint32_t>(size));
    PutLe16(file, static_cast<uint32_t>(style));
    PutLe16(file, static_cast<uint32_t>(tableRef));
    PutLe16(file, 0);
}

// An .fnt image: directory, a stop entry, the 28-byte headers in order, then
// each font's tables. Own-data entries get TableRef `base` unless given one.
inline std::string MakeFnt(std::vector<FixtureEntry> entries) {
    const int base = static_cast<int>(8 + 8 * (entries.size() + 1));
    std::string file = "FNT";
    file += std::string(5, '\0');
    for (FixtureEntry& e : entries) {
        if (!e.Shares && e.TableRef < 0) e.TableRef = base;
        PutEntry(file, e.Font.Size, e.Font.Style, e.TableRef);
    }
    PutEntry(file, 0, 0, 0);
    size_t header = static_cast<size_t>(entries.front().TableRef) + 12;
    std::vector<size_t> headers;
    for (const FixtureEntry& e : entries)
        if (!e.Shares) headers.push_back(header), header += 28;
    file.resize(std::max(file.size(), header), '\0');
    size_t k = 0;
    for (const FixtureEntry& e : entries) {
        if (e.Shares) continue;
        const TablePlace p = AppendTables(file, e.Font);
        const size_t at = headers[k++];
        SetLe16(file, at, static_cast<uint32_t>(p.Bitmap - e.TableRef));
        SetLe16(file, at + 4, static_cast<uint32_t>(p.Widths - e.TableRef));
        SetLe16(file, at + 8, static_cast<uint32_t>(p.Code1 - 2 - e.TableRef));
    }
    return file;
}

// A .seb file: 4096 bytes not read, then the image; each own-data entry has
// its header at its TableRef + 12 and its tables after it.
inline std::string MakeSeb(std::vector<FixtureEntry> entries) {
    std::string file(4096, 'x');
    file += "FNT";
    file += std::string(5, '\0');
    const size_t dir = file.size();
    for (size_t i = 0; i <= entries.size(); ++i) PutEntry(file, 0, 0, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        FixtureEntry& e = entries[i];
        if (!e.Shares) {
            e.TableRef = static_cast<int>(file.size() - 4096);
            const size_t header = file.size() + 12;
            file.resize(file.size() + 900, '\0');
            const TablePlace p = AppendTables(file, e.Font);
            const size_t at = 4096 + static_cast<size_t>(e.TableRef);
            SetLe16(file, header, static_cast<uint32_t>(p.Bitmap - at));
            SetLe16(file, header + 4, static_cast<uint32_t>(p.Code1 - at + 814));
            SetLe16(file, header + 8, static_cast<uint32_t>(p.Widths - at - 816));
        }
        std::string entry;
        PutEntry(entry, e.Font.Size, e.Font.Style, e.TableRef);
        file.replace(dir + 8 * i, 8, entry);
    }
    return file;
}

}  // namespace ebmtest
