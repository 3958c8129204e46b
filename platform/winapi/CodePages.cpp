/*
 * Converts text between single-byte code pages, UTF-8 and UTF-16LE by way of Unicode code points.
 * LoadCodePage supplies the table of a single-byte page, builds it on first request and keeps it
 * in a process-wide cache under a mutex. The Unicode pages have no table, so its null result means
 * either a Unicode page or one that cannot be converted, and IsUnicodePage tells the two apart.
 * The converters pick their path by which side has a table. A cached page is not changed again,
 * which lets the lookup functions hand out raw pointers into it.
 */
#include "platform/winapi/CodePages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <iconv.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace winapi {
namespace {

// Doubles as the table mark for a byte without a character and as the replacement written to
// Unicode output. A genuine U+FFFD in the input is therefore treated as a character that a
// single-byte page lacks.
constexpr char32_t NoCodePoint = ReplacementCharacter;

// A single-byte code page: its characters, the way back from a code point
// (two-level table over the BMP: block -> 256 entries of byte + 1, 0 = none),
// the UTF-8 form of every byte and the letter-case tables.
struct SingleBytePage {
    std::array<char32_t, 256> toUnicode{};
    // A block is allocated when the first character falls into it; a null block means that the
    // page has none of those 256 code points.
    std::array<std::unique_ptr<std::array<uint16_t, 256>>, 256> fromUnicode;
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<unsigned char, 256> utf8Length{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};

    // Gives -1 for a code point that the page lacks. In page 1251, U+0410 selects block 0x04 and
    // entry 0x10, which holds 0xC0 + 1 = 193, so the result is 192 (0xC0).
    int ByteOf(char32_t cp) const {
        if (cp > 0xFFFF) return -1;
        const auto& block = fromUnicode[cp >> 8];
        if (!block) return -1;
        const uint16_t v = (*block)[cp & 0xFF];
        return v ? v - 1 : -1;
    }
};

// The Windows pages leave a few bytes undefined; the platform maps those to
// the C1 control of the same value, so that every byte survives a round trip.
bool IsWindowsPage(int codePage) {
    return codePage >= 1250 && codePage <= 1258;
}

// Fills the page in three passes that depend on each other: byte to code point, then the UTF-8
// forms and the reverse table, then the case tables. Returns nullptr when iconv has no converter
// of that name.
std::unique_ptr<SingleBytePage> BuildPage(int codePage, const std::string& name) {
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == (iconv_t)-1) return nullptr;
    auto page = std::make_unique<SingleBytePage>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[16];
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = out;
        size_t outLeft = sizeof(out);
        // Puts the descriptor back into its initial state, so that a byte rejected in the previous
        // round cannot influence this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        char32_t cp = NoCodePoint;
        // Exactly one code point (four bytes) counts as a mapping. The buffer has room for four of
        // them, so a byte that expands to several is seen here and treated as unmapped.
        if (r != (size_t)-1 && outLeft == sizeof(out) - 4) {
            unsigned char* u = reinterpret_cast<unsigned char*>(out);
            // Put together from the low byte up, which gives the same value on any host byte
            // order. The top byte is widened before its shift to keep it out of the sign bit of an
            // int.
            cp = u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<char32_t>(u[3]) << 24);
        } else if (IsWindowsPage(codePage) || b < 0x80) {
            cp = static_cast<char32_t>(b);
        }
        page->toUnicode[b] = cp;
    }
    iconv_close(cd);

    for (int b = 0; b < 256; ++b) {
        const char32_t cp = page->toUnicode[b];
        std::string u;
        AppendUtf8(u, cp);
        // The four-byte entries have no terminator, so the length has to be kept beside them. An
        // unmapped byte gets the three bytes of U+FFFD.
        page->utf8Length[b] = static_cast<unsigned char>(u.size());
        for (size_t i = 0; i < u.size(); ++i) page->utf8[b][i] = u[i];
        // Unmapped bytes stay out of the reverse table, otherwise U+FFFD would convert to one of
        // them. The table has 256 blocks of 256 entries and cannot index anything past U+FFFF.
        if (cp == NoCodePoint || cp > 0xFFFF) continue;
        auto& block = page->fromUnicode[cp >> 8];
        if (!block) block = std::make_unique<std::array<uint16_t, 256>>();
        // When two bytes share a character, the lower byte wins the way back. Byte 255 is stored
        // as 256, which is why the entries are 16 bits wide.
        if (!(*block)[cp & 0xFF]) (*block)[cp & 0xFF] = static_cast<uint16_t>(b + 1);
    }
    // Needs the complete reverse table, hence a loop of its own. Upper-casing 0xFF leads to
    // U+0178: page 1252 has it at 0x9F, while ISO-8859-1 lacks it and the byte maps to itself.
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = page->toUnicode[b];
        const int lo = page->ByteOf(ToLowerCodePoint(cp));
        const int up = page->ByteOf(ToUpperCodePoint(cp));
        page->lower[b] = static_cast<unsigned char>(lo >= 0 ? lo : b);
        page->upper[b] = static_cast<unsigned char>(up >= 0 ? up : b);
    }
    return page;
}

