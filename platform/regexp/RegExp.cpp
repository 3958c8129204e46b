#include "platform/regexp/RegExp.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <variant>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"
#include "platform/winapi/StringKit.h"

namespace regexp {
namespace {

// Boost's own traits fold case through the C++ locale, which knows nothing
// of the book's code page; these fold through the code page's case table.
template <int CodePageT>
class CodePageTraits : public boost::cpp_regex_traits<char> {
  public:
    CodePageTraits()
        : lower_(winapi::LowerCaseTable(CodePageT)), upper_(winapi::UpperCaseTable(CodePageT)) {}
    char translate(char c) const { return c; }
    char translate_nocase(char c) const {
        return static_cast<char>(lower_[static_cast<unsigned char>(c)]);
    }
    char translate(char c, bool icase) const { return icase ? translate_nocase(c) : c; }
    char tolower(char c) const { return translate_nocase(c); }
    char toupper(char c) const { return static_cast<char>(upper_[static_cast<unsigned char>(c)]); }

  private:
    const unsigned char* lower_;
    const unsigned char* upper_;
};

using Regex1250 = boost::basic_regex<char, CodePageTraits<1250>>;
using Regex1251 = boost::basic_regex<char, CodePageTraits<1251>>;
using Regex1252 = boost::basic_regex<char, CodePageTraits<1252>>;

struct Compiled {
    std::variant<std::monostate, Regex1250, Regex1251, Regex1252> re;
    std::string error;
    // A text every match holds (see RequiredLiteral); "" when none is known.
    std::string literal;
    // The code page's lower-case table when case is ignored, else null.
    const unsigned char* fold = nullptr;
};

int FoldingCodePage(int codePage) {
    return (codePage == 1250 || codePage == 1252) ? codePage : winapi::AnsiCodePage;
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexValue(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return v;
}

bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void EmitByte(std::string& out, int value) {
    const unsigned char c = static_cast<unsigned char>(value);
    if (IsAsciiAlnum(c)) {
        out += static_cast<char>(c);
        return;
    }
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

// The byte of a \uHHHH escape in the code page, or -1.
int UnicodeEscapeByte(int codePoint, int codePage) {
    if (codePoint < 0x80) return codePoint;
    return winapi::CodePointToByte(codePage, static_cast<char32_t>(codePoint));
}

// Escapes of the dialect that are not a single character.
bool IsClassEscape(char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

// One member of a bracket expression: a byte value, or a piece copied as it
// stands (a class escape, a back reference, a \u escape the page lacks).
struct ClassItem {
    int value = -1;
    std::string verbatim;
};

ClassItem ReadClassItem(std::string_view p, size_t& i, int codePage) {
    ClassItem item;
    if (p[i] != '\\' || i + 1 >= p.size()) {
        item.value = static_cast<unsigned char>(p[i++]);
        return item;
    }
    const char x = p[i + 1];
    if (x == 'x' && i + 3 < p.size() && IsHex(p[i + 2]) && IsHex(p[i + 3])) {
        item.value = HexValue(p.substr(i + 2, 2));
        i += 4;
        return item;
    }
    if (x == 'u' && i + 6 <= p.size() && IsHex(p[i + 2]) && IsHex(p[i + 3]) && IsHex(p[i + 4]) &&
        IsHex(p[i + 5])) {
        item.value = UnicodeEscapeByte(HexValue(p.substr(i + 2, 4)), codePage);
        i += 6;
        return item;  // value -1 with no verbatim text: a character the page lacks
    }
    if (x == 'c' && i + 2 < p.size() && ((p[i + 2] | 0x20) >= 'a' && (p[i + 2] | 0x20) <= 'z')) {
        item.value = p[i + 2] % 32;
        i += 3;
        return item;
    }
    i += 2;
    switch (x) {
        case 'n':
            item.value = 10;
            break;
        case 'r':
            item.value = 13;
            break;
        case 't':
            item.value = 9;
            break;
        case 'f':
            item.value = 12;
            break;
        case 'v':
            item.value = 11;
            break;
        case 'b':
            item.value = 8;
            break;
        case '0':
            item.value = 0;
            break;
        default:
            if (IsClassEscape(x) || (x >= '1' && x <= '9'))
                item.verbatim = std::string("\\") + x;
            else
                item.value = static_cast<unsigned char>(x);
    }
    return item;
}

// The pattern of the dialect in Boost's Perl syntax: \uHHHH becomes the byte
// of the code page; letter escapes the dialect does not know stand for the
// letter itself; "[" inside a bracket expression is literal; and, when case
// is ignored, ranges are spelt out byte by byte, because Boost folds only the
// two ends of a range and would miss the caseless characters between them.
std::string ToBoostPattern(std::string_view p, bool ignoreCase, int codePage) {
    std::string out;
    out.reserve(p.size() + 8);
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            const char x = p[i + 1];
            if (x == 'u' && i + 6 <= p.size() && IsHex(p[i + 2]) && IsHex(p[i + 3]) &&
                IsHex(p[i + 4]) && IsHex(p[i + 5])) {
                const int b = UnicodeEscapeByte(HexValue(p.substr(i + 2, 4)), codePage);
                if (b >= 0)
                    EmitByte(out, b);
                else
                    out += "(?!)";
                i += 6;
                continue;
            }
            static const std::string_view known = "dDwWsSbBfnrtvcx0123456789";
            const bool letter = ((x | 0x20) >= 'a' && (x | 0x20) <= 'z');
            if (letter && known.find(x) == std::string_view::npos) {
                out += x;  // an identity escape of the dialect
            } else {
                out += c;
                out += x;
            }
            i += 2;
            continue;
        }
        if (c != '[') {
            out += c;
            ++i;
            continue;
        }
        // A bracket expression. "[]" never matches and "[^]" matches any
        // character, as in the dialect.
        ++i;
        const bool negated = i < p.size() && p[i] == '^';
        if (negated) ++i;
        if (i < p.size() && p[i] == ']') {
            out += negated ? "[\\s\\S]" : "(?!)";
            ++i;
            continue;
        }
        out += negated ? "[^" : "[";
        while (i < p.size() && p[i] != ']') {
            ClassItem a = ReadClassItem(p, i, codePage);
            const bool range = i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']';
            if (range) {
                size_t j = i + 1;
                ClassItem b = ReadClassItem(p, j, codePage);
                if (a.value >= 0 && b.value >= 0 && a.value <= b.value) {
                    if (ignoreCase) {
                        for (int v = a.value; v <= b.value; ++v) EmitByte(out, v);
                    } else {
                        EmitByte(out, a.value);
                        out += '-';
                        EmitByte(out, b.value);
                    }
                    i = j;
                    continue;
                }
                // A class escape at either end makes the "-" a literal, as in
                // the dialect; a reversed range goes on to the engine, which
                // rejects it.
                if (a.value >= 0)
                    EmitByte(out, a.value);
                else
                    out += a.verbatim;
                out += (a.value >= 0 && b.value >= 0) ? "-" : "\\-";
                if (b.value >= 0)
                    EmitByte(out, b.value);
                else
                    out += b.verbatim;
                i = j;
                continue;
            }
            if (a.value >= 0)
                EmitByte(out, a.value);
            else
                out += a.verbatim;
        }
        if (i < p.size()) {
            out += ']';
            ++i;
        }
    }
    return out;
}

// The end of the bracket expression that opens at `i` (the "[" itself), as
// the dialect reads it: "[]" and "[^]" end at once.
size_t BracketEnd(std::string_view p, size_t i) {
    ++i;
    if (i < p.size() && p[i] == '^') ++i;
    if (i < p.size() && p[i] == ']') return i + 1;
    while (i < p.size() && p[i] != ']') i += (p[i] == '\\' && i + 1 < p.size()) ? 2 : 1;
    return std::min(i + 1, p.size());
}

// The end of the escape that starts at `i` (the backslash): a code escape
// with its hex digits, a reference with all its digits.
size_t EscapeEnd(std::string_view p, size_t i) {
    const char x = p[i + 1];
    size_t end = i + 2;
    const size_t hexDigits = x == 'u' ? 4 : x == 'x' ? 2 : 0;
    for (size_t k = 0; k < hexDigits && end < p.size() && IsHex(p[end]); ++k) ++end;
    if (x == 'c' && end < p.size()) ++end;
    if (x >= '0' && x <= '9')
        while (end < p.size() && p[end] >= '0' && p[end] <= '9') ++end;
    return end;
}

// The longest run of plain characters that stands outside every group,
// class and alternative of the pattern: every match holds it, so a text
// without it has no match and is not searched. "" when the pattern has an
// alternative at its top level, or no such run.
std::string RequiredLiteral(std::string_view p) {
    static const std::string_view special = "\\^$.|?*+()[]{}";
    std::string best, run;
    int depth = 0;
    auto endRun = [&] {
        if (run.size() > best.size()) best = run;
        run.clear();
    };
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        char literal = 0;
        size_t next = i + 1;
        if (c == '\\' && i + 1 < p.size()) {
            next = EscapeEnd(p, i);
            // An escaped punctuation mark is itself; letters and digits are
            // classes, anchors, references or code escapes.
            const auto x = static_cast<unsigned char>(p[i + 1]);
            if (depth == 0 && x < 128 && !IsAsciiAlnum(x)) literal = static_cast<char>(x);
        } else if (c == '[') {
            next = BracketEnd(p, i);
        } else if (c == '{') {
            const size_t close = p.find('}', i);
            next = close == std::string_view::npos ? p.size() : close + 1;
        } else if (c == '(') {
            // An inline modifier such as "(?i)" would change how the rest
            // matches: no literal is trusted then.
            if (i + 2 < p.size() && p[i + 1] == '?' &&
                std::string_view("=!:<").find(p[i + 2]) == std::string_view::npos)
                return "";
            ++depth;
        } else if (c == ')') {
            if (--depth < 0) return "";
        } else if (c == '|') {
            if (depth == 0) return "";
        } else if (depth == 0 && special.find(c) == std::string_view::npos) {
            literal = c;
        }
        const char after = next < p.size() ? p[next] : '\0';
        const bool optional = after == '?' || after == '*' || after == '{';
        if (literal != 0 && !optional) run += literal;
        if (literal == 0 || optional || after == '+') endRun();
        i = next;
    }
    endRun();
    return depth == 0 ? best : "";
}

template <class Re>
Re MakeRegex(const std::string& pattern, bool ignoreCase, bool multiLine) {
    auto flags = boost::regex_constants::perl | boost::regex_constants::no_mod_s;
    if (!multiLine) flags |= boost::regex_constants::no_mod_m;
    if (ignoreCase) flags |= boost::regex_constants::icase;
    return Re(pattern, flags);
}

constexpr size_t MaxCachedPatterns = 2048;

struct PatternCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Compiled>> map;
};

// Never destroyed: patterns may still be compiled while the program exits.
PatternCache& Cache() {
    static PatternCache* cache = new PatternCache();
    return *cache;
}

std::shared_ptr<const Compiled> Compile(const RegExp& r) {
    const int codePage = FoldingCodePage(r.CodePage);
    std::string key;
    key.reserve(r.Pattern.size() + 8);
    key += r.IgnoreCase ? 'i' : '-';
    key += r.MultiLine ? 'm' : '-';
    key += std::to_string(codePage);
    key += ':';
    key += r.Pattern;

    PatternCache& cache = Cache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto it = cache.map.find(key);
        if (it != cache.map.end()) return it->second;
    }
    auto compiled = std::make_shared<Compiled>();
    compiled->literal = RequiredLiteral(r.Pattern);
    if (r.IgnoreCase) compiled->fold = winapi::LowerCaseTable(codePage);
    try {
        const std::string pattern = ToBoostPattern(r.Pattern, r.IgnoreCase, codePage);
        if (codePage == 1250)
            compiled->re = MakeRegex<Regex1250>(pattern, r.IgnoreCase, r.MultiLine);
        else if (codePage == 1252)
            compiled->re = MakeRegex<Regex1252>(pattern, r.IgnoreCase, r.MultiLine);
        else
            compiled->re = MakeRegex<Regex1251>(pattern, r.IgnoreCase, r.MultiLine);
    } catch (const std::exception& e) {
        compiled->re = std::monostate{};
        compiled->error = e.what();
        if (compiled->error.empty()) compiled->error = "Syntax error in regular expression";
    }
    std::lock_guard<std::mutex> lock(cache.mutex);
    // A bounded cache: a run of ever-new patterns must not grow it forever.
    if (cache.map.size() >= MaxCachedPatterns) cache.map.clear();
    cache.map.emplace(key, compiled);
    return compiled;
}

