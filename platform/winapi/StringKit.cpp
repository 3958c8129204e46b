#include "platform/winapi/StringKit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"

namespace winapi {

char LowerAsciiChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAsciiChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAsciiChar(c);
    return out;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAsciiChar(c);
    return out;
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    return EqualsFolded(a, b, AsciiLowerTable());
}

bool EqualsFolded(std::string_view a, std::string_view b, const unsigned char* fold) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [fold](char x, char y) {
               return fold[static_cast<unsigned char>(x)] == fold[static_cast<unsigned char>(y)];
           });
}

const unsigned char* AsciiLowerTable() {
    static const auto table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<unsigned char>(LowerAsciiChar(static_cast<char>(b)));
        return t;
    }();
    return table.data();
}

std::string MapBytes(std::string_view text, const unsigned char* table) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

std::string LowerInCodePage(std::string_view text, int codePage) {
    return MapBytes(text, LowerCaseTable(codePage));
}

std::string UpperInCodePage(std::string_view text, int codePage) {
    return MapBytes(text, UpperCaseTable(codePage));
}

namespace {

// The bytes that fold to the same byte as `first`: at most two are kept, and
// `many` tells when there are more.
struct FirstBytes {
    unsigned char Bytes[2] = {0, 0};
    int Count = 0;
    bool Many = false;
};

// A search is set up for every replace-all and every search of a loop, most
// of them through the same folding table: the bytes of every folded byte are
// read from the table once and kept while it stays the one asked for.
FirstBytes BytesFoldingTo(unsigned char first, const unsigned char* fold) {
    thread_local std::array<unsigned char, 256> table{};
    thread_local std::array<FirstBytes, 256> byFolded{};
    thread_local bool filled = false;
    if (!filled || std::memcmp(table.data(), fold, table.size()) != 0) {
        std::memcpy(table.data(), fold, table.size());
        byFolded = {};
        for (int b = 0; b < 256; ++b) {
            FirstBytes& f = byFolded[fold[b]];
            if (f.Count < 2)
                f.Bytes[f.Count++] = static_cast<unsigned char>(b);
            else
                f.Many = true;
        }
        filled = true;
    }
    return byFolded[fold[first]];
}

// Walks the bytes that may start a match: one memchr per kind of first byte,
// each remembered until the walk passes it, so that a byte that is rare in
// the text is not searched for again at every candidate of the other one;
// a plain scan where more bytes fold together.
class Candidates {
  public:
    Candidates(const char* end, const FirstBytes& f, const unsigned char* fold)
        : end_(end), first_(f), fold_(fold) {}

    const char* Next(const char* p) {
        if (first_.Many) {
            const unsigned char folded = fold_[first_.Bytes[0]];
            while (p < end_ && fold_[static_cast<unsigned char>(*p)] != folded) ++p;
            return p < end_ ? p : nullptr;
        }
        const char* best = nullptr;
        for (int i = 0; i < first_.Count; ++i) {
            if (!found_[i] || (next_[i] != nullptr && next_[i] < p)) {
                next_[i] = static_cast<const char*>(std::memchr(p, first_.Bytes[i], end_ - p));
                found_[i] = true;
            }
            if (next_[i] != nullptr && (best == nullptr || next_[i] < best)) best = next_[i];
        }
        return best;
    }

