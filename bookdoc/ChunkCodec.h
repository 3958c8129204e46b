#pragma once
// The chunked zlib form: a 32-bit chunk count, the 32-bit uncompressed length,
// one 32-bit compressed size per chunk, then one zlib stream per 4096-byte
// chunk. It is the compressed body of own book files and the compressed entry
// of Rocket containers. The readers trust nothing in the table: the count must
// match the length, the sizes must lie inside the data, and every chunk must
// inflate to exactly its length.
#include <cstdint>
#include <string>
#include <string_view>

namespace bookdoc {

inline constexpr int32_t ChunkSize = 4096;

// The chunked form of the bytes. False only when zlib or the memory fails or
// the data is longer than the form can describe.
bool CompressChunked(std::string_view data, std::string& packed);

// The bytes described by the chunked form at the start of `packed`; bytes after
// the last stream are ignored. False (and `data` empty) for a damaged form,
// for one that announces more bytes than a book file may hold (refused before
// anything is allocated) and when the memory runs out.
bool UncompressChunked(std::string_view packed, std::string& data);

// The byte length of the chunked form at the start of `packed` (table and
// streams), or -1 when the table does not fit in it.
int64_t ChunkedFormLength(std::string_view packed);

// The chunked form of the file at sourcePath. False, with a line in the error
// log, when the source is missing or larger than a book file may be, or cannot
// be compressed; a source that cannot be read is never packed as empty.
bool PackFileChunked(const std::string& sourcePath, std::string& packed);

// Replaces outputPath by the chunked form of the file at sourcePath (the two
// may be the same path). False, with outputPath untouched, when the source is
// missing or larger than a book file may be, or the output cannot be written.
bool CompressChunkedFile(const std::string& sourcePath, const std::string& outputPath);

// Writes the file described by the chunked form at packedPath to outputPath,
// replacing it; with deleteInput the packed file is deleted after reading (the
// two may then be the same path). A damaged form writes nothing, keeps the
// packed file and leaves a line in the error log: the result is then False.
bool UncompressChunkedFile(const std::string& packedPath, const std::string& outputPath,
                           bool deleteInput);
// The same operation under the name the own-book-file readers use.
bool UncompressFcFileBody(const std::string& packedPath, const std::string& outputPath,
                          bool deleteInput);

}  // namespace bookdoc
