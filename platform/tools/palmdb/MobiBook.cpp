/*
 * Writes a MobiBook as Palm database records and reads one back. For writing, the text records are
 * made first because record 0 states their number; Counts turns the numbers of text and picture
 * records into the positions that the header names, and WriteMobiBook must add the records in that
 * same order. For reading, the header gives encoding, names, metadata, pictures and the trailing
 * flags, which are then passed with StripTrailing to the text decoder. The trailing bytes that
 * TextRecords adds for UTF-8 and those that StripTrailing removes have to agree.
 */
#include "platform/tools/palmdb/MobiBook.h"

#include <algorithm>

#include "platform/tools/palmdb/PalmDocBook.h"

namespace palmdb {
namespace {

constexpr size_t MobiHeaderAt = 16;
// Counted from MobiHeaderAt, whereas the offsets below count from the start of record 0: the
// header ends at 16 + 232 = 248, right after the field at 244.
constexpr uint32_t MobiHeaderBytes = 232;
constexpr uint32_t BookTypeBook = 2;
constexpr uint32_t FormatVersion = 6;
constexpr uint32_t ExthPresent = 0x40;
constexpr uint32_t MultibyteEntry = 0x0001;
constexpr uint32_t None = 0xFFFFFFFFu;
constexpr uint16_t HuffmanCompressed = 17480;
// Header fields, from the start of record 0.
constexpr size_t MEncryption = 12, MIdentifier = 16, MHeaderLength = 20, MBookType = 24,
                 MEncoding = 28, MUniqueId = 32, MFileVersion = 36, MFirstIndex = 40,
                 MFirstNonBook = 80, MFullNameOffset = 84, MFullNameLength = 88, MLocale = 92,
                 MMinVersion = 104, MFirstImage = 108, MExthFlags = 128, MUnknown164 = 164,
                 MDrmOffset = 168, MDrmCount = 172, MFirstContent = 192, MLastContent = 194,
                 MUnknown196 = 196, MFcis = 200, MFcisCount = 204, MFlis = 208, MFlisCount = 212,
                 MUnknown224 = 224, MCompilationCount = 232, MUnknown236 = 236, MExtraFlags = 240,
                 MIndx = 244;
// Ten fields of four bytes from 40 on end at 80, where MFirstNonBook begins.
constexpr size_t IndexFields = 10;
const std::string_view EndOfFile("\xE9\x8E\x0D\x0A", 4);

std::string Flis() {
    // The length is needed because the record has zeros inside; without it the string would end
    // after "FLIS".
    return std::string(
        "FLIS\0\0\0\x08\0\x41\0\0\0\0\0\0\xFF\xFF\xFF\xFF\0\x01\0\x03\0\0\0\x03\0\0\0\x01\xFF\xFF"
        "\xFF\xFF",
        36);
}

// `textLength` is the size of the whole text before compression.
std::string Fcis(size_t textLength) {
    std::string r = "FCIS";
    for (uint32_t v : {20u, 16u, 1u, 0u, static_cast<uint32_t>(textLength), 0u, 32u, 8u})
        PutU32(r, v);
    PutU16(r, 1);
    PutU16(r, 1);
    PutU32(r, 0);
    return r;
}

void PadToFour(std::string& r) {
    // The outer remainder makes the padding 0 rather than 4 for a size that already fits: 13 gets
    // 3 zeros, 12 none.
    r.append((4 - r.size() % 4) % 4, '\0');
}

// The stated length leaves out the padding: one entry with 5 bytes of data gives 12 + 8 + 5 = 25,
// while the block returned has 28 bytes. FirstRecord places the name by the padded size.
std::string ExthBlock(const std::vector<ExthEntry>& entries) {
    std::string b = "EXTH";
    size_t length = 12;
    for (const ExthEntry& e : entries) length += 8 + e.Data.size();
    PutU32(b, static_cast<uint32_t>(length));
    PutU32(b, static_cast<uint32_t>(entries.size()));
    for (const ExthEntry& e : entries) {
        PutU32(b, e.Type);
        PutU32(b, static_cast<uint32_t>(8 + e.Data.size()));
        b += e.Data;
    }
    PadToFour(b);
    return b;
}

// A number that tells books apart: the text's hash.
uint32_t UniqueId(const MobiBook& book) {
    // Unsigned arithmetic wraps at 32 bits, which is intended here. The same full name and text
    // give the same number.
    uint32_t h = 2166136261u;
    for (unsigned char c : book.FullName + book.Text) h = (h ^ c) * 16777619u;
    return h;
}

struct Counts {
    size_t Text = 0, Pictures = 0;
    // Record 0 comes first, then text, then pictures: 10 text records and 2 pictures put FLIS at
    // 13, FCIS at 14 and the end record at 15.
    size_t Flis() const { return Text + Pictures + 1; }
};

// Grows the record from the PalmDOC header to its full 248 bytes; fields not set here stay zero.
// The place of the full name is passed in, as it depends on a metadata block not yet appended.
void PutMobiHeader(std::string& r, const MobiBook& book, const Counts& n, size_t fullNameAt) {
    r.resize(MobiHeaderAt + MobiHeaderBytes, '\0');
    r.replace(MIdentifier, 4, "MOBI");
    const auto set = [&](size_t at, uint32_t v) { SetU32(r, at, v); };
    set(MHeaderLength, MobiHeaderBytes);
    set(MBookType, BookTypeBook);
    set(MEncoding, book.Encoding);
    set(MUniqueId, UniqueId(book));
    set(MFileVersion, FormatVersion);
    for (size_t i = 0; i < IndexFields; ++i) set(MFirstIndex + 4 * i, None);
    set(MFirstNonBook, static_cast<uint32_t>(n.Text + 1));
    set(MFullNameOffset, static_cast<uint32_t>(fullNameAt));
    set(MFullNameLength, static_cast<uint32_t>(book.FullName.size()));
    set(MLocale, book.Locale);
    set(MMinVersion, FormatVersion);
    set(MFirstImage, n.Pictures ? static_cast<uint32_t>(n.Text + 1) : None);
    set(MExthFlags, book.Exth.empty() ? 0 : ExthPresent);
    for (size_t at :
         {MUnknown164, MDrmOffset, MDrmCount, MUnknown224, MCompilationCount, MUnknown236, MIndx})
        set(at, None);
    SetU16(r, MFirstContent, 1);
    // The last picture, or the last text record in a book without pictures.
    SetU16(r, MLastContent, static_cast<uint32_t>(n.Text + n.Pictures));
    for (size_t at : {MUnknown196, MFcisCount, MFlisCount}) set(at, 1);
    set(MFcis, static_cast<uint32_t>(n.Flis() + 1));
    set(MFlis, static_cast<uint32_t>(n.Flis()));
    set(MExtraFlags, book.Encoding == MobiUtf8 ? MultibyteEntry : 0);
}

std::string FirstRecord(const MobiBook& book, const Counts& n) {
    std::string r = DocHeaderRecord(book.Text.size(), n.Text);
    const std::string exth = book.Exth.empty() ? "" : ExthBlock(book.Exth);
    // The name follows the metadata block, so its offset is 248 plus that block's padded size. The
    // appends below must keep this order.
    PutMobiHeader(r, book, n, MobiHeaderAt + MobiHeaderBytes + exth.size());
    r += exth;
    r += book.FullName;
    r.append(2, '\0');
    PadToFour(r);
    return r;
}

// The UTF-8 bytes after a piece that finish the character it cuts.
std::string CutCharacterEnd(const std::string& text, size_t end) {
    if (end >= text.size()) return "";
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character. If "é" (C3 A9) is cut in the middle, `end`
    // stands at A9 and that byte is returned; at the start of a character the result is empty.
    while (n < 3 && end + n < text.size() &&
           (static_cast<unsigned char>(text[end + n]) & 0xC0) == 0x80)
        ++n;
    return text.substr(end, n);
}

// A UTF-8 record is followed by the uncompressed rest of the character it cuts and a byte with the
// length of that rest, 0 to 3. A rest of two bytes adds three in all, and StripTrailing takes
// three off. The next record still starts with those bytes, so nothing is lost when they are
// dropped.
std::vector<std::string> TextRecords(const MobiBook& book) {
    std::vector<std::string> records = CompressTextRecords(book.Text);
    if (book.Encoding != MobiUtf8) return records;
    for (size_t k = 0; k < records.size(); ++k) {
        const std::string rest = CutCharacterEnd(book.Text, (k + 1) * TextRecordBytes);
        records[k] += rest;
        records[k] += static_cast<char>(rest.size());
    }
    return records;
}

}  // namespace

std::string ExthNumber(uint32_t value) {
    std::string d;
    PutU32(d, value);
    return d;
}

// The first entry of the type, or null. The pointer goes into book.Exth and is no longer valid
// once that list changes.
const ExthEntry* FindExth(const MobiBook& book, uint32_t type) {
    for (const ExthEntry& e : book.Exth)
        if (e.Type == type) return &e;
    return nullptr;
}

std::string WriteMobiBook(const MobiBook& book, std::string& error) {
    for (size_t i = 0; i < book.Pictures.size(); ++i)
        if (book.Pictures[i].size() > MaxMobiPictureBytes) {
            error = "picture " + std::to_string(i + 1) + " is larger than a book's picture may be";
            return "";
        }
    std::vector<std::string> text = TextRecords(book);
    // An empty book still gets one text record. In UTF-8 it holds the length byte 0, because the
    // header announces that byte and StripTrailing refuses a record without it. The count below
    // has to include this record.
    if (text.empty()) text.emplace_back(book.Encoding == MobiUtf8 ? std::string(1, '\0') : "");
    const Counts n{text.size(), book.Pictures.size()};
    Database db;
    db.Name = book.Name;
    db.Type = MobiType;
    db.Creator = MobiCreator;
    db.CreationTime = db.ModificationTime = PalmTimeNow();
    // FLIS has the number Flis(), and two records follow it; counting from 0 makes Flis() + 3
    // records.
    db.Records.reserve(n.Flis() + 3);
    db.Records.push_back(FirstRecord(book, n));
    for (std::string& r : text) db.Records.push_back(std::move(r));
    for (const std::string& p : book.Pictures) db.Records.push_back(p);
    db.Records.push_back(Flis());
    db.Records.push_back(Fcis(book.Text.size()));
    db.Records.emplace_back(EndOfFile);
    return WriteDatabase(db, error);
}

namespace {

// The size at the end of a trailing entry, read backwards.
bool BackwardSize(std::string_view r, size_t end, size_t& size) {
    size = 0;
    for (size_t k = 0, shift = 0; k < 4 && k < end; ++k, shift += 7) {
        const auto b = static_cast<unsigned char>(r[end - 1 - k]);
        size |= static_cast<size_t>(b & 0x7F) << shift;
        if (b & 0x80) return true;
    }
    return false;
}

// Entries are taken off from the end, highest flag first, because the place of one is known only
// once those behind it are gone. `r` changes just on success, and with no flags it stays whole.
bool StripTrailing(std::string_view& r, uint32_t flags) {
    size_t end = r.size();
    for (uint32_t bit = 0x8000; bit >= 0x0002; bit >>= 1) {
        if (!(flags & bit)) continue;
        size_t size = 0;
        if (!BackwardSize(r, end, size) || size > end) return false;
        // The size counts the bytes that state it, so one step removes the entire entry.
        end -= size;
    }
    if (flags & MultibyteEntry) {
        if (end == 0) return false;
        // The low two bits count the extra bytes, and 1 is added for the count byte itself.
        const size_t n = (static_cast<unsigned char>(r[end - 1]) & 3) + 1;
        if (n > end) return false;
        end -= n;
    }
    r = r.substr(0, end);
    return true;
}

// Bounds the block by both its stated length and the record. Fewer entries than the count says are
// accepted, but an entry that is smaller than its own 8-byte head or runs past the block makes the
// read fail.
bool ReadExth(std::string_view r0, size_t at, std::vector<ExthEntry>& entries) {
    if (at + 12 > r0.size() || r0.substr(at, 4) != "EXTH") return false;
    const size_t length = GetU32(r0, at + 4), count = GetU32(r0, at + 8);
    const size_t end = std::min(r0.size(), at + std::max<size_t>(length, 12));
    size_t p = at + 12;
    for (size_t i = 0; i < count && p + 8 <= end; ++i) {
        const size_t size = GetU32(r0, p + 4);
        if (size < 8 || size > end - p) return false;
        entries.push_back({GetU32(r0, p), std::string(r0.substr(p + 8, size - 8))});
        p += size;
    }
    return true;
}

// Tells GIF, JPEG, PNG and BMP by their first bytes; a shorter record simply does not match.
bool IsPicture(std::string_view r) {
    return r.substr(0, 4) == "GIF8" || r.substr(0, 2) == "\xFF\xD8" ||
           r.substr(0, 4) == "\x89PNG" || r.substr(0, 2) == "BM";
}

void ReadPictures(const DatabaseView& db, uint32_t first, MobiBook& book) {
    // Pictures are taken as one unbroken run, so the first record of another kind, such as FLIS,
    // ends them.
    for (size_t i = first; first != None && i < db.Records.size() && IsPicture(db.Records[i]); ++i)
        book.Pictures.emplace_back(db.Records[i]);
}

// The MOBI header's facts: encoding, name, metadata, pictures, trailing flags.
bool ReadMobiHeader(const DatabaseView& db, MobiBook& book, uint32_t& flags, std::string& error) {
    const std::string_view r0 = db.Records[0];
    const size_t length = GetU32(r0, MHeaderLength);
    const size_t end = MobiHeaderAt + std::min(length, r0.size() - MobiHeaderAt);
    // A header may be shorter than the one written here. A field past its end, or past the
    // record's, reads as 0 and not as bytes of what follows. The caller has checked for 24 bytes,
    // so the length can be read and the subtraction above does not wrap.
    const auto field = [&](size_t at) { return at + 4 <= end ? GetU32(r0, at) : 0; };
    book.Encoding = field(MEncoding);
    if (book.Encoding != MobiUtf8 && book.Encoding != MobiWindows1252)
        return RefuseBook(error, "the book's text encoding " + std::to_string(book.Encoding) +
                                     " is not one this reader knows");
    book.Locale = field(MLocale);
    const size_t nameAt = field(MFullNameOffset), nameLength = field(MFullNameLength);
    // Written as a subtraction so that a huge offset and length cannot add up to a small sum. A
    // name outside the record is left empty.
    if (nameAt <= r0.size() && nameLength <= r0.size() - nameAt)
        book.FullName = std::string(r0.substr(nameAt, nameLength));
    // The block starts where the header says it ends, so the stated length is used here, not the
    // clipped `end`.
    if ((field(MExthFlags) & ExthPresent) && !ReadExth(r0, MobiHeaderAt + length, book.Exth))
        return RefuseBook(error, "the book's metadata block is damaged");
    flags = end >= MExtraFlags + 4 ? field(MExtraFlags) : 0;
    // A missing field must give None here, since the 0 from `field` would be a record number.
    ReadPictures(db, end >= MFirstImage + 4 ? field(MFirstImage) : None, book);
    return true;
}

}  // namespace

bool ReadMobiBook(const DatabaseView& db, MobiBook& book, std::string& error) {
    book = {};
    book.Name = std::string(db.Name);
    const std::string_view r0 = db.Records[0];
    if (r0.size() < DocHeaderBytes)
        return RefuseBook(error, "the book's first record is too short");
    const uint16_t compression = GetU16(r0, 0);
    if (compression == HuffmanCompressed)
        return RefuseBook(error,
                          "the book is compressed in a way this reader does not know (Huffman)");
    if (GetU16(r0, MEncryption) != 0) return RefuseBook(error, "the book is locked (DRM)");
    uint32_t flags = 0;
    // Stands for a book without a MOBI header; ReadMobiHeader replaces it and refuses encodings
    // other than the two known.
    book.Encoding = MobiWindows1252;
    const bool mobi = r0.size() >= MobiHeaderAt + 8 && r0.substr(MIdentifier, 4) == "MOBI";
    if (mobi && !ReadMobiHeader(db, book, flags, error)) return false;
    // A record size of 0 or one below TextRecordBytes is raised to it; a larger one is kept.
    const size_t recordSize = std::max<size_t>(GetU16(r0, 10), TextRecordBytes);
    return DecodeTextRecords(db, compression, GetU16(r0, 8), recordSize, MaxDecodedTextBytes,
                             book.Text, error, StripTrailing, flags);
}

}  // namespace palmdb
