/*
 * Rewrites book HTML held in a string: one entry point swaps known tags for others, another
 * decodes entities and escapes stray markup, and two small tests classify a tag. Renaming first
 * indexes the rows and adds up the growth, then writes from the back within the string's spare
 * capacity, or builds a second string when that cannot work. Decoding is a single forward walk
 * that copies plain runs and whole tags and handles marked bytes one at a time. The functions
 * share no changing state, so each call depends on its arguments alone.
 */
#include "lrf/LrsBodyText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "lrf/LrsText.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"
#include "textlib/HtmlEntities.h"

namespace lrf {
namespace {

constexpr std::string_view StyleTags[] = {"<B>",    "</B>",  "<I>",    "</I>", "<SUB>",
                                          "</SUB>", "<SUP>", "</SUP>", "<U>",  "</U>"};

// The code point of a reference ("&#233;", "&#xE9;", "&eacute;"); 0 when
// it stands for nothing known.
char32_t ReferenceCodePoint(std::string_view reference) {
    // Cuts off the "&" and the ";". The reference must hold at least two bytes, or the length
    // would wrap; the caller never passes an empty one.
    const std::string_view body = reference.substr(1, reference.size() - 2);
    if (body.empty() || body[0] != '#') return textlib::NamedEntityCodePoint(body);
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // The digits must be used up to the last: "&#12x;" stops at the "x" and gives 0, as do a
    // number without digits and one too large for 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0x10FFFF) return 0;
    return static_cast<char32_t>(value);
}

void AppendCharacter(std::string& out, char32_t codePoint, int32_t codePage) {
    if (codePoint == '&' || codePoint == '<' || codePoint == '>') {
        const char c = static_cast<char>(codePoint);
        winapi::AppendEscapedMarkup(out, std::string_view(&c, 1));
        return;
    }
    // References to control characters vanish, tab and line feed included: "&#10;" leaves nothing.
    if (codePoint < 32) return;
    if (codePoint < 128) {
        out += static_cast<char>(codePoint);
        return;
    }
    // A negative result means that the code page has no byte for the character. The reference then
    // goes out in decimal, so "&#x416;" becomes "&#1046;".
    const int byte = winapi::CodePointToByte(codePage, codePoint);
    if (byte >= 0)
        out += static_cast<char>(byte);
    else
        out += "&#" + std::to_string(static_cast<uint32_t>(codePoint)) + ";";
}

// One reference, or a bare "&"; returns its length.
size_t DecodeAmpersand(std::string_view text, size_t pos, int32_t codePage, std::string& out) {
    const size_t length = LrsReferenceLength(text, pos);
    const std::string_view reference = text.substr(pos, length);
    if (reference == "&amp;" || reference == "&lt;" || reference == "&gt;") {
        out += reference;
        return length;
    }
    const char32_t codePoint = length == 0 ? 0 : ReferenceCodePoint(reference);
    // A soft hyphen is consumed without output.
    if (codePoint == 0xAD) return length;
    // Only the "&" is consumed, and what follows is read again as plain text. Returning 1 also
    // keeps the caller's loop moving when the length is 0.
    if (codePoint == 0) {
        out += "&amp;";
        return 1;
    }
    AppendCharacter(out, codePoint, codePage);
    return length;
}

constexpr bool IsControl(unsigned char c) {
    return c < 32 && c != '\t' && c != '\n';
}

// The bytes the decoding looks at; the runs between them go over whole.
constexpr std::array<bool, 256> MarkTable = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = IsControl(static_cast<unsigned char>(b));
    t['<'] = t['&'] = t['>'] = true;
    return t;
}();

inline bool Marks(unsigned char c) {
    return MarkTable[c];
}

}  // namespace

namespace {

// The rows' tags, told apart by their second and third bytes first: most
// tags of a body (its paragraphs and line ends) are none of them.
class RenamedTags {
  public:
    explicit RenamedTags(std::span<const core::ReplaceRow> rows) : rows_(rows) {
        // Each row owns one bit of a 32-bit mask, so rows past the 32nd are never matched. A row
        // sets its bit under both its second and its third byte.
        for (size_t i = 0; i < rows.size() && i < 32; ++i) {
            const std::string_view find = rows[i].Find;
            if (find.size() < 3) continue;
            bySecond_[static_cast<unsigned char>(find[1])] |= 1u << i;
            byThird_[static_cast<unsigned char>(find[2])] |= 1u << i;
        }
    }
    // The row whose tag stands at `lt`, or nullptr.
    const core::ReplaceRow* At(std::string_view text, size_t lt) const {
        if (lt + 2 >= text.size()) return nullptr;
        uint32_t mask = bySecond_[static_cast<unsigned char>(text[lt + 1])] &
                        byThird_[static_cast<unsigned char>(text[lt + 2])];
        // The lowest bit goes first, so the earlier row wins when two would match. The full
        // comparison is still needed, as the mask vouches for two bytes only.
        while (mask != 0) {
            const auto i = static_cast<size_t>(std::countr_zero(mask));
            mask &= mask - 1;
            const std::string_view find = rows_[i].Find;
            if (text.size() - lt >= find.size() &&
                std::memcmp(text.data() + lt, find.data(), find.size()) == 0)
                return &rows_[i];
        }
        return nullptr;
    }

