#include "core/Base64.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for the alphabet, 64 for "=", -1 for everything else.
constexpr std::array<int16_t, 256> MakeDecodeTable() {
    std::array<int16_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(Alphabet[i])] = static_cast<int16_t>(i);
    t['='] = 64;
    return t;
}
constexpr auto DecodeTable = MakeDecodeTable();

}  // namespace

void Base64EncodeAppend(std::string_view text, std::string& out) {
    const size_t n = text.size();
    const size_t at = out.size();
    out.resize(at + 4 * ((n + 2) / 3));
    char* o = out.data() + at;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t i = 0;
    for (; i + 3 <= n; i += 3, o += 4) {
        const unsigned b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2);
        o[0] = Alphabet[b0 >> 2];
        o[1] = Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        o[2] = Alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        o[3] = Alphabet[b2 & 63];
    }
    if (n - i == 1) {
        const unsigned b0 = byte(i);
        o[0] = Alphabet[b0 >> 2];
        o[1] = Alphabet[(b0 & 3) << 4];
        o[2] = o[3] = '=';
    } else if (n - i == 2) {
        const unsigned b0 = byte(i), b1 = byte(i + 1);
        o[0] = Alphabet[b0 >> 2];
        o[1] = Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        o[2] = Alphabet[(b1 & 15) << 2];
        o[3] = '=';
    }
}

std::string Base64Encode(const std::string& text) {
    std::string out;
    Base64EncodeAppend(text, out);
    return out;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The bytes of a group of two to four characters (`filled`; "=" is 64).
void AppendGroup(const unsigned (&q)[4], int filled, std::string& out) {
    out += static_cast<char>(((q[0] << 2) & 0xFF) | ((q[1] >> 4) & 3));
    if (filled > 2 && q[2] != 64) out += static_cast<char>(((q[1] & 15) << 4) | ((q[2] >> 2) & 15));
    if (filled > 3 && q[2] != 64 && q[3] != 64)
        out += static_cast<char>(((q[2] & 3) << 6) | (q[3] & 63));
}

}  // namespace

bool Base64DecodeWhole(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(3 * (text.size() / 4));
    unsigned q[4];
    int filled = 0;
    bool padded = false;
    for (char ch : text) {
        const int16_t v = DecodeTable[static_cast<unsigned char>(ch)];
        if (v < 0 && IsBlank(ch)) continue;
        // A stranger, or data after the padding that ended the data.
        if (v < 0 || (padded && v != 64)) return false;
        // Padding stands only in the last two places of a group.
        if (v == 64 && filled < 2) return false;
        padded = padded || v == 64;
        q[filled++] = static_cast<unsigned>(v);
        if (filled < 4) continue;
        AppendGroup(q, filled, out);
        filled = 0;
    }
    if (filled == 1) return false;
    // A last group without its padding.
    if (filled > 1) AppendGroup(q, filled, out);
    return true;
}

std::string Base64Decode(const std::string& text) {
    std::string out;
    out.reserve(3 * (text.size() / 4));
    unsigned q[4];
    int filled = 0;
    for (char ch : text) {
        int16_t v = DecodeTable[static_cast<unsigned char>(ch)];
        if (v < 0) continue;  // blanks, line ends and other strangers
        q[filled++] = static_cast<unsigned>(v);
        if (filled < 4) continue;
        filled = 0;
        out += static_cast<char>(((q[0] << 2) & 0xFF) | ((q[1] >> 4) & 3));
        out += static_cast<char>(((q[1] & 15) << 4) | ((q[2] >> 2) & 15));
        out += static_cast<char>(((q[2] & 3) << 6) | (q[3] & 63));
        if (q[3] == 64) out.pop_back();
        if (q[2] == 64) out.pop_back();
    }
    return out;
}

}  // namespace core
