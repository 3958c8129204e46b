/*
 * Replaces character codes written as uni(...) or chr(...) inside a text with the characters they
 * stand for, in UTF-8. The text is cut into codes and the stretches between them, each code is
 * split at its commas, and each number is decoded by the rules of its notation. The result is
 * gathered in a separate string and swapped in at the end.
 */
#include "cleaner/EscapeCodes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

namespace {

enum class Notation { Uni, Chr };

// What one code number gives: characters, its own text, or nothing.
enum class NumberKind { Characters, Literal, Nothing };

// The default is Literal, so an empty result means that the code's own text is kept.
struct Decoded {
    NumberKind Kind = NumberKind::Literal;
    std::string Utf8;
};

std::string CodePointToUtf8(int32_t codePoint) {
    const std::u16string unit(1, static_cast<char16_t>(codePoint));
    return winapi::WideCharToMultiByte(winapi::Utf8CodePage, unit);
}

std::string AnsiCharToUtf8(int32_t code) {
    return winapi::AnsiToUtf8(std::string(1, static_cast<char>(code)));
}

// The number as the platform's numeric-prefix reader takes it, rounded half
// to even; nothing when it cannot be read or does not fit 32 bits.
std::optional<int32_t> ReadCodeNumber(std::string_view text) {
    const double v = core::LeadingNumber(text);
    if (!std::isfinite(v)) return std::nullopt;
    // Under the default rounding mode 64.5 gives 64 and 65.5 gives 66. The range is checked before
    // the cast, which would be undefined for a value that does not fit.
    const double rounded = std::nearbyint(v);
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

Decoded DecodeNumber(std::string_view text, Notation notation) {
    const std::optional<int32_t> n = ReadCodeNumber(text);
    // Zero is treated like an unreadable number: the written text stays.
    if (!n || *n == 0) return {};
    const int32_t v = *n;
    if (notation == Notation::Chr) {
        if (v < 1 || v > 255) return {};
        return {NumberKind::Characters, AnsiCharToUtf8(v)};
    }
    if (v < -32768 || v > 65535) return {NumberKind::Nothing, ""};
    // Negative numbers are 16-bit codes read as signed: -4 becomes 65532.
    if (v < 0) return {NumberKind::Characters, CodePointToUtf8(65536 + v)};
    // 128 to 191 go through the ANSI code page, so they give its characters and not the Unicode
    // ones of the same number.
    if (v >= 128 && v <= 191) return {NumberKind::Characters, AnsiCharToUtf8(v)};
    return {NumberKind::Characters, CodePointToUtf8(v)};
}

void AppendCodePiece(std::string_view piece, std::string_view prefix, Notation notation,
                     std::string& out) {
    std::string rest = core::ReplaceAllCopy(core::ReplaceAllCopy(piece, prefix, ""), ")", "");
    rest = core::TrimBlanks(rest);
    // A code with nothing between its brackets adds nothing to the output.
    if (rest.empty()) return;
    if (rest.find(',') == std::string::npos) {
        const Decoded d = DecodeNumber(rest, notation);
        if (d.Kind == NumberKind::Characters) out += d.Utf8;
        // A lone bad number keeps the whole piece, brackets included: uni(x) stays uni(x).
        if (d.Kind == NumberKind::Literal) out += piece;
        return;
    }
    size_t from = 0;
    for (;;) {
        const size_t comma = rest.find(',', from);
        const std::string part =
            rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!core::TrimBlanks(part).empty()) {
            const Decoded d = DecodeNumber(core::TrimBlanks(part), notation);
            if (d.Kind == NumberKind::Characters) out += d.Utf8;
            // In a list only the bad part is kept, without prefix or brackets: uni(65,x) gives
            // "Ax". Blank parts are skipped.
            if (d.Kind == NumberKind::Literal) out += part;
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

// The pieces are the matches of "prefix[^)]*)" (any letter case) and the
// stretches between them; a piece holding the lower-case prefix is a code.
void DecodeCodes(std::string& text, std::string_view prefix, Notation notation) {
    // Without the lower-case prefix no piece could be decoded, so the text is left alone.
    if (text.find(prefix) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    auto appendPiece = [&](std::string_view piece) {
        if (piece.find(prefix) == std::string_view::npos)
            out += piece;
        else
            AppendCodePiece(piece, prefix, notation, out);
    };
    // The pieces are views into the text, which therefore must not change before the final swap.
    const std::string_view all = text;
    size_t stretch = 0, from = 1;
    for (;;) {
        // FindText counts positions from 1 and gives 0 for no match. It also finds UNI(65), but
        // that piece lacks the lower-case prefix and is copied as it is.
        const size_t found = core::FindText(all, prefix, from, 1);
        if (found == 0) break;
        const size_t start = found - 1;
        const size_t close = all.find(')', start + prefix.size());
        if (close == std::string_view::npos) break;
        if (start > stretch) appendPiece(all.substr(stretch, start - stretch));
        appendPiece(all.substr(start, close + 1 - start));
        stretch = close + 1;
        // The closing bracket's index counts from 0, so adding 2 gives the 1-based position just
        // after it.
        from = close + 2;
    }
    if (stretch < all.size()) appendPiece(all.substr(stretch));
    // When nothing at all came out, as for a text that is only uni(), the original text stays.
    if (!out.empty()) text.swap(out);
}

}  // namespace

void DecodeUniCodes(std::string& text) {
    DecodeCodes(text, "uni(", Notation::Uni);
}

void DecodeChrCodes(std::string& text) {
    DecodeCodes(text, "chr(", Notation::Chr);
}

}  // namespace cleaner
