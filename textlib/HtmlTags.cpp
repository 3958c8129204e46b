#include "textlib/HtmlTags.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <optional>

#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

size_t Find(const std::string& text, std::string_view sought, size_t start, bool caseSensitive) {
    if (start < 1) start = 1;
    return core::FindText(text, sought, start, caseSensitive ? 0 : 1);
}

// Last occurrence of a character at or before a 1-based position, or 0.
size_t FindBack(const std::string& text, char c, size_t position) {
    if (position == 0 || text.empty()) return 0;
    const size_t at = text.rfind(c, std::min(position, text.size()) - 1);
    return at == std::string::npos ? 0 : at + 1;
}

// 1-based, inclusive of `from`, exclusive of `to`.
std::string Mid(const std::string& text, size_t from, size_t to) {
    if (from < 1 || to <= from || from > text.size()) return "";
    return text.substr(from - 1, to - from);
}

size_t CountLiteral(const std::string& text, const std::string& sought, bool caseSensitive) {
    if (sought.empty()) return 0;
    size_t count = 0;
    for (size_t p = Find(text, sought, 1, caseSensitive); p != 0;
         p = Find(text, sought, p + sought.size(), caseSensitive))
        ++count;
    return count;
}

std::string SqueezedBlanks(std::string text) {
    CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

std::string CrLfToBlank(const std::string& text) {
    return core::ReplaceText(core::ReplaceText(text, " \r\n", " "), "\r\n", " ");
}

}  // namespace

void GetHtmlElement(const std::string& text, const std::string& startTag, const std::string& endTag,
                    int32_t& startPos, int32_t& endPos, std::string& element,
                    std::string& elementText, bool stripTags, bool caseSensitive, bool nested,
                    bool squeezeBlanks) {
    element.clear();
    elementText.clear();
    std::string bareStart;
    if (nested) bareStart = core::ReplaceText(startTag, ">", "");
    const size_t start =
        Find(text, startTag, static_cast<size_t>(std::max(startPos, 1)), caseSensitive);
    startPos = static_cast<int32_t>(start);
    if (start == 0 || endTag.empty()) {
        startPos = -1;
        endPos = -1;
        return;
    }
    size_t from = start;
    for (;;) {
        size_t end = Find(text, endTag, from + 1, caseSensitive);
        endPos = static_cast<int32_t>(end);
        if (end == 0) return;
        end += endTag.size();
        endPos = static_cast<int32_t>(end);
        element = Mid(text, start, end);
        if (!nested) break;
        if (CountLiteral(element, bareStart, caseSensitive) ==
            CountLiteral(element, endTag, caseSensitive))
            break;
        from = end - 1;
    }
    if (!stripTags) return;
    std::string t = ReplaceTags(element, " ");
    t = core::ReplaceText(t, "&nbsp;", " ");
    std::replace(t.begin(), t.end(), '\xA0', ' ');
    if (squeezeBlanks) t = core::TrimBlanks(SqueezedBlanks(core::TrimBlanks(t)));
    elementText = std::move(t);
}