  private:
    const char* end_;
    const FirstBytes& first_;
    const unsigned char* fold_;
    const char* next_[2] = {nullptr, nullptr};
    bool found_[2] = {false, false};
};

// How often a byte stands in a book's HTML, roughly: blanks, the angles of
// its tags and the frequent letters are everywhere; the other letters, the
// line ends, the tags' "=", quote and slash and the national letters less;
// the capitals outside the html0 tag names, digits and most marks are rare.
// Capitals count as small letters in a search that ignores letter case.
int CommonnessOf(unsigned char c, bool folded) {
    static constexpr std::string_view Frequent = "etaoinshr", Middle = "dlcumwfgypb";
    static constexpr std::string_view TagCapitals = "DIVSPANBR";
    if (c == ' ') return 5;
    if (c == '<' || c == '>') return 4;
    if (folded && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    if (c >= 'a' && c <= 'z') {
        if (Frequent.find(static_cast<char>(c)) != std::string_view::npos) return 4;
        return Middle.find(static_cast<char>(c)) != std::string_view::npos ? 3 : 2;
    }
    if (c == '\r' || c == '\n' || c == '=' || c == '"' || c == '/' || c >= 0xC0) return 3;
    if (c >= 'A' && c <= 'Z')
        return TagCapitals.find(static_cast<char>(c)) != std::string_view::npos ? 3 : 1;
    return c == '.' || c == ',' || c == '&' || c == ';' ? 2 : 0;
}

// The same from a table: every search asks it of each byte it looks for.
int Commonness(unsigned char c, bool folded) {
    static const auto table = [] {
        std::array<std::array<unsigned char, 256>, 2> t{};
        for (int b = 0; b < 256; ++b)
            for (int f = 0; f < 2; ++f)
                t[f][b] =
                    static_cast<unsigned char>(CommonnessOf(static_cast<unsigned char>(b), f));
        return t;
    }();
    return table[folded ? 1 : 0][c];
}

// The position of the byte of `sought` that a book holds least.
size_t RarestByte(std::string_view sought, bool folded) {
    size_t key = 0;
    int least = Commonness(static_cast<unsigned char>(sought[0]), folded);
    for (size_t i = 1; i < sought.size() && least > 0; ++i) {
        const int c = Commonness(static_cast<unsigned char>(sought[i]), folded);
        if (c < least) {
            key = i;
            least = c;
        }
    }
    return key;
}

// The place of `sought` other than `key` that a book holds least, the one
// farthest from `key` among equals.
size_t SecondRarestByte(std::string_view sought, size_t key, bool folded) {
    size_t second = key == 0 ? 1 : 0;
    int least = Commonness(static_cast<unsigned char>(sought[second]), folded);
    for (size_t i = second + 1; i < sought.size(); ++i) {
        if (i == key) continue;
        const int c = Commonness(static_cast<unsigned char>(sought[i]), folded);
        if (c < least || (c == least && i > second)) {
            second = i;
            least = c;
        }
    }
    return second;
}

// An exact search tests sixteen starts at once for the two bytes of the
// sought text that a book holds least and compares only where both stand: a
// scan for one byte of "</title>" would stop at every tag of the book, and
// one for its "<" and ">" at every tag too.
// An exact search tests sixteen starts at once for the sought text's first
// and last byte and compares only where both stand: a scan for one byte of
// "</title>" would stop at every tag of the book.
// Whether the bytes are equal: a candidate of a search mostly fails at its
// first byte, and a call of memcmp costs more than a few compares.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

#if defined(__x86_64__)
// A processor with 32-byte compares tests twice the starts a step; the
// program is built for every x86-64, so it asks the processor once.
bool HasWideCompares() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// The block steps of the exact search, 32 starts at a time, from `p` while
// a whole block of starts lies at or before `last`; the match, or null with
// `p` at the first start not yet tested.
[[gnu::target("avx2")]] const char* FindExactWide(const char*& p, const char* last,
                                                  std::string_view sought) {
    const size_t n = sought.size();
    const __m256i first = _mm256_set1_epi8(sought[0]);
    const __m256i final = _mm256_set1_epi8(sought[n - 1]);
    for (; last - p >= 31; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 1));
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, final))));
        for (; mask != 0; mask &= mask - 1) {
            const char* start = p + __builtin_ctz(mask);
            if (SameBytes(start + 1, sought.data() + 1, n - 2)) return start;
        }
    }
    return nullptr;
}
#endif

