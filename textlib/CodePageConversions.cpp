/*
 * Tells which encoding a text's bytes are in and converts whole texts in memory, chiefly through
 * ConvertCodePage. Imported Unicode text takes another path: Utf16ToCodePage and Utf8ToCodePage
 * drop a byte-order mark and call UnicodeToSingleByteWithReferences. These two, CodePageToUtf8 and
 * CodePageToUtf16 hand the text on unchanged when the page is not installed, and their result does
 * not report it. CodePageToUtf16Pieces cuts a long text with PieceEndBeforeTag and depends on
 * every cut moving forward. The one table built here lives in the global definitions.
 */
#include "textlib/CodePageConversions.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "platform/winapi/CodePages.h"
#include "textlib/Language.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"

namespace textlib {
namespace {

void RemoveNuls(std::string& text) {
    std::erase(text, '\0');
}

bool Convertible(int32_t codePage) {
    return winapi::IsCodePageInstalled(codePage);
}

// Code points of a UTF-8 text; malformed bytes give U+FFFD.
template <class F>
void ForEachCodePoint(const std::string& text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            f(static_cast<char32_t>(c));
            ++pos;
            continue;
        }
        // DecodeUtf8 moves pos itself, and the loop has no other step here, so it must advance on
        // malformed bytes too.
        const char32_t cp = winapi::DecodeUtf8(text, pos);
        f(cp == 0xFFFFFFFF ? char32_t{0xFFFD} : cp);
    }
}

using shared::AppendReference;

// UTF-16 with its high byte first: marked so (FE FF), or read as UTF-16
// once each pair of bytes is turned round.
bool IsBigEndianUtf16(std::string_view text) {
    if (text.size() < 2) return false;
    if (static_cast<unsigned char>(text[0]) == 0xFE && static_cast<unsigned char>(text[1]) == 0xFF)
        return true;
    // A little-endian mark settles the question before the statistical test gets a say.
    if (static_cast<unsigned char>(text[0]) == 0xFF && static_cast<unsigned char>(text[1]) == 0xFE)
        return false;
    // A sample of at most 4096 bytes is enough to judge; clearing the lowest bit keeps its length
    // even, so the swap below meets whole pairs only.
    std::string turned(text.substr(0, std::min<size_t>(text.size(), 4096) & ~size_t{1}));
    for (size_t i = 0; i + 1 < turned.size(); i += 2) std::swap(turned[i], turned[i + 1]);
    // Both halves are needed: a text that already reads as UTF-16 in its own byte order must not
    // be turned round.
    return winapi::IsTextUnicode(turned) && !winapi::IsTextUnicode(text);
}

}  // namespace

bool IsUnicodeText(const std::string& text) {
    return winapi::IsTextUnicode(text) || IsBigEndianUtf16(text);
}

bool HasNumericEntities(const std::string& text) {
    // The search goes on after a miss, so "&#x41; &#65;" is found through its second reference.
    for (size_t p = text.find("&#"); p != std::string::npos; p = text.find("&#", p + 1))
        if (p + 2 < text.size() && text[p + 2] >= '0' && text[p + 2] <= '9') return true;
    return false;
}

bool IsUtf8Text(const std::string& text) {
    // Whole UTF-8 sequences against bytes that fit none. A text in a
    // single-byte page is nearly all misfits; a UTF-8 book with a stray
    // damaged byte is still UTF-8 (the byte becomes a default character).
    size_t sequences = 0, misfits = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        if (winapi::DecodeUtf8(text, pos) != 0xFFFFFFFF) {
            ++sequences;
            continue;
        }
        // A sequence cut off by the end of the text (callers pass the start
        // of a file) is no misfit.
        const size_t needed = (c & 0xE0) == 0xC0   ? 2
                              : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // A text ending in E2 80 is such a case: E2 announces 3 bytes and only 2 are left. The
        // loop then checks that what follows the lead byte is made of continuation bytes;
        // otherwise it is a misfit after all.
        bool cutOff = needed > 0 && start + needed > text.size();
        for (size_t i = start + 1; cutOff && i < text.size(); ++i)
            cutOff = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (cutOff) break;
        // A text in another page shows itself at once; no need to read on.
        if (++misfits > 16 && misfits * 100 > sequences) return false;
    }
    // One misfit is allowed per hundred whole sequences: 100 sequences with 1 misfit pass, 99 with
    // 1 do not. Pure ASCII has no sequences and gives false.
    return sequences > 0 && misfits * 100 <= sequences;
}

bool IsCodePageInstalled(int32_t codePage) {
    return winapi::IsCodePageInstalled(codePage);
}

bool CodePageToCp1251(std::string& text, int32_t codePage) {
    if (!IsCodePageInstalled(codePage)) return false;
    std::string converted = winapi::ConvertCodePage(text, codePage, winapi::AnsiCodePage);
    // The result is held to the length of the input; anything beyond that is cut from the end.
    if (converted.size() > text.size()) converted.resize(text.size());
    text = std::move(converted);
    return true;
}

bool Utf16ToCodePage(std::string& text, int32_t codePage) {
    if (!Convertible(codePage)) return true;
    if (IsBigEndianUtf16(text)) {
        // Swapping comes before the mark is looked for: FE FF turns into FF FE here, so the one
        // test below drops the mark of either byte order.
        for (size_t i = 0; i + 1 < text.size(); i += 2) std::swap(text[i], text[i + 1]);
    }
    std::string_view bytes = text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        bytes.remove_prefix(2);
    // `bytes` is a view into `text`, so `text` may be assigned only from the finished result and
    // must not be changed between the two.
    text = winapi::UnicodeToSingleByteWithReferences(bytes, winapi::Utf16CodePage, codePage);
    return true;
}