// Walks the matches the way the dialect does: after an empty match the next
// search starts one byte further on. No search starts where the rest of
// the text lacks the pattern's required literal; one search for it serves
// the whole walk, as the walk only moves on.
template <class Re, class F>
void Walk(const Re& re, const Compiled& compiled, std::string_view text, bool global, F&& onMatch) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* pos = begin;
    boost::match_results<const char*> m;
    winapi::FoldedSearch literal(text, compiled.literal, compiled.fold);
    for (;;) {
        if (!compiled.literal.empty() &&
            literal.Find(static_cast<size_t>(pos - begin)) == std::string_view::npos)
            break;
        // Searching from pos with the whole text as the base keeps ^, $ and
        // \b judged against the whole text.
        if (!boost::regex_search(pos, end, m, re, boost::match_default, begin)) break;
        onMatch(m);
        if (!global) break;
        const char* matchEnd = m[0].second;
        if (matchEnd == m[0].first) {
            if (matchEnd == end) break;
            pos = matchEnd + 1;
        } else {
            pos = matchEnd;
        }
    }
}

// Runs `fn(re)` on the compiled pattern; false (with the error) when the
// pattern is bad or the engine gives up.
template <class F>
bool WithRegex(const RegExp& r, std::string& error, F&& fn) {
    auto compiled = Compile(r);
    if (!compiled->error.empty()) {
        error = compiled->error;
        return false;
    }
    try {
        std::visit(
            [&](const auto& re) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(re)>, std::monostate>)
                    fn(re, *compiled);
            },
            compiled->re);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    error.clear();
    return true;
}

