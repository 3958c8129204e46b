#pragma once
// PalmDOC books (type TEXt, creator REAd): record 0 with the text's length and
// record count, then the text in compressed 4096-byte pieces. MobiPocket
// books start with the same record 0 and the same text records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tools/palmdb/PalmDatabase.h"
#include "platform/tools/palmdb/PalmDocCompression.h"
#include "platform/winapi/InputLimits.h"

namespace palmdb {

inline constexpr const char* PalmDocType = "TEXt";
inline constexpr const char* PalmDocCreator = "REAd";
inline constexpr uint16_t StoredUncompressed = 1;
inline constexpr uint16_t PalmDocCompressed = 2;
inline constexpr size_t DocHeaderBytes = 16;
// The most text a reader decodes of one book (what an import takes in): a
// damaged count can make no reader take more memory than that.
inline constexpr size_t MaxDecodedTextBytes = winapi::MaxImportedFileBytes;

// The text cut into 4096-byte pieces, each compressed alone.
std::vector<std::string> CompressTextRecords(std::string_view text,
                                             const CompressOptions& options = {});
// The 16 bytes of record 0 (the last two bytes: the reading position, or the
// MobiPocket encryption field; both 0 here).
std::string DocHeaderRecord(size_t textLength, size_t recordCount);

// The whole PalmDOC database of a text with its database name.
std::string MakePalmDocBook(std::string_view text, const std::string& name, std::string& error);

// Cuts a text record down to its text (MobiPocket appends entries to each
// record); false when the entries are damaged.
using TrailingStrip = bool (*)(std::string_view& record, uint32_t flags);

// The text records 1..count of a database (PalmDOC or MobiPocket) decoded
// and joined; each decodes to at most `perRecord` bytes and the whole to at
// most `total`. False with why on a damaged record.
bool DecodeTextRecords(const DatabaseView& db, uint16_t compression, size_t count, size_t perRecord,
                       size_t total, std::string& text, std::string& error,
                       TrailingStrip strip = nullptr, uint32_t stripFlags = 0);

// The text of a PalmDOC database; false with why when it is damaged or uses
// a compression this reader does not know.
bool ReadPalmDocBook(const DatabaseView& db, std::string& text, std::string& error);

}  // namespace palmdb
