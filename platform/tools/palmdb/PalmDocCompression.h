#pragma once
// The PalmDOC compression: an LZ77 of distances up to 2047 and lengths 3 to
// 10, literal runs of up to eight bytes, and a space followed by a letter
// coded as one byte. Each record is compressed alone.
#include <cstddef>
#include <string>
#include <string_view>

namespace palmdb {

// The uncompressed size of a PalmDOC and MobiPocket text record.
inline constexpr size_t TextRecordBytes = 4096;
inline constexpr size_t MaxDistance = 2047;
inline constexpr size_t MinMatch = 3, MaxMatch = 10;

struct CompressOptions {
    // A byte (0..255) that never stands next to itself in the compressed
    // bytes (it travels alone, in a run of one): a placeholder made of it
    // that the caller replaces in the made file afterwards is then found only
    // where the caller put it, never in the compressed text. -1: none.
    int KeptApart = -1;
};

// The compressed form of one piece of text.
std::string CompressPalmDoc(std::string_view piece, const CompressOptions& options = {});

// Appends the bytes of one compressed record to `out`. False when the record
// is damaged: a distance of 0 or beyond what was decoded, a run or pair cut
// off by the record's end, or more than `maxOut` bytes decoded. `out` then
// holds what was decoded before the damage.
bool DecompressPalmDoc(std::string_view record, size_t maxOut, std::string& out);

}  // namespace palmdb
