#pragma once
// Small device font files built byte by byte for the tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devfontstest {

inline void PutBe16(std::string& out, uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

inline void PutBe32(std::string& out, uint32_t v) {
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFF);
}

// A Palm font: the header, a strip of `rowWords` words by `height` rows
// (every byte `ink`), and the locations of codes first+1 .. last+2 after the
// first one (which is 0).
inline std::string PalmFont(int first, int last, int height, int rowWords,
                            const std::vector<uint32_t>& locations, uint8_t ink = 0x81) {
    std::string f;
    const uint32_t header[13] = {0x9000,
                                 static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(last),
                                 8,
                                 0,
                                 0,
                                 8,
                                 static_cast<uint32_t>(height),
                                 0,
                                 8,
                                 2,
                                 0,
                                 static_cast<uint32_t>(rowWords)};
    for (uint32_t v : header) PutBe16(f, v);
    f += std::string(static_cast<size_t>(rowWords) * 2 * height, static_cast<char>(ink));
    PutBe16(f, 0);
    for (uint32_t l : locations) PutBe16(f, l);
    return f;
}

// Locations of `count` glyphs of the same width.
inline std::vector<uint32_t> EvenLocations(int count, int width) {
    std::vector<uint32_t> out;
    for (int i = 1; i <= count; ++i) out.push_back(static_cast<uint32_t>(i * width));
    return out;
}

// A full font from code 32 to `last`, glyphs 5 wide, the missing symbol 7.
inline std::string TextFont(int last = 255) {
    std::vector<uint32_t> l = EvenLocations(last - 32 + 1, 5);
    l.push_back(l.back() + 7);
    const int rowWords = static_cast<int>((l.back() + 15) / 16);
    return PalmFont(32, last, 10, rowWords, l);
}

// A Palm database of the records: header, 8-byte entries, the records.
inline std::string Pdb(const std::vector<std::string>& records) {
    std::string db(76, '\0');
    PutBe16(db, static_cast<uint32_t>(records.size()));
    uint32_t at = static_cast<uint32_t>(78 + 8 * records.size());
    for (const std::string& r : records) {
        PutBe32(db, at);
        PutBe32(db, 0);
        at += static_cast<uint32_t>(r.size());
    }
    for (const std::string& r : records) db += r;
    return db;
}

// A resource database of (type, data) resources: 10-byte entries.
inline std::string Prc(const std::vector<std::pair<std::string, std::string>>& resources) {
    std::string db(76, '\0');
    PutBe16(db, static_cast<uint32_t>(resources.size()));
    uint32_t at = static_cast<uint32_t>(78 + 10 * resources.size());
    for (const auto& [type, data] : resources) {
        db += type;
        PutBe16(db, 1000);
        PutBe32(db, at);
        at += static_cast<uint32_t>(data.size());
    }
    for (const auto& r : resources) db += r.second;
    return db;
}

struct MobiFontSpec {
    int PointSize;
    bool Italic, Bold;
    std::string Name;
    std::string Record;
};

// A font record: first code, glyph count and 12-byte glyph records with the
// metrics A, B and C.
inline std::string MobiRecord(int first, const std::vector<std::array<int, 3>>& metrics) {
    std::string r(4, '\0');
    PutBe16(r, static_cast<uint32_t>(first));
    PutBe16(r, static_cast<uint32_t>(metrics.size()));
    r += std::string(4, '\0');  // to the glyph records at record offset 12
    for (const auto& m : metrics) {
        std::string g(12, '\0');
        g[4] = static_cast<char>(m[0]);
        g[5] = static_cast<char>(m[1]);
        g[6] = static_cast<char>(m[2]);
        r += g;
    }
    return r;
}

// A MobiType font database: the name, the count at 71, the record list at
// 78, record 0 the directory (entries from 1360), then the font records.
inline std::string MobiDatabase(const std::vector<MobiFontSpec>& fonts, int count = -1,
                                const std::string& name = "blue highway fonts") {
    const size_t n = fonts.size() + 1;
    std::string db = name;
    db.resize(71, '\0');
    db += static_cast<char>(count < 0 ? static_cast<int>(n) : count);
    db.resize(78, '\0');
    std::string directory(1360 + 184 * fonts.size(), '\0');
    for (size_t j = 0; j < fonts.size(); ++j) {
        const size_t e = 1360 + 184 * j;
        directory[e + 64] = static_cast<char>(fonts[j].PointSize);
        directory[e + 69] = fonts[j].Italic ? 1 : 0;
        directory[e + 70] = fonts[j].Bold ? 1 : 0;
        std::string name60 = fonts[j].Name;
        name60.resize(60, ' ');
        directory.replace(e + 72, 60, name60);
    }
    uint32_t at = static_cast<uint32_t>(78 + 8 * n);
    PutBe32(db, at);
    PutBe32(db, 0);
    at += static_cast<uint32_t>(directory.size());
    for (const auto& f : fonts) {
        PutBe32(db, at);
        PutBe32(db, 0);
        at += static_cast<uint32_t>(f.Record.size());
    }
    db += directory;
    for (const auto& f : fonts) db += f.Record;
    return db;
}

}  // namespace devfontstest
