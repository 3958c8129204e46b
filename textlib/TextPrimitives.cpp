#include "textlib/TextPrimitives.h"

#include <algorithm>
#include <cstring>

#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/NumericEntities.h"

namespace textlib {
namespace {

// The exact case moves the text between pairs of the symbol as blocks and
// writes nothing before the first pair: a text squeezed once more (the
// common case) is only read.
void CollapseSingleExact(std::string& text, char symbol) {
    const char pair[2] = {symbol, symbol};
    const std::string_view sought(pair, 2);
    const size_t first = core::FindFolded(text, sought);
    if (first == std::string::npos) return;
    char* data = text.data();
    const size_t size = text.size();
    size_t w = first + 1;
    size_t r = w;
    for (;;) {
        while (r < size && data[r] == symbol) ++r;
        const size_t hit = core::FindFolded(std::string_view(data, size), sought, r);
        const size_t next = hit == std::string::npos ? size : hit + 1;
        std::memmove(data + w, data + r, next - r);
        w += next - r;
        r = next;
        if (hit == std::string::npos) break;
    }
    text.resize(w);
}

// Every run of the one-byte symbol becomes a single symbol: the same result
// as repeating the pair-to-one replacement, in one pass over the text itself
// (the result is never longer than what was read).
void CollapseSingle(std::string& text, char symbol, bool exact) {
    if (exact) {
        CollapseSingleExact(text, symbol);
        return;
    }
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    const unsigned char key =
        exact ? static_cast<unsigned char>(symbol) : lower[static_cast<unsigned char>(symbol)];
    auto isSymbol = [&](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (exact ? u : lower[u]) == key;
    };
    size_t w = 0, i = 0;
    const size_t size = text.size();
    while (i < size) {
        if (!isSymbol(text[i])) {
            text[w++] = text[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < size && isSymbol(text[j])) ++j;
        // A lone symbol keeps its own letter case.
        text[w++] = j - i == 1 ? text[i] : symbol;
        i = j;
    }
    text.resize(w);
}

// The general case. Repeated left-to-right passes of pair-to-one stop at a
// text without the pair; so does this stack: after every character added the
// tail is reduced while it ends with the pair, and the symbol put back is fed
// in again so that it may complete a further pair. The stack is the front of
// the text itself: it never holds more characters than were read.
void CollapseRuns(std::string& text, const std::string& symbol, const std::string& separator,
                  bool exact) {
    const std::string sought = separator.empty() ? symbol + symbol : symbol + separator + symbol;
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    auto same = [&](char a, char b) {
        const unsigned char x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
        return exact ? x == y : lower[x] == lower[y];
    };
    size_t w = 0;
    auto endsWithSought = [&] {
        if (w < sought.size()) return false;
        const size_t base = w - sought.size();
        for (size_t k = sought.size(); k-- > 0;)
            if (!same(text[base + k], sought[k])) return false;
        return true;
    };
    // Push one character and reduce; the symbol put back by a reduction is
    // pushed through the same step, character by character.
    auto push = [&](char c, auto& self) -> void {
        text[w++] = c;
        if (!endsWithSought()) return;
        w -= sought.size();
        for (char s : symbol) self(s, self);
    };
    const size_t size = text.size();
    // Only a character that can end the sought pair may reduce the stack: the
    // run before it is pushed as a block (exact case; the folded case goes
    // character by character).
    const char last = sought.back();
    for (size_t r = 0; r < size; ++r) {
        if (exact) {
            const void* hit = std::memchr(text.data() + r, last, size - r);
            const size_t next =
                hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : size;
            if (next > r) std::memmove(text.data() + w, text.data() + r, next - r);
            w += next - r;
            r = next;
            if (r == size) break;
        }
        push(text[r], push);
    }
    text.resize(w);
}

}  // namespace

const std::string& CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                          const std::string& separator, bool exact) {
    if (symbol.empty() && separator.empty()) return text;
    if (symbol.size() == 1 && separator.empty())
        CollapseSingle(text, symbol[0], exact);
    else
        CollapseRuns(text, symbol, separator, exact);
    return text;
}

bool IsEmptyText(const std::string& text, bool removeNbspEntity, bool /*removeLineEnds*/) {
    if (text.empty()) return true;
    std::string rest;
    for (char c : text) {
        if (c == '\t' || c == ' ' || c == '\r' || c == '\n' || c == '\xA0') continue;
        // Anything that cannot belong to "&nbsp;" settles it at once.
        if (!removeNbspEntity || std::string_view("&nbsp;").find(c) == std::string_view::npos)
            return false;
        rest += c;
    }
    if (rest.empty()) return true;
    return core::ReplaceText(rest, "&nbsp;", "").empty();
}

namespace {

std::string Without(std::string_view text, std::string_view chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) out += c;
    return out;
}

bool NothingLeftBut(std::string_view text, bool (*allowed)(unsigned char)) {
    for (char c : text)
        if (!allowed(static_cast<unsigned char>(c))) return false;
    return true;
}

// The cut part of the shortening routines; `fromEnd` takes the last
// characters, `cut` 0 none, 1 after the last blank, 2 after the first blank.
std::string Shorten(std::string& text, int32_t maxLength, bool trim, bool ellipsis, bool fromEnd,
                    int cut) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    const size_t max = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
    if (text.size() <= max) return trim ? core::TrimBlanks(text) : text;
    std::string part = fromEnd ? text.substr(text.size() - max) : text.substr(0, max);
    if (cut == 1) {
        const size_t blank = part.rfind(' ');
        if (blank != std::string::npos && blank + 1 < part.size()) part.resize(blank + 1);
    } else if (cut == 2) {
        const size_t blank = part.find(' ');
        if (blank != std::string::npos && blank + 1 < part.size()) part.erase(0, blank + 1);
    }
    if (trim) part = core::TrimBlanks(part);
    if (ellipsis) part += "...";
    return part;
}

}  // namespace