size_t FindExact(std::string_view text, std::string_view sought, size_t from) {
    if (sought.empty()) return from;
    if (sought.size() > text.size() - from) return std::string_view::npos;
    const char* begin = text.data();
    const size_t n = sought.size();
    if (n == 1) {
        const void* hit = std::memchr(begin + from, sought[0], text.size() - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - begin)
                   : std::string_view::npos;
    }
    const char* p = begin + from;
    const char* last = begin + text.size() - n;  // the last possible start
#if defined(__x86_64__)
    if (HasWideCompares())
        if (const char* hit = FindExactWide(p, last, sought))
            return static_cast<size_t>(hit - begin);
#endif
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(sought[0]);
    const __m128i final = _mm_set1_epi8(sought[n - 1]);
    for (; last - p >= 15; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        for (; mask != 0; mask &= mask - 1) {
            const char* start = p + __builtin_ctz(mask);
            if (SameBytes(start + 1, sought.data() + 1, n - 2))
                return static_cast<size_t>(start - begin);
        }
    }
#endif
    for (; p <= last; ++p)
        if (*p == sought[0] && std::memcmp(p, sought.data(), n) == 0)
            return static_cast<size_t>(p - begin);
    return std::string_view::npos;
}

}  // namespace

namespace {

// The searches of one sought text through one text, from ever later places:
// the candidates found by one search are remembered for the next, so that a
// replace-all costs one walk over the text, however many matches it makes.
// A folded search by two bytes of the sought text: sixteen starts are tested
// at once for the bytes that fold to each of them, and only where both stand
// is the whole compared. A scan for one letter of "<span" would stop at every
// "p" of the prose.
class TwoByteFilter {
  public:
    TwoByteFilter(std::string_view sought, size_t a, size_t b, const FirstBytes& fa,
                  const FirstBytes& fb, const unsigned char* fold)
        : sought_(sought), a_(a), b_(b), fold_(fold) {
        bytes_[0] = fa.Bytes[0];
        bytes_[1] = fa.Count > 1 ? fa.Bytes[1] : fa.Bytes[0];
        bytes_[2] = fb.Bytes[0];
        bytes_[3] = fb.Count > 1 ? fb.Bytes[1] : fb.Bytes[0];
    }

    [[gnu::noinline]] size_t Find(std::string_view text, size_t from) const {
        const size_t n = sought_.size();
        if (n > text.size() - from) return std::string_view::npos;
        const char* begin = text.data();
        const char* p = begin + from;
        const char* last = begin + text.size() - n;  // the last possible start
#if defined(__x86_64__)
        if (HasWideCompares())
            if (const char* hit = FindWide(p, last)) return static_cast<size_t>(hit - begin);
#endif
#if defined(__SSE2__)
        const __m128i a1 = _mm_set1_epi8(static_cast<char>(bytes_[0]));
        const __m128i a2 = _mm_set1_epi8(static_cast<char>(bytes_[1]));
        const __m128i b1 = _mm_set1_epi8(static_cast<char>(bytes_[2]));
        const __m128i b2 = _mm_set1_epi8(static_cast<char>(bytes_[3]));
        for (; last - p >= 15; p += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + a_));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + b_));
            const __m128i hits =
                _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, a2)),
                              _mm_or_si128(_mm_cmpeq_epi8(y, b1), _mm_cmpeq_epi8(y, b2)));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0;
                 mask &= mask - 1) {
                const char* start = p + __builtin_ctz(mask);
                if (EqualsFolded(std::string_view(start, n), sought_, fold_))
                    return static_cast<size_t>(start - begin);
            }
        }
#endif
        for (; p <= last; ++p)
            if (EqualsFolded(std::string_view(p, n), sought_, fold_))
                return static_cast<size_t>(p - begin);
        return std::string_view::npos;
    }

  private:
#if defined(__x86_64__)
    // The block steps 32 starts at a time, as FindExactWide.
    [[gnu::target("avx2")]] const char* FindWide(const char*& p, const char* last) const {
        const size_t n = sought_.size();
        const __m256i a1 = _mm256_set1_epi8(static_cast<char>(bytes_[0]));
        const __m256i a2 = _mm256_set1_epi8(static_cast<char>(bytes_[1]));
        const __m256i b1 = _mm256_set1_epi8(static_cast<char>(bytes_[2]));
        const __m256i b2 = _mm256_set1_epi8(static_cast<char>(bytes_[3]));
        for (; last - p >= 31; p += 32) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + a_));
            const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + b_));
            const __m256i hits = _mm256_and_si256(
                _mm256_or_si256(_mm256_cmpeq_epi8(x, a1), _mm256_cmpeq_epi8(x, a2)),
                _mm256_or_si256(_mm256_cmpeq_epi8(y, b1), _mm256_cmpeq_epi8(y, b2)));
            for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask != 0;
                 mask &= mask - 1) {
                const char* start = p + __builtin_ctz(mask);
                if (EqualsFolded(std::string_view(start, n), sought_, fold_)) return start;
            }
        }
        return nullptr;
    }