// A replacement text taken apart once: literal pieces and references.
struct ReplacementPiece {
    enum Kind { Literal, Group, Whole, Before, After } kind = Literal;
    std::string text;
    size_t group = 0;
};

std::vector<ReplacementPiece> ParseReplacement(std::string_view repl, size_t groupCount) {
    std::vector<ReplacementPiece> pieces;
    std::string literal;
    auto flush = [&] {
        if (!literal.empty()) {
            pieces.push_back({ReplacementPiece::Literal, literal, 0});
            literal.clear();
        }
    };
    size_t i = 0;
    while (i < repl.size()) {
        const char c = repl[i];
        if (c != '$' || i + 1 >= repl.size()) {
            literal += c;
            ++i;
            continue;
        }
        const char n = repl[i + 1];
        if (n == '$') {
            literal += '$';
            i += 2;
        } else if (n == '&' || n == '`' || n == '\'') {
            flush();
            pieces.push_back({n == '&'
                                  ? ReplacementPiece::Whole
                                  : (n == '`' ? ReplacementPiece::Before : ReplacementPiece::After),
                              "", 0});
            i += 2;
        } else if (n >= '0' && n <= '9') {
            size_t one = static_cast<size_t>(n - '0');
            size_t two = (i + 2 < repl.size() && repl[i + 2] >= '0' && repl[i + 2] <= '9')
                             ? one * 10 + static_cast<size_t>(repl[i + 2] - '0')
                             : 0;
            if (two >= 1 && two <= groupCount) {
                flush();
                pieces.push_back({ReplacementPiece::Group, "", two});
                i += 3;
            } else if (one >= 1 && one <= groupCount) {
                flush();
                pieces.push_back({ReplacementPiece::Group, "", one});
                i += 2;
            } else {
                literal += '$';
                ++i;
            }
        } else {
            literal += '$';
            ++i;
        }
    }
    flush();
    return pieces;
}

}  // namespace

