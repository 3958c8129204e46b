/*
 * Packs bytes as separately compressed chunks behind a size table, and unpacks them once the table
 * has been checked. CompressChunked and UncompressChunked work in memory and keep the rules of the
 * form; the file functions wrap them with a size-limited read, error log lines and a whole-file
 * write. On the way back, ChunkedFormLength must accept the table before InflateChunks runs,
 * because the latter reads sizes and offsets without checking them again. Output is written only
 * after the whole result exists in memory, so damaged input never reaches the output file.
 */
#include "bookdoc/ChunkCodec.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "bookdoc/BookFileRead.h"
#include "bookdoc/ByteFields.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "platform/winapi/InputLimits.h"
#include "platform/zlib/Zlib.h"

namespace bookdoc {

namespace {

bool ReadSource(const std::string& path, std::string& bytes) {
    return core::ReadWholeFileWithin(path, winapi::MaxBookFileBytes, bytes) ==
           core::ReadOutcome::Read;
}

// Expects `packed` to be empty, since it only appends. Empty data gives a count of 0, a length of
// 0 and no streams, 8 bytes in all.
bool CompressChunks(std::string_view data, std::string& packed) {
    // Rounds up: 10000 bytes give 3 chunks, two of 4096 and one of 1808.
    const size_t n = (data.size() + ChunkSize - 1) / ChunkSize;
    std::vector<uint32_t> sizes;
    sizes.reserve(n);
    // The table precedes the streams but needs their sizes, so the streams are gathered apart and
    // joined at the end.
    std::string streams;
    streams.reserve(data.size() / 2 + 64);
    for (size_t p = 0; p < data.size(); p += ChunkSize) {
        const size_t before = streams.size();
        if (!zlib::Compress(data.substr(p, ChunkSize), streams)) return false;
        sizes.push_back(static_cast<uint32_t>(streams.size() - before));
    }
    packed.reserve(8 + 4 * n + streams.size());
    AppendLe32(packed, static_cast<uint32_t>(n));
    AppendLe32(packed, static_cast<uint32_t>(data.size()));
    for (uint32_t s : sizes) AppendLe32(packed, s);
    packed += streams;
    return true;
}

// Inflates the n chunks of a form whose table has been checked.
bool InflateChunks(std::string_view packed, uint32_t n, uint32_t length, std::string& data) {
    // A hostile length must not reserve memory that the data cannot fill.
    data.reserve(std::min<uint64_t>(length, 64 * static_cast<uint64_t>(packed.size())));
    size_t at = 8 + 4 * static_cast<size_t>(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t size = ReadLe32(packed, 8 + 4 * static_cast<size_t>(i));
        // Every chunk but the last is full; the last takes the rest, 10000 - 4096 * 2 = 1808.
        const size_t chunk =
            (i + 1 < n) ? ChunkSize : length - static_cast<size_t>(ChunkSize) * (n - 1);
        // A chunk that holds more or less than its share is damage.
        if (!zlib::Uncompress(packed.substr(at, size), chunk, data)) return false;
        at += size;
    }
    return true;
}

}  // namespace

bool CompressChunked(std::string_view data, std::string& packed) {
    packed.clear();
    // This bound also keeps the 32-bit casts of the count and the length lossless.
    if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
    if (LoggedOnOutOfMemory("compress", false, [&] { return CompressChunks(data, packed); }))
        return true;
    // A failure partway may leave a piece of the table behind, so the caller gets an empty string
    // instead.
    packed.clear();
    return false;
}

int64_t ChunkedFormLength(std::string_view packed) {
    if (packed.size() < 8) return -1;
    const uint32_t n = ReadLe32(packed, 0);
    // Signed numbers in the form: a negative count or length is damage.
    if (n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return -1;
    // Computed in 64 bits, because four times the largest accepted count does not fit in 32.
    const uint64_t tableEnd = 8 + 4 * static_cast<uint64_t>(n);
    if (tableEnd > packed.size()) return -1;
    uint64_t total = tableEnd;
    for (uint32_t i = 0; i < n; ++i) {
        total += ReadLe32(packed, 8 + 4 * static_cast<size_t>(i));
        // Checked after every addition, so the sum stops at the first size that runs past the
        // data.
        if (total > packed.size()) return -1;
    }
    return static_cast<int64_t>(total);
}

bool UncompressChunked(std::string_view packed, std::string& data) {
    data.clear();
    // Comes first: it proves that the 8 header bytes and the whole table are there to be read.
    const int64_t formLength = ChunkedFormLength(packed);
    if (formLength < 0) return false;
    const uint32_t n = ReadLe32(packed, 0);
    const uint32_t length = ReadLe32(packed, 4);
    // No book is larger than a book file may be, whatever the form says.
    if (length > winapi::MaxBookFileBytes) return false;
    // The count follows from the length; anything else is a damaged table.
    if (n != (static_cast<uint64_t>(length) + ChunkSize - 1) / ChunkSize) return false;
    if (LoggedOnOutOfMemory("uncompress", false,
                            [&] { return InflateChunks(packed, n, length, data); }))
        return true;
    data.clear();
    data.shrink_to_fit();
    return false;
}

bool PackFileChunked(const std::string& sourcePath, std::string& packed) {
    packed.clear();
    std::string source;
    if (!ReadSource(sourcePath, source)) {
        core::WriteErrorLog("cannot read file: " + sourcePath);
        return false;
    }
    if (!CompressChunked(source, packed)) {
        core::WriteErrorLog("cannot compress file: " + sourcePath);
        return false;
    }
    return true;
}

bool CompressChunkedFile(const std::string& sourcePath, const std::string& outputPath) {
    std::string packed;
    // PackFileChunked has already logged the reason, so nothing is added here.
    if (!PackFileChunked(sourcePath, packed)) return false;
    if (!core::WriteWholeFile(outputPath, packed)) {
        core::WriteErrorLog("cannot write file: " + outputPath);
        return false;
    }
    return true;
}

bool UncompressChunkedFile(const std::string& packedPath, const std::string& outputPath,
                           bool deleteInput) {
    std::string packed;
    if (!ReadSource(packedPath, packed)) {
        core::WriteErrorLog("cannot read file: " + packedPath);
        return false;
    }
    std::string data;
    if (!UncompressChunked(packed, data)) {
        core::WriteErrorLog("damaged compressed data: " + packedPath);
        return false;
    }
    // The safe write replaces the output in one step, so an in-place call
    // needs no separate delete of the input.
    if (!core::WriteWholeFile(outputPath, data)) {
        core::WriteErrorLog("cannot write file: " + outputPath);
        return false;
    }
    // Runs only after a successful write, so any failure keeps the packed file. With equal paths
    // the input is already the new output, and deleting it would lose the result.
    if (deleteInput && packedPath != outputPath)
        core::FileOperation(core::FaDeleteFiles, packedPath);
    return true;
}

bool UncompressFcFileBody(const std::string& packedPath, const std::string& outputPath,
                          bool deleteInput) {
    return UncompressChunkedFile(packedPath, outputPath, deleteInput);
}

}  // namespace bookdoc
