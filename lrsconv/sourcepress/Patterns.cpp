/*
 * Text tools for parsing tags: regular expression search with cached compiled patterns, and
 * hand-written scanners. SplitSection cuts a section at its listed tags, ParseTag takes apart the
 * tag at the front of such a piece, and ReadAttributePairs reads the resulting body. Pieces, Body
 * and Rest are views into the caller's text, which must outlive them; Found, Grep and the
 * attribute functions hand back copies.
 */
#include "lrsconv/sourcepress/Patterns.h"

#include <memory>
#include <unordered_map>

#include "lrsconv/sourcepress/Common.h"

namespace sourcepress {

const char* const SplitTemplate =
    "<\\/?((%s))[^<>]*>(?(2)((.*)(?=<\\/?(%s)[^<>]*>[\\r\\n]*)|(?=[\\r\\n]*))|(?=[\\r\\n]*))";

// Entries are not erased, so the returned reference holds for the rest of the run. The key is the
// pattern text alone, so the flags must be the same for every pattern.
const boost::regex& Pattern(const std::string& text) {
    static std::unordered_map<std::string, std::unique_ptr<boost::regex>> cache;
    auto it = cache.find(text);
    if (it != cache.end()) return *it->second;
    auto re = std::make_unique<boost::regex>(
        text, boost::regex::perl | boost::regex::icase | boost::regex::mod_s);
    return *cache.emplace(text, std::move(re)).first->second;
}

// Puts a backslash before each character that has a meaning in a pattern: "p.1" becomes "p\.1",
// which no longer matches "px1".
std::string EscapeRegex(std::string_view text) {
    static const std::string_view special = "\\^$.|?*+()[]{}/";
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// An index past the last group gives the shared empty string, so callers may ask for a group even
// after a failed search.
const std::string& Found::Group(size_t n) const {
    static const std::string empty;
    return n < Groups.size() ? Groups[n] : empty;
}

Found Search(const std::string& pattern, std::string_view text) {
    Found found;
    boost::match_results<std::string_view::const_iterator> m;
    if (!boost::regex_search(text.begin(), text.end(), m, Pattern(pattern))) return found;
    found.Ok = true;
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i].matched) {
            found.Groups.emplace_back(m[i].first, m[i].second);
            found.Positions.push_back(static_cast<size_t>(m[i].first - text.begin()));
        } else {
            found.Groups.emplace_back();
            found.Positions.push_back(std::string_view::npos);
        }
    }
    return found;
}

std::vector<std::string> Grep(const std::string& pattern, std::string_view text) {
    std::vector<std::string> out;
    boost::regex_iterator<std::string_view::const_iterator> it(text.begin(), text.end(),
                                                               Pattern(pattern)),
        end;
    for (; it != end; ++it) out.emplace_back((*it)[0].first, (*it)[0].second);
    return out;
}

namespace {

// The caller must keep at within the text: the subtraction is unsigned and would wrap beyond the
// end.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    return winapi::EqualsNoCaseAscii(text.substr(at, prefix.size()), prefix);
}

// The first character from `from` on that is one of `set` (npos when none):
// find_first_of asks the set about each character in a call of its own.
template <size_t N>
size_t FindAnyOf(std::string_view text, size_t from, const char (&set)[N]) {
    for (size_t i = from; i < text.size(); ++i)
        for (size_t k = 0; k + 1 < N; ++k)
            if (text[i] == set[k]) return i;
    return std::string_view::npos;
}

}  // namespace

// End tags are listed like start tags. For "Page" the text "<Page a>x</Page>y" gives the pieces
// "<Page a>x" and "</Page>"; the "y" after the last tag belongs to no piece.
SplitResult SplitSection(std::string_view names, std::string_view text) {
    std::vector<std::string_view> list;
    bool any = false;
    size_t start = 0;
    for (;;) {
        size_t bar = names.find('|', start);
        std::string_view name =
            names.substr(start, bar == std::string_view::npos ? names.npos : bar - start);
        if (name.empty()) any = true;
        list.push_back(name);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Every listed tag, found once from left to right: a tag ends at the first
    // ">" and holds no "<", so tags never overlap and the scan stays linear.
    std::vector<std::pair<size_t, size_t>> tags;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        size_t close = FindAnyOf(text, pos + 1, "<>");
        if (close == std::string_view::npos) break;
        // A "<" before the ">" means that the first one opened no tag. The scan restarts at the
        // second, so "<a <Page>" still yields "<Page>".
        if (text[close] == '<') {
            pos = close;
            continue;
        }
        size_t nameAt = pos + 1;
        if (nameAt < text.size() && text[nameAt] == '/') ++nameAt;
        // A listed name must be the whole element name: "Page" does not start
        // a piece at "<PageDiv", which would cut the page it stands in.
        bool listed = any;
        for (size_t i = 0; !listed && i < list.size(); ++i) {
            // The character at after is read once the name has fitted in front of close, so the
            // index is at most close, where the ">" itself ends the name.
            size_t after = nameAt + list[i].size();
            listed = StartsWithNoCase(text.substr(0, close), nameAt, list[i]) &&
                     std::string_view(" \t\r\n/>").find(text[after]) != std::string_view::npos;
        }
        if (listed) tags.emplace_back(pos, close + 1);
        pos = close + 1;
    }
    SplitResult result;
    if (tags.empty()) return result;
    result.FirstTag = tags.front().first;
    result.LastTagEnd = tags.back().second;
    for (size_t i = 0; i < tags.size(); ++i) {
        size_t end = i + 1 < tags.size() ? tags[i + 1].first : tags[i].second;
        result.Pieces.push_back(text.substr(tags[i].first, end - tags[i].first));
    }
    return result;
}

