/*
 * Translates between the bytes of a document's code page and the UTF-8 inside it, and finds the
 * code page that a page declares. A codec without a table is UTF-8; any other decodes with one
 * table and encodes with a reverse table shared by all codecs of that code page. Marker control
 * bytes travel as private-use characters from 0xF700, which Decode makes and both encoders turn
 * back. The charset functions at the end map names to code page numbers and back.
 */
#include "platform/html/Codec.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/html/Ascii.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"

namespace html {
namespace {

// Reverse tables (BMP code point -> byte) built once per code page.
const unsigned char* ReverseTable(int codePage, const char32_t* table) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<std::vector<unsigned char>>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    // Entries are never removed, and each vector sits behind its own pointer, so the address
    // returned stays good while other code pages are added.
    auto& slot = cache[codePage];
    if (!slot) {
        slot = std::make_unique<std::vector<unsigned char>>(0x10000, 0);
        // Runs downwards so that the lower byte is written last and wins when two bytes stand for
        // one character. Byte 0 is left out because 0 in this table means that no byte exists.
        for (int b = 255; b >= 1; --b) {
            char32_t cp = table[b];
            if (cp != 0xFFFD && cp < 0x10000) (*slot)[cp] = static_cast<unsigned char>(b);
        }
    }
    return slot->data();
}

using winapi::AppendUtf8;

void AppendReference(std::string& out, char32_t cp) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

}  // namespace

Codec::Codec(int codePage) : codePage_(codePage), table_(nullptr), reverse_(nullptr) {
    if (codePage != 65001) table_ = winapi::SingleByteTable(codePage);
    // An unknown code page falls back to the ANSI one, so CodePage() may differ from the number
    // asked for.
    if (!table_ && codePage != 65001) {
        codePage_ = winapi::AnsiCodePage;
        table_ = winapi::SingleByteTable(winapi::AnsiCodePage);
    }
    if (table_)
        reverse_ = ReverseTable(codePage_, table_);
    else
        codePage_ = 65001;
}

void Codec::Decode(std::string_view bytes, std::string& out) const {
    out.reserve(out.size() + bytes.size() + bytes.size() / 2);
    // The bytes that go over as they are move in whole runs: a book is
    // megabytes of them.
    size_t copied = 0;
    // `copied` is where the run not yet written begins. For "a", byte 1, "b" the "a" is written
    // when byte 1 is met, byte 1 becomes U+F701, and "b" goes out with the append after the loop.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool kept = IsKeptControl(b);
        if (!kept && (b < 0x80 || !table_)) continue;
        out.append(bytes, copied, i - copied);
        copied = i + 1;
        AppendUtf8(out, kept ? KeptControlBase + b : table_[b]);
    }
    // `copied` may equal the size here, when the last byte was translated; append accepts that
    // position and adds nothing.
    out.append(bytes, copied, std::string_view::npos);
}

std::string Codec::DecodeKept(std::string_view bytes) const {
    std::string out;
    winapi::WalkKeptReferences(
        bytes, [&](std::string_view piece) { Decode(piece, out); },
        [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

void Codec::Encode(std::string_view utf8, std::string& out, bool references) const {
    if (!table_) {
        // Only the kept control characters need translating back.
        size_t i = 0;
        while (i < utf8.size()) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++i;
                continue;
            }
            size_t start = i;
            char32_t cp = winapi::DecodeUtf8(utf8, i, winapi::ReplacementCharacter);
            // Any other character goes out as the bytes it was read from, not encoded anew, so a
            // sequence that decoded to the replacement character is still written as it came.
            if (cp >= KeptControlBase && cp < KeptControlBase + 0x80)
                out += static_cast<char>(cp - KeptControlBase);
            else
                out.append(utf8.data() + start, i - start);
        }
        return;
    }
    out.reserve(out.size() + utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = winapi::DecodeUtf8(utf8, i, winapi::ReplacementCharacter);
        if (cp >= KeptControlBase && cp < KeptControlBase + 0x80) {
            out += static_cast<char>(cp - KeptControlBase);
            continue;
        }
        // The reverse table covers the basic plane alone; a character beyond it counts as one that
        // the code page lacks.
        unsigned char b = cp < 0x10000 ? reverse_[cp] : 0;
        if (b)
            out += static_cast<char>(b);
        else if (references)
            AppendReference(out, cp);
        else
            out += '?';
    }
}

void Codec::EncodeMarkup(std::string_view utf8, std::string& out, Escape mode) const {
    out.reserve(out.size() + utf8.size() + 16);
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        // Copy a run of plain ASCII at once.
        size_t start = i;
        while (i < n) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\n' || c == '\r')
                break;
            ++i;
        }
        out.append(utf8.data() + start, i - start);
        if (i >= n) break;
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            ++i;
            // Raw leaves markup characters alone but still writes LF as CR LF, and the code below
            // still gives it numeric references for characters that the code page lacks.
            if (mode == Escape::Raw) {
                if (c == '\n')
                    out += "\r\n";
                else if (c != '\r')
                    out += static_cast<char>(c);
                else
                    out += '\r';
                continue;
            }
            // With "a<b" Text gives "a&lt;b" while both attribute modes keep the "<". The double
            // quote is escaped in AttributeQuoted alone.
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += mode == Escape::Text ? "&lt;" : "<";
                    break;
                case '>':
                    out += mode == Escape::Text ? "&gt;" : ">";
                    break;
                case '"':
                    out += mode == Escape::AttributeQuoted ? "&quot;" : "\"";
                    break;
                case '\n':
                    out += "\r\n";
                    break;
                case '\r':
                    out += '\r';
                    break;
            }
            continue;
        }
        size_t seqStart = i;
        char32_t cp = winapi::DecodeUtf8(utf8, i, winapi::ReplacementCharacter);
        if (cp >= KeptControlBase && cp < KeptControlBase + 0x80) {
            out += static_cast<char>(cp - KeptControlBase);
            continue;
        }
        // Tested before the table is asked, since a code page that has a byte for U+00A0 would
        // otherwise write that byte.
        if (cp == 0xA0 && mode != Escape::Raw) {
            out += "&nbsp;";
            continue;
        }
        if (!table_) {
            out.append(utf8.data() + seqStart, i - seqStart);
            continue;
        }
        unsigned char b = cp < 0x10000 ? reverse_[cp] : 0;
        if (b)
            out += static_cast<char>(b);
        else
            AppendReference(out, cp);
    }
}

