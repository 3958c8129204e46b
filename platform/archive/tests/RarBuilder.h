#pragma once
// Writes small stored (uncompressed) rar archives block by block, with their
// header and file checksums, so that tests need no rar packer.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace archives::testing {

struct RarEntry {
    std::string Name;  // "/" separators
    std::string Data;
    bool Encrypted = false;
    bool BadCrc = false;
};

class RarBuilder {
  public:
    static std::string Build(const std::vector<RarEntry>& entries) {
        std::string out("Rar!\x1a\x07\x00", 7);
        out += Block(0x73, 0, std::string(6, '\0'));
        for (const RarEntry& e : entries) out += FileBlock(e);
        out += Block(0x7b, 0x4000, "");
        return out;
    }
    static void Write(const std::string& fsPath, const std::vector<RarEntry>& entries) {
        std::ofstream(fsPath, std::ios::binary) << Build(entries);
    }

  private:
    static void Put(std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    static uint32_t Crc(const std::string& s) {
        return static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
    }
    // Type, flags, size and the rest, preceded by the low half of their CRC.
    static std::string Block(int type, uint16_t flags, const std::string& rest) {
        std::string body;
        Put(body, static_cast<uint32_t>(type), 1);
        Put(body, flags, 2);
        Put(body, static_cast<uint32_t>(rest.size() + 7), 2);
        body += rest;
        std::string out;
        Put(out, Crc(body) & 0xffff, 2);
        return out + body;
    }
    static std::string FileBlock(const RarEntry& e) {
        std::string rest;
        Put(rest, static_cast<uint32_t>(e.Data.size()), 4);  // packed size
        Put(rest, static_cast<uint32_t>(e.Data.size()), 4);  // unpacked size
        Put(rest, 3, 1);                                     // made on Unix
        Put(rest, Crc(e.Data) ^ (e.BadCrc ? 0x5a5a5a5au : 0u), 4);
        Put(rest, 0x5a210000u, 4);  // 2025-01-01 as a DOS date
        Put(rest, 20, 1);           // version needed
        Put(rest, 0x30, 1);         // stored
        Put(rest, static_cast<uint32_t>(e.Name.size()), 2);
        Put(rest, 0100644, 4);
        rest += e.Name;
        const uint16_t flags = 0x8000 | (e.Encrypted ? 0x04 : 0);
        return Block(0x74, flags, rest) + e.Data;
    }
};

}  // namespace archives::testing
