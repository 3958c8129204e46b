/*
 * Parses an LRF file held in memory into a Book, and decodes the text and contents streams found
 * in its objects. ReadBook takes the header, document information, thumbnail and object table in
 * that order, and hands each table entry to ReadObject, which splits the object into tags and one
 * stream. ReadOperand is the shared step that both tag lists and text streams use to learn where a
 * tag ends. Functions that can fail return false with a message in error, and may leave their
 * output partly filled.
 */
#include "lrsconv/lrfread/LrfReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/zlib/Zlib.h"

namespace lrfread {

using namespace lrfcommon;

namespace {

// UTF-16LE bytes as code units; an odd last byte is left out.
std::u16string Utf16Units(const uint8_t* p, size_t n) {
    return winapi::MultiByteToWideChar(winapi::Utf16CodePage, zlib::AsView(p, n));
}

// Stated uncompressed lengths beyond this, or beyond what zlib can reach from
// the compressed size, are refused before any memory is taken.
constexpr uint64_t MaxInflated = 512ull << 20;

// The data starts with its 32-bit plain length, followed by the zlib bytes. The messages begin
// with what, so that they name the object concerned.
bool InflateStated(const uint8_t* p, size_t n, Bytes& out, std::string& error, const char* what) {
    if (n < 4) {
        error = std::string(what) + ": compressed data without a length";
        return false;
    }
    uint64_t stated = GetU32(p);
    // The limit grows with the packed size: n = 104 leaves 100 packed bytes and allows 100 * 1100
    // + 64 = 110064. Deflate reaches about 1032 to 1 at best, so real data stays below it. The
    // check for n < 4 must come first, or n - 4 would wrap.
    if (stated > MaxInflated || stated > (n - 4) * 1100ull + 64) {
        error = std::string(what) + ": implausible uncompressed length " + std::to_string(stated);
        return false;
    }
    out.clear();
    if (!zlib::Uncompress(zlib::AsView(p + 4, n - 4), static_cast<size_t>(stated), out)) {
        error = std::string(what) + ": damaged compressed data";
        return false;
    }
    return true;
}

std::string Hex4(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
    return buf;
}

// Reads one tag's operand at p (after the code); advances p. False when the
// operand does not fit before end or the code is not defined.
bool ReadOperand(uint16_t code, const uint8_t*& p, const uint8_t* end, Tag& tag,
                 std::string& error) {
    // The operand form comes from the code alone, so an undefined code cannot be skipped and ends
    // the reading: nothing tells where the next tag would start.
    TagOperand op = TagOperandOf(code);
    auto need = [&](size_t n) {
        // Comparing with the bytes that remain avoids forming a pointer beyond the buffer.
        if (static_cast<size_t>(end - p) < n) {
            error = "tag " + Hex4(code) + " runs past the end of its data";
            return false;
        }
        return true;
    };
    switch (op.Kind) {
        case OperandFixed:
            if (!need(op.Size)) return false;
            tag.Operand.assign(p, p + op.Size);
            p += op.Size;
            return true;
        case OperandIdList: {
            if (!need(2)) return false;
            uint16_t count = GetU16(p);
            p += 2;
            if (!need(4ull * count)) return false;
            // List values go to Ids and Operand stays empty, so U16, U32 and Text find nothing in
            // such a tag.
            for (uint16_t i = 0; i < count; ++i, p += 4) tag.Ids.push_back(GetU32(p));
            return true;
        }
        case OperandBytes: {
            if (!need(2)) return false;
            uint16_t len = GetU16(p);
            p += 2;
            if (!need(len)) return false;
            tag.Operand.assign(p, p + len);
            p += len;
            return true;
        }
        case OperandEmpDots: {
            // font id, a whole F516 tag, code
            const uint8_t* start = p;
            // Eight bytes reach through the font id (4), the inner tag code (2) and the name
            // length (2), which must all be present before the length can be read.
            if (!need(8)) return false;
            if (GetU16(p + 4) != TagFontFaceName) {
                error = "emphasis-dots record without a font name tag";
                return false;
            }
            uint16_t len = GetU16(p + 6);
            // The whole record is the name plus ten bytes: a four-byte name makes 8 + 4 + 2 = 14.
            // Operand keeps all of it, including the inner tag and length, whereas a counted
            // string keeps only its content.
            if (!need(8ull + len + 2)) return false;
            p += 8 + len + 2;
            tag.Operand.assign(start, p);
            return true;
        }
        case OperandNone:
            // Succeeds without moving p; the next tag or character follows the code directly.
            return true;
        default:
            error = "unknown tag code " + Hex4(code);
            return false;
    }
}

}  // namespace

// An operand too short for the read yields 0, so a caller who must tell a stored 0 from a missing
// value has to look at Operand.size().
uint16_t Tag::U16(size_t at) const {
    return at + 2 <= Operand.size() ? GetU16(&Operand[at]) : 0;
}
uint32_t Tag::U32(size_t at) const {
    return at + 4 <= Operand.size() ? GetU32(&Operand[at]) : 0;
}
std::u16string Tag::Text() const {
    return Utf16Units(Operand.data(), Operand.size());
}

// Returns the first tag with this code; later repeats are reached only by walking Tags. The
// pointer refers into Tags and ends with any change that moves its elements.
const Tag* Object::Find(uint16_t code) const {
    for (const Tag& t : Tags)
        if (t.Code == code) return &t;
    return nullptr;
}

// Index maps an id to a position in Objects, so the two must be changed together.
const Object* Book::Find(uint32_t id) const {
    auto it = Index.find(id);
    return it == Index.end() ? nullptr : &Objects[it->second];
}

// The result keeps the order of Objects, which is that of the file's object table. It holds
// pointers into the book and must not outlive it.
std::vector<const Object*> Book::OfType(uint16_t type) const {
    std::vector<const Object*> out;
    for (const Object& o : Objects)
        if (o.Type == type) out.push_back(&o);
    return out;
}

// Appends to tags without clearing it first, and tags read before an error stay there.
bool DecodeTags(const uint8_t* data, size_t n, std::vector<Tag>& tags, std::string& error) {
    const uint8_t* p = data;
    const uint8_t* end = data + n;
    while (p < end) {
        if (end - p < 2) {
            error = "odd byte at the end of tag data";
            return false;
        }
        Tag tag;
        tag.Code = GetU16(p);
        p += 2;
        if (!ReadOperand(tag.Code, p, end, tag, error)) return false;
        tags.push_back(std::move(tag));
    }
    return true;
}

namespace {

// The caller must have set obj.Id from the table and checked that offset and length lie within the
// file; all later limits are measured from the end computed here.
bool ReadObject(const Bytes& file, uint64_t offset, uint32_t length, Object& obj,
                std::string& error) {
    const uint8_t* p = file.data() + offset;
    const uint8_t* end = p + length;
    std::string where = "object at offset " + std::to_string(offset);
    // Ten bytes is the smallest object: start code (2), id (4) and type (2), then the end code
    // (2).
    if (length < 10 || GetU16(p) != TagObjectStart) {
        error = where + ": no object start tag";
        return false;
    }
    uint32_t id = GetU32(p + 2);
    if (id != obj.Id) {
        error = where + ": id " + std::to_string(id) + " differs from the table's " +
                std::to_string(obj.Id);
        return false;
    }
    obj.Type = GetU16(p + 6);
    p += 8;
    uint32_t streamLength = 0;
    bool sizeSeen = false;
    while (true) {
        if (end - p < 2) {
            error = where + ": no object end tag";
            return false;
        }
        uint16_t code = GetU16(p);
        p += 2;
        if (code == TagObjectEnd) break;
        if (code == TagStreamStart) {
            // The size tag must come before the stream, because stream bytes may look like tags
            // and can only be passed over by count. The extra 2 makes room for the end tag read
            // below, and the 64-bit sum keeps a length near 2^32 from wrapping.
            if (!sizeSeen || static_cast<uint64_t>(end - p) < streamLength + 2ull) {
                error = where + ": stream without a size or longer than its object";
                return false;
            }
            obj.StreamRaw.assign(p, p + streamLength);
            p += streamLength;
            if (GetU16(p) != TagStreamEnd) {
                error = where + ": stream without its end tag";
                return false;
            }
            p += 2;
            obj.HasStream = true;
            continue;
        }
        Tag tag;
        tag.Code = code;
        if (!ReadOperand(code, p, end, tag, error)) {
            error = where + ": " + error;
            return false;
        }
        // Flags and size are taken into the object's own state and do not appear in Tags. Flags
        // may stand before or after the stream, since they are applied only when the loop is done.
        if (code == TagStreamFlags) {
            obj.StreamFlags = tag.U16();
        } else if (code == TagStreamSize) {
            streamLength = tag.U32();
            sizeSeen = true;
        } else {
            obj.Tags.push_back(std::move(tag));
        }
    }
    // The end tag must fall exactly where the table's length says the object ends.
    if (p != end) {
        error = where + ": bytes after the object end tag";
        return false;
    }
    if (obj.HasStream) {
        // StreamRaw keeps the stored bytes in both cases; StreamData is the plain form, so readers
        // of it need not look at the compression flag.
        if (obj.StreamFlags & StreamCompressed) {
            if (!InflateStated(obj.StreamRaw.data(), obj.StreamRaw.size(), obj.StreamData, error,
                               where.c_str()))
                return false;
        } else {
            obj.StreamData = obj.StreamRaw;
        }
    }
    return true;
}

}  // namespace

bool ReadBook(const Bytes& file, Book& book, std::string& error) {
    // Clears what an earlier read left, since the index would otherwise report old ids as
    // duplicates.
    book = Book{};
    // This one check covers the fixed-offset header reads below.
    if (file.size() < HeaderSize) {
        error = "file shorter than the LRF header";
        return false;
    }
    static const uint8_t magic[8] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
    if (!std::equal(magic, magic + 8, file.begin())) {
        error = "no LRF signature";
        return false;
    }
    const uint8_t* h = file.data();
    Header& hd = book.Head;
    hd.Version = GetU16(h + hdr::Version);
    hd.Reserved10 = GetU16(h + hdr::Reserved10);
    hd.RootId = GetU32(h + hdr::RootId);
    hd.ObjectCount = GetU64(h + hdr::ObjectCount);
    hd.ObjectTableOffset = GetU64(h + hdr::ObjectTableOffset);
    hd.Binding = GetU16(h + hdr::Binding);
    hd.Dpi = GetU16(h + hdr::Dpi);
    hd.ScreenWidth = GetU16(h + hdr::ScreenWidth);
    hd.ScreenHeight = GetU16(h + hdr::ScreenHeight);
    hd.ColorDepth = GetU16(h + hdr::ColorDepth);
    hd.ContentsId = GetU32(h + hdr::ContentsId);
    hd.ContentsOffset = GetU32(h + hdr::ContentsOffset);
    hd.DocInfoLength = GetU16(h + hdr::DocInfoLength);
    hd.ThumbnailType = GetU16(h + hdr::ThumbnailType);
    hd.ThumbnailLength = GetU32(h + hdr::ThumbnailLength);
    hd.DocInfoPlainLength = GetU32(h + hdr::DocInfoPlainLength);
    book.HeaderBytes.assign(file.begin(), file.begin() + HeaderSize);

    // Document information and thumbnail follow the header.
    if (hd.DocInfoLength < 4 || HeaderSize + hd.DocInfoLength - 4 > file.size()) {
        error = "document information length out of range";
        return false;
    }
    size_t infoPacked = hd.DocInfoLength - 4;
    // The plain text is UTF-16, so an odd length cannot be right.
    if (hd.DocInfoPlainLength > infoPacked * 1100ull + 64 || hd.DocInfoPlainLength % 2) {
        error = "implausible document information length";
        return false;
    }
    Bytes plainInfo;
    if (!zlib::Uncompress(zlib::AsView(h + HeaderSize, infoPacked), hd.DocInfoPlainLength,
                          plainInfo)) {
        error = "damaged document information";
        return false;
    }
    book.DocumentInfo = Utf16Units(plainInfo.data(), plainInfo.size());
    // The mark is removed from the text but remembered in a flag, so the book still tells whether
    // it was there.
    if (!book.DocumentInfo.empty() && book.DocumentInfo[0] == 0xFEFF) {
        book.DocumentInfoHasBom = true;
        book.DocumentInfo.erase(0, 1);
    }
    size_t thumbAt = HeaderSize + infoPacked;
    // The check on the document information keeps thumbAt within the file, so this difference
    // cannot wrap.
    if (hd.ThumbnailLength > file.size() - thumbAt) {
        error = "thumbnail longer than the file";
        return false;
    }
    book.Thumbnail.assign(file.begin() + thumbAt, file.begin() + thumbAt + hd.ThumbnailLength);

    // Object table.
    uint64_t tableAt = hd.ObjectTableOffset;
    // Dividing the space left avoids the overflow that multiplying a 64-bit count by 16 could
    // cause: 100 bytes left allow 6 entries. It also bounds the resize below by the file's size.
    if (tableAt > file.size() || hd.ObjectCount > (file.size() - tableAt) / ObjectTableEntrySize) {
        error = "object table outside the file";
        return false;
    }
    book.Objects.resize(static_cast<size_t>(hd.ObjectCount));
    for (size_t i = 0; i < book.Objects.size(); ++i) {
        // Three 32-bit fields are used from each 16-byte entry; the last four bytes are not read.
        const uint8_t* e = h + tableAt + i * ObjectTableEntrySize;
        Object& obj = book.Objects[i];
        obj.Id = GetU32(e);
        obj.Offset = GetU32(e + 4);
        obj.Length = GetU32(e + 8);
        if (obj.Offset > file.size() || obj.Length > file.size() - obj.Offset) {
            error = "object " + std::to_string(obj.Id) + " lies outside the file";
            return false;
        }
        // Ids must be unique, since Find could otherwise reach only one of the objects.
        if (!book.Index.emplace(obj.Id, i).second) {
            error = "object id " + std::to_string(obj.Id) + " appears twice";
            return false;
        }
        if (!ReadObject(file, obj.Offset, obj.Length, obj, error)) return false;
    }
    return true;
}

bool ReadBookFile(const std::string& fsPath, Book& book, std::string& error) {
    std::string text, message;
    if (!winapi::ReadInputFile(fsPath, winapi::MaxBookFileBytes, text, message)) {
        error = "cannot open " + fsPath;
        return false;
    }
    const Bytes bytes(text.begin(), text.end());
    return ReadBook(bytes, book, error);
}

// Characters and tags share one run of 16-bit words: a word that is a defined tag code starts a
// tag, and any other is a UTF-16 unit. So 0x0041 is the letter A, and 0xF5D2 a line break.
bool DecodeTextStream(const Bytes& data, std::vector<TextItem>& items, std::string& error) {
    const uint8_t* p = data.data();
    const uint8_t* end = p + data.size();
    while (p < end) {
        if (end - p < 2) {
            error = "odd byte at the end of a text stream";
            return false;
        }
        uint16_t w = GetU16(p);
        if (TagOperandOf(w).Kind == OperandUnknown) {
            // Neighbouring units join into one item; a new text item starts only at the beginning
            // or after a tag.
            if (items.empty() || !items.back().IsText) items.push_back(TextItem{true, {}, {}});
            items.back().Text += static_cast<char16_t>(w);
            p += 2;
            continue;
        }
        p += 2;
        TextItem item;
        item.TagValue.Code = w;
        if (!ReadOperand(w, p, end, item.TagValue, error)) return false;
        items.push_back(std::move(item));
    }
    return true;
}

// Renders the items for reading: common tags become elements and the rest a braced code. Tags are
// written as they come, so unbalanced input gives unbalanced markup.
std::string TextMarkup(const std::vector<TextItem>& items) {
    std::string out;
    for (const TextItem& it : items) {
        if (it.IsText) {
            winapi::AppendEscapedMarkup(out, Utf16ToUtf8(it.Text));
            continue;
        }
        const Tag& t = it.TagValue;
        switch (t.Code) {
            case TagParagraphStart:
                out += "<P>";
                break;
            case TagParagraphEnd:
                out += "</P>";
                break;
            case TagLineBreak:
                out += "<CR/>";
                break;
            case TagItalicStart:
                out += "<Italic>";
                break;
            case TagItalicEnd:
                out += "</Italic>";
                break;
            case TagSupStart:
                out += "<Sup>";
                break;
            case TagSupEnd:
                out += "</Sup>";
                break;
            case TagSubStart:
                out += "<Sub>";
                break;
            case TagSubEnd:
                out += "</Sub>";
                break;
            case TagEmpLineStart:
                out += "<EmpLine>";
                break;
            case TagEmpLineEnd:
                out += "</EmpLine>";
                break;
            case TagCharButtonStart:
                out += "<CharButton " + std::to_string(t.U32()) + ">";
                break;
            case TagCharButtonEnd:
                out += "</CharButton>";
                break;
            default:
                // A two-byte operand of 100 under F511 prints as {F511=100}. Other sizes print as
                // hex in stored order, so F529 with mode 1 and id 50 gives {F529:010032000000}. Id
                // lists show their code alone, because Ids is not looked at.
                out += "{" + Hex4(t.Code);
                if (t.Operand.size() == 2) {
                    out += "=" + std::to_string(t.U16());
                } else if (t.Operand.size() == 4) {
                    out += "=" + std::to_string(t.U32());
                } else if (!t.Operand.empty()) {
                    out += ":";
                    char b[4];
                    for (uint8_t v : t.Operand) {
                        std::snprintf(b, sizeof b, "%02X", v);
                        out += b;
                    }
                }
                out += "}";
        }
    }
    return out;
}

// Paragraph ends and line breaks each become a newline; other tags vanish without a trace, so text
// on either side of them runs together.
std::u16string TextPlain(const std::vector<TextItem>& items) {
    std::u16string out;
    for (const TextItem& it : items) {
        if (it.IsText)
            out += it.Text;
        else if (it.TagValue.Code == TagParagraphEnd || it.TagValue.Code == TagLineBreak)
            out += u'\n';
    }
    return out;
}

// The stream is a 32-bit count, that many 32-bit offsets, then the entries, each with page id,
// object id, label length in bytes and label.
bool DecodeContents(const Bytes& data, std::vector<ContentsEntry>& entries, std::string& error) {
    if (data.size() < 4) {
        error = "contents stream without a count";
        return false;
    }
    uint64_t n = GetU32(data.data());
    if (n > (data.size() - 4) / 4) {
        error = "contents count larger than the stream";
        return false;
    }
    // Offsets count from the end of the offset table: with two entries base is 4 + 8 = 12, so
    // offset 0 means byte 12. The sum below is 64-bit so that a large offset fails the range check
    // instead of wrapping.
    size_t base = 4 + 4 * static_cast<size_t>(n);
    for (size_t i = 0; i < n; ++i) {
        uint64_t at = base + static_cast<uint64_t>(GetU32(&data[4 + 4 * i]));
        // Ten bytes are the fixed part of an entry: two ids of four bytes and the label length of
        // two.
        if (at > data.size() || data.size() - at < 10) {
            error = "contents entry outside the stream";
            return false;
        }
        ContentsEntry e;
        e.PageId = GetU32(&data[at]);
        e.ObjectId = GetU32(&data[at + 4]);
        uint16_t len = GetU16(&data[at + 8]);
        if (data.size() - at - 10 < len) {
            error = "contents label longer than the stream";
            return false;
        }
        e.Label = Utf16Units(&data[at + 10], len);
        entries.push_back(std::move(e));
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return winapi::WideCharToMultiByte(winapi::Utf8CodePage, text);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    return winapi::MultiByteToWideChar(winapi::Utf8CodePage, text);
}

}  // namespace lrfread
