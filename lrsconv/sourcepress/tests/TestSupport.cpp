/*
 * Builds book sources for tests, runs the converter on them and reads its binary output back for
 * checking. A test usually joins source parts with MakeLrs and passes the text to Convert, which
 * writes it as UTF-16LE into a temporary folder and returns exit code, printed output and file
 * bytes. DecodeLrf then turns those bytes into a map of objects, stopping with an error text at
 * the first thing it can't read. DescribeTextStream and ReadingText work on decoded streams and
 * share OperandLength with the decoder, so a tag kind missing there affects all three.
 */
#include "TestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Converter.h"
#include "lrsconv/sourcepress/TagRecord.h"
#include "platform/zlib/Zlib.h"

using namespace lrfcommon;

namespace sptest {

TempFolder::TempFolder() {
    std::random_device rd;
    for (;;) {
        path_ = fs::temp_directory_path() / ("sourcepress-test-" + std::to_string(rd()));
        // create_directory returns false when the folder already exists, so a name taken by
        // another run leads to a new random number and not to a shared folder.
        if (fs::create_directory(path_)) break;
    }
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports a failure without throwing, which matters in a
    // destructor. A folder that can't be removed is simply left behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string ToUtf16(const std::string& utf8) {
    return winapi::Utf8ToUtf16Le(utf8);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as an empty string, the same result as an empty file.
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string TinyGif() {
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
        0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return std::string(reinterpret_cast<const char*>(gif), sizeof gif);
}

std::string MakeLrs(const LrsParts& p) {
    // A hex escape takes in every hex digit that follows it, so the character right after \xBF
    // must not be one; "<" ends the escape here. Tests count line feeds in the returned text, so
    // it must reach the converter with its line ends unchanged.
    std::string s =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<NyraZentel "
        "version=\"1.0\">\n<BookInformation>\n"
        "<Info version=\"1.0\">\n<BookInfo>\n<Title "
        "reading=\"\">T</Title>\n</BookInfo>\n<DocInfo>\n" +
        p.Thumbnail +
        "\n<Language>ru</Language>\n<SumPage>1</SumPage>\n</DocInfo>\n</Info>\n<TOC>\n" + p.Toc +
        "</TOC>\n</BookInformation>\n";
    if (p.WithMain) s += "<Main>\n" + p.Main + "</Main>\n";
    s += "<Style>\n" + p.Styles + "<BookStyle stylelabel=\"book\" objid=\"5\">\n" + p.SetDefault +
         "\n" + p.BookSetting + "\n</BookStyle>\n</Style>\n<Objects>\n" + p.Objects +
         "</Objects>\n</NyraZentel>\n";
    return s;
}

RunResult ConvertFile(const fs::path& input, const fs::path& output) {
    RunResult r;
    std::ostringstream out;
    r.ExitCode = sourcepress::RunSourcepress({input.string(), output.string()}, out);
    r.Output = out.str();
    // Nothing here removes an older output file. A test that takes an empty Lrf as "no book
    // written" needs a folder without an earlier out.lrf.
    if (fs::exists(output)) r.Lrf = ReadBytes(output);
    return r;
}

RunResult Convert(const TempFolder& folder, const std::string& lrsText) {
    std::string utf8 = lrsText;
    // The byte-order mark goes in as U+FEFF, like any writer's.
    WriteBytes(folder.File("book.lrs"), ToUtf16(utf8));
    // A thumbnail that the test has already put in the folder is kept, so a test can supply its
    // own picture before the call.
    if (!fs::exists(folder.File("thumb.gif"))) WriteBytes(folder.File("thumb.gif"), TinyGif());
    return ConvertFile(folder.File("book.lrs"), folder.File("out.lrf"));
}

const LrfTag* LrfObject::Find(uint16_t code) const {
    // The first tag with the code wins when it occurs more than once. The pointer leads into Tags
    // and lasts only while that vector is unchanged.
    for (const LrfTag& t : Tags)
        if (t.Code == code) return &t;
    return nullptr;
}

uint32_t LrfBook::Get32(size_t at) const {
    return lrfcommon::GetU32(Bytes, at);
}
uint16_t LrfBook::Get16(size_t at) const {
    return lrfcommon::GetU16(Bytes, at);
}

const LrfObject* LrfBook::First(uint16_t type) const {
    // Goes by table order, not by the map's order of ascending ids, so the result is the first
    // object of the type as the file lists it.
    for (uint32_t id : TableIds) {
        auto it = Objects.find(id);
        if (it != Objects.end() && it->second.Type == type) return &it->second;
    }
    return nullptr;
}

namespace {

// The operand length of a tag at `at` (after its code), or -1.
long OperandLength(const std::string& b, size_t at, uint16_t code) {
    const TagOperand op = TagOperandOf(code);
    switch (op.Kind) {
        case OperandFixed:
            return op.Size;
        case OperandIdList:
            if (at + 2 > b.size()) return -1;
            return 2 + 4 * static_cast<long>(lrfcommon::GetU16(b, at));
        case OperandBytes:
            if (at + 2 > b.size()) return -1;
            return 2 + static_cast<long>(lrfcommon::GetU16(b, at));
        case OperandEmpDots:
            if (at + 8 > b.size()) return -1;
            // Eight bytes come first, the last two of them holding the text's length in bytes,
            // then the text and a closing two-byte value. A text of 12 bytes gives 4 + 4 + 12 + 2
            // = 22.
            return 4 + 4 + static_cast<long>(lrfcommon::GetU16(b, at + 6)) + 2;
        case OperandNone:
            return 0;
        default:
            return -1;
    }
}

bool DecodeObject(const std::string& b, size_t start, size_t length, LrfObject& o,
                  std::string& error) {
    // Ten bytes are the least an object can have: F500, a four-byte id, a two-byte type and F501.
    if (start + length > b.size() || length < 10) {
        error = "object outside the file";
        return false;
    }
    std::string bytes = b.substr(start, length);
    if (lrfcommon::GetU16(bytes, 0) != 0xF500) {
        error = "object without F500";
        return false;
    }
    o.Id = lrfcommon::GetU32(bytes, 2);
    o.Type = lrfcommon::GetU16(bytes, 6);
    size_t pos = 8;
    while (pos + 2 <= bytes.size()) {
        uint16_t code = lrfcommon::GetU16(bytes, pos);
        pos += 2;
        if (code == 0xF501) {
            // F501 must be the last two bytes, which also proves that the table's length agrees
            // with the object's real end.
            if (pos != bytes.size()) {
                error = "bytes after F501";
                return false;
            }
            return true;
        }
        // The flags are needed when the stream itself is met, so this tag has to come before F504
        // for a compressed stream to be inflated.
        if (code == 0xF554) {
            o.StreamFlags = lrfcommon::GetU16(bytes, pos);
            pos += 2;
            continue;
        }
        if (code == 0xF504) {
            uint32_t n = lrfcommon::GetU32(bytes, pos);
            pos += 4;
            // After the length come F505, n bytes of data and F506. For n = 100 that makes 2 + 100
            // + 2 = 104 bytes still to be found from pos on.
            if (lrfcommon::GetU16(bytes, pos) != 0xF505 || pos + 2 + n + 2 > bytes.size()) {
                error = "broken stream";
                return false;
            }
            o.HasStream = true;
            o.RawStream = bytes.substr(pos + 2, n);
            pos += 2 + n;
            if (lrfcommon::GetU16(bytes, pos) != 0xF506) {
                error = "stream without F506";
                return false;
            }
            pos += 2;
            o.Stream = o.RawStream;
            // Bit 0x100 marks a compressed stream: four bytes with the inflated size, then the
            // zlib data. RawStream keeps both parts as stored.
            if (o.StreamFlags & 0x100) {
                o.Stream.clear();
                if (o.RawStream.size() < 4 ||
                    !zlib::Uncompress(std::string_view(o.RawStream).substr(4),
                                      lrfcommon::GetU32(o.RawStream, 0), o.Stream)) {
                    error = "stream does not inflate";
                    return false;
                }
            }
            continue;
        }
        long n = OperandLength(bytes, pos, code);
        if (n < 0 || pos + static_cast<size_t>(n) > bytes.size()) {
            error = "unknown or cut tag";
            return false;
        }
        o.Tags.push_back({code, bytes.substr(pos, static_cast<size_t>(n))});
        pos += static_cast<size_t>(n);
    }
    error = "object without F501";
    return false;
}

}  // namespace

LrfBook DecodeLrf(const std::string& bytes) {
    LrfBook book;
    book.Bytes = bytes;
    // The signature contains zero bytes, so its string is built with an explicit length of 8;
    // without it the string would end after the "L".
    if (bytes.size() < 88 || bytes.compare(0, 8, std::string("L\0R\0F\0\0\0", 8)) != 0) {
        book.Error = "no LRF header";
        return book;
    }
    uint32_t count = book.Get32(16);
    uint32_t table = book.Get32(24);
    // The sum is taken in 64 bits. With count = 0x10000000 the product is 2^32, which would wrap
    // to 0 in 32 bits and let the table pass.
    if (static_cast<uint64_t>(table) + 16ull * count > bytes.size()) {
        book.Error = "object table outside the file";
        return book;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // An entry takes 16 bytes, of which the first twelve are read: id, offset and length.
        size_t e = table + 16 * i;
        uint32_t id = book.Get32(e), offset = book.Get32(e + 4), length = book.Get32(e + 8);
        LrfObject o;
        if (!DecodeObject(bytes, offset, length, o, book.Error)) return book;
        if (o.Id != id) {
            book.Error = "table id differs from object id";
            return book;
        }
        book.TableIds.push_back(id);
        book.TableOffsets.push_back(offset);
        // A repeated id stays twice in TableIds, while the map keeps the later object. On an error
        // the objects decoded so far remain, so callers must look at Ok first.
        book.Objects[id] = o;
    }
    book.Ok = true;
    return book;
}

std::string DescribeTextStream(const std::string& s) {
    std::string out, text;
    // Text is collected as raw UTF-16LE and converted a whole run at a time, so that the two
    // halves of a surrogate pair are converted together.
    auto flush = [&] {
        out += winapi::Utf16LeToUtf8(text);
        text.clear();
    };
    size_t pos = 0;
    while (pos + 2 <= s.size()) {
        uint16_t unit = lrfcommon::GetU16(s, pos);
        // Units from F500 to F5FF count as tags, so characters of that range can't show up as
        // text.
        if ((unit & 0xFF00) == 0xF500) {
            flush();
            long n = OperandLength(s, pos + 2, unit);
            // A tag of unknown length is printed as its bare code, and reading goes on right
            // behind it.
            if (n < 0) n = 0;
            char buf[16];
            std::snprintf(buf, sizeof buf, "{%04X", unit);
            out += buf;
            if (n > 0) {
                out += ":";
                // Operand bytes are printed in stored order: a font size of 120 is 0x78 and
                // appears as "{F511:7800}". The second bound stops at the end of a cut stream.
                for (long i = 0; i < n && pos + 2 + i < s.size(); ++i) {
                    std::snprintf(buf, sizeof buf, "%02X",
                                  static_cast<unsigned char>(s[pos + 2 + i]));
                    out += buf;
                }
            }
            out += "}";
            pos += 2 + static_cast<size_t>(n);
        } else {
            text += s.substr(pos, 2);
            pos += 2;
        }
    }
    flush();
    return out;
}

std::string ReadingText(const LrfBook& book) {
    std::string out;
    const LrfObject* tree = book.First(1);
    if (!tree) return out;
    const LrfTag* pages = tree->Find(0xF55C);
    if (!pages) return out;
    // The operand is a two-byte count followed by four-byte page ids, so id i starts at 2 + 4 * i.
    uint16_t n = lrfcommon::GetU16(pages->Operand, 0);
    for (uint16_t i = 0; i < n; ++i) {
        auto page = book.Objects.find(lrfcommon::GetU32(pages->Operand, 2 + 4 * i));
        if (page == book.Objects.end()) continue;
        const std::string& ps = page->second.Stream;
        for (size_t p = 0; p + 6 <= ps.size();) {
            uint16_t code = lrfcommon::GetU16(ps, p);
            long len = OperandLength(ps, p + 2, code);
            // Follows page to block to child: the id behind F503 names a block, and the id in
            // bytes 2 to 5 of the block's stream names its child. Children of types other than 10
            // and 29 add nothing.
            if (code == 0xF503) {
                auto block = book.Objects.find(lrfcommon::GetU32(ps, p + 2));
                if (block != book.Objects.end() && block->second.Stream.size() >= 6) {
                    auto child = book.Objects.find(lrfcommon::GetU32(block->second.Stream, 2));
                    if (child != book.Objects.end() &&
                        (child->second.Type == 10 || child->second.Type == 29)) {
                        const std::string& ts = child->second.Stream;
                        std::string text;
                        for (size_t q = 0; q + 2 <= ts.size();) {
                            uint16_t unit = lrfcommon::GetU16(ts, q);
                            if ((unit & 0xFF00) == 0xF500) {
                                // The text gathered so far goes out before the line feed to keep
                                // the order. Other tags are skipped without a flush, so text on
                                // both sides of them joins.
                                if (unit == 0xF5A2 || unit == 0xF5D2) {
                                    out += winapi::Utf16LeToUtf8(text);
                                    text.clear();
                                    out += "\n";
                                }
                                long m = OperandLength(ts, q + 2, unit);
                                q += 2 + static_cast<size_t>(m < 0 ? 0 : m);
                            } else {
                                text += ts.substr(q, 2);
                                q += 2;
                            }
                        }
                        out += winapi::Utf16LeToUtf8(text);
                    }
                }
            }
            p += 2 + static_cast<size_t>(len < 0 ? 0 : len);
        }
    }
    return out;
}

}  // namespace sptest