std::string ReplaceTags(std::string_view text, std::string_view replacement) {
    // Every tag is a tag of the empty name.
    return core::ReplaceTagsNamed(text, "", replacement, true);
}

std::string ReplaceEntityForms(std::string_view text, std::string_view replacement, size_t maxName,
                               bool keepReferences) {
    std::string out;
    winapi::ReserveOnLargePages(out, text.size());
    size_t copied = 0;
    size_t amp = text.find('&');
    while (amp != std::string_view::npos) {
        if (const size_t kept = keepReferences ? KeptReferenceLength(text, amp) : 0) {
            amp = text.find('&', amp + kept);
            continue;
        }
        const size_t limit =
            maxName >= text.size() ? text.size() : std::min(text.size(), amp + 2 + maxName);
        size_t semi = std::string_view::npos;
        for (size_t i = amp + 1; i < limit; ++i)
            if (text[i] == ';') {
                semi = i;
                break;
            }
        if (semi == std::string_view::npos) {
            amp = text.find('&', amp + 1);
            continue;
        }
        out.append(text, copied, amp - copied);
        out += replacement;
        copied = semi + 1;
        amp = text.find('&', copied);
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

bool IsEmptyHtmlText(const std::string& text, bool removeNbspEntity, bool stripTags) {
    std::string rest = Without(text, "\t \r\n\xA0");
    if (stripTags) {
        rest = core::ReplaceText(rest, "&lt;", "<");
        rest = core::ReplaceText(rest, "&gt;", ">");
        rest = ReplaceTags(rest, "");
        rest = ReplaceEntityForms(rest, " ");
    }
    if (removeNbspEntity) rest = core::ReplaceText(rest, "&nbsp;", "");
    return rest.empty();
}

bool IsTagOnlyLine(const std::string& line) {
    if (line.size() >= 81) return false;
    // Read where it stands (the line writer asks this of every line): each
    // "<" up to the next ">" is a tag, and a "<" that nothing closes is text.
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    for (size_t pos = 0;;) {
        const size_t lt = line.find('<', pos);
        const size_t end = lt == std::string::npos ? line.size() : lt;
        if (!std::all_of(line.begin() + static_cast<std::ptrdiff_t>(pos),
                         line.begin() + static_cast<std::ptrdiff_t>(end), blank))
            return false;
        if (lt == std::string::npos) return true;
        const size_t gt = line.find('>', lt + 1);
        if (gt == std::string::npos) return false;
        pos = gt + 1;
    }
}

bool IsBlankLine(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

bool HasTextBesidesSeparators(const std::string& text) {
    return text.find_first_not_of(" *.-_\x85=!|") != std::string::npos;
}

bool IsEmptyTextNoControls(const std::string& text) {
    std::string rest = Without(text, "\t ");
    rest = core::ReplaceText(rest, "\r\n", "");
    rest = core::ReplaceText(rest, "&nbsp;", "");
    return NothingLeftBut(rest, [](unsigned char c) { return c == 0xA0 || c <= 29; });
}

bool IsEmptyWordText(const std::string& text) {
    std::string rest = Without(text, "\t ");
    rest = core::ReplaceText(rest, "\r\n", "");
    return NothingLeftBut(rest, [](unsigned char c) {
        return c == 0xA0 || (c >= 1 && c <= 4) || (c >= 20 && c <= 25);
    });
}

std::string ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis) {
    return Shorten(text, maxLength, trim, ellipsis, false, 1);
}

std::string ShortenTextTailAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis) {
    return Shorten(text, maxLength, trim, ellipsis, true, 2);
}

std::string ShortenTextExact(std::string& text, int32_t& maxLength, bool trim, bool ellipsis) {
    return Shorten(text, maxLength, trim, ellipsis, false, 0);
}

void UnderscoresToItalic(std::string& line, bool removeOnly) {
    size_t from = 1;  // 1-based positions, as the rule is stated
    for (int round = 0; round < 100; ++round) {
        const size_t p = core::FindText(line, "_", from);
        if (p == 0) return;
        const size_t blank = line.rfind(' ', p - 1);
        const size_t b = blank == std::string::npos ? 0 : blank + 1;
        if (p - b != 1 && p - b != 2) return;
        size_t e = core::FindText(line, " ", p + 1);
        if (e == 0) e = line.size() + 1;
        // A closing underscore before the word's end, looked for in place: a
        // paragraph may be the whole book.
        const size_t closing = line.find('_', p);
        if (closing == std::string::npos || closing >= e - 1) return;
        const std::string word = line.substr(b, e - 1 - b);
        std::string newWord = Without(word, "_");
        if (!removeOnly) newWord = "<I>" + newWord + "</I>";
        const size_t at = line.find(word);
        if (at != std::string::npos) line.replace(at, word.size(), newWord);
        from = e + newWord.size() - word.size();
    }
}

namespace {

// The length of the text once every lone CR or LF is CR LF and every
// character 1 is gone; equal to the text's when nothing is to change.
size_t NormalizedLength(const std::string& text, bool& changes) {
    size_t length = text.size();
    changes = false;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\x01') {
            --length;
            changes = true;
        } else if (c == '\r') {
            if (i + 1 < size && text[i + 1] == '\n') {
                ++i;
                continue;
            }
            ++length;
            changes = true;
        } else if (c == '\n') {
            ++length;
            changes = true;
        }
    }
    return length;
}

