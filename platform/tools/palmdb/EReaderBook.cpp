/*
 * Converts between an EReaderBook and the records of a Palm database. For writing, LayOut makes
 * the records in file order and notes where each group starts, and HeaderRecord then turns those
 * numbers into record 0, so it has to run last. For reading, record 0 is examined first: its first
 * number and its size choose refusal, the old layout or the new one. Both layouts share ReadText,
 * which takes the decoder as a parameter. The readers check a group's record numbers against the
 * file before they touch its records.
 */
#include "platform/tools/palmdb/EReaderBook.h"

#include <algorithm>
#include <functional>

#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/zlib/Zlib.h"

namespace palmdb {
namespace {

constexpr uint16_t EReaderEncoding = 25152;
constexpr uint16_t EReaderMagic = 2560;
constexpr uint16_t ZlibCompressed = 10;
constexpr uint16_t LockedBook = 260, LockedBookNewer = 272;
constexpr size_t NewHeaderBytes = 132;
constexpr size_t OldHeaderBytes = 202, OldestHeaderBytes = 116;
// LayOut caps its blocks with this, as PutU16 could not store a larger size; the decoders get it
// as their limit too.
constexpr unsigned char OldTextMask = 0xA5;
// A block holds at most what a 16-bit entry of the text-sizes record tells.
constexpr size_t MaxBlockBytes = 65535;
const std::string_view PictureTag = "PNG ";
// The length is given because the record includes the final zero: eight letters and one zero make
// 9.
const std::string_view ClosingRecord("MeTaInFo\0", 9);

// Offsets of the 132-byte header.
constexpr size_t HCompression = 0, HEncoding = 6, HFirstNonText = 12, HChapterCount = 14,
                 HPictureCount = 20, HAnchorCount = 22, HMetadataPresent = 24, HFootnoteCount = 28,
                 HSidebarCount = 30, HFirstChapter = 32, HMagic = 34, HFirstSmallPage = 36,
                 HFirstLargePage = 38, HFirstPicture = 40, HFirstAnchor = 42, HMetadata = 44,
                 HFirstFootnote = 48, HFirstSidebar = 50, HLastRecord = 52;
constexpr size_t OldFirstNonText = 8;

// Cuts the text into views, so `text` must outlive them. With 10 bytes a block, "hello brave
// world" gives "hello ", "brave " and "world"; the views joined are the text again.
std::vector<std::string_view> CutBlocks(std::string_view text, size_t blockBytes) {
    std::vector<std::string_view> blocks;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(at + blockBytes, text.size());
        if (end < text.size()) {
            const size_t blank = text.rfind(' ', end - 1);
            // A blank before `at` belongs to an earlier block. Taking it would stop the loop from
            // moving on, so a word longer than a block is cut at the full size instead.
            if (blank != std::string_view::npos && blank >= at) end = blank + 1;
        }
        blocks.push_back(text.substr(at, end - at));
        at = end;
    }
    return blocks;
}

std::string EntryRecord(const EReaderEntry& e) {
    std::string r;
    PutU32(r, e.Offset);
    r += e.Name;
    r += '\0';
    return r;
}

// The head is 62 bytes: the tag, the name with zeros up to byte 58, then width at 58 and height at
// 60. The name is cut to 31 bytes so that its 32-byte field still ends in a zero.
std::string PictureRecord(const EReaderPicture& p) {
    std::string r(PictureTag);
    r += p.Name.substr(0, EReaderImageNameBytes - 1);
    r.resize(EReaderImageHeadBytes - 4, '\0');
    PutU16(r, p.Width);
    PutU16(r, p.Height);
    return r + p.Png;
}

// An entry is the bytes 0 and 1, the length, the id and a zero: "n1" becomes 0, 1, 2, 'n', '1', 0.
// The length has one byte, so id and length are both capped at 255. NoteIds reads this form back.
std::string NoteIdList(const std::vector<EReaderNote>& notes) {
    std::string r;
    for (const EReaderNote& n : notes) {
        r += std::string("\0\x01", 2);
        r += static_cast<char>(std::min<size_t>(n.Id.size(), 255));
        r += n.Id.substr(0, 255);
        r += '\0';
    }
    return r;
}

// The fields have no labels, so their order is their meaning and must match ReadMetadata. An empty
// field still writes its zero, or the later ones would move up.
std::string MetadataRecord(const EReaderMetadata& m) {
    std::string r;
    for (const std::string* field : {&m.Title, &m.Author, &m.Rights, &m.Publisher, &m.Isbn}) {
        r += *field;
        r += '\0';
    }
    return r;
}

// The records of the book after record 0, and where each group begins.
struct Layout {
    // Starts with an empty place for record 0, so that the index Add returns is already the
    // record's number in the database.
    std::vector<std::string> Records{std::string()};
    size_t TextRecords = 0;
    size_t FirstChapter = 0, FirstAnchor = 0, FirstPicture = 0, Metadata = 0, FirstSidebar = 0,
           FirstFootnote = 0;
    size_t Add(std::string record) {
        Records.push_back(std::move(record));
        return Records.size() - 1;
    }
    // The first record of a group of `count` made by `make`.
    template <typename T, typename Make>
    size_t Group(const std::vector<T>& items, Make make) {
        // For an empty list this is the number of whatever record comes next; HeaderRecord
        // replaces it with the last record's.
        const size_t first = Records.size();
        for (const T& item : items) Add(make(item));
        return first;
    }
};

// The id list takes the first record and note i (from 1) stands at first + i, as ReadNotes
// expects. No notes add no record.
size_t NoteGroup(Layout& l, const std::vector<EReaderNote>& notes, const CompressOptions& c) {
    if (notes.empty()) return 0;
    const size_t first = l.Add(NoteIdList(notes));
    for (const EReaderNote& n : notes) l.Add(CompressPalmDoc(n.Text, c));
    return first;
}

// The order of the calls is the order of the records. Group starts are taken as they are reached,
// so a group may be moved, but its records must stay together.
Layout LayOut(const EReaderBook& book, const EReaderWriteOptions& o) {
    Layout l;
    std::string sizes;
    for (std::string_view block : CutBlocks(book.Text, std::min(o.BlockBytes, MaxBlockBytes))) {
        l.Add(CompressPalmDoc(block, o.Compression));
        // This is the block's size before compression; the sizes gather here and become one record
        // near the end.
        PutU16(sizes, static_cast<uint32_t>(block.size()));
    }
    // Minus one for the empty place of record 0. This must be taken before other groups are added.
    l.TextRecords = l.Records.size() - 1;
    l.FirstChapter = l.Group(book.Chapters, EntryRecord);
    l.FirstAnchor = l.Group(book.Anchors, EntryRecord);
    l.FirstPicture = l.Group(book.Pictures, PictureRecord);
    if (book.HasMetadata) l.Metadata = l.Add(MetadataRecord(book.Metadata));
    l.FirstSidebar = NoteGroup(l, book.Sidebars, o.Compression);
    l.FirstFootnote = NoteGroup(l, book.Footnotes, o.Compression);
    l.Add(sizes);
    l.Add(std::string(ClosingRecord));
    return l;
}

// Needs the finished Layout, because `last` is the number of the closing record.
std::string HeaderRecord(const EReaderBook& book, const Layout& l) {
    std::string h(NewHeaderBytes, '\0');
    const auto last = static_cast<uint32_t>(l.Records.size() - 1);
    // An absent group points at the last record.
    const auto start = [&](bool present, size_t first) {
        return present ? static_cast<uint32_t>(first) : last;
    };
    // The count takes in the id list: three notes give 4, and no notes give 0 since then there is
    // no list either.
    const auto notes = [](const std::vector<EReaderNote>& n) {
        return static_cast<uint32_t>(n.empty() ? 0 : n.size() + 1);
    };
    SetU16(h, HCompression, PalmDocCompressed);
    SetU16(h, HEncoding, EReaderEncoding);
    // Text fills records 1 to TextRecords, so three blocks give 4 here.
    SetU16(h, HFirstNonText, static_cast<uint32_t>(l.TextRecords + 1));
    SetU16(h, HChapterCount, static_cast<uint32_t>(book.Chapters.size()));
    SetU16(h, HPictureCount, static_cast<uint32_t>(book.Pictures.size()));
    SetU16(h, HAnchorCount, static_cast<uint32_t>(book.Anchors.size()));
    SetU16(h, HMetadataPresent, book.HasMetadata ? 1 : 0);
    SetU16(h, HFootnoteCount, notes(book.Footnotes));
    SetU16(h, HSidebarCount, notes(book.Sidebars));
    SetU16(h, HFirstChapter, start(!book.Chapters.empty(), l.FirstChapter));
    SetU16(h, HMagic, EReaderMagic);
    SetU16(h, HFirstSmallPage, last);
    SetU16(h, HFirstLargePage, last);
    SetU16(h, HFirstPicture, start(!book.Pictures.empty(), l.FirstPicture));
    SetU16(h, HFirstAnchor, start(!book.Anchors.empty(), l.FirstAnchor));
    SetU16(h, HMetadata, start(book.HasMetadata, l.Metadata));
    SetU16(h, HFirstFootnote, start(!book.Footnotes.empty(), l.FirstFootnote));
    SetU16(h, HFirstSidebar, start(!book.Sidebars.empty(), l.FirstSidebar));
    SetU16(h, HLastRecord, last);
    return h;
}

}  // namespace

