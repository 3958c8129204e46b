/*
 * Writes a Palm database into one byte string, reads one back as views, and holds the big-endian
 * and time helpers the book formats share. WriteDatabase checks the whole database first and then
 * appends header, entry table, gap and records in file order. ReadDatabase goes the other way: it
 * makes sure the header and the table lie inside the file before it reads them, then checks the
 * offsets and cuts the records out of the buffer. The views in a DatabaseView own nothing, so the
 * file's bytes must outlive them.
 */
#include "platform/tools/palmdb/PalmDatabase.h"

#include <ctime>

namespace palmdb {
namespace {

constexpr size_t TypeOffset = 60;
constexpr size_t AttributesOffset = 32;
constexpr size_t CreationOffset = 36;
constexpr size_t CountOffset = 76;
constexpr size_t CodeBytes = 4;

// Appends exactly 32 bytes, because the fields after the name sit at fixed offsets. A name of 40
// bytes keeps its first 31 and gets one zero; a name of 5 gets 27 zeros.
void PutName(std::string& out, const std::string& name) {
    const std::string kept = name.substr(0, NameFieldBytes - 1);
    out += kept;
    out.append(NameFieldBytes - kept.size(), '\0');
}

// The appends must add up to HeaderBytes: 32 for the name, 28 up to the type at offset 60, 8 for
// the two codes and 10 more that end with the count at offset 76. The codes go in unpadded, so
// Check must have passed.
void PutHeader(std::string& out, const Database& db) {
    PutName(out, db.Name);
    PutU16(out, 0);  // attributes
    PutU16(out, 0);  // version
    PutU32(out, db.CreationTime);
    PutU32(out, db.ModificationTime);
    PutU32(out, 0);  // last backup: never
    PutU32(out, 0);  // modification number
    PutU32(out, 0);  // appInfo
    PutU32(out, 0);  // sortInfo
    out += db.Type;
    out += db.Creator;
    // The seed of new record ids lies above the ids given here.
    PutU32(out, static_cast<uint32_t>(db.Records.size()));
    PutU32(out, 0);  // next record list
    PutU16(out, static_cast<uint32_t>(db.Records.size()));
}

// Returns the reason, or "" when the database can be written. The record limit also keeps the
// count within the header's 16-bit field.
std::string Check(const Database& db) {
    if (db.Type.size() != CodeBytes || db.Creator.size() != CodeBytes)
        return "the type and creator codes must have four characters";
    if (db.Records.empty()) return "a database holds at least one record";
    if (db.Records.size() > MaxRecords) return "more records than a database can hold";
    for (size_t i = 0; i < db.Records.size(); ++i)
        if (db.Records[i].size() > MaxRecordBytes)
            return "record " + std::to_string(i) + " holds " +
                   std::to_string(db.Records[i].size()) + " bytes, more than a handheld takes";
    return "";
}

}  // namespace

std::string WriteDatabase(const Database& db, std::string& error) {
    error = Check(db);
    if (!error.empty()) return "";
    size_t total = HeaderBytes + EntryBytes * db.Records.size() + GapBytes;
    const size_t first = total;
    for (const std::string& r : db.Records) total += r.size();
    if (total > UINT32_MAX) {
        error = "the database is too large";
        return "";
    }
    std::string out;
    out.reserve(total);
    PutHeader(out, db);
    // Each entry holds an absolute file position. Two records of 16 and 100 bytes give a first
    // offset of 78 + 2 * 8 + 2 = 96 and a second of 112.
    size_t offset = first;
    for (size_t i = 0; i < db.Records.size(); ++i) {
        PutU32(out, static_cast<uint32_t>(offset));
        // Attributes 0 and a unique id: the record's number.
        PutU32(out, static_cast<uint32_t>(i) & 0x00FFFFFFu);
        offset += db.Records[i].size();
    }
    out.append(GapBytes, '\0');
    for (const std::string& r : db.Records) out += r;
    return out;
}

namespace {

// A database's name field ends its name with a zero.
bool HoldsName(std::string_view field) {
    return field.find('\0') != std::string_view::npos;
}

}  // namespace

bool ReadDatabase(std::string_view file, DatabaseView& db, std::string& error) {
    db = {};
    if (file.size() < HeaderBytes) {
        error = "the file is shorter than a Palm database header";
        return false;
    }
    if (!HoldsName(file.substr(0, NameFieldBytes))) {
        error = "the file is no Palm book: its header holds no database name";
        return false;
    }
    db.Attributes = GetU16(file, AttributesOffset);
    const std::string_view field = file.substr(0, NameFieldBytes);
    // HoldsName has found a zero in this field, so find cannot return npos here.
    db.Name = field.substr(0, field.find('\0'));
    db.CreationTime = GetU32(file, CreationOffset);
    db.Type = std::string(file.substr(TypeOffset, CodeBytes));
    db.Creator = std::string(file.substr(TypeOffset + CodeBytes, CodeBytes));
    const size_t count = GetU16(file, CountOffset);
    if (count == 0 || HeaderBytes + count * EntryBytes > file.size()) {
        error = "the record table of the file is empty or runs past its end";
        return false;
    }
    // Bytes of no database rarely come this far: what does is a database.
    if (db.Attributes & ResourceDatabaseBit) {
        error = "the file is a Palm application, not a book";
        return false;
    }
    std::vector<size_t> offsets(count);
    size_t inside = count;
    for (size_t i = 0; i < count; ++i) {
        offsets[i] = GetU32(file, HeaderBytes + i * EntryBytes);
        // The first record may not start inside the table, and no later one before its
        // predecessor. Equal offsets pass and give an empty record.
        const size_t floor = i == 0 ? HeaderBytes + count * EntryBytes : offsets[i - 1];
        if (offsets[i] < floor || (i == 0 && offsets[i] > file.size())) {
            error = "record " + std::to_string(i) + " lies outside the file";
            return false;
        }
        // The records from here on would lie past the end: the file is cut.
        if (inside == count && offsets[i] > file.size()) inside = i;
    }
    db.TableRecords = count;
    db.CutShort = inside < count;
    db.Records.reserve(inside);
    for (size_t i = 0; i < inside; ++i) {
        const size_t end = i + 1 < inside ? offsets[i + 1] : file.size();
        db.Records.push_back(file.substr(offsets[i], end - offsets[i]));
    }
    return true;
}

uint32_t PalmTimeFromUnix(int64_t unixSeconds) {
    return static_cast<uint32_t>(unixSeconds + PalmEpochOffset);
}

uint32_t PalmTimeNow() {
    return PalmTimeFromUnix(static_cast<int64_t>(std::time(nullptr)));
}

// A stored 0x80000000 is 2147483648 - 2082844800 = 64638848 seconds after 1970.
int64_t UnixTimeFromPalm(uint32_t stored) {
    if (stored & 0x80000000u) return static_cast<int64_t>(stored) - PalmEpochOffset;
    return static_cast<int32_t>(stored);
}

void PutU16(std::string& out, uint32_t value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, uint32_t value) {
    PutU16(out, value >> 16);
    PutU16(out, value & 0xFFFF);
}

// Overwrites two bytes in place; the string must already reach past at + 1.
void SetU16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>((value >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void SetU32(std::string& out, size_t at, uint32_t value) {
    SetU16(out, at, value >> 16);
    SetU16(out, at + 2, value & 0xFFFF);
}

// The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over the other
// half: 01 F0 reads as 0x01F0.
uint16_t GetU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                 static_cast<unsigned char>(bytes[at + 1]));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    return (static_cast<uint32_t>(GetU16(bytes, at)) << 16) | GetU16(bytes, at + 2);
}

}  // namespace palmdb