void Utf8ToCodePage(std::string& text, int32_t codePage) {
    if (!Convertible(codePage)) return;
    std::string_view bytes = text;
    // The mark is no character of the text; in a single-byte page it would
    // only become a "?" at the start of the book.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    text = winapi::UnicodeToSingleByteWithReferences(bytes, winapi::Utf8CodePage, codePage);
    RemoveNuls(text);
}

void CodePageToUtf8(std::string& text, int32_t codePage) {
    if (!Convertible(codePage)) return;
    text = winapi::ConvertCodePage(text, codePage, winapi::Utf8CodePage);
    RemoveNuls(text);
}

std::string CodePageToUtf16(const std::string& text, int32_t codePage, bool addMark) {
    // Without an installed page the bytes come back as they are, and without a mark even when
    // `addMark` is set.
    if (!Convertible(codePage)) return text;
    std::string out = winapi::ConvertCodePage(text, codePage, winapi::Utf16CodePage);
    if (addMark) out.insert(0, "\xFF\xFE");
    return out;
}

// `from` must not lie beyond the end of the text, or the unsigned subtraction wraps round. With
// "<p>abc<p>def" and a piece of 8, the first piece ends at 6, before the second "<p>", and the
// next one takes the remaining 6 bytes.
size_t PieceEndBeforeTag(std::string_view text, size_t from, size_t piece) {
    if (text.size() - from <= piece) return text.size();
    const size_t last = text.substr(from, piece).rfind('<');
    // A "<" at offset 0 is the tag the piece starts with; ending there would give an empty piece
    // and the caller's loop would never advance.
    if (last != std::string_view::npos && last > 0) return from + last;
    // The search starts at least one byte on, so even a `piece` of 0 makes progress. A long
    // stretch without tags gives a piece longer than asked for.
    const size_t next = text.find('<', from + std::max<size_t>(piece, 1));
    return next == std::string_view::npos ? text.size() : next;
}

void CodePageToUtf16Pieces(std::string_view text, int32_t codePage,
                           const std::function<bool(std::string_view)>& sink) {
    constexpr size_t Piece = 64 << 10;
    if (!Convertible(codePage)) {
        // Unconverted text goes out in a single call, whatever its size. An empty text reaches the
        // sink only on this path, as the loop below does not run for it.
        sink(text);
        return;
    }
    for (size_t from = 0; from < text.size();) {
        const size_t end = PieceEndBeforeTag(text, from, Piece);
        const std::string out =
            winapi::ConvertCodePage(text.substr(from, end - from), codePage, winapi::Utf16CodePage);
        if (!sink(out)) return;
        from = end;
    }
}

std::string UnicodeToNumericEntities(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    // The limit is 128 itself: U+0080 goes out as the single byte 80, while U+00E9 becomes
    // "&#233;". Malformed input arrives as U+FFFD and so ends up as a reference too.
    ForEachCodePoint(text, [&](char32_t cp) {
        if (cp <= 128)
            out += static_cast<char>(cp);
        else
            AppendReference(out, cp);
    });
    return out;
}

void EncodeTextForCodePage(std::string& text, int32_t codePage) {
    // The document's setting overrides the page asked for: when it uses the system code page, even
    // an installed `codePage` is passed over.
    const bool ownPage = IsCodePageInstalled(codePage) && !DocumentUsesSystemCodePage();
    text = winapi::ConvertCodePage(text, winapi::Utf8CodePage,
                                   ownPage ? codePage : winapi::AnsiCodePage);
    RemoveNuls(text);
}

bool StringToCodePageBytes(const std::string& text, int32_t codePage, std::vector<uint8_t>& bytes) {
    if (text.empty()) return false;
    bool ok = true;
    const std::string converted =
        winapi::ConvertCodePage(text, winapi::Utf8CodePage, codePage, '?', nullptr, &ok);
    bytes.assign(converted.begin(), converted.end());
    return true;
}

void UnicodeToCodePageChars(std::string& value, int32_t codePage, bool testInstalled,
                            bool throughFile) {
    (void)throughFile;
    if (value.empty()) return;
    if (testInstalled && !IsCodePageInstalled(codePage)) return;
    bool ok = true;
    std::string converted =
        winapi::ConvertCodePage(value, winapi::Utf8CodePage, codePage, '?', nullptr, &ok);
    // When the conversion clears `ok`, the value keeps its UTF-8 bytes.
    if (ok) value = std::move(converted);
}

bool WriteUtf8Bom(const std::string& path) {
    if (!core::FileExists(path)) return false;
    // The old content is held in memory whole, since the same path is written over next.
    const std::string old = core::ReadWholeFile(path);
    core::WriteWholeFile(path, "\xEF\xBB\xBF" + old);
    return core::FileExists(path);
}

const std::vector<std::string>& Cp1251ToUtf8Table() {
    auto& table = core::Globals().Cp1251ToUtf8Table;
    // The size doubles as the mark of a finished table: anything but 256 entries, one for each
    // byte value, has it built again. Callers get a reference to the shared table, not a copy.
    if (table.size() != 256) core::BuildCp1251ToUtf8Table(table);
    return table;
}

}  // namespace textlib