#endif

    std::string_view sought_;
    size_t a_, b_;
    const unsigned char* fold_;
    unsigned char bytes_[4] = {};
};

class FoldedFinder {
  public:
    FoldedFinder(std::string_view text, std::string_view sought, const unsigned char* fold)
        : text_(text), sought_(sought), fold_(fold) {
        if (!fold_ || sought_.empty() || sought_.size() > text_.size()) return;
        // Candidates are found by the sought text's rarest byte (the blank of
        // " <B>" is everywhere, its "<" is not); where that byte proves
        // common in this text, by a second one beside it.
        key_ = RarestByte(sought_, true);
        first_ = BytesFoldingTo(static_cast<unsigned char>(sought_[key_]), fold_);
        end_ = text_.data() + text_.size() - sought_.size() + 1 + key_;  // last key + 1
        candidates_.emplace(end_, first_, fold_);
        if (sought_.size() >= 2 && !first_.Many) {
            const size_t second = SecondRarestByte(sought_, key_, true);
            const FirstBytes other =
                BytesFoldingTo(static_cast<unsigned char>(sought_[second]), fold_);
            if (!other.Many) pair_.emplace(sought_, key_, second, first_, other, fold_);
        }
    }
    // The candidates refer to first_.
    FoldedFinder(const FoldedFinder&) = delete;
    FoldedFinder& operator=(const FoldedFinder&) = delete;

    size_t Find(size_t from) {
        if (from > text_.size()) return std::string_view::npos;
        if (!fold_) return FindExact(text_, sought_, from);
        if (sought_.empty()) return from;
        if (byPair_) return pair_->Find(text_, from);
        if (!candidates_ || sought_.size() > text_.size() - from) return std::string_view::npos;
        const char* p = text_.data() + from + key_;
        while (p < end_) {
            const char* hit = candidates_->Next(p);
            if (!hit) break;
            if (EqualsFolded(std::string_view(hit - key_, sought_.size()), sought_, fold_))
                return static_cast<size_t>(hit - key_ - text_.data());
            scanned_ += static_cast<size_t>(hit + 1 - p);
            p = hit + 1;
            if (pair_ && ++misses_ >= MissesToTell && misses_ * BytesPerMiss > scanned_) {
                byPair_ = true;
                return pair_->Find(text_, static_cast<size_t>(p - key_ - text_.data()));
            }
        }
        return std::string_view::npos;
    }

  private:
    std::string_view text_, sought_;
    const unsigned char* fold_;
    size_t key_ = 0;
    FirstBytes first_;
    const char* end_ = nullptr;
    std::optional<Candidates> candidates_;
    // A key byte stopped at more often than once in this many bytes costs
    // more than the scan by two bytes.
    static constexpr size_t MissesToTell = 16, BytesPerMiss = 128;
    std::optional<TwoByteFilter> pair_;
    bool byPair_ = false;
    size_t misses_ = 0, scanned_ = 0;
};

}  // namespace

// A folded search scans the text itself, never a folded copy of it: a book
// is searched many times and a copy of it costs more than the search.
size_t FindFolded(std::string_view text, std::string_view sought, size_t from,
                  const unsigned char* fold) {
    return FoldedFinder(text, sought, fold).Find(from);
}

struct FoldedSearch::State {
    FoldedFinder finder;
};

FoldedSearch::FoldedSearch(std::string_view text, std::string_view sought,
                           const unsigned char* fold)
    : state_(new State{{text, sought, fold}}) {}

FoldedSearch::~FoldedSearch() = default;

size_t FoldedSearch::Find(size_t from) {
    return state_->finder.Find(from);
}

