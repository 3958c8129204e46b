/*
 * Builds a PalmDOC database from a text, and decodes the text records of a database back into one
 * string. MakePalmDocBook compresses first, because record 0 states how many text records follow
 * it, and then hands everything to WriteDatabase. DecodeTextRecords bounds the count it is given
 * by the records present, and the output by perRecord and total. It needs a view that ReadDatabase
 * accepted, since that one holds at least record 0.
 */
#include "platform/tools/palmdb/PalmDocBook.h"

#include <algorithm>

namespace palmdb {
namespace {

constexpr size_t CompressionOffset = 0;
constexpr size_t RecordCountOffset = 8;
constexpr size_t RecordSizeOffset = 10;

}  // namespace

std::vector<std::string> CompressTextRecords(std::string_view text,
                                             const CompressOptions& options) {
    std::vector<std::string> records;
    records.reserve(text.size() / TextRecordBytes + 1);
    for (size_t at = 0; at < text.size(); at += TextRecordBytes)
        records.push_back(CompressPalmDoc(text.substr(at, TextRecordBytes), options));
    return records;
}

// The length is that of the uncompressed text, and the count leaves out record 0 itself.
std::string DocHeaderRecord(size_t textLength, size_t recordCount) {
    std::string r;
    PutU16(r, PalmDocCompressed);
    PutU16(r, 0);
    PutU32(r, static_cast<uint32_t>(textLength));
    PutU16(r, static_cast<uint32_t>(recordCount));
    PutU16(r, TextRecordBytes);
    PutU32(r, 0);
    return r;
}

std::string MakePalmDocBook(std::string_view text, const std::string& name, std::string& error) {
    Database db;
    db.Name = name;
    db.Type = PalmDocType;
    db.Creator = PalmDocCreator;
    db.CreationTime = db.ModificationTime = PalmTimeNow();
    std::vector<std::string> records = CompressTextRecords(text);
    // An empty text still gets one (empty) text record: readers look for one.
    if (records.empty()) records.emplace_back();
    db.Records.push_back(DocHeaderRecord(text.size(), records.size()));
    for (std::string& r : records) db.Records.push_back(std::move(r));
    return WriteDatabase(db, error);
}

bool DecodeTextRecords(const DatabaseView& db, uint16_t compression, size_t count, size_t perRecord,
                       size_t total, std::string& text, std::string& error, TrailingStrip strip,
                       uint32_t stripFlags) {
    // A file cut short gives the text of the records it holds, the last one
    // (which is cut) as far as it goes.
    if (db.CutShort && count + 1 > db.Records.size()) {
        count = db.Records.size() - 1;
        if (count == 0) return RefuseBook(error, "the file is cut short before its text");
    }
    if (count >= db.Records.size()) {
        error = "the book names more text records than the file holds";
        return false;
    }
    if (compression != StoredUncompressed && compression != PalmDocCompressed) {
        error = "the book's text is compressed in a way this reader does not know (" +
                std::to_string(compression) + ")";
        return false;
    }
    text.clear();
    size_t stored = 0;
    for (size_t k = 1; k <= count; ++k) stored += db.Records[k].size();
    // Only a first guess at the size. It is tied to the bytes really present, so a large total
    // alone reserves little.
    text.reserve(std::min(total, stored * 2));
    for (size_t k = 1; k <= count; ++k) {
        std::string_view r = db.Records[k];
        // What this record may still add. With a total of 10000 and 8192 bytes decoded, room is
        // 1808 instead of 4096; the inner min keeps the subtraction from wrapping.
        const size_t room = std::min(perRecord, total - std::min(total, text.size()));
        if (db.CutShort && k + 1 == db.Records.size()) {
            // Its end, where the entries a MobiPocket record closes with stood,
            // is gone: what is left decodes up to the cut.
            if (compression == PalmDocCompressed)
                DecompressPalmDoc(r, room, text);
            else
                text.append(r.substr(0, room));
            break;
        }
        // The strip runs first because it shortens r; the size check and the append below must see
        // the text without its trailing entries.
        const bool ok = (!strip || strip(r, stripFlags)) &&
                        (compression == PalmDocCompressed ? DecompressPalmDoc(r, room, text)
                                                          : r.size() <= room);
        if (ok && compression == StoredUncompressed) text.append(r);
        if (!ok) {
            error = "text record " + std::to_string(k) + " is damaged";
            return false;
        }
    }
    return true;
}

bool ReadPalmDocBook(const DatabaseView& db, std::string& text, std::string& error) {
    const std::string_view r0 = db.Records[0];
    if (r0.size() < DocHeaderBytes) {
        error = "the book's first record is too short";
        return false;
    }
    const size_t count = GetU16(r0, RecordCountOffset);
    // A smaller size in the header, 0 included, is raised to 4096; a larger one, such as 8192, is
    // kept.
    const size_t recordSize = std::max<size_t>(GetU16(r0, RecordSizeOffset), TextRecordBytes);
    // The records tell the text's length; the length field is not relied on.
    return DecodeTextRecords(db, GetU16(r0, CompressionOffset), count, recordSize,
                             MaxDecodedTextBytes, text, error);
}

}  // namespace palmdb