  private:
    std::span<const core::ReplaceRow> rows_;
    std::array<uint32_t, 256> bySecond_{}, byThird_{};
};

// The bytes that the renames add, or npos when a replacement is shorter
// than its tag.
size_t RenamesGrowth(std::string_view text, const RenamedTags& tags) {
    size_t growth = 0;
    for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        const core::ReplaceRow* row = tags.At(text, lt);
        if (!row) continue;
        // A shrinking rename rules out the work from the back: there the write position must never
        // fall below text not yet read.
        if (row->Replacement.size() < row->Find.size()) return std::string_view::npos;
        growth += row->Replacement.size() - row->Find.size();
    }
    return growth;
}

// The renames written in the string's own room, from the back: no second
// book-sized buffer beside the body.
void RenameTagsInRoom(std::string& text, size_t growth, const RenamedTags& tags) {
    const size_t oldSize = text.size();
    // The caller has checked the capacity, so this does not reallocate. The data pointer is still
    // taken afterwards.
    text.resize(oldSize + growth);
    char* data = text.data();
    const std::string_view old(data, oldSize);
    size_t end = oldSize, write = oldSize + growth;
    // With "<B>" renamed to "<BB>", "a<B>c" grows from 5 to 6 bytes: "c" moves to 5, the new tag
    // lands at 1, and "a" is already in place. Once no tag is left, the write position equals
    // `end`.
    for (size_t lt = end; lt > 0;) {
        const void* hit = memrchr(data, '<', lt);
        if (!hit) break;
        lt = static_cast<size_t>(static_cast<const char*>(hit) - data);
        // Matching stops at `end`, because the bytes from there on may already be overwritten by
        // moved text.
        const core::ReplaceRow* row = tags.At(old.substr(0, end), lt);
        if (!row) continue;
        const size_t after = lt + row->Find.size();
        write -= end - after;
        std::memmove(data + write, data + after, end - after);
        write -= row->Replacement.size();
        std::memcpy(data + write, row->Replacement.data(), row->Replacement.size());
        end = lt;
    }
}

}  // namespace

void RenameLrsTags(std::string& text, std::span<const core::ReplaceRow> rows) {
    const RenamedTags tags(rows);
    const size_t growth = RenamesGrowth(text, tags);
    if (growth != std::string::npos && text.capacity() - text.size() >= growth) {
        RenameTagsInRoom(text, growth, tags);
        return;
    }
    std::string out;
    size_t copied = 0;
    const std::string_view whole(text);
    for (size_t lt = whole.find('<'); lt != std::string_view::npos; lt = whole.find('<', lt + 1)) {
        const core::ReplaceRow* row = tags.At(whole, lt);
        if (!row) continue;
        // Space is taken at the first match only, so a text without any row's tag costs no
        // allocation.
        if (out.empty()) out.reserve(text.size() + text.size() / 8);
        out.append(whole, copied, lt - copied);
        out += row->Replacement;
        copied = lt + row->Find.size();
        // The loop searches from one past `lt`, so this resumes right behind the renamed tag.
        lt = copied - 1;
    }
    if (copied == 0) return;
    out.append(whole, copied);
    text.swap(out);
}

// The match is exact: lower-case tags and tags with attributes are refused.
bool IsLrsStyleTag(std::string_view tag) {
    for (std::string_view style : StyleTags)
        if (tag == style) return true;
    return false;
}

bool IsHtmlLinkTag(std::string_view tag) {
    return tag.starts_with("<A") || tag == "</A>";
}

void DecodeLrsBookText(std::string& text, int32_t codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (!Marks(static_cast<unsigned char>(c))) {
            size_t end = pos + 1;
            while (end < text.size() && !Marks(static_cast<unsigned char>(text[end]))) ++end;
            out.append(text, pos, end - pos);
            pos = end;
        } else if (c == '<') {
            // A tag is copied whole, so entities in its attributes stay undecoded. A "<" with no
            // ">" after it is escaped alone, and the text behind it is still decoded.
            const size_t gt = text.find('>', pos);
            const size_t end = gt == std::string::npos ? text.size() : gt + 1;
            if (gt == std::string::npos)
                out += "&lt;";
            else
                out.append(text, pos, end - pos);
            pos = gt == std::string::npos ? pos + 1 : end;
        } else if (c == '&') {
            pos += DecodeAmpersand(text, pos, codePage, out);
        } else {
            if (c == '>') {
                out += "&gt;";
            } else if (!IsControl(static_cast<unsigned char>(c))) {
                out += c;
            }
            ++pos;
        }
    }
    text = std::move(out);
}

}  // namespace lrf