#if defined(__x86_64__)
namespace {
// 32 bytes a step while a whole block is left; the byte found, or null with
// `p` at the first byte not yet tested.
[[gnu::target("avx2")]] const char* FindEitherByteWide(const char*& p, const char* end, char a,
                                                       char b) {
    const __m256i x = _mm256_set1_epi8(a), y = _mm256_set1_epi8(b);
    for (; end - p >= 32; p += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(block, x), _mm256_cmpeq_epi8(block, y))));
        if (mask != 0) return p + __builtin_ctz(mask);
    }
    return nullptr;
}
}  // namespace
#endif

size_t FindEitherByte(std::string_view text, char a, char b, size_t from) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin + std::min(from, text.size());
#if defined(__x86_64__)
    if (HasWideCompares())
        if (const char* hit = FindEitherByteWide(p, end, a, b))
            return static_cast<size_t>(hit - begin);
#endif
#if defined(__SSE2__)
    const __m128i x = _mm_set1_epi8(a), y = _mm_set1_epi8(b);
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, x), _mm_cmpeq_epi8(block, y))));
        if (mask != 0) return static_cast<size_t>(p - begin) + __builtin_ctz(mask);
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b) break;
    return static_cast<size_t>(p - begin);
}

void ReplaceByte(std::string& text, char from, char to) {
    char* const end = text.data() + text.size();
    for (char* p = text.data(); p < end; ++p) {
        p = static_cast<char*>(std::memchr(p, from, static_cast<size_t>(end - p)));
        if (!p) return;
        *p = to;
    }
}

void EraseByte(std::string& text, char byte) {
    const void* first = std::memchr(text.data(), byte, text.size());
    if (!first) return;
    const auto at = static_cast<size_t>(static_cast<const char*>(first) - text.data());
    text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), byte),
               text.end());
}

size_t FindControlByte(std::string_view text, size_t from) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin + std::min(from, text.size());
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi8(static_cast<char>(0xE0)), zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_and_si128(block, high), zero);
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(ends, low)));
        if (mask != 0) return static_cast<size_t>(p - begin) + __builtin_ctz(mask);
    }
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 32 && c != '\r' && c != '\n') break;
    }
    return static_cast<size_t>(p - begin);
}

std::string ReplaceAllCopy(std::string_view text, std::string_view find,
                           std::string_view replacement, const unsigned char* fold,
                           size_t maxCount) {
    if (find.empty() || text.size() < find.size() || maxCount == 0) return std::string(text);
    FoldedFinder finder(text, find, fold);
    size_t hit = finder.Find(0);
    if (hit == std::string_view::npos) return std::string(text);
    std::string out;
    ReserveOnLargePages(out,
                        text.size() + (replacement.size() > find.size() ? text.size() / 8 : 0));
    size_t done = 0, count = 0;
    while (hit != std::string_view::npos && count < maxCount) {
        out.append(text.substr(done, hit - done));
        out.append(replacement);
        done = hit + find.size();
        ++count;
        hit = finder.Find(done);
    }
    out.append(text.substr(done));
    return out;
}