// Every CR LF becomes a blank, or stays after a tag's ">".
void JoinLines(std::string& out) {
    std::string joined;
    joined.reserve(out.size());
    const size_t size = out.size();
    for (size_t i = 0; i < size;) {
        const void* hit = std::memchr(out.data() + i, '\r', size - i);
        const size_t cr =
            hit ? static_cast<size_t>(static_cast<const char*>(hit) - out.data()) : size;
        joined.append(out, i, cr - i);
        if (cr == size) break;
        if (cr + 1 < size && out[cr + 1] == '\n') {
            if (!joined.empty() && joined.back() == '>')
                joined += "\r\n";
            else
                joined += ' ';
            i = cr + 2;
        } else {
            joined += '\r';
            i = cr + 1;
        }
    }
    out = std::move(joined);
}

}  // namespace

void NormalizeLineBreaks(std::string& text, bool join) {
    bool changes = false;
    const size_t length = NormalizedLength(text, changes);
    // A text whose line ends are all CR LF already is not copied.
    if (!changes && !join) return;
    std::string out;
    winapi::ReserveOnLargePages(out, length);
    // One pass: CR LF, a lone CR and a lone LF each give one CR LF; the text
    // between them goes over as a block.
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        size_t j = i;
        while (j < size && text[j] != '\x01' && text[j] != '\r' && text[j] != '\n') ++j;
        out.append(text, i, j - i);
        if (j == size) break;
        if (text[j] == '\r' && j + 1 < size && text[j + 1] == '\n') ++j;
        if (text[j] != '\x01') out += "\r\n";
        i = j + 1;
    }
    if (join) JoinLines(out);
    text = std::move(out);
}

