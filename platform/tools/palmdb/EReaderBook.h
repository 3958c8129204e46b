#pragma once
// eReader books (type PNRd, creator PPrs): the 132-byte header record, the
// PML text in compressed blocks, and records for the chapter list, the
// anchors, the pictures, the metadata, the footnotes and sidebars, the text
// sizes and the closing "MeTaInFo". The older books with a 202-byte header
// (text and pictures only) are read too.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tools/palmdb/PalmDatabase.h"
#include "platform/tools/palmdb/PalmDocCompression.h"

namespace palmdb {

inline constexpr const char* EReaderType = "PNRd";
inline constexpr const char* EReaderCreator = "PPrs";
// A picture record: "PNG " and the name field before the picture itself.
inline constexpr size_t EReaderImageHeadBytes = 62;
inline constexpr size_t EReaderImageNameBytes = 32;
// The largest picture that fits one record with its head.
inline constexpr size_t MaxEReaderPictureBytes = MaxRecordBytes - EReaderImageHeadBytes;

// A chapter-list or anchor entry: where its tag stands in the text, and its
// name (a chapter's with four blanks a level in front).
struct EReaderEntry {
    uint32_t Offset = 0;
    std::string Name;
};

struct EReaderPicture {
    std::string Name;  // as \m names it
    uint16_t Width = 0, Height = 0;
    std::string Png;
};

struct EReaderNote {
    std::string Id;
    std::string Text;  // PML
};

struct EReaderMetadata {
    std::string Title, Author, Rights, Publisher, Isbn;
};

struct EReaderBook {
    std::string Name;  // the database name
    std::string Text;  // the PML of the book text
    std::vector<EReaderEntry> Chapters, Anchors;
    std::vector<EReaderPicture> Pictures;
    std::vector<EReaderNote> Footnotes, Sidebars;
    bool HasMetadata = false;
    EReaderMetadata Metadata;
};

struct EReaderWriteOptions {
    // The text blocks' most bytes; each is cut back to end after a blank.
    size_t BlockBytes = 4096;
    CompressOptions Compression;
};

// The database of the book; "" with why when it cannot be written.
std::string WriteEReaderBook(const EReaderBook& book, const EReaderWriteOptions& options,
                             std::string& error);

// The book of a database; false with why when it is damaged, locked (DRM) or
// of a layout this reader does not know.
bool ReadEReaderBook(const DatabaseView& db, EReaderBook& book, std::string& error);

}  // namespace palmdb