namespace {

// A replacement no longer than what it replaces is written over the text
// itself: what is still to be searched lies behind the write position, and a
// book-sized text needs no second buffer.
void ReplaceAllInPlace(std::string& text, size_t hit, std::string_view find,
                       std::string_view replacement, const unsigned char* fold) {
    // What is still to be searched lies ahead of every write, so the
    // finder's remembered candidates stay true.
    FoldedFinder finder(std::string_view(text), find, fold);
    char* out = text.data();
    size_t write = hit, read = hit;
    while (hit != std::string_view::npos) {
        if (hit > read) std::memmove(out + write, out + read, hit - read);
        write += hit - read;
        std::memcpy(out + write, replacement.data(), replacement.size());
        write += replacement.size();
        read = hit + find.size();
        hit = finder.Find(read);
    }
    std::memmove(out + write, out + read, text.size() - read);
    text.resize(write + text.size() - read);
}

// A longer replacement is written in place too when the string has room for
// the result: the places are found first, then the text is moved towards its
// end from the back. Past this many places a copy is cheaper to keep.
constexpr size_t MaxPlacesInPlace = 1 << 16;

bool GrowAllInPlace(std::string& text, size_t hit, std::string_view find,
                    std::string_view replacement, const unsigned char* fold) {
    const size_t extra = replacement.size() - find.size();
    if (text.capacity() - text.size() < extra) return false;
    std::vector<size_t> places;
    FoldedFinder finder(std::string_view(text), find, fold);
    for (; hit != std::string_view::npos; hit = finder.Find(hit + find.size())) {
        if (places.size() == MaxPlacesInPlace) return false;
        places.push_back(hit);
    }
    const size_t oldSize = text.size();
    const size_t newSize = oldSize + places.size() * extra;
    if (newSize > text.capacity()) return false;
    text.resize(newSize);
    char* data = text.data();
    size_t end = oldSize;  // the old text still to move lies before `end`
    size_t write = newSize;
    for (size_t i = places.size(); i-- > 0;) {
        const size_t after = places[i] + find.size();
        write -= end - after;
        std::memmove(data + write, data + after, end - after);
        write -= replacement.size();
        std::memcpy(data + write, replacement.data(), replacement.size());
        end = places[i];
    }
    return true;
}

}  // namespace

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement,
                const unsigned char* fold) {
    if (find.empty()) return;
    const size_t hit = FindFolded(text, find, 0, fold);
    if (hit == std::string::npos) return;
    const auto inText = [&text](std::string_view v) {
        return !v.empty() && v.data() >= text.data() && v.data() < text.data() + text.size();
    };
    const bool apart = !inText(find) && !inText(replacement);
    if (apart && replacement.size() <= find.size())
        ReplaceAllInPlace(text, hit, find, replacement, fold);
    else if (!apart || !GrowAllInPlace(text, hit, find, replacement, fold))
        text = ReplaceAllCopy(text, find, replacement, fold);
}

namespace {

using ByteCounts = std::array<uint32_t, 256>;

// How often each byte stands in the text, read from every 32nd byte: which
// bytes a book is full of depends on the book (a VuviderBook body is full of
// "/" and "-", a novel of letters), and a scan stops at each of its key bytes.
ByteCounts SampleBytes(std::string_view text) {
    constexpr size_t Stride = 32;
    ByteCounts counts{};
    for (size_t i = Stride / 2; i < text.size(); i += Stride)
        ++counts[static_cast<unsigned char>(text[i])];
    return counts;
}

// The place of the byte of `find` that the sample holds least; where the
// sample holds none of two, the one a book holds least (see Commonness).
// Only the bytes of `allowed` count when it is given; npos when none of
// `find` is allowed.
size_t RarestInText(std::string_view find, const ByteCounts& counts,
                    const std::array<bool, 256>* allowed = nullptr) {
    auto cost = [&](size_t i) {
        const auto c = static_cast<unsigned char>(find[i]);
        return static_cast<uint64_t>(counts[c]) * 8 + static_cast<uint64_t>(Commonness(c, false));
    };
    size_t key = std::string_view::npos;
    uint64_t least = 0;
    for (size_t i = 0; i < find.size(); ++i) {
        if (allowed && !(*allowed)[static_cast<unsigned char>(find[i])]) continue;
        if (const uint64_t c = cost(i); key == std::string_view::npos || c < least) {
            key = i;
            least = c;
        }
    }
    return key;
}

// One scan tests up to eight kinds of key byte at once (ScanForBytes).
constexpr size_t MostKeyBytes = 8;

// Each row's key: its rarest byte in the text; when the rows would need more
// kinds of key byte than one scan tests, the eight rarest of them stay and
// each other row takes the best of those it holds.
std::vector<size_t> ChooseKeys(std::string_view text, std::span<const ReplaceRow> rows) {
    const ByteCounts counts = SampleBytes(text);
    std::vector<size_t> keys(rows.size(), 0);
    std::vector<unsigned char> chosen;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Find.empty()) continue;
        keys[i] = RarestInText(rows[i].Find, counts);
        chosen.push_back(static_cast<unsigned char>(rows[i].Find[keys[i]]));
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.size() <= MostKeyBytes) return keys;
    std::sort(chosen.begin(), chosen.end(),
              [&](unsigned char a, unsigned char b) { return counts[a] < counts[b]; });
    std::array<bool, 256> allowed{};
    for (size_t k = 0; k < MostKeyBytes; ++k) allowed[chosen[k]] = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Find.empty()) continue;
        const size_t key = RarestInText(rows[i].Find, counts, &allowed);
        if (key != std::string_view::npos) keys[i] = key;
    }
    return keys;
}