bool RegExp::ForEachMatch(std::string_view text,
                          const std::function<void(size_t, size_t)>& onMatch) const {
    return WithRegex(*this, error_, [&](const auto& re, const Compiled& compiled) {
        Walk(re, compiled, text, Global, [&](const boost::match_results<const char*>& m) {
            onMatch(static_cast<size_t>(m[0].first - text.data()),
                    static_cast<size_t>(m[0].second - m[0].first));
        });
    });
}

bool RegExp::Execute(std::string_view text, std::vector<Match>& matches) const {
    std::vector<Match> found;
    const bool ok = WithRegex(*this, error_, [&](const auto& re, const Compiled& compiled) {
        Walk(re, compiled, text, Global, [&](const boost::match_results<const char*>& m) {
            Match match;
            match.FirstIndex = static_cast<size_t>(m[0].first - text.data());
            match.Length = static_cast<size_t>(m[0].second - m[0].first);
            match.Value.assign(m[0].first, m[0].second);
            for (size_t g = 1; g < m.size(); ++g)
                match.SubMatches.push_back(m[g].matched ? std::string(m[g].first, m[g].second)
                                                        : std::string());
            found.push_back(std::move(match));
        });
    });
    if (ok) matches = std::move(found);
    return ok;
}

bool RegExp::Test(std::string_view text, bool& found) const {
    bool any = false;
    const bool ok = WithRegex(*this, error_, [&](const auto& re, const Compiled& compiled) {
        Walk(re, compiled, text, false, [&](const auto&) { any = true; });
    });
    if (ok) found = any;
    return ok;
}