bool IsUnicodePage(int codePage) {
    return codePage == Utf8CodePage || codePage == Utf16CodePage;
}

// The table of a single-byte code page, built once.
const SingleBytePage* LoadCodePage(int codePage) {
    if (IsUnicodePage(codePage)) return nullptr;
    // Pages live as long as the program; the last one a thread used is
    // found again without the lock (per-character lookups ask for it often).
    thread_local int lastCodePage = 0;
    thread_local const SingleBytePage* lastPage = nullptr;
    // lastPage has to be tested as well, because lastCodePage starts at 0 and a request for page 0
    // would match it before anything was loaded.
    if (lastPage && codePage == lastCodePage) return lastPage;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<SingleBytePage>> cache;
    // Held while a page is built, so two threads asking for the same new page build it once. The
    // mutex is not recursive: nothing called from BuildPage may come back to LoadCodePage.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(codePage);
    if (it != cache.end()) {
        // A null entry records an earlier failure and spares another iconv_open. It is not
        // remembered per thread, so repeated requests for such a page take the lock.
        if (it->second) {
            lastCodePage = codePage;
            lastPage = it->second.get();
        }
        return it->second.get();
    }
    std::string name = CodePageIconvName(codePage);
    std::unique_ptr<SingleBytePage> page = name.empty() ? nullptr : BuildPage(codePage, name);
    // Taken before the move below, which leaves `page` null. The object itself stays where it is,
    // so this pointer remains good inside the map.
    const SingleBytePage* result = page.get();
    cache[codePage] = std::move(page);
    if (result) {
        lastCodePage = codePage;
        lastPage = result;
    }
    return result;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    PutUtf16(cp, [&out](char16_t unit) { out += unit; });
}

// Next code point of UTF-16 units; a lone surrogate gives U+FFFD.
char32_t NextUtf16(std::u16string_view units, size_t& i) {
    const char16_t u = units[i++];
    if (IsHighSurrogate(u)) {
        if (i < units.size() && IsLowSurrogate(units[i])) return CombineSurrogates(u, units[i++]);
        return NoCodePoint;
    }
    if (IsLowSurrogate(u)) return NoCodePoint;
    return u;
}

// Copies UTF-8, replacing every malformed byte by U+FFFD.
std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        // The decoder advances one byte on failure, so a cut-off sequence such as E2 82 yields two
        // U+FFFD. Valid sequences are copied as they stand, without being encoded again.
        char32_t cp = DecodeUtf8(text, pos);
        if (cp == MalformedUtf8)
            AppendUtf8(out, NoCodePoint);
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

