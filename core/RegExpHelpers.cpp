#include "core/RegExpHelpers.h"

#include <string_view>
#include <vector>

#include "core/StringHelpers.h"
#include "core/TextServices.h"
#include "platform/regexp/RegExp.h"
#include "platform/winapi/CodePages.h"

namespace core {
namespace {

regexp::RegExp MakeRegExp(const std::string& pattern, bool caseSensitive, bool multiLine = false) {
    regexp::RegExp r;
    r.Pattern = pattern;
    r.IgnoreCase = !caseSensitive;
    r.MultiLine = multiLine;
    r.Global = true;
    r.CodePage = TextLibrary()->BookCodePage();
    return r;
}

// One character as a member of a bracket expression.
std::string ClassMember(char c) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char u = static_cast<unsigned char>(c);
    std::string out = "\\x";
    out += digits[u >> 4];
    out += digits[u & 15];
    return out;
}

}  // namespace

namespace {

// The name part of a pattern "<name[^>]*>" whose name and replacement hold
// nothing the expression engine would read as more than itself; empty for
// any other pattern.
std::string_view PlainTagStart(std::string_view pattern, std::string_view with) {
    constexpr std::string_view rest = "[^>]*>";
    if (pattern.size() <= rest.size() + 1 || pattern[0] != '<' || !pattern.ends_with(rest))
        return {};
    const std::string_view start = pattern.substr(0, pattern.size() - rest.size());
    if (start.find_first_of("[](){}.*+?|^$\\") != std::string_view::npos) return {};
    if (with.find_first_of("$\\()?:") != std::string_view::npos) return {};
    return start;
}

size_t TagEnd(const std::string& text, std::string_view start, size_t hit) {
    return hit == std::string::npos ? hit : text.find('>', hit + start.size());
}

// What the expression "<name[^>]*>" does, by plain search: every tag that
// begins with `start`, up to its first ">", becomes `with`. A page holds
// thousands of tags and the expression engine tries every "<".
std::string ReplaceTagsStartingWith(const std::string& text, std::string_view start,
                                    std::string_view with) {
    size_t hit = FindFolded(text, start);
    size_t gt = TagEnd(text, start, hit);
    if (gt == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    while (gt != std::string::npos) {
        out.append(text, done, hit - done);
        out.append(with);
        done = gt + 1;
        hit = FindFolded(text, start, done);
        gt = TagEnd(text, start, hit);
    }
    out.append(text, done);
    return out;
}

}  // namespace

std::string RegExpReplace(const std::string& text, const std::string& pattern,
                          const std::string& replacement, bool caseSensitive, bool countMatches,
                          int32_t* count, bool multiLine) {
    if (caseSensitive && !countMatches) {
        const std::string_view tagStart = PlainTagStart(pattern, replacement);
        if (!tagStart.empty()) return ReplaceTagsStartingWith(text, tagStart, replacement);
    }
    regexp::RegExp r = MakeRegExp(pattern, caseSensitive, multiLine);
    if (countMatches) {
        const long n = r.Count(text);
        if (n < 0) return text;
        if (count) *count = static_cast<int32_t>(n);
    }
    std::string result;
    if (!r.Replace(text, replacement, result)) return text;
    return result;
}

void RegExpReplaceInPlace(std::string& text, const std::string& pattern,
                          const std::string& replacement, bool caseSensitive) {
    const std::string_view tagStart = caseSensitive ? PlainTagStart(pattern, replacement) : "";
    if (!tagStart.empty() &&
        TagEnd(text, tagStart, FindFolded(text, tagStart)) == std::string::npos)
        return;
    std::string replaced = RegExpReplace(text, pattern, replacement, caseSensitive);
    text.swap(replaced);
}

int32_t RegExpCount(const std::string& pattern, const std::string& text, bool caseSensitive) {
    const long n = MakeRegExp(pattern, caseSensitive).Count(text);
    return n < 0 ? 0 : static_cast<int32_t>(n);
}

void EscapeAnglesInMatches(std::string& text, const std::string& pattern, bool caseSensitive) {
    std::vector<regexp::Match> matches;
    if (!MakeRegExp(pattern, caseSensitive).Execute(text, matches) || matches.empty()) return;
    // One pass over the matches in order: every place the pattern's text
    // occurs is a match of its own, so a book of many distinct links costs
    // one copy, not one per link.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t copied = 0;
    for (const regexp::Match& m : matches) {
        if (m.FirstIndex < copied) continue;
        out.append(text, copied, m.FirstIndex - copied);
        for (char c : m.Value) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        copied = m.FirstIndex + m.Length;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

void RemoveSpansBetween(std::string& text, const std::string& startMarker,
                        const std::string& endMarker, bool caseSensitive) {
    if (endMarker.empty()) return;
    // Nothing to remove: the text is not copied.
    const int fold = caseSensitive ? 0 : 1;
    if (FindText(text, startMarker, 1, fold) == 0 && FindText(text, endMarker, 1, fold) == 0 &&
        text.find('\x02') == std::string::npos)
        return;
    // The markers are literal texts: their characters never act as pattern
    // syntax.
    const std::string start = regexp::Escape(startMarker);
    if (endMarker.size() == 1) {
        const std::string pattern =
            start + "[^" + ClassMember(endMarker[0]) + "]*" + regexp::Escape(endMarker);
        text = RegExpReplace(text, pattern, "", caseSensitive);
    } else {
        text = ReplaceText(text, endMarker, std::string(1, '\x02'), caseSensitive ? 0 : 1);
        text = RegExpReplace(text, start + "[^\\x02]*\\x02", "", caseSensitive);
    }
    text = ReplaceText(text, std::string(1, '\x02'), "", 0);
}

void RemoveTableTags(std::string& html, bool caseSensitive) {
    for (const char* name : {"table", "/table", "tr", "/tr", "td", "/td"})
        ReplaceTagsNamedIn(html, name, "", caseSensitive);
}

}  // namespace core