std::string GetAttributeValue(const std::string& tag, const std::string& name, bool caseSensitive) {
    if (name.empty()) return "";
    std::string t = core::ReplaceText(core::ReplaceText(tag, "%20", " "), "\r\n", " ");
    t = SqueezedBlanks(std::move(t));
    const size_t p = Find(t, name, 1, caseSensitive);
    if (p <= 1) return "";  // absent, or with no character before it
    const size_t k = p + name.size();
    auto at = [&](size_t i) -> char { return i >= 1 && i <= t.size() ? t[i - 1] : '\0'; };
    const char b = at(p - 1), c1 = at(k), c2 = at(k + 1);
    std::string raw;
    if (c1 == '=' && c2 == '\'') {
        const size_t q = Find(t, "'", k + 2, true);
        if (q == 0) return "";
        raw = Mid(t, k + 2, q);
    } else if (c1 == ':' && c2 == ' ') {
        size_t q = Find(t, ";", k, true);
        if (q == 0) q = Find(t, "'", k, true);
        if (q == 0 && t.find('"') != std::string::npos) q = Find(t, "\"", k, true);
        if (q == 0) q = Find(t, ">", k, true);
        if (q == 0 || q < k + 2) return "";
        raw = Mid(t, k + 2, q);
    } else if (c1 == '=' && c2 == '"') {
        const size_t q = Find(t, "\"", k + 2, true);
        if (q == 0) return "";
        raw = Mid(t, k + 2, q);
    } else if (b == ' ' && c1 == '=') {
        size_t q = Find(t, " ", k + 1, true);
        if (q == 0) q = Find(t, ">", k + 1, true);
        if (q == 0) return "";
        raw = Mid(t, k + 1, q);
    } else if (c1 == '"' && name.back() == '=') {
        const size_t q = Find(t, "\"", k + 2, true);
        if (q != 0) {
            raw = Mid(t, k, q + 1);
            std::string noBlanks = raw;
            std::erase(noBlanks, ' ');
            if ((noBlanks.size() > 2 && core::TrimBlanks(raw).find(' ') != std::string::npos) ||
                raw.find_first_of(":;") != std::string::npos)
                raw.clear();
        }
    } else {
        return "";
    }
    const std::string lowerName = core::LowerAnsi(name);
    if (lowerName != "value" && lowerName != "id=") std::erase(raw, '"');
    // "%" stays: it belongs to values such as width=50%.
    if (Find(raw, "file:///", 1, false) != 0) {
        raw = core::ReplaceText(raw, "%20", " ");
        raw = core::ReplaceText(raw, "file:///", "", 1);
        std::replace(raw.begin(), raw.end(), '/', '\\');
    }
    if (Find(name, "href", 1, caseSensitive) != 0) {
        const size_t hash = raw.rfind('#');
        if (hash != std::string::npos) raw.erase(0, hash + 1);
        std::erase(raw, '#');
    }
    if (lowerName == "width" || lowerName == "height")
        raw = core::TrimBlanks(core::ReplaceText(raw, "px", "", 1));
    return raw;
}

void GetTagAttributes(const std::string& tag, const std::vector<std::string>& names,
                      std::vector<std::string>& values) {
    if (values.size() < names.size()) values.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t p = Find(tag, names[i], 1, true);
        if (p == 0 || names[i].empty()) continue;
        const size_t q = Find(tag, " ", p + 2, true);
        const size_t last = q > p + 2 ? q - 1 : tag.size() - 1;  // inclusive, 1-based
        std::string value = Mid(tag, p + names[i].size() + 1, last + 1);
        std::erase(value, '"');
        values[i] = std::move(value);
    }
}

std::string GetHtmlElementById(const std::string& html, const std::string& id, bool caseSensitive) {
    const size_t p = Find(html, "id=" + id, 1, caseSensitive);
    if (p == 0) return "";
    const size_t lt = FindBack(html, '<', p);
    const size_t gt = Find(html, ">", p, true);
    const size_t sp = lt ? Find(html, " ", lt, true) : 0;
    if (lt == 0 || gt == 0 || sp == 0) return "";
    const std::string close = "</" + core::TrimBlanks(Mid(html, lt + 1, sp)) + ">";
    const size_t e = Find(html, close, lt, caseSensitive);
    if (e == 0) return "";
    return Mid(html, lt, e + close.size());
}

void GetElementsById(const std::string& html, const std::string& id, int32_t& count,
                     const std::string& property, bool attributeFlag,
                     std::vector<std::string>& results, bool caseSensitive) {
    count = 0;
    results.assign(2, "");
    const std::string sought = "id=" + id;
    size_t from = 1;
    // No cap on the number of results: every element with the id is reported.
    for (;;) {
        const size_t p = Find(html, sought, from, caseSensitive);
        if (p == 0) break;
        const size_t lt = FindBack(html, '<', p);
        if (lt == 0) {
            from = p + 2;
            continue;
        }
        const size_t gt = Find(html, ">", p, true);
        if (gt == 0) break;
        std::string value;
        if (attributeFlag) {
            const std::string tag = core::TrimBlanks(CrLfToBlank(Mid(html, lt, gt + 1)));
            value = GetAttributeValue(tag, property, caseSensitive);
            from = gt;
        } else {
            const size_t sp = Find(html, " ", lt, true);
            if (sp == 0) {
                from = p + 2;
                continue;
            }
            const std::string close = "</" + core::TrimBlanks(Mid(html, lt + 1, sp)) + ">";
            const size_t e = Find(html, close, lt, caseSensitive);
            if (e == 0) {
                from = p + 2;
                continue;
            }
            value = Mid(html, gt + 1, e);
            if (property == "InnerText") {
                value = core::TrimBlanks(CrLfToBlank(value));
                value = core::ReplaceText(core::ReplaceText(value, "&lt;", "<"), "&gt;", ">");
                value = ReplaceTags(ReplaceEntityForms(value, " ", std::string::npos), " ");
                value = core::TrimBlanks(SqueezedBlanks(std::move(value)));
            }
            from = e + 2;
        }
        ++count;
        if (results.size() <= static_cast<size_t>(count)) results.resize(count + 1);
        results[count] = std::move(value);
    }
}