// "</Page>" gives IsEnd and the Body "Page"; "<Page/>" gives IsEmpty and the same Body. Ok stays
// false when no closed tag is found or nothing is left inside it, as in "</>". IsEnd may be set
// even then, so test Ok first.
TagParts ParseTag(std::string_view piece, bool dropLineFeed) {
    TagParts parts;
    size_t open = piece.find('<');
    if (open == std::string_view::npos) return parts;
    size_t close = piece.find('>', open);
    if (close == std::string_view::npos) return parts;
    size_t bodyStart = open + 1;
    if (bodyStart < close && piece[bodyStart] == '/') {
        parts.IsEnd = true;
        ++bodyStart;
    }
    size_t bodyEnd = close;
    if (bodyEnd > bodyStart && piece[bodyEnd - 1] == '/') {
        parts.IsEmpty = true;
        --bodyEnd;
    }
    if (bodyEnd <= bodyStart) return parts;
    parts.Ok = true;
    parts.Body = piece.substr(bodyStart, bodyEnd - bodyStart);
    size_t restStart = close + 1;
    // Takes off a single "\n"; a "\r\n" stays whole in Rest.
    if (dropLineFeed && restStart < piece.size() && piece[restStart] == '\n') ++restStart;
    parts.Rest = piece.substr(restStart);
    return parts;
}

// Start and end tags give the same name. A "<" without a name, as in "<>", is passed over and the
// search goes on at the next one. A tag body without "<" gives an empty name.
std::string ElementName(std::string_view text) {
    size_t open = text.find('<');
    while (open != std::string_view::npos) {
        size_t at = open + 1;
        if (at < text.size() && text[at] == '/') ++at;
        size_t end = FindAnyOf(text, at, ">/| \t\r\n");
        if (end != std::string_view::npos && end > at &&
            text.substr(at, end - at).find('<') == std::string_view::npos)
            return std::string(text.substr(at, end - at));
        open = text.find('<', open + 1);
    }
    return {};
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Skips an optional "<", "/" and the element name first, so a body and a whole tag read alike.
// True means that something stood after the name, even if no pair was kept, as for a="" alone. A
// name given twice is kept twice.
bool ReadAttributePairs(std::string_view tag, AttributeList& pairs) {
    pairs.clear();
    size_t i = 0;
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i < tag.size() && tag[i] == '<') ++i;
    if (i < tag.size() && tag[i] == '/') ++i;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>' && tag[i] != '/') ++i;
    if (i >= tag.size() || !IsBlank(tag[i])) return false;
    bool any = false;
    while (i < tag.size()) {
        char c = tag[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '>') break;
        if (c == '/' && (i + 1 == tag.size() || tag[i + 1] == '>')) break;
        any = true;
        size_t nameStart = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '>' &&
               tag[i] != '"')
            ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        if (i < tag.size() && tag[i] == '=' && i + 1 < tag.size() && tag[i + 1] == '"') {
            size_t valueStart = i + 2;
            size_t quote = tag.find('"', valueStart);
            if (quote == std::string_view::npos) break;
            if (!name.empty() && quote > valueStart)
                pairs.emplace_back(std::string(name),
                                   std::string(tag.substr(valueStart, quote - valueStart)));
            i = quote + 1;
        } else if (i < tag.size() && tag[i] != '>') {
            ++i;  // a stray character: go on after it
        }
    }
    return any;
}

// The first of several equal names wins. An absent attribute and one with an empty value look the
// same to the caller.
std::string AttributeValue(std::string_view tag, std::string_view name) {
    AttributeList pairs;
    ReadAttributePairs(tag, pairs);
    for (auto& [n, v] : pairs)
        if (winapi::EqualsNoCaseAscii(n, name)) return v;
    return {};
}

}  // namespace sourcepress
