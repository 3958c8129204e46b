#pragma once
// A small reader of LRF books: header, object table, objects with their tags
// and streams (inflated), text streams back to text, and the contents list.
// It trusts nothing in the file: every length and offset is checked against
// the bytes that are there.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lrsconv/lrfcommon/LrfBytes.h"

namespace lrfread {

using lrfcommon::Bytes;

struct Tag {
    uint16_t Code = 0;
    Bytes Operand;              // fixed operands, byte strings and the emphasis-dots record
    std::vector<uint32_t> Ids;  // id lists
    uint16_t U16(size_t at = 0) const;
    uint32_t U32(size_t at = 0) const;
    // A byte-string operand as UTF-16LE text.
    std::u16string Text() const;
};

struct Object {
    uint32_t Id = 0;
    uint16_t Type = 0;
    uint64_t Offset = 0;  // from the object table
    uint32_t Length = 0;
    std::vector<Tag> Tags;  // without F500, F501 and the stream tags
    bool HasStream = false;
    uint16_t StreamFlags = 0;
    Bytes StreamRaw;   // as stored
    Bytes StreamData;  // inflated when the stream is compressed
    const Tag* Find(uint16_t code) const;
};

struct Header {
    uint16_t Version = 0, Reserved10 = 0;
    uint32_t RootId = 0;
    uint64_t ObjectCount = 0, ObjectTableOffset = 0;
    uint16_t Binding = 0, Dpi = 0, ScreenWidth = 0, ScreenHeight = 0, ColorDepth = 0;
    uint32_t ContentsId = 0, ContentsOffset = 0;
    uint16_t DocInfoLength = 0, ThumbnailType = 0;
    uint32_t ThumbnailLength = 0, DocInfoPlainLength = 0;
};

struct Book {
    Header Head;
    Bytes HeaderBytes;            // the first 88 bytes as stored
    std::u16string DocumentInfo;  // without the byte-order mark
    bool DocumentInfoHasBom = false;
    Bytes Thumbnail;
    std::vector<Object> Objects;  // in object-table order
    const Object* Find(uint32_t id) const;
    std::vector<const Object*> OfType(uint16_t type) const;
    std::unordered_map<uint32_t, size_t> Index;
};

// False with a message when the bytes are not a sound LRF book.
bool ReadBook(const Bytes& file, Book& book, std::string& error);
bool ReadBookFile(const std::string& fsPath, Book& book, std::string& error);

// Splits a run of tags (an object body or a page, block or header stream).
bool DecodeTags(const uint8_t* data, size_t n, std::vector<Tag>& tags, std::string& error);

// A text stream: characters and tags in their order.
struct TextItem {
    bool IsText = false;
    std::u16string Text;
    Tag TagValue;
};
bool DecodeTextStream(const Bytes& data, std::vector<TextItem>& items, std::string& error);
// Readable form for checks, UTF-8: <P>..</P>, <CR/>, <Italic>, <Sup>, <Sub>,
// <CharButton id>, <EmpLine>, other tags as {F5xx=value} or {F5xx:hex bytes};
// characters <, > and & escaped.
std::string TextMarkup(const std::vector<TextItem>& items);
// The characters alone, with a line feed for each paragraph end and line break.
std::u16string TextPlain(const std::vector<TextItem>& items);

struct ContentsEntry {
    uint32_t PageId = 0, ObjectId = 0;
    std::u16string Label;
};
bool DecodeContents(const Bytes& data, std::vector<ContentsEntry>& entries, std::string& error);

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace lrfread
