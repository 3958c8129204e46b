#pragma once
// The Palm database that every Palm book is: the 78-byte header with its name
// field, times, type and creator, the table of record entries, the two-byte
// gap and the records back to back. Numbers are big-endian throughout, inside
// the records too, so the byte helpers of the book formats live here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palmdb {

inline constexpr size_t HeaderBytes = 78;
inline constexpr size_t EntryBytes = 8;
inline constexpr size_t GapBytes = 2;
inline constexpr size_t NameFieldBytes = 32;
// The handheld's limit of one record.
inline constexpr size_t MaxRecordBytes = 65505;
inline constexpr size_t MaxRecords = 65535;
// Seconds from 1904-01-01 (the handheld's epoch) to 1970-01-01.
inline constexpr uint32_t PalmEpochOffset = 2082844800u;
// Attribute bit of the resource (application) layout, which no book uses.
inline constexpr uint16_t ResourceDatabaseBit = 0x0001;

struct Database {
    // Bytes of the name; the field keeps at most 31 of them and a zero. An
    // empty name leaves the whole field zero-filled.
    std::string Name;
    std::string Type, Creator;  // four characters each
    uint32_t CreationTime = 0, ModificationTime = 0;
    std::vector<std::string> Records;
};

// The file of the database; "" when it cannot be one (no record, more than
// the table holds, a record over the handheld's limit, a code not four
// characters long), with why in `error`.
std::string WriteDatabase(const Database& db, std::string& error);

// A database read from a file: views into the file's bytes.
struct DatabaseView {
    std::string_view Name;  // up to the first zero of the field
    std::string Type, Creator;
    uint16_t Attributes = 0;
    uint32_t CreationTime = 0;
    std::vector<std::string_view> Records;
    // The file ends before the records its table names: Records holds those
    // that begin inside it (the last one perhaps cut), of `TableRecords`.
    bool CutShort = false;
    size_t TableRecords = 0;
};

// False with why when the bytes are no record database: too short, the
// resource layout, a table beyond the file, offsets that run backwards; a
// name field that holds no name (the file is no database at all). Every
// record lies inside the file: a file cut short keeps the records that begin
// inside it.
bool ReadDatabase(std::string_view file, DatabaseView& db, std::string& error);

// The time of now in the handheld's form (unsigned seconds since 1904).
uint32_t PalmTimeNow();
uint32_t PalmTimeFromUnix(int64_t unixSeconds);
// Seconds since 1970 of a stored time: the top bit set means seconds since
// 1904, clear means signed seconds since 1970 (files from other platforms).
int64_t UnixTimeFromPalm(uint32_t stored);

// Big-endian numbers appended to or read from bytes. The readers are given
// a position the caller has checked against the size.
void PutU16(std::string& out, uint32_t value);
void PutU32(std::string& out, uint32_t value);
void SetU16(std::string& out, size_t at, uint32_t value);
void SetU32(std::string& out, size_t at, uint32_t value);
uint16_t GetU16(std::string_view bytes, size_t at);
uint32_t GetU32(std::string_view bytes, size_t at);

// The readers' failure path: the reason goes to the caller, the answer is false.
inline bool RefuseBook(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace palmdb