std::string DeclaredCharset(std::string_view bytes) {
    size_t limit = std::min<size_t>(bytes.size(), 64 * 1024);
    std::string head = LowerAscii(bytes.substr(0, limit));
    size_t pos = 0;
    while ((pos = head.find("<meta", pos)) != std::string::npos) {
        size_t end = head.find('>', pos);
        // A tag cut off by the 64 KB limit has no end in `head`, so the search stops there.
        if (end == std::string::npos) break;
        std::string tag = head.substr(pos, end - pos);
        size_t cs = tag.find("charset");
        if (cs != std::string::npos) {
            // Steps over the seven letters of "charset", then over "=", blanks and an opening
            // quote. In content="text/html; charset=koi8-r" the name then runs up to the closing
            // quote and gives "koi8-r".
            size_t i = cs + 7;
            while (i < tag.size() &&
                   (tag[i] == ' ' || tag[i] == '=' || tag[i] == '"' || tag[i] == '\''))
                ++i;
            size_t j = i;
            while (j < tag.size() && tag[j] != '"' && tag[j] != '\'' && tag[j] != ';' &&
                   tag[j] != ' ' && tag[j] != '/')
                ++j;
            // An empty name does not end the search: a later meta tag may still give one.
            if (j > i) return tag.substr(i, j - i);
        }
        pos = end;
    }
    return "";
}

// Several names share a number, so the way back through CharsetFromCodePage may give another name:
// "latin1" is 1252, which is reported as "windows-1252".
int CodePageFromCharset(std::string_view charset) {
    std::string s;
    for (char c : charset)
        if (c != ' ' && c != '"' && c != '\'') s += LowerAsciiChar(c);
    static const std::map<std::string, int> names = {
        {"windows-1251", 1251}, {"cp1251", 1251},       {"win-1251", 1251},
        {"x-cp1251", 1251},     {"windows-1252", 1252}, {"cp1252", 1252},
        {"iso-8859-1", 1252},   {"latin1", 1252},       {"us-ascii", 1252},
        {"windows-1250", 1250}, {"cp1250", 1250},       {"iso-8859-2", 28592},
        {"windows-1253", 1253}, {"windows-1254", 1254}, {"windows-1257", 1257},
        {"koi8-r", 20866},      {"koi8-u", 21866},      {"iso-8859-5", 28595},
        {"cp866", 866},         {"ibm866", 866},        {"x-mac-cyrillic", 10007},
        {"utf-8", 65001},       {"utf8", 65001},        {"ibm852", 852},
        {"cp852", 852},         {"iso-8859-4", 28594},
    };
    auto it = names.find(s);
    return it == names.end() ? 0 : it->second;
}

std::string CharsetFromCodePage(int codePage) {
    switch (codePage) {
        case 1250:
            return "windows-1250";
        case 1251:
            return "windows-1251";
        case 1252:
            return "windows-1252";
        case 1253:
            return "windows-1253";
        case 1254:
            return "windows-1254";
        case 1257:
            return "windows-1257";
        case 20866:
            return "koi8-r";
        case 21866:
            return "koi8-u";
        case 28592:
            return "iso-8859-2";
        case 28595:
            return "iso-8859-5";
        case 866:
            return "cp866";
        case 852:
            return "ibm852";
        case 28594:
            return "iso-8859-4";
        case 10007:
            return "x-mac-cyrillic";
        case 65001:
            return "utf-8";
    }
    // A number outside the list is also reported as windows-1251, so the result is never empty.
    return "windows-1251";
}

}  // namespace html