const std::array<unsigned char, 256>& AsciiCaseTable(bool lower) {
    // Built on the first call; the initialization of a local static is thread-safe. Static storage
    // keeps the pointers returned by LowerCaseTable and UpperCaseTable valid.
    static const auto tables = [] {
        std::array<std::array<unsigned char, 256>, 2> t{};
        for (int b = 0; b < 256; ++b) {
            t[0][b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
            t[1][b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
        }
        return t;
    }();
    return tables[lower ? 0 : 1];
}

}  // namespace

// The list decides which single-byte pages LoadCodePage can build. It returns before asking for
// the names of the two Unicode pages.
std::string CodePageIconvName(int codePage) {
    switch (codePage) {
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case 1252:
            return "CP1252";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1257:
            return "CP1257";
        case 866:
            return "CP866";
        case 852:
            return "CP852";
        case 437:
            return "CP437";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 28591:
            return "ISO-8859-1";
        case 28592:
            return "ISO-8859-2";
        case 28594:
            return "ISO-8859-4";
        case 28595:
            return "ISO-8859-5";
        // The platform's 10007 is the older Mac Cyrillic (0xA2 is the cent
        // sign), which iconv keeps under this name.
        case 10007:
            return "CP10007";
        case 10000:
            return "MACINTOSH";
        case 65001:
            return "UTF-8";
        case 1200:
            return "UTF-16LE";
        default:
            return "";
    }
}

// The first question about a single-byte page builds its table, so the answer also depends on
// iconv having the converter.
bool IsCodePageInstalled(int codePage) {
    if (IsUnicodePage(codePage)) return true;
    return LoadCodePage(codePage) != nullptr;
}

const char32_t* SingleByteTable(int codePage) {
    const SingleBytePage* page = LoadCodePage(codePage);
    return page ? page->toUnicode.data() : nullptr;
}

// The result -1 does not tell a missing character from a page without a table, and UTF-8 and
// UTF-16LE belong to the latter.
int CodePointToByte(int codePage, char32_t codePoint) {
    const SingleBytePage* page = LoadCodePage(codePage);
    return page ? page->ByteOf(codePoint) : -1;
}

// The Unicode pages get the ASCII table too. It maps bytes from 0x80 up to themselves, so
// lower-casing UTF-8 through it leaves multi-byte sequences intact.
const unsigned char* LowerCaseTable(int codePage) {
    const SingleBytePage* page = LoadCodePage(codePage);
    return page ? page->lower.data() : AsciiCaseTable(true).data();
}

const unsigned char* UpperCaseTable(int codePage) {
    const SingleBytePage* page = LoadCodePage(codePage);
    return page ? page->upper.data() : AsciiCaseTable(false).data();
}

char32_t ToLowerCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    // U+00D7 is the multiplication sign in the middle of the letters. U+00DF lies just past the
    // range and stays as it is.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x100 && cp <= 0x17F) {
        // These letters do not follow the even/odd pairing used below; U+0130, for example, would
        // turn into U+0131. ToUpperCodePoint has to exclude the same ones.
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
        if (cp == 0x178) return 0xFF;
        // Neighbours form pairs here, and the capital is the even one except in these two
        // stretches: U+0100 gives U+0101, but U+0139 gives U+013A.
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper) return (cp & 1) ? cp + 1 : cp;
        return (cp & 1) ? cp : cp + 1;
    }
    // U+03A2 is unassigned, because the slot 32 above it holds the final sigma, which has no
    // capital of its own.
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
    if (cp == 0x386) return 0x3AC;
    // The accented Greek capitals lie outside the regular block, so they need offsets of their
    // own: 0x388 + 37 = 0x3AD, and further down 0x38E + 63 = 0x3CD.
    if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 63;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
        (cp >= 0x4D0 && cp <= 0x4FF))
        return (cp & 1) ? cp : cp + 1;
    // The pairing shifts by one in this stretch: the odd code point is the capital, so U+04C1
    // gives U+04C2.
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp & 1) ? cp + 1 : cp;
    return cp;
}

// Mirrors the ranges of ToLowerCodePoint with the offsets reversed. A changed range or exception
// belongs in both, or the case tables of a page stop agreeing with each other.
char32_t ToUpperCodePoint(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
    // The capital lies outside Latin-1, so subtracting 32 as above would give the unrelated
    // U+00DF.
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper) return (cp & 1) ? cp : cp - 1;
        return (cp & 1) ? cp - 1 : cp;
    }
    // The final sigma U+03C2 is returned unchanged, since the subtraction would land on the
    // unassigned U+03A2.
    if (cp >= 0x3B1 && cp <= 0x3CB && cp != 0x3C2) return cp - 32;
    if (cp == 0x3AC) return 0x386;
    if (cp >= 0x3AD && cp <= 0x3AF) return cp - 37;
    if (cp == 0x3CC) return 0x38C;
    if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
        (cp >= 0x4D0 && cp <= 0x4FF))
        return (cp & 1) ? cp - 1 : cp;
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp & 1) ? cp : cp - 1;
    return cp;
}