// The rows grouped by their rarest byte (see RarestInText), so that a text full
// of blanks is not stopped at every blank for " - ". The rows that start with
// that byte are turned down at most places by a filter of their first two or
// four bytes.
class RowStarts {
  public:
    RowStarts(std::string_view text, std::span<const ReplaceRow> rows)
        : rows_(rows), keys_(ChooseKeys(text, rows)) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string_view find = rows[i].Find;
            if (find.empty() || find.size() > text.size()) continue;
            const auto key = static_cast<unsigned char>(find[keys_[i]]);
            if (leading_[key].empty() && inner_[key].empty()) keyBytes_.push_back(find[keys_[i]]);
            (keys_[i] == 0 ? leading_ : inner_)[key].push_back(i);
            if (keys_[i] == 0) AddToFilter(find);
            ++left_;
        }
    }
    size_t Left() const { return left_; }
    const std::vector<char>& KeyBytes() const { return keyBytes_; }
    bool IsKey(char c) const {
        const auto key = static_cast<unsigned char>(c);
        return !leading_[key].empty() || !inner_[key].empty();
    }

    // Marks the rows whose key byte stands at `at`; true once every row is
    // found.
    bool Check(const char* begin, const char* at, const char* end, std::vector<char>& found) {
        const auto key = static_cast<unsigned char>(*at);
        if (Passes(at, end))
            for (size_t i : leading_[key])
                if (Mark(i, at, end, found)) return true;
        for (size_t i : inner_[key])
            if (static_cast<size_t>(at - begin) >= keys_[i] && Mark(i, at - keys_[i], end, found))
                return true;
        return false;
    }

  private:
    static size_t PairOf(const char* at) {
        return static_cast<size_t>(static_cast<unsigned char>(at[0])) << 8 |
               static_cast<unsigned char>(at[1]);
    }
    static size_t QuadOf(const char* at) {
        uint32_t bytes;
        std::memcpy(&bytes, at, 4);
        return (bytes * 2654435761u) >> 16;
    }
    void AddToFilter(std::string_view find) {
        if (find.size() >= 4)
            quads_[QuadOf(find.data())] = true;
        else if (find.size() >= 2)
            pairs_[PairOf(find.data())] = true;
        else
            single_[static_cast<unsigned char>(find[0])] = true;
    }
    bool Passes(const char* at, const char* end) const {
        const size_t room = static_cast<size_t>(end - at);
        return single_[static_cast<unsigned char>(*at)] || (room >= 2 && pairs_[PairOf(at)]) ||
               (room >= 4 && quads_[QuadOf(at)]);
    }
    bool Mark(size_t i, const char* start, const char* end, std::vector<char>& found) {
        const std::string_view find = rows_[i].Find;
        if (found[i] || find.size() > static_cast<size_t>(end - start) ||
            std::memcmp(start, find.data(), find.size()) != 0)
            return false;
        found[i] = 1;
        return --left_ == 0;
    }

    std::span<const ReplaceRow> rows_;
    std::vector<size_t> keys_;  // the place of each row's key byte
    std::array<std::vector<size_t>, 256> leading_, inner_;
    std::vector<char> keyBytes_;
    std::vector<bool> pairs_ = std::vector<bool>(1 << 16);
    std::vector<bool> quads_ = std::vector<bool>(1 << 16);
    std::array<bool, 256> single_ = {};
    size_t left_ = 0;
};

