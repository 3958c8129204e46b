#pragma once
// The LRF container: header block, packed streams, object table.
#include <cstdint>
#include <string>
#include <string_view>

#include "zentel/Registry.h"

namespace zentel {

struct BookSettingRecord {
    uint32_t reserved = 0;
    uint8_t bindingDirection = 1;
    uint16_t dpi = 0;
    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    uint8_t colorDepth = 1;
};

// u32 unpacked size, then a zlib stream (default level) of the data.
// False when zlib fails.
bool CompressData(std::string_view data, std::string& out);
// TagStreamStart, u32 unpacked size, zlib stream, TagStreamEnd.
bool PackStream(std::string_view data, std::string& out);
// Inflates a zlib stream into exactly `size` bytes; false on any zlib error
// or when the stream does not end within them.
bool InflateBuffer(std::string_view packed, size_t size, std::string& out);

// Thumbnail type from its first two bytes: 17 JPEG, 18 PNG, 19 BMP, 20 GIF.
uint16_t ThumbnailType(std::string_view bytes);

// Padding that ends on a multiple of 16, 16 bytes when already aligned.
inline size_t PaddingFor(size_t position) {
    return 16 - position % 16;
}

// The header block: fixed fields, compressed document information, the
// thumbnail and the padding. False (with a logged error) when the compressed
// information does not fit its 16-bit size field.
bool BuildHeaderBlock(const BookSettingRecord& setting, std::string_view packedDocInfo,
                      std::string_view thumbnail, std::string& out);

struct AssembleResult {
    bool ok = false;
    uint32_t rootId = 0;
    uint32_t tocId = 0;
    uint32_t tocOffset = 0;
    uint32_t tableOffset = 0;
};

// Appends every object of the registry (read from `objects` at its offset
// and size) to `file`, which holds the header block, then the padding and the
// object table, and fills in the header fields. Offsets in the registry
// become file offsets.
AssembleResult AssembleLrfFile(ObjectRegistry& registry, std::string_view objects,
                               std::string& file);

}  // namespace zentel
