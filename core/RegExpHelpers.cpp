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
    r.CodePage = CoreTextServices().BookCodePage();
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

std::string RegExpReplace(const std::string& text, const std::string& pattern,
                          const std::string& replacement, bool caseSensitive, bool countMatches,
                          int32_t* count, bool multiLine) {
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
        html = ReplaceTagsNamed(html, name, "", caseSensitive);
}

}  // namespace core
