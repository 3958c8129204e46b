#pragma once
// MobiPocket books of the early HTML kind (type BOOK, creator MOBI): record 0
// with the PalmDOC header, the MOBI header, the EXTH metadata and the full
// name; the HTML text in compressed 4096-byte records; one picture a record;
// and the closing FLIS, FCIS and end-of-file records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tools/palmdb/PalmDatabase.h"

namespace palmdb {

inline constexpr const char* MobiType = "BOOK";
inline constexpr const char* MobiCreator = "MOBI";
inline constexpr uint32_t MobiUtf8 = 65001;
inline constexpr uint32_t MobiWindows1252 = 1252;
// A picture record's ceiling inside the format (readers take no more).
inline constexpr size_t MaxMobiPictureBytes = 63 * 1024;

// EXTH entry types of the metadata this suite writes and reads.
inline constexpr uint32_t ExthAuthor = 100;
inline constexpr uint32_t ExthPublishingDate = 106;
inline constexpr uint32_t ExthCoverOffset = 201;
inline constexpr uint32_t ExthThumbnailOffset = 202;
inline constexpr uint32_t ExthUpdatedTitle = 503;

struct ExthEntry {
    uint32_t Type = 0;
    std::string Data;
};

struct MobiBook {
    // The database name; empty leaves its field zero-filled.
    std::string Name;
    // The HTML text and the full name, in the text encoding.
    std::string Text;
    std::string FullName;
    uint32_t Encoding = MobiUtf8;
    uint32_t Locale = 0;
    std::vector<ExthEntry> Exth;
    // The picture records in order: recindex 1 is the first.
    std::vector<std::string> Pictures;
};

// The 4-byte big-endian data of a numeric EXTH entry.
std::string ExthNumber(uint32_t value);
// The first entry of the type, or null.
const ExthEntry* FindExth(const MobiBook& book, uint32_t type);

std::string WriteMobiBook(const MobiBook& book, std::string& error);

// False with why when the book is damaged, locked or compressed in a way this
// reader does not know.
bool ReadMobiBook(const DatabaseView& db, MobiBook& book, std::string& error);

}  // namespace palmdb
