/*
 * Scans PML markup for backslash tags and turns it into plain text or a list of chapter lines.
 * NextPmlTag is the scanner under both: it finds a backslash, lets ReadName take the name with any
 * fixed-width digits, and then looks for a quoted argument. Its callers go on from tag.End.
 * PmlPlainText copies what stands between the tags, and PmlChapterLines applies it to the text
 * between two equal chapter tags.
 */
#include "platform/tools/palmdb/PmlTags.h"

#include <cctype>

#include "platform/winapi/CodePages.h"

namespace palmdb {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool HasDigits(std::string_view text, size_t at, size_t count, bool hex) {
    if (at + count > text.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(text[i])) : IsDigit(text[i])))
            return false;
    return true;
}

// The name after the backslash at `at`, and where it ends.
size_t ReadName(std::string_view pml, size_t at, PmlTag& tag) {
    const size_t n = at + 1;
    // A backslash that ends the text gives a tag with an empty name.
    if (n >= pml.size()) return n;
    const char c = pml[n];
    tag.Name = std::string(1, c);
    // "\a233" becomes name "a" with argument "233". With fewer than three digits the name stands
    // alone and the characters after it remain text.
    if (c == 'a' && HasDigits(pml, n + 1, 3, false)) {
        tag.Argument = pml.substr(n + 1, 3);
        return n + 4;
    }
    if (c == 'U' && HasDigits(pml, n + 1, 4, true)) {
        tag.Argument = pml.substr(n + 1, 4);
        return n + 5;
    }
    if (n + 1 >= pml.size()) return n + 1;
    const char d = pml[n + 1];
    // Only these pairs form a two-character name: "\X3" is "X3", while "\X7" is "X" followed by
    // the text "7".
    const bool second = ((c == 'X' || c == 'C') && d >= '0' && d <= '4') ||
                        (c == 'S' && (d == 'p' || d == 'b' || d == 'd')) || (c == 'F' && d == 'n');
    if (!second) return n + 1;
    tag.Name += d;
    return n + 2;
}

}  // namespace

bool NextPmlTag(std::string_view pml, size_t from, PmlTag& tag) {
    const size_t at = pml.find('\\', from);
    if (at == std::string_view::npos) return false;
    // Callers reuse one tag, so the argument of the previous one must be cleared before the test
    // below.
    tag = {};
    tag.At = at;
    size_t end = ReadName(pml, at, tag);
    if (tag.Argument.empty() && end + 1 < pml.size() && pml[end] == '=' && pml[end + 1] == '"') {
        const size_t close = pml.find('"', end + 2);
        // With no closing quote the tag ends after its name, and the equals sign and the quote
        // stay in the text.
        if (close != std::string_view::npos) {
            tag.Argument = pml.substr(end + 2, close - end - 2);
            end = close + 1;
        }
    }
    tag.End = end;
    return true;
}

// The level is 0 to 4, or -1 for a tag that marks no chapter: "x" gives 0 and "X3" gives 3.
int PmlChapterLevel(const std::string& name) {
    if (name == "x" || name == "C") return 0;
    if (name.size() == 2 && (name[0] == 'X' || name[0] == 'C') && name[1] >= '0' && name[1] <= '4')
        return name[1] - '0';
    return -1;
}

// "233" gives 233; "256" and anything but three digits give -1.
int PmlEscapedByte(std::string_view digits) {
    if (digits.size() != 3 || !HasDigits(digits, 0, 3, false)) return -1;
    const int value = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
    return value <= 255 ? value : -1;
}

namespace {

// A \UXXXX escape's character; 0 when the argument is no four hex digits
// (a "\U" with a quoted argument, say).
char32_t EscapedCodePoint(std::string_view hex) {
    if (!HasDigits(hex, 0, 4, true) || hex.size() != 4) return 0;
    char32_t cp = 0;
    // Each digit shifts the value by four bits: "00E9" ends as 14 * 16 + 9 = 233.
    for (char c : hex)
        cp = cp * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                 ? c - '0'
                                                 : std::tolower(c) - 'a' + 10);
    return cp;
}

