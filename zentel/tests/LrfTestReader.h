#pragma once
// A small reader of LRF books for the tests: header, object table, objects
// and their tags.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/zlib/Zlib.h"

namespace zentel_test {

inline uint16_t U16(const std::string& d, size_t p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(d[p]) |
                                 (static_cast<uint8_t>(d[p + 1]) << 8));
}
inline uint32_t U32(const std::string& d, size_t p) {
    return U16(d, p) | (uint32_t(U16(d, p + 2)) << 16);
}

inline std::string Inflate(const std::string& packed, size_t size) {
    std::string out;
    if (!zlib::Uncompress(packed, size, out)) return "<inflate failed>";
    return out;
}

struct LrfObject {
    uint32_t id = 0;
    uint16_t type = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string bytes;   // whole object
    std::string info;    // bytes between the head and the stream part (or the end)
    std::string stream;  // stream data as stored (packed or not)
    bool hasStream = false;
    uint16_t streamFlags = 0;
};

struct LrfBook {
    std::string file;
    std::vector<LrfObject> objects;  // table order
    std::map<uint32_t, size_t> byId;
    std::string error;

    const LrfObject* Find(uint32_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : &objects[it->second];
    }
    uint32_t Count() const { return U32(file, 16); }
    uint32_t TableOffset() const { return U32(file, 24); }
    std::string DocInfo() const {  // UTF-16LE as stored, inflated
        uint16_t n = U16(file, 76);
        std::string packed = file.substr(84, n);
        return Inflate(packed.substr(4), U32(packed, 0));
    }
    // Unpacked stream data of an object.
    std::string StreamData(const LrfObject& o) const {
        if (o.streamFlags & 0x100) return Inflate(o.stream.substr(4), U32(o.stream, 0));
        return o.stream;
    }
};

inline LrfBook ReadLrf(const std::string& file) {
    LrfBook book;
    book.file = file;
    if (file.size() < 84 || file.compare(0, 8, std::string("L\0R\0F\0\0\0", 8)) != 0) {
        book.error = "bad header";
        return book;
    }
    uint32_t count = U32(file, 16), table = U32(file, 24);
    if (table + uint64_t(count) * 16 > file.size()) {
        book.error = "table outside the file";
        return book;
    }
    for (uint32_t i = 0; i < count; ++i) {
        LrfObject o;
        o.id = U32(file, table + 16 * i);
        o.offset = U32(file, table + 16 * i + 4);
        o.size = U32(file, table + 16 * i + 8);
        if (o.offset + uint64_t(o.size) > file.size() || o.size < 10) {
            book.error = "object outside the file";
            return book;
        }
        o.bytes = file.substr(o.offset, o.size);
        o.type = U16(o.bytes, 6);
        // Walk to the stream size tag or the end: the info part has tags of
        // various sizes, so find the stream from the end instead.
        size_t end = o.bytes.size() - 2;
        size_t infoEnd = end;
        if (end >= 2 && U16(o.bytes, end - 2) == lrfcommon::TagStreamEnd) {
            // Search the stream size tag whose size matches.
            for (size_t p = 8; p + 8 <= end; p += 2) {
                if (U16(o.bytes, p) == lrfcommon::TagStreamSize &&
                    U16(o.bytes, p + 6) == lrfcommon::TagStreamStart &&
                    p + 8 + U32(o.bytes, p + 2) + 2 == end) {
                    o.hasStream = true;
                    o.stream = o.bytes.substr(p + 8, U32(o.bytes, p + 2));
                    infoEnd = p;
                    break;
                }
            }
        }
        o.info = o.bytes.substr(8, infoEnd - 8);
        for (size_t p = 0; p + 4 <= o.info.size(); p += 2)
            if (U16(o.info, p) == lrfcommon::TagStreamFlags) o.streamFlags = U16(o.info, p + 2);
        book.byId[o.id] = book.objects.size();
        book.objects.push_back(std::move(o));
    }
    return book;
}

// UTF-16LE bytes of an ASCII/UTF-8 text (BMP only), for comparisons.
inline std::string W(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

inline std::string Tag(uint16_t code) {
    std::string s;
    s += static_cast<char>(code & 0xFF);
    s += static_cast<char>(code >> 8);
    return s;
}
inline std::string Tag16(uint16_t code, uint16_t v) {
    return Tag(code) + Tag(v);
}
inline std::string Tag32(uint16_t code, uint32_t v) {
    return Tag(code) + Tag(static_cast<uint16_t>(v & 0xFFFF)) + Tag(static_cast<uint16_t>(v >> 16));
}

}  // namespace zentel_test