long RegExp::Count(std::string_view text) const {
    long count = 0;
    if (!ForEachMatch(text, [&](size_t, size_t) { ++count; })) return -1;
    return count;
}

bool RegExp::Replace(std::string_view text, std::string_view replacement,
                     std::string& result) const {
    std::string out;
    const bool ok = WithRegex(*this, error_, [&](const auto& re, const Compiled& compiled) {
        const auto pieces = ParseReplacement(replacement, re.mark_count());
        const bool plain =
            pieces.empty() || (pieces.size() == 1 && pieces[0].kind == ReplacementPiece::Literal);
        const std::string_view plainText =
            pieces.empty() ? std::string_view() : std::string_view(pieces[0].text);
        winapi::ReserveOnLargePages(out, text.size());
        const char* copied = text.data();
        const char* end = text.data() + text.size();
        Walk(re, compiled, text, Global, [&](const boost::match_results<const char*>& m) {
            out.append(copied, m[0].first);
            copied = m[0].second;
            if (plain) {
                out += plainText;
                return;
            }
            for (const auto& piece : pieces) {
                switch (piece.kind) {
                    case ReplacementPiece::Literal:
                        out += piece.text;
                        break;
                    case ReplacementPiece::Whole:
                        out.append(m[0].first, m[0].second);
                        break;
                    case ReplacementPiece::Before:
                        out.append(text.data(), m[0].first);
                        break;
                    case ReplacementPiece::After:
                        out.append(m[0].second, end);
                        break;
                    case ReplacementPiece::Group:
                        if (piece.group < m.size() && m[piece.group].matched)
                            out.append(m[piece.group].first, m[piece.group].second);
                        break;
                }
            }
        });
        out.append(copied, end);
    });
    if (ok) result = std::move(out);
    return ok;
}

std::string Escape(std::string_view literal) {
    static const std::string_view special = "\\^$.|?*+()[]{}/";
    std::string out;
    out.reserve(literal.size() * 2);
    for (char c : literal) {
        if (special.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

void ClearPatternCache() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    Cache().map.clear();
}

size_t PatternCacheSize() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    return Cache().map.size();
}

}  // namespace regexp