std::u16string MultiByteToWideChar(int codePage, std::string_view bytes, bool* ok) {
    std::u16string out;
    if (ok) *ok = true;
    if (codePage == Utf16CodePage) {
        // An odd last byte is dropped: five bytes give two units. The units are taken over
        // unchecked, lone surrogates included.
        out.resize(bytes.size() / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return out;
    }
    if (codePage == Utf8CodePage) {
        // Enough for any input: sequences of one to three bytes give one unit, four bytes give
        // two, and a malformed byte gives one.
        out.reserve(bytes.size());
        size_t pos = 0;
        while (pos < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[pos]);
            if (c < 0x80) {
                out += static_cast<char16_t>(c);
                ++pos;
                continue;
            }
            char32_t cp = DecodeUtf8(bytes, pos);
            // The decoder's failure value is no code point and has to be replaced before it is
            // encoded.
            AppendUtf16(out, cp == MalformedUtf8 ? NoCodePoint : cp);
        }
        return out;
    }
    const SingleBytePage* page = LoadCodePage(codePage);
    if (!page) {
        if (ok) *ok = false;
        return out;
    }
    // One unit per byte, so an offset into the bytes is the same offset into the result.
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char16_t>(page->toUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

std::string WideCharToMultiByte(int codePage, std::u16string_view units, char defaultChar,
                                bool* usedDefault, bool* ok) {
    std::string out;
    bool defaulted = false;
    if (ok) *ok = true;
    // Splits the units into bytes without checking them: a lone surrogate passes through, and
    // defaultChar plays no part.
    if (codePage == Utf16CodePage) {
        out.resize(units.size() * 2);
        for (size_t i = 0; i < units.size(); ++i) {
            out[2 * i] = static_cast<char>(units[i] & 0xFF);
            out[2 * i + 1] = static_cast<char>(units[i] >> 8);
        }
    } else if (codePage == Utf8CodePage) {
        out.reserve(units.size() * 2);
        size_t i = 0;
        while (i < units.size()) {
            if (units[i] < 0x80) {
                out += static_cast<char>(units[i++]);
                continue;
            }
            AppendUtf8(out, NextUtf16(units, i));
        }
    } else {
        const SingleBytePage* page = LoadCodePage(codePage);
        if (!page) {
            if (ok) *ok = false;
            // This return bypasses the common assignment at the end, so the flag has to be set
            // here.
            if (usedDefault) *usedDefault = false;
            return out;
        }
        out.reserve(units.size());
        size_t i = 0;
        while (i < units.size()) {
            // A surrogate pair is read as one character, so D83D DE00 becomes a single defaultChar
            // and not two.
            const char32_t cp = NextUtf16(units, i);
            const int b = cp == NoCodePoint ? -1 : page->ByteOf(cp);
            if (b >= 0) {
                out += static_cast<char>(b);
            } else {
                out += defaultChar;
                defaulted = true;
            }
        }
    }
    if (usedDefault) *usedDefault = defaulted;
    return out;
}

std::string ConvertCodePage(std::string_view bytes, int fromCodePage, int toCodePage,
                            char defaultChar, bool* usedDefault, bool* ok) {
    // Set before the page checks, so that both results are defined on the early return as well.
    if (usedDefault) *usedDefault = false;
    if (ok) *ok = true;
    const SingleBytePage* from = LoadCodePage(fromCodePage);
    const SingleBytePage* to = LoadCodePage(toCodePage);
    const bool fromKnown = from || IsUnicodePage(fromCodePage);
    const bool toKnown = to || IsUnicodePage(toCodePage);
    if (!fromKnown || !toKnown) {
        if (ok) *ok = false;
        return {};
    }
    bool defaulted = false;
    std::string out;
    // Also taken when both numbers are the same page, where a byte without a character still
    // becomes defaultChar.
    if (from && to) {
        // One composed table: byte -> byte.
        std::array<int, 256> map{};
        // Costs 256 lookups up front and one array read per byte afterwards. From page 1251 to
        // 866, 0xC0 goes through U+0410 to 0x80. The entries are int because -1 has to differ from
        // all 256 byte values.
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = from->toUnicode[b];
            map[b] = cp == NoCodePoint ? -1 : to->ByteOf(cp);
        }
        out.resize(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int b = map[static_cast<unsigned char>(bytes[i])];
            if (b >= 0) {
                out[i] = static_cast<char>(b);
            } else {
                out[i] = defaultChar;
                defaulted = true;
            }
        }
    } else if (from && toCodePage == Utf16CodePage) {
        // Each byte's code unit, little-endian, from one table.
        std::array<char16_t, 256> units{};
        // A byte without a character comes out as U+FFFD here and does not count as a use of
        // defaultChar.
        for (int b = 0; b < 256; ++b) units[b] = static_cast<char16_t>(from->toUnicode[b]);
        out.resize(bytes.size() * 2);
        // Both loops below advance this by two for each input byte, so it ends exactly at the end
        // of `out`, which was sized beforehand.
        char* write = out.data();
        size_t i = 0;
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time are their own units, each with a
        // zero byte after it (a book's markup is all ASCII), in a page whose
        // lower half is ASCII.
        bool asciiBelow = true;
        // If one lower byte differs from ASCII, the block loop does not run at all and the byte
        // loop converts everything.
        for (int b = 0; b < 0x80; ++b) asciiBelow = asciiBelow && units[b] == b;
        const __m128i zero = _mm_setzero_si128();
        for (; asciiBelow && i + 16 <= bytes.size(); i += 16) {
            const __m128i block =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
            // The mask collects the top bit of the sixteen bytes. If it is not zero, at least one
            // byte is 0x80 or above and the whole block goes through the table.
            if (_mm_movemask_epi8(block) != 0) {
                for (size_t k = 0; k < 16; ++k) {
                    const char16_t u = units[static_cast<unsigned char>(bytes[i + k])];
                    *write++ = static_cast<char>(u & 0xFF);
                    *write++ = static_cast<char>(u >> 8);
                }
                continue;
            }
            // Interleaving with zero turns 41 42 into 41 00 42 00; the low half gives the first
            // eight units, the high half the other eight. The unaligned load and stores are needed
            // because string data has no 16-byte alignment guarantee.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write + 16),
                             _mm_unpackhi_epi8(block, zero));
            write += 32;
        }
#endif
        // Continues at the i where the blocks stopped: the last 15 bytes at most after a full run,
        // or the whole input when no block was handled.
        for (; i < bytes.size(); ++i) {
            const char16_t u = units[static_cast<unsigned char>(bytes[i])];
            *write++ = static_cast<char>(u & 0xFF);
            *write++ = static_cast<char>(u >> 8);
        }
    } else if (from && toCodePage == Utf8CodePage) {
        out.reserve(bytes.size() + bytes.size() / 2);
        for (char ch : bytes) {
            const unsigned char b = static_cast<unsigned char>(ch);
            if (b < 0x80)
                out += ch;
            else
                out.append(from->utf8[b].data(), from->utf8Length[b]);
        }
    } else if (fromCodePage == Utf8CodePage && to) {
        // The result cannot outgrow the input, since a sequence of any length gives one byte and a
        // malformed byte gives one defaultChar.
        out.reserve(bytes.size());
        size_t pos = 0;
        while (pos < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[pos]);
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos;
                continue;
            }
            const char32_t cp = DecodeUtf8(bytes, pos);
            const int b = cp == MalformedUtf8 ? -1 : to->ByteOf(cp);
            if (b >= 0) {
                out += static_cast<char>(b);
            } else {
                out += defaultChar;
                defaulted = true;
            }
        }
    } else if (fromCodePage == Utf8CodePage && toCodePage == Utf8CodePage) {
        out = SanitizeUtf8(bytes);
    } else {
        // Left for this branch are UTF-16LE as the source of any target, and UTF-8 to UTF-16LE.
        // Both pages are known by now, so the `ok` results of the two calls are not asked for.
        out = WideCharToMultiByte(toCodePage, MultiByteToWideChar(fromCodePage, bytes), defaultChar,
                                  &defaulted);
    }
    if (usedDefault) *usedDefault = defaulted;
    return out;
}