// The places of the text that hold one of up to eight bytes, sixteen at a
// time; `visit` returns true to stop.
template <typename Visit>
void ScanForBytes(std::string_view text, const std::vector<char>& bytes, Visit visit) {
    const char* p = text.data();
    const char* end = p + text.size();
#if defined(__SSE2__)
    __m128i keys[8];
    for (size_t k = 0; k < 8; ++k) keys[k] = _mm_set1_epi8(bytes[k < bytes.size() ? k : 0]);
    const bool many = bytes.size() > 4;
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, keys[0]), _mm_cmpeq_epi8(block, keys[1])),
            _mm_or_si128(_mm_cmpeq_epi8(block, keys[2]), _mm_cmpeq_epi8(block, keys[3])));
        if (many)
            hits = _mm_or_si128(
                hits,
                _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(block, keys[4]), _mm_cmpeq_epi8(block, keys[5])),
                    _mm_or_si128(_mm_cmpeq_epi8(block, keys[6]), _mm_cmpeq_epi8(block, keys[7]))));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0;
             mask &= mask - 1)
            if (visit(p + __builtin_ctz(mask))) return;
    }
#endif
    for (; p < end; ++p)
        if (std::find(bytes.begin(), bytes.end(), *p) != bytes.end() && visit(p)) return;
}

}  // namespace

std::vector<char> RowsOccurring(std::string_view text, std::span<const ReplaceRow> rows) {
    std::vector<char> found(rows.size(), 0);
    RowStarts starts(text, rows);
    if (starts.Left() == 0) return found;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto check = [&](const char* at) { return starts.Check(begin, at, end, found); };
    if (starts.KeyBytes().size() <= 8) {
        ScanForBytes(text, starts.KeyBytes(), check);
        return found;
    }
    for (const char* p = begin; p < end; ++p)
        if (starts.IsKey(*p) && check(p)) break;
    return found;
}

namespace {

// Whether replacing texts by `replacement` can make a place of `find` where
// the text had none: only a place that overlaps an inserted replacement can
// be new, so `find` must hold the replacement, lie in it, or begin with an
// end of it or end with a beginning of it. Taking a text out (an empty
// replacement) joins what stood around it, which can make anything.
bool CanMake(std::string_view find, std::string_view replacement) {
    if (replacement.empty()) return true;
    if (find.find(replacement) != std::string_view::npos ||
        replacement.find(find) != std::string_view::npos)
        return true;
    for (size_t k = 1; k < find.size() && k <= replacement.size(); ++k)
        if (replacement.ends_with(find.substr(0, k)) ||
            replacement.starts_with(find.substr(find.size() - k)))
            return true;
    return false;
}

// After row `i` replaced its text: the later rows that the scan found
// absent stay absent unless the replacement can make their text; false when
// the scan must be read again.
bool KeepAbsentRows(std::span<const ReplaceRow> rows, size_t i, size_t known,
                    std::vector<char>& occurs) {
    if (rows[i].Replacement.empty()) return false;
    for (size_t j = i + 1; j < rows.size(); ++j)
        if (!occurs[j - known] && CanMake(rows[j].Find, rows[i].Replacement)) occurs[j - known] = 1;
    return true;
}

}  // namespace

void ReplaceRowsInTurn(std::string& text, std::span<const ReplaceRow> rows) {
    // Reading which rows occur costs about one search and a table of its
    // own: it pays on a long text while more than two rows are left.
    constexpr size_t ScanWorthFromRows = 3, ScanWorthFromSize = 16384;
    std::vector<char> occurs;
    const size_t stale = rows.size();
    size_t known = stale;  // the row `occurs` starts at
    for (size_t i = 0; i < rows.size(); ++i) {
        if (known == stale && rows.size() - i >= ScanWorthFromRows &&
            text.size() >= ScanWorthFromSize) {
            occurs = RowsOccurring(text, rows.subspan(i));
            known = i;
        }
        if (known != stale && !occurs[i - known]) continue;
        ReplaceAll(text, rows[i].Find, rows[i].Replacement);
        if (known != stale && !KeepAbsentRows(rows, i, known, occurs)) known = stale;
    }
}

std::string DecodePercentEscapes(std::string_view text) {
    auto hexDigit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string EncodePercentEscapes(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

}  // namespace winapi