std::string GetSpanBetweenMarkers(const std::string& text, const std::string& startMarker,
                                  const std::string& endMarker, int32_t startPos,
                                  bool caseSensitive) {
    if (startMarker.empty() || endMarker.empty()) return "";
    const size_t s =
        Find(text, startMarker, static_cast<size_t>(std::max(startPos, 1)), caseSensitive);
    if (s == 0) return "";
    const size_t e = Find(text, endMarker, s + 1, caseSensitive);
    if (e == 0) return "";
    return Mid(text, s, e + endMarker.size());
}

std::string GetTagAtPosition(const std::string& text, int32_t position) {
    if (position <= 0) return "";
    const size_t lt = FindBack(text, '<', static_cast<size_t>(position));
    const size_t gt = Find(text, ">", static_cast<size_t>(position), true);
    if (lt == 0 || gt == 0) return "";
    return Mid(text, lt, gt + 1);
}

void ReplaceMarkedSpans(std::string& text, const std::string& startMarker,
                        const std::string& endMarker, const std::string& replacement,
                        bool caseSensitive) {
    if (startMarker.empty() || endMarker.empty()) return;
    // Built into a new text, so that many spans cost one pass.
    std::string out;
    size_t copied = 1;
    size_t from = 1;
    for (;;) {
        const size_t s = Find(text, startMarker, from, caseSensitive);
        if (s <= 1) break;
        const size_t e = Find(text, endMarker, s, caseSensitive);
        if (e == 0) break;
        out += Mid(text, copied, s);
        out += replacement;
        copied = e + endMarker.size();
        from = copied;
    }
    if (copied == 1) return;
    if (copied <= text.size()) out.append(text, copied - 1, std::string::npos);
    text = std::move(out);
}

void RemoveTagBlocks(std::string& text, const std::string& startTag, const std::string& endTag,
                     bool caseSensitive, int16_t maxBlocks, int16_t maxNesting, bool noFallback) {
    if (startTag.empty() || endTag.empty()) return;
    std::string out;
    size_t copied = 1;  // text before `copied` is settled
    int removed = 0;
    bool failed = false;
    bool done = false;
    while (removed < maxBlocks) {
        const size_t s = Find(text, startTag, copied, caseSensitive);
        if (s == 0) {
            done = true;
            break;
        }
        size_t e = Find(text, endTag, s, caseSensitive);
        if (e <= s) {
            failed = true;
            break;
        }
        size_t next = s + 1;
        int depth = 0;
        for (;;) {
            if (depth > maxNesting) {
                failed = true;
                break;
            }
            const size_t s2 = Find(text, startTag, next, caseSensitive);
            if (s2 == 0 || s2 >= e) break;
            ++depth;
            e = Find(text, endTag, e + 1, caseSensitive);
            if (e == 0) {
                failed = true;
                break;
            }
            next = s2 + 1;
        }
        if (failed) break;
        out += Mid(text, copied, s);
        copied = e + endTag.size();
        ++removed;
    }
    if (copied > 1) {
        if (copied <= text.size()) out.append(text, copied - 1, std::string::npos);
        text = std::move(out);
    }
    if (!done && !failed && removed >= maxBlocks && !noFallback) failed = true;
    if (failed) core::RemoveSpansBetween(text, startTag, endTag, caseSensitive);
}

bool IsEmptyAfterTagStrip(const std::string& line) {
    std::string t = core::ReplaceText(core::ReplaceText(line, "&lt;", "<"), "&gt;", ">");
    t = ReplaceEntityForms(ReplaceTags(t, ""), "");
    return IsEmptyText(t, false, true);
}