namespace {

// A code point in a single-byte page: its byte, its reference when the page
// lacks it, "?" for a broken sequence.
void PutWithReference(std::string& out, const SingleBytePage& page, char32_t cp) {
    // ASCII goes out as it is, "&" and "<" included, so markup already in the text keeps its
    // meaning.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    const int b = cp == NoCodePoint ? -1 : page.ByteOf(cp);
    if (b >= 0) {
        out += static_cast<char>(b);
    } else if (cp == NoCodePoint) {
        out += '?';
    } else {
        out += "&#";
        // The number is the whole code point, not a UTF-16 unit: U+1F600 is written as 128512 in
        // one reference.
        out += std::to_string(static_cast<uint32_t>(cp));
        out += ';';
    }
}

}  // namespace

std::string UnicodeToSingleByteWithReferences(std::string_view bytes, int fromCodePage,
                                              int toCodePage) {
    const SingleBytePage* to = LoadCodePage(toCodePage);
    if (!to || !IsUnicodePage(fromCodePage))
        return ConvertCodePage(bytes, fromCodePage, toCodePage);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    if (fromCodePage == Utf8CodePage) {
        for (size_t pos = 0; pos < bytes.size();) {
            // With NoCodePoint as the failure value, a malformed byte and a literal U+FFFD both
            // arrive as the mark that PutWithReference writes as "?".
            const char32_t cp = DecodeUtf8(bytes, pos, NoCodePoint);
            PutWithReference(out, *to, cp);
        }
        return out;
    }
    const std::u16string units = MultiByteToWideChar(fromCodePage, bytes);
    for (size_t i = 0; i < units.size();) PutWithReference(out, *to, NextUtf16(units, i));
    return out;
}

