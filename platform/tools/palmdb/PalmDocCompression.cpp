/*
 * Compresses and decompresses single text records. The compressor walks the piece from front to
 * back: each Step tries an earlier copy, then a space-and-letter pair, then a plain byte, and last
 * a counted run, and returns the position to go on from. The positions it consumes are entered in
 * hash chains, where later steps look for copies. The decoder tells the codes apart by the range
 * of their first byte and checks the limits before it appends.
 */
#include "platform/tools/palmdb/PalmDocCompression.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace palmdb {
namespace {

constexpr size_t HashBits = 12;
constexpr size_t HashSize = size_t{1} << HashBits;
// How many earlier places of the same three bytes are tried: deeper search
// wins little on text and costs its time on every byte.
constexpr int ChainDepth = 8;
constexpr size_t MaxRun = 8;
constexpr uint32_t NoPlace = UINT32_MAX;

// These bytes stand for themselves in the compressed record. 0x01 to 0x08 would read as run
// lengths and 0x80 upward as copies or pairs, so the bytes C3 A9 travel as the run 02 C3 A9.
bool StandsAlone(unsigned char c) {
    return c == 0 || (c >= 0x09 && c <= 0x7F);
}

// Flipping the top bit of these gives 0xC0 to 0xFF, the decoder's range for pairs: a space and "A"
// (0x41) become 0xC1.
bool IsPairLetter(unsigned char c) {
    return c >= 0x40 && c <= 0x7F;
}

// Serves one piece, whose bytes must stay alive meanwhile. head_ holds the latest position for
// each hash, and prev_ links a position to the one before it with the same hash; NoPlace ends a
// chain.
class Compressor {
  public:
    Compressor(std::string_view piece, const CompressOptions& options)
        : s_(reinterpret_cast<const unsigned char*>(piece.data())),
          n_(piece.size()),
          apart_(options.KeptApart),
          prev_(piece.size(), NoPlace) {
        head_.fill(NoPlace);
        out_.reserve(n_ + n_ / 8 + 8);
    }

    std::string Run() {
        size_t p = 0;
        while (p < n_) p = Step(p);
        return std::move(out_);
    }

  private:
    // Reads three bytes, so callers first check that p + MinMatch fits. Different triples can
    // share a hash, which is why Match compares the bytes themselves.
    size_t Hash(size_t p) const {
        return ((s_[p] << 8) ^ (s_[p + 1] << 4) ^ s_[p + 2] ^ (s_[p] >> 4)) & (HashSize - 1);
    }
    void Insert(size_t p) {
        if (p + MinMatch > n_) return;
        const size_t h = Hash(p);
        prev_[p] = head_[h];
        head_[h] = static_cast<uint32_t>(p);
    }
    // The longest earlier copy of the bytes at p: its distance and length
    // (length 0 when none of at least three bytes). A copy never overlaps
    // what it produces: cautious readers copy blocks.
    std::pair<size_t, size_t> Match(size_t p) const {
        if (p + MinMatch > n_) return {0, 0};
        const size_t cap = std::min(MaxMatch, n_ - p);
        size_t bestLength = 0, bestDistance = 0;
        uint32_t at = head_[Hash(p)];
        for (int depth = 0; depth < ChainDepth && at != NoPlace; ++depth, at = prev_[at]) {
            const size_t distance = p - at;
            // A chain runs from near to far, so everything after this place is too far as well.
            if (distance > MaxDistance) break;
            const size_t limit = std::min(cap, distance);
            // A copy longer than the best so far must also agree at index bestLength; testing that
            // byte first skips most of the full comparisons.
            if (limit <= bestLength || s_[at + bestLength] != s_[p + bestLength]) continue;
            size_t length = 0;
            while (length < limit && s_[at + length] == s_[p + length]) ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
                if (length == cap) break;
            }
        }
        return bestLength >= MinMatch ? std::pair{bestDistance, bestLength} : std::pair{0ul, 0ul};
    }
    bool KeptApart(size_t p) const { return apart_ >= 0 && s_[p] == apart_; }

    size_t Step(size_t p) {
        const auto [distance, length] = Match(p);
        if (length) {
            // Distance 100 and length 5 give 0x8000 + 800 + 2 = 0x8322. The largest values, 2047
            // and 10, give 0xBFFF, so the first byte stays below the pair codes.
            const uint32_t word = 0x8000u + static_cast<uint32_t>(distance << 3) +
                                  static_cast<uint32_t>(length - MinMatch);
            out_ += static_cast<char>(word >> 8);
            out_ += static_cast<char>(word & 0xFF);
            for (size_t k = 0; k < length; ++k) Insert(p + k);
            return p + length;
        }
        const unsigned char c = s_[p];
        if (c == ' ' && p + 1 < n_ && IsPairLetter(s_[p + 1])) {
            out_ += static_cast<char>(s_[p + 1] ^ 0x80);
            Insert(p);
            Insert(p + 1);
            return p + 2;
        }
        Insert(p);
        if (StandsAlone(c) && !KeptApart(p)) {
            out_ += static_cast<char>(c);
            return p + 1;
        }
        return LiteralRun(p);
    }

    // Bytes that cannot stand alone travel in a counted run; the run stops
    // where a copy could start. A kept-apart byte is a run of its own.
    size_t LiteralRun(size_t p) {
        size_t end = p + 1;
        if (!KeptApart(p)) {
            // Match must look before Insert enters the position, or the chain would begin with the
            // position itself and waste one of its tries.
            while (end < n_ && end - p < MaxRun && !StandsAlone(s_[end]) && !KeptApart(end) &&
                   Match(end).second == 0) {
                Insert(end);
                ++end;
            }
        }
        out_ += static_cast<char>(end - p);
        out_.append(reinterpret_cast<const char*>(s_ + p), end - p);
        return end;
    }

    const unsigned char* s_;
    size_t n_;
    int apart_;
    std::array<uint32_t, HashSize> head_;
    std::vector<uint32_t> prev_;
    std::string out_;
};

}  // namespace

std::string CompressPalmDoc(std::string_view piece, const CompressOptions& options) {
    return Compressor(piece, options).Run();
}

bool DecompressPalmDoc(std::string_view record, size_t maxOut, std::string& out) {
    const size_t start = out.size();
    const auto* in = reinterpret_cast<const unsigned char*>(record.data());
    const size_t n = record.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = in[i++];
        // Counts this record's output only, as out may already hold earlier records; a distance
        // can therefore not reach back into them.
        const size_t made = out.size() - start;
        if (c >= 0x01 && c <= 0x08) {
            if (i + c > n || made + c > maxOut) return false;
            out.append(reinterpret_cast<const char*>(in + i), c);
            i += c;
        } else if (c < 0x80) {
            if (made + 1 > maxOut) return false;
            out += static_cast<char>(c);
        } else if (c >= 0xC0) {
            if (made + 2 > maxOut) return false;
            out += ' ';
            out += static_cast<char>(c ^ 0x80);
        } else {
            if (i >= n) return false;
            // The mask drops the two marker bits: 0x8322 becomes 802, which is distance 100 and
            // length 2 + 3 = 5.
            const uint32_t word = ((static_cast<uint32_t>(c) << 8) | in[i++]) & 0x3FFF;
            const size_t distance = word >> 3, length = (word & 7) + MinMatch;
            if (distance == 0 || distance > made || made + length > maxOut) return false;
            // Byte by byte: a copy may overlap what it produces.
            for (size_t k = 0; k < length; ++k) out += out[out.size() - distance];
        }
    }
    return true;
}

}  // namespace palmdb