namespace {

constexpr std::string_view InlineTags[] = {"<B>",   "</B>",   "<I>", "</I>", "<SUP>", "</SUP>",
                                           "<SUB>", "</SUB>", "<U>", "</U>", "</A>",  "</FONT>"};

bool SameText(std::string_view a, std::string_view b, const unsigned char* fold) {
    return fold ? core::EqualsFolded(a, b, fold) : a == b;
}

// Whether the blank at `at`, between a ">" and a "<", stays: it stands after
// an inline tag or before one (or before "</p>" where that ends no paragraph,
// or before a link or font tag). `done` is the text before the blank, which
// ends with the tag that closed there.
bool KeepsBlank(std::string_view done, std::string_view rest, const unsigned char* fold,
                bool paragraphEnd) {
    for (std::string_view tag : InlineTags) {
        if (done.size() >= tag.size() && SameText(done.substr(done.size() - tag.size()), tag, fold))
            return true;
        if (rest.size() >= tag.size() && SameText(rest.substr(0, tag.size()), tag, fold))
            return true;
    }
    if (!paragraphEnd && rest.starts_with("</p>")) return true;
    for (std::string_view tag : {std::string_view("<A"), std::string_view("<FONT")})
        if (rest.size() >= tag.size() && SameText(rest.substr(0, tag.size()), tag, fold))
            return true;
    return false;
}

size_t TagBlankScanByte(const char* data, size_t from, size_t size, char byte) {
    const void* hit = std::memchr(data + from, byte, size - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : size;
}

// The first blank at or after `from` and before `limit` that stands between
// a ">" and a "<" (`previous` is the byte before `from` as the text came), or
// `limit`: found from the ">"s, which are rarer than the blanks.
size_t NextBlankBetweenTags(const char* data, size_t from, size_t limit, size_t size,
                            char previous) {
    if (from < limit && previous == '>' && data[from] == ' ' && from + 1 < size &&
        data[from + 1] == '<')
        return from;
    for (size_t p = from; p < limit;) {
        const size_t gt = TagBlankScanByte(data, p, limit, '>');
        if (gt == limit) break;
        if (gt + 2 < size && data[gt + 1] == ' ' && data[gt + 2] == '<') return gt + 1;
        p = gt + 1;
    }
    return limit;
}

}  // namespace

// One pass over the text: a blank between two tags goes unless an inline
// tag stands beside it; the protected blank 8 becomes a blank.
void RemoveBlanksBetweenTags(std::string& text, bool exactCase, bool paragraphEnd) {
    const unsigned char* fold = exactCase ? nullptr : core::AnsiLowerTable();
    const size_t size = text.size();
    char* data = text.data();
    size_t w = 0;
    char previous = '\0';  // the byte before `i` as the text came
    size_t backspace = TagBlankScanByte(data, 0, size, '\b');
    for (size_t i = 0; i < size;) {
        // The run up to a backspace or a blank between ">" and "<" moves as
        // a block; what lies behind the write position is still as it came.
        if (backspace < i) backspace = TagBlankScanByte(data, i, size, '\b');
        const size_t j = NextBlankBetweenTags(data, i, backspace, size, previous);
        if (j > i) {
            previous = data[j - 1];
            if (w != i) std::memmove(data + w, data + i, j - i);
            w += j - i;
        }
        if (j == size) break;
        const bool blank = data[j] == ' ';
        previous = data[j];
        i = j + 1;
        if (blank && !KeepsBlank(std::string_view(data, w), std::string_view(text).substr(j + 1),
                                 fold, paragraphEnd))
            continue;
        data[w++] = ' ';
    }
    text.resize(w);
}

namespace {

struct Attribute {
    std::string name, text;  // text: the attribute as written, value included
    std::string value;       // without quotes
};

// The attributes of a tag text that starts with the tag name, read as the
// view's engine reads them.
std::vector<Attribute> ParseAttributes(const std::string& tag, size_t pos) {
    std::vector<MarkupAttribute> read;
    ReadMarkupAttributes(tag, pos, read);
    std::vector<Attribute> list;
    list.reserve(read.size());
    for (const MarkupAttribute& a : read)
        list.push_back({a.Name, tag.substr(a.Start, a.End - a.Start), std::string(a.Value)});
    return list;
}

// The length of the tag name at the start of a tag's text.
size_t TagNameLength(std::string_view tagText) {
    size_t end = 0;
    while (end < tagText.size() && !IsMarkupBlank(tagText[end]) && tagText[end] != '/' &&
           tagText[end] != '>')
        ++end;
    return end;
}

// True for a value of href, src or style that could run script. Entities
// could spell out a scheme, so such a value holding any is not trusted.
bool IsScriptValue(const std::string& name, const std::string& value) {
    if (name != "href" && name != "src" && name != "style") return false;
    std::string v;
    for (char c : value)
        if (static_cast<unsigned char>(c) > ' ') v += c;
    v = core::LowerAnsi(v);
    if (v.find("script:") != std::string::npos || v.find("expression(") != std::string::npos ||
        v.find("&#") != std::string::npos)
        return true;
    // CSS escapes could spell out a scheme too.
    if (name == "style" && v.find('\\') != std::string::npos) return true;
    return v.rfind("data:", 0) == 0 && (name != "src" || v.rfind("data:image/", 0) != 0);
}

}  // namespace

std::string KeepSafeTagAttributes(const std::string& tagText) {
    const size_t nameEnd = TagNameLength(tagText);
    const std::string name = core::LowerAnsi(std::string_view(tagText).substr(0, nameEnd));
    static const std::vector<std::string> imgKeep = {"src",    "alt",   "width", "height", "align",
                                                     "border", "style", "name",  "id"};
    static const std::vector<std::string> linkKeep = {"href", "name", "id"};
    const std::vector<std::string>* keep = nullptr;
    if (name == "img")
        keep = &imgKeep;
    else if (name == "a")
        keep = &linkKeep;
    else
        return tagText;
    std::string out = tagText.substr(0, nameEnd);
    for (const Attribute& a : ParseAttributes(tagText, nameEnd)) {
        if (std::find(keep->begin(), keep->end(), a.name) == keep->end()) continue;
        if (IsScriptValue(a.name, a.value)) continue;
        if (a.text.find_first_of("<>") != std::string::npos) continue;
        out += ' ';
        out += a.text;
    }
    return out;
}

void RemoveScriptBlocks(std::string& html) {
    RemoveTagBlocks(html, "<SCRIPT", "</SCRIPT>", false, 500, 200, false);
}

namespace {

bool IsActiveAttribute(const Attribute& a) {
    if (a.name.size() > 2 && a.name.compare(0, 2, "on") == 0) return true;
    // Any other attribute is judged as an address.
    return IsScriptValue(a.name == "src" || a.name == "style" ? a.name : "href", a.value);
}

// The tag text (without "<" and ">") without its active attributes.
std::string WithoutActiveAttributes(const std::string& tagText, size_t nameEnd) {
    const std::string name = core::LowerAnsi(std::string_view(tagText).substr(0, nameEnd));
    if (name == "img" || name == "a") return KeepSafeTagAttributes(tagText);
    std::string out = tagText.substr(0, nameEnd);
    for (const Attribute& a : ParseAttributes(tagText, nameEnd)) {
        if (IsActiveAttribute(a)) continue;
        out += ' ';
        out += a.text;
    }
    return out;
}

// Every start tag's text (without "<" and ">", given with the length of its
// name) through `rewrite`, which answers the new text or nothing to keep it.
// A tag that the text's end cuts ends the work.
void RewriteStartTags(std::string& html,
                      const std::function<std::optional<std::string>(std::string_view tag,
                                                                     size_t nameLength)>& rewrite) {
    std::string out;
    size_t copied = 0;
    MarkupTag tag;
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        if (!ReadMarkupAt(html, lt, tag)) continue;
        if (!tag.Closed) break;
        if (tag.Kind == MarkupKind::StartTag) {
            const size_t gt = tag.End - 1;
            const std::optional<std::string> changed =
                rewrite(std::string_view(html).substr(lt + 1, gt - lt - 1), tag.NameEnd - lt - 1);
            if (changed) {
                out.append(html, copied, lt + 1 - copied);
                out += *changed;
                copied = gt;
            }
        }
        lt = tag.End - 1;
    }
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

}  // namespace

void KeepSafePictureAndLinkTags(std::string& html) {
    RewriteStartTags(html,
                     [](std::string_view tag, size_t nameLength) -> std::optional<std::string> {
                         const std::string name = core::LowerAnsi(tag.substr(0, nameLength));
                         if (name != "img" && name != "a") return std::nullopt;
                         const std::string inner(tag);
                         std::string safe = KeepSafeTagAttributes(inner);
                         if (safe == inner) return std::nullopt;
                         return safe;
                     });
}

void RemoveActiveContent(std::string& html) {
    RemoveScriptBlocks(html);
    RewriteStartTags(html,
                     [](std::string_view tag, size_t nameLength) -> std::optional<std::string> {
                         const std::string inner(tag);
                         std::string safe = WithoutActiveAttributes(inner, nameLength);
                         if (safe == inner) return std::nullopt;
                         return safe;
                     });
}

namespace {

std::string Squeezed(const std::string& value) {
    std::string v;
    for (char c : value)
        if (static_cast<unsigned char>(c) > ' ') v += c;
    return core::LowerAnsi(v);
}

}  // namespace

bool IsOwnAddress(const std::string& value) {
    const std::string v = Squeezed(value);
    if (v.empty() || v[0] == '#' || v.rfind("data:image/", 0) == 0) return true;
    if (v[0] == '/' || v[0] == '\\' || v.find_first_of("%&") != std::string::npos) return false;
    const size_t colon = v.find(':');
    if (colon != std::string::npos && colon < v.find_first_of("/\\?#")) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = v.find_first_of("/\\?#", start);
        if (v.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos || v[end] == '?' || v[end] == '#') return true;
        start = end + 1;
    }
}