std::string SingleByteToUtf8(std::string_view bytes, int codePage) {
    if (LoadCodePage(codePage)) return ConvertCodePage(bytes, codePage, Utf8CodePage);
    // Without a table the bytes are taken as Latin-1.
    std::string out;
    out.reserve(bytes.size() * 2);
    // Goes through unsigned char because a negative char would widen to a huge code point. Latin-1
    // needs two bytes at most, which the reservation covers.
    for (char ch : bytes) AppendUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

std::string Utf8ToSingleByte(std::string_view utf8, int codePage, char defaultChar,
                             bool* usedDefault) {
    if (LoadCodePage(codePage))
        return ConvertCodePage(utf8, Utf8CodePage, codePage, defaultChar, usedDefault);
    // Without a table the characters up to U+00FF are taken as Latin-1.
    std::string out;
    bool defaulted = false;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        // The failure value of DecodeUtf8 is far above 255, so malformed bytes reach defaultChar
        // without a test of their own.
        if (cp < 256) {
            out += static_cast<char>(cp);
        } else {
            out += defaultChar;
            defaulted = true;
        }
    }
    if (usedDefault) *usedDefault = defaulted;
    return out;
}

bool IsTextUnicode(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return true;
    const size_t units = bytes.size() / 2;
    if (units == 0) return false;
    // In UTF-16LE prose of an alphabetic script nearly every high byte is 0
    // (ASCII, Latin-1) or the script's block (1-0x1F); in a byte text high
    // bytes below 0x20 are only tabs and line ends, and in UTF-8 never.
    size_t scriptLike = 0;
    size_t nulUnits = 0;
    for (size_t i = 0; i < units; ++i) {
        const unsigned char lo = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned char hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        // NUL units are no evidence for a script, yet they still count in the total that the
        // majority is measured against.
        if (hi == 0 && lo == 0) {
            ++nulUnits;
            continue;
        }
        if (hi < 0x20 && hi != 0x09 && hi != 0x0A && hi != 0x0D) ++scriptLike;
    }
    if (nulUnits == units) return false;
    // Needs more than half: two script-like units out of four are not enough. The bytes 48 00 69
    // 00 make two units, both script-like, and 4 > 2 gives true.
    return scriptLike * 2 > units;
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        // Compares with the failure value, not with U+FFFD, so a properly encoded replacement
        // character is valid. Empty text is valid too.
        if (DecodeUtf8(text, pos) == MalformedUtf8) return false;
    }
    return true;
}

}  // namespace winapi