// An escape names a character of Windows-1252 (\a) or of Unicode (\U): its
// byte in the ANSI page, or its character reference where the page lacks it.
// As a name's escape, \a is its byte and \U its byte in the ANSI page or "?".
void AppendEscape(std::string& out, const PmlTag& tag, PmlEscapes escapes) {
    const int code = tag.Name == "a" ? PmlEscapedByte(tag.Argument) : -1;
    // Name bytes are copied as they are, without the detour through Unicode that the other escapes
    // take below.
    if (code > 0 && escapes == PmlEscapes::AsNameBytes) {
        out += static_cast<char>(code);
        return;
    }
    const char32_t* cp1252 = winapi::SingleByteTable(1252);
    const char32_t cp =
        tag.Name == "a" ? (code > 0 && cp1252 ? cp1252[code] : 0) : EscapedCodePoint(tag.Argument);
    if (cp == 0) return;
    // "\U4E2D" is character 20013. Where the ANSI page has no byte for it, the text gets
    // "&#20013;" and a name gets "?".
    const int b = winapi::CodePointToByte(winapi::AnsiCodePage, cp);
    if (b > 0)
        out += static_cast<char>(b);
    else if (escapes == PmlEscapes::AsNameBytes)
        out += '?';
    else
        out += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
}

// What a tag leaves in the plain text.
void AppendTag(std::string& out, const PmlTag& tag, PmlEscapes escapes) {
    // A tag that matches no branch leaves nothing, and neither does an "\a" or "\U" without an
    // argument.
    if (tag.Name == "\\") {
        out += '\\';
    } else if ((tag.Name == "a" || tag.Name == "U") && !tag.Argument.empty()) {
        AppendEscape(out, tag, escapes);
    } else if (tag.Name == "p" || tag.Name == "w") {
        out += "\r\n";
    } else if (tag.Name == "T") {
        out += ' ';
    }
}

}  // namespace

std::string PmlPlainText(std::string_view pml, PmlEscapes escapes) {
    std::string out;
    out.reserve(pml.size());
    size_t at = 0;
    bool hidden = false;
    PmlTag tag;
    while (NextPmlTag(pml, at, tag)) {
        if (!hidden) out.append(pml.substr(at, tag.At - at));
        at = tag.End;
        // Tested before hidden, since the same tag opens and closes the hidden stretch:
        // "A\vnote\vB" gives "AB". Without a second "\v" the rest of the text is left out.
        if (tag.Name == "v") {
            hidden = !hidden;
        } else if (!hidden) {
            AppendTag(out, tag, escapes);
        }
    }
    if (!hidden) out.append(pml.substr(at));
    return out;
}

namespace {

// Splits at each CR or LF, trims spaces and tabs, and drops blank lines, so the empty piece inside
// a CR LF pair adds nothing: " One \r\n\r\nTwo" gives "One" and "Two".
void AppendLines(std::vector<std::string>& lines, const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const size_t first = text.find_first_not_of(" \t", start);
        if (first != std::string::npos && first < end) {
            // first < end holds here, so end - 1 cannot wrap and a last character is sure to be
            // found.
            const size_t last = text.find_last_not_of(" \t", end - 1);
            lines.push_back(text.substr(first, last + 1 - first));
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> PmlChapterLines(std::string_view pml) {
    std::vector<std::string> lines;
    std::string open;  // the chapter tag whose text is being read
    size_t from = 0;
    PmlTag tag;
    for (size_t at = 0; NextPmlTag(pml, at, tag); at = tag.End) {
        // "C" tags have a level too, but only "x" and "X" tags enclose the text collected here.
        const bool chapter = !tag.Name.empty() && (tag.Name[0] == 'x' || tag.Name[0] == 'X') &&
                             PmlChapterLevel(tag.Name) >= 0;
        if (!chapter) continue;
        if (open.empty()) {
            open = tag.Name;
            from = tag.End;
        } else if (tag.Name == open) {
            AppendLines(lines, PmlPlainText(pml.substr(from, tag.At - from)));
            open.clear();
        }
    }
    return lines;
}

}  // namespace palmdb