std::string WriteEReaderBook(const EReaderBook& book, const EReaderWriteOptions& options,
                             std::string& error) {
    Layout l = LayOut(book, options);
    // Checked before the header is built, since its record numbers and counts have 16-bit fields.
    if (l.Records.size() > MaxRecords) {
        error = "the book needs more records than a database can hold";
        return "";
    }
    l.Records[0] = HeaderRecord(book, l);
    Database db;
    db.Name = book.Name;
    db.Type = EReaderType;
    db.Creator = EReaderCreator;
    db.CreationTime = db.ModificationTime = PalmTimeNow();
    db.Records = std::move(l.Records);
    return WriteDatabase(db, error);
}

namespace {

using TextDecoder = std::function<bool(std::string_view, std::string&)>;

// Records first .. first + count - 1, when the file holds them all.
bool GroupInFile(const DatabaseView& db, size_t first, size_t count) {
    // An empty group passes whatever its first number says, as writers may point it anywhere.
    // Otherwise record 0, the header, is out of bounds. First 5 with count 3 needs records 5 to 7,
    // so at least 8 in the file.
    return count == 0 || (first >= 1 && first + count <= db.Records.size());
}

// Moves `at` past the zero, ready for the next text. Without a zero the text runs to the end and
// `at` becomes size + 1, so a caller reading on must first check that `at` is still inside, as
// ReadMetadata does.
std::string TextUpToZero(std::string_view r, size_t& at) {
    const size_t end = std::min(r.find('\0', at), r.size());
    std::string s(r.substr(at, end - at));
    at = end + 1;
    return s;
}

bool ReadEntries(const DatabaseView& db, size_t first, size_t count,
                 std::vector<EReaderEntry>& entries, std::string& error) {
    if (!GroupInFile(db, first, count))
        return RefuseBook(error, "the chapter or anchor list is damaged");
    for (size_t i = first; i < first + count; ++i) {
        const std::string_view r = db.Records[i];
        // The offset takes four bytes; a record of just those gives an empty name.
        if (r.size() < 4) return RefuseBook(error, "a chapter or anchor entry is damaged");
        size_t at = 4;
        entries.push_back({GetU32(r, 0), TextUpToZero(r, at)});
    }
    return true;
}

// False for a record that is no picture, with `p` untouched. ReadPictures treats that as damage,
// while ReadOldBook uses it to pick pictures out of mixed records.
bool ReadPicture(std::string_view r, EReaderPicture& p) {
    if (r.size() < EReaderImageHeadBytes || r.substr(0, 4) != PictureTag) return false;
    size_t at = 4;
    // The view ends with the name field, so a name without a zero cannot run into the bytes behind
    // it.
    p.Name = TextUpToZero(r.substr(0, 4 + EReaderImageNameBytes), at);
    p.Width = GetU16(r, EReaderImageHeadBytes - 4);
    p.Height = GetU16(r, EReaderImageHeadBytes - 2);
    p.Png = std::string(r.substr(EReaderImageHeadBytes));
    return true;
}

bool ReadPictures(const DatabaseView& db, size_t first, size_t count, EReaderBook& book,
                  std::string& error) {
    if (!GroupInFile(db, first, count)) return RefuseBook(error, "the picture list is damaged");
    for (size_t i = first; i < first + count; ++i) {
        EReaderPicture p;
        if (!ReadPicture(db.Records[i], p)) return RefuseBook(error, "a picture record is damaged");
        book.Pictures.push_back(std::move(p));
    }
    return true;
}

// Reads both forms of the id list, told apart by the first two bytes. In the newer one an id of 2
// bytes moves `at` by 3 + 2 + 1 = 6; an id cut off by the record's end is kept as far as it goes.
// The other form is plain zero-ended texts.
std::vector<std::string> NoteIds(std::string_view r) {
    std::vector<std::string> ids;
    const bool newer = r.size() >= 2 && r[0] == '\0' && r[1] == '\x01';
    for (size_t at = 0; at < r.size();) {
        if (newer) {
            if (at + 3 > r.size()) break;
            const size_t length = static_cast<unsigned char>(r[at + 2]);
            ids.emplace_back(r.substr(at + 3, std::min(length, r.size() - at - 3)));
            at += 3 + length + 1;
        } else {
            ids.push_back(TextUpToZero(r, at));
        }
    }
    return ids;
}

// `count` includes the id list, so a count of 4 reads three notes and a count of 1 none.
bool ReadNotes(const DatabaseView& db, size_t first, size_t count, const TextDecoder& decode,
               std::vector<EReaderNote>& notes, std::string& error) {
    if (count == 0) return true;
    if (!GroupInFile(db, first, count)) return RefuseBook(error, "the footnotes are damaged");
    const std::vector<std::string> ids = NoteIds(db.Records[first]);
    for (size_t i = 1; i < count; ++i) {
        EReaderNote n;
        // A list with too few ids does not lose the note: the third note without an id is named
        // "3".
        n.Id = i - 1 < ids.size() ? ids[i - 1] : std::to_string(i);
        if (!decode(db.Records[first + i], n.Text))
            return RefuseBook(error, "a footnote is damaged");
        notes.push_back(std::move(n));
    }
    return true;
}

// A record that ends early leaves the remaining fields as they were, which is empty for a fresh
// book.
void ReadMetadata(std::string_view r, EReaderMetadata& m) {
    size_t at = 0;
    for (std::string* field : {&m.Title, &m.Author, &m.Rights, &m.Publisher, &m.Isbn})
        if (at < r.size()) *field = TextUpToZero(r, at);
}

// A decoder has to append to `out`, since ReadText passes the same string for record after record.
TextDecoder DecoderOf(uint16_t compression) {
    if (compression == ZlibCompressed)
        return [](std::string_view r, std::string& out) {
            return zlib::UncompressAtMost(r, MaxBlockBytes, out);
        };
    return [](std::string_view r, std::string& out) {
        return DecompressPalmDoc(r, MaxBlockBytes, out);
    };
}

bool ReadText(const DatabaseView& db, size_t firstNonText, const TextDecoder& decode,
              std::string& text, std::string& error) {
    // The value is the first record after the text, so it may equal the record count when the file
    // ends with its text. A value of 1 means no text, and 0 is refused.
    if (firstNonText < 1 || firstNonText > db.Records.size())
        return RefuseBook(error, "the book names more text records than the file holds");
    for (size_t k = 1; k < firstNonText; ++k) {
        // The total is checked after each record, so a book that unpacks to too much stops early
        // rather than after its last record.
        if (!decode(db.Records[k], text) || text.size() > MaxDecodedTextBytes)
            return RefuseBook(error, "text record " + std::to_string(k) + " is damaged");
    }
    return true;
}

// Has no group numbers to go by apart from the end of the text, so it tries the records after that
// as pictures and passes over the rest without an error.
bool ReadOldBook(const DatabaseView& db, EReaderBook& book, std::string& error) {
    const std::string_view h = db.Records[0];
    const size_t firstNonText = GetU16(h, OldFirstNonText);
    const TextDecoder masked = [](std::string_view r, std::string& out) {
        // The records are read-only views, so the mask is taken off a copy. It lies over the
        // compressed bytes and must go before they are decompressed.
        std::string plain(r);
        for (char& c : plain) c = static_cast<char>(c ^ OldTextMask);
        return DecompressPalmDoc(plain, MaxBlockBytes, out);
    };
    if (!ReadText(db, firstNonText, masked, book.Text, error)) return false;
    for (size_t i = firstNonText; i < db.Records.size(); ++i) {
        EReaderPicture p;
        if (ReadPicture(db.Records[i], p)) book.Pictures.push_back(std::move(p));
    }
    return true;
}

// The caller has made sure of the 132 header bytes that the offsets below rely on. The checks run
// in order and the first failure sets the error.
bool ReadNewBook(const DatabaseView& db, EReaderBook& book, std::string& error) {
    const std::string_view h = db.Records[0];
    const uint16_t compression = GetU16(h, HCompression);
    if (compression != PalmDocCompressed && compression != ZlibCompressed)
        return RefuseBook(error,
                          "the book's text is compressed in a way this reader does not know (" +
                              std::to_string(compression) + ")");
    const TextDecoder decode = DecoderOf(compression);
    if (!ReadText(db, GetU16(h, HFirstNonText), decode, book.Text, error) ||
        !ReadEntries(db, GetU16(h, HFirstChapter), GetU16(h, HChapterCount), book.Chapters,
                     error) ||
        !ReadEntries(db, GetU16(h, HFirstAnchor), GetU16(h, HAnchorCount), book.Anchors, error) ||
        !ReadPictures(db, GetU16(h, HFirstPicture), GetU16(h, HPictureCount), book, error) ||
        !ReadNotes(db, GetU16(h, HFirstFootnote), GetU16(h, HFootnoteCount), decode, book.Footnotes,
                   error) ||
        !ReadNotes(db, GetU16(h, HFirstSidebar), GetU16(h, HSidebarCount), decode, book.Sidebars,
                   error))
        return false;
    book.HasMetadata = GetU16(h, HMetadataPresent) != 0;
    const size_t meta = GetU16(h, HMetadata);
    // Metadata is not vital: if its record number lies outside the file, the book is still read,
    // with HasMetadata true and the fields empty.
    if (book.HasMetadata && GroupInFile(db, meta, 1)) ReadMetadata(db.Records[meta], book.Metadata);
    return true;
}

}  // namespace

// Needs a database with at least one record. The book is reset first, so nothing from an earlier
// read stays in it, but a failed read can leave it partly filled.
bool ReadEReaderBook(const DatabaseView& db, EReaderBook& book, std::string& error) {
    book = {};
    book.Name = std::string(db.Name);
    const std::string_view h = db.Records[0];
    if (h.size() < 2) return RefuseBook(error, "the book's first record is too short");
    const uint16_t first = GetU16(h, 0);
    // Tested before the sizes, so that a locked book is reported as locked whatever the length of
    // its header.
    if (first == LockedBook || first == LockedBookNewer)
        return RefuseBook(error, "the book is locked (DRM) and cannot be read");
    // The exact sizes must be tested before the minimum below: 116 would fail it, and 202 would
    // pass as a new header.
    if (h.size() == OldHeaderBytes || h.size() == OldestHeaderBytes)
        return ReadOldBook(db, book, error);
    if (h.size() < NewHeaderBytes)
        return RefuseBook(error, "the book's header record has a layout this reader does not know");
    return ReadNewBook(db, book, error);
}

}  // namespace palmdb