namespace {

// Elements that load a page, a program or a frame of their own; their text,
// if any, stays.
bool IsLoadingElement(const std::string& name) {
    static const char* const names[] = {"iframe", "frame",   "frameset", "object", "embed",
                                        "applet", "bgsound", "base",     "portal", "param"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

// Attributes whose value the engine or the suite loads (or goes to, for a
// form) without a click.
bool IsLoadingAttribute(const std::string& tagName, const std::string& name) {
    static const char* const names[] = {"src",    "background", "data",    "codebase", "archive",
                                        "poster", "srcset",     "lowsrc",  "dynsrc",   "longdesc",
                                        "action", "formaction", "profile", "manifest", "xlink:href",
                                        "ping",   "classid",    "usemap"};
    if (name == "href") return tagName != "a" && tagName != "area";
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

// The address an import rule starts with: quoted, or up to a blank.
std::string ImportedAddress(const std::string& rule) {
    const size_t start = rule.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "";
    if (rule[start] == '"' || rule[start] == '\'') {
        const size_t close = rule.find(rule[start], start + 1);
        return rule.substr(start + 1, close == std::string::npos ? close : close - start - 1);
    }
    return rule.substr(start, rule.find_first_of(" \t\r\n;", start) - start);
}

// Import rules of another place go (a url() of one is "none" by now); with
// `ownImports` false, every import goes.
std::string WithoutOutsideImports(std::string css, bool ownImports) {
    for (size_t at = core::FindNoCaseAscii(css, "@import"); at != std::string::npos;
         at = core::FindNoCaseAscii(css, "@import", at)) {
        const size_t end = css.find(';', at);
        const size_t stop = end == std::string::npos ? css.size() : end + 1;
        const std::string address = ImportedAddress(css.substr(at + 7, stop - at - 7));
        if (ownImports && address != "none" && IsOwnAddress(address)) {
            at = stop;
            continue;
        }
        css.erase(at, stop - at);
    }
    return css;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A piece of CSS with its escapes read: a hexadecimal one (and the blank
// after it) as its character, ASCII or "?", any other as the character it
// escapes.
std::string WithCssEscapesRead(std::string_view css) {
    std::string out;
    for (size_t i = 0; i < css.size(); ++i) {
        if (css[i] != '\\') {
            out += css[i];
            continue;
        }
        size_t digits = i + 1;
        while (digits < css.size() && digits - i <= 6 && IsHexDigit(css[digits])) ++digits;
        if (digits == i + 1) {
            if (i + 1 < css.size() && css[i + 1] != '\n') out += css[i + 1];
            ++i;
            continue;
        }
        const unsigned long code =
            std::stoul(std::string(css.substr(i + 1, digits - i - 1)), nullptr, 16);
        out += code < 0x80 ? static_cast<char>(code) : '?';
        i = digits - 1;
        if (digits < css.size() && IsMarkupBlank(css[digits])) ++i;
    }
    return out;
}

// Escapes could spell out any function or rule: a declaration (or rule
// head) whose escapes, read, give one goes whole.
std::string WithoutEscapedFunctions(const std::string& css) {
    if (css.find('\\') == std::string::npos) return css;
    std::string out;
    size_t start = 0;
    while (start <= css.size()) {
        size_t end = css.find_first_of(";{}", start);
        if (end == std::string::npos) end = css.size();
        const std::string_view piece = std::string_view(css).substr(start, end - start);
        const bool escaped = piece.find('\\') != std::string_view::npos;
        const std::string read = escaped ? WithCssEscapesRead(piece) : std::string();
        if (!escaped || read.find_first_of("(@") == std::string::npos) out += piece;
        if (end < css.size()) out += css[end];
        start = end + 1;
    }
    return out;
}

// The address of a url() whose text (behind "url(") runs to `close`: quotes
// and blanks off.
std::string UrlAddress(const std::string& css, size_t from, size_t close) {
    std::string address = css.substr(from, close - from);
    std::erase(address, '"');
    std::erase(address, '\'');
    return address;
}

// Every url() of another place becomes none; one that the style's end cuts
// still loads, and goes too.
std::string WithoutOutsideUrls(const std::string& css) {
    const std::string lower = core::LowerAnsi(css);
    std::string out;
    size_t copied = 0;
    for (size_t start = lower.find("url("); start != std::string::npos;) {
        const size_t close = std::min(lower.find(')', start), css.size());
        const size_t next = std::min(close + 1, css.size());
        const std::string address = UrlAddress(css, start + 4, close);
        if (!IsOwnAddress(address) || address.find('\\') != std::string::npos) {
            out.append(css, copied, start - copied);
            out += "none";
            copied = next;
        }
        start = lower.find("url(", next);
    }
    out.append(css, copied, std::string::npos);
    return out;
}

// The ")" that closes the function whose "(" is at `open`, or the end.
size_t ClosingParenthesis(const std::string& css, size_t open) {
    int depth = 0;
    for (size_t i = open; i < css.size(); ++i) {
        if (css[i] == '(') ++depth;
        if (css[i] == ')' && --depth == 0) return i;
    }
    return css.size();
}

// True when a quoted address inside the text names another place.
bool QuotesOutsideAddress(std::string_view text) {
    for (size_t q = text.find_first_of("\"'"); q != std::string_view::npos;) {
        const size_t close = text.find(text[q], q + 1);
        const std::string_view address =
            text.substr(q + 1, close == std::string_view::npos ? close : close - q - 1);
        if (!IsOwnAddress(std::string(address))) return true;
        if (close == std::string_view::npos) break;
        q = text.find_first_of("\"'", close + 1);
    }
    return false;
}

// The picture functions that take an address as a plain string become none
// when one of their strings names another place.
std::string WithoutOutsideImageSets(const std::string& css) {
    const std::string lower = core::LowerAnsi(css);
    std::string out;
    size_t copied = 0;
    for (size_t at = 0; at < css.size();) {
        size_t found = std::string::npos, length = 0;
        for (std::string_view name : {"image-set(", "image(", "cross-fade("}) {
            const size_t hit = lower.find(name, at);
            if (hit < found) {
                found = hit;
                length = name.size();
            }
        }
        if (found == std::string::npos) break;
        const size_t close = ClosingParenthesis(css, found + length - 1);
        if (!QuotesOutsideAddress(std::string_view(css).substr(found, close - found))) {
            at = found + length;
            continue;
        }
        out.append(css, copied, found - copied);
        out += "none";
        copied = at = std::min(close + 1, css.size());
    }
    out.append(css, copied, std::string::npos);
    return out;
}

}  // namespace

namespace {

std::string OneCssPass(const std::string& css, bool ownImports) {
    std::string out = WithoutEscapedFunctions(css);
    out = WithoutOutsideUrls(out);
    out = WithoutOutsideImageSets(out);
    return WithoutOutsideImports(out, ownImports);
}

}  // namespace

// What one pass leaves can join pieces into one that a next pass would
// change (an address that became none joins its neighbours), so the passes
// go on until the sheet stays as it is; one that keeps changing keeps
// nothing. A clean sheet takes one pass.
std::string WithoutOutsideCss(const std::string& css, bool ownImports) {
    constexpr int MostPasses = 8;
    std::string out = css;
    for (int pass = 0; pass < MostPasses; ++pass) {
        std::string next = OneCssPass(out, ownImports);
        if (next == out) return out;
        out = std::move(next);
    }
    return "";
}

namespace {

// A start or end tag's replacement ("" drops it), or nothing to keep it;
// an IMG of another place goes and its address joins `leftOut`.
std::optional<std::string> WithoutOutsideLoad(std::string_view tag, size_t nameLength, bool end,
                                              std::vector<std::string>& leftOut) {
    const std::string inner(tag);
    const std::string name = core::LowerAnsi(inner.substr(0, nameLength));
    if (IsLoadingElement(name)) return std::string();
    if (end) return std::nullopt;
    const std::vector<Attribute> attributes = ParseAttributes(inner, nameLength);
    auto value = [&](const char* wanted) {
        for (const Attribute& a : attributes)
            if (a.name == wanted) return Squeezed(a.value);
        return std::string();
    };
    if (name == "meta" && (value("http-equiv") == "refresh" || value("http-equiv") == "set-cookie"))
        return std::string();
    if (name == "link" && !IsOwnAddress(value("href"))) return std::string();
    std::string out = inner.substr(0, nameLength);
    bool changed = false;
    for (const Attribute& a : attributes) {
        std::string text = a.text;
        if (IsLoadingAttribute(name, a.name) && !IsOwnAddress(a.value)) {
            if (name == "img" && a.name == "src") {
                leftOut.push_back(a.value);
                return std::string();
            }
            changed = true;
            continue;
        }
        if (a.name == "style") {
            const std::string css = WithoutOutsideCss(a.value);
            if (css != a.value) {
                text = "style=\"" + core::ReplaceText(css, "\"", "'") + "\"";
                changed = true;
            }
        }
        out += ' ';
        out += text;
    }
    if (!changed) return std::nullopt;
    const bool closed = !inner.empty() && inner.back() == '/' && out.back() != '/';
    return "<" + out + (closed ? "/>" : ">");
}

// Every tag through `rewrite` (the tag's text without "<", ">" and the end
// tag's "/"), which answers the tag's replacement or nothing to keep it. A
// tag that the text's end cuts ends the work.
void RewriteTags(std::string& html,
                 const std::function<std::optional<std::string>(
                     std::string_view tag, size_t nameLength, bool end)>& rewrite) {
    std::string out;
    size_t copied = 0;
    MarkupTag tag;
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        if (!ReadMarkupAt(html, lt, tag)) continue;
        if (!tag.Closed) break;
        const bool end = tag.Kind == MarkupKind::EndTag;
        if (end || tag.Kind == MarkupKind::StartTag) {
            const size_t nameStart = lt + (end ? 2 : 1);
            const std::optional<std::string> changed =
                rewrite(std::string_view(html).substr(nameStart, tag.End - 1 - nameStart),
                        tag.NameEnd - nameStart, end);
            if (changed) {
                out.append(html, copied, lt - copied);
                out += *changed;
                copied = tag.End;
            }
        }
        lt = tag.End - 1;
    }
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

// The text of every style block through WithoutOutsideCss.
void RemoveOutsideStyleSheets(std::string& html) {
    const std::string lower = core::LowerAnsi(html);
    std::string out;
    size_t copied = 0;
    for (size_t at = lower.find("<style"); at != std::string::npos;
         at = lower.find("<style", at + 1)) {
        const size_t start = lower.find('>', at);
        const size_t end = start == std::string::npos ? start : lower.find("</style", start);
        if (end == std::string::npos) break;
        out.append(html, copied, start + 1 - copied);
        out += WithoutOutsideCss(html.substr(start + 1, end - start - 1));
        copied = at = end;
    }
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

}  // namespace

std::vector<std::string> RemoveOutsideLoads(std::string& html) {
    RemoveScriptBlocks(html);
    RemoveOutsideStyleSheets(html);
    std::vector<std::string> leftOut;
    RewriteTags(html, [&](std::string_view tag, size_t nameLength, bool end) {
        return WithoutOutsideLoad(tag, nameLength, end, leftOut);
    });
    return leftOut;
}

}  // namespace textlib