bool IsUpperCaseLetter(int32_t code) {
    return (code >= 65 && code <= 90) || (code >= 192 && code <= 223);
}
bool IsLowerCaseLetter(int32_t code) {
    return (code >= 97 && code <= 122) || (code >= 224 && code <= 255);
}
bool IsDigitCode(int32_t code) {
    return code >= 48 && code <= 57;
}
bool IsDigitOrRomanCode(int32_t code) {
    return IsDigitCode(code) || code == 73 || code == 86 || code == 88;
}

// The numbering characters of the global definitions.
bool IsNumberingChar(const std::string& text) {
    const std::string& chars = core::Globals().NumberingChars;
    return std::string_view(chars.empty() ? core::NumberingCharacters : chars).find(text) !=
           std::string_view::npos;
}

int16_t CountUpperCaseLetters(const std::string& text, int16_t limit) {
    int16_t count = 0;
    for (char c : text) {
        if (IsUpperCaseLetter(static_cast<unsigned char>(c))) ++count;
        if (count > limit) break;
    }
    return count;
}

std::string ToAnsiCharacters(const std::string& text) {
    return text;
}

std::string GetCharKind(const std::string& text) {
    if (text.empty()) return "";
    const char c = text[0];
    if (c == '.') return "point";
    if (c >= '1' && c <= '9') return "digit";
    if (c == ' ') return "space";
    return "";
}

std::string FormatThousands(int64_t number) {
    const std::string digits = std::to_string(number);
    if (digits.size() <= 3) return digits;
    std::string out;
    size_t head = digits.size() % 3;
    if (head == 0) head = 3;
    out = digits.substr(0, head);
    for (size_t i = head; i < digits.size(); i += 3) out += " " + digits.substr(i, 3);
    return out;
}

std::string GetLinkAnchorName(const std::string& target) {
    const size_t hash = target.rfind('#');
    if (hash == std::string::npos) return target;
    return core::TrimBlanks(std::string_view(target).substr(hash + 1));
}

bool HasParagraphEndTag(const std::string& line) {
    static const char* const tags[] = {"</DIV>", "</P>",   "<dd>",   "</PRE>", "</H>",
                                       "<dir>",  "</BODY", "</HTML", "<BR"};
    for (const char* tag : tags)
        if (core::FindText(line, tag, 1, 1) != 0) return true;
    return false;
}

bool IsDocumentDirty(const IPersistDocument* document) {
    return document == nullptr || document->IsDirty() != 1;
}

}  // namespace textlib
