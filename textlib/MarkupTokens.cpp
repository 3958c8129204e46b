#include "textlib/MarkupTokens.h"

#include <algorithm>

#include "core/StringHelpers.h"

namespace textlib {
namespace {

constexpr size_t None = std::string_view::npos;

bool IsBlank(char c) {
    return IsMarkupBlank(c);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool StartsNoCase(std::string_view text, size_t at, std::string_view sought) {
    return at + sought.size() <= text.size() &&
           core::EqualsNoCaseAscii(text.substr(at, sought.size()), sought);
}

// The end of a name: the first blank, "/" or ">" (and "=" for an
// attribute's name) from `pos`.
size_t NameEnd(std::string_view text, size_t pos, bool attribute) {
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '/' && text[pos] != '>' &&
           !(attribute && text[pos] == '='))
        ++pos;
    return pos;
}

// An attribute's value from `pos` (past the "=" and the blanks after it):
// its end, or None when the text ends inside a quoted one.
size_t ReadValue(std::string_view text, size_t pos, MarkupAttribute& a) {
    a.HasValue = true;
    if (pos >= text.size() || text[pos] == '>') return pos;
    const char quote = text[pos];
    if (quote == '"' || quote == '\'') {
        const size_t close = text.find(quote, pos + 1);
        if (close == None) return None;
        a.Value = text.substr(pos + 1, close - pos - 1);
        return close + 1;
    }
    size_t end = pos;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '>') ++end;
    a.Value = text.substr(pos, end - pos);
    return end;
}

// From the "before attribute name" state at `pos`: the position of the ">"
// that ends the tag, or None when the text ends first.
size_t ScanAttributes(std::string_view text, size_t pos, std::vector<MarkupAttribute>* out,
                      bool& selfClosing) {
    const size_t n = text.size();
    for (;;) {
        while (pos < n && IsBlank(text[pos])) ++pos;
        if (pos >= n) return None;
        if (text[pos] == '>') return pos;
        if (text[pos] == '/') {
            if (pos + 1 < n && text[pos + 1] == '>') {
                selfClosing = true;
                return pos + 1;
            }
            ++pos;
            continue;
        }
        MarkupAttribute a;
        a.Start = pos;
        // A first "=" belongs to the name.
        const size_t nameEnd = NameEnd(text, pos + 1, true);
        size_t look = nameEnd;
        while (look < n && IsBlank(text[look])) ++look;
        size_t end = nameEnd;
        if (look < n && text[look] == '=') {
            size_t value = look + 1;
            while (value < n && IsBlank(text[value])) ++value;
            end = ReadValue(text, value, a);
            if (end == None) return None;
        }
        a.End = end;
        if (out) {
            a.Name = LowerAscii(text.substr(pos, nameEnd - pos));
            out->push_back(std::move(a));
        }
        pos = end;
    }
}

// The end of a comment that starts with "<!--" at `lt` (HTML rules), or the
// text's size.
size_t HtmlCommentEnd(std::string_view text, size_t lt, bool& closed) {
    const size_t p = lt + 4;
    if (p < text.size() && text[p] == '>') return p + 1;
    if (p + 1 < text.size() && text[p] == '-' && text[p + 1] == '>') return p + 2;
    for (size_t d = text.find("--", p); d != None; d = text.find("--", d + 1)) {
        if (d + 2 < text.size() && text[d + 2] == '>') return d + 3;
        if (d + 3 < text.size() && text[d + 2] == '!' && text[d + 3] == '>') return d + 4;
    }
    closed = false;
    return text.size();
}

// The end of the piece that runs to the first `close` from `from`, or the
// text's size.
size_t EndAt(std::string_view text, size_t from, std::string_view close, bool& closed) {
    const size_t at = text.find(close, from);
    if (at != None) return at + close.size();
    closed = false;
    return text.size();
}

// "<!" and "<?" pieces, and "</" without a name.
void ReadDeclaration(std::string_view text, size_t lt, MarkupTag& tag, MarkupSyntax syntax) {
    const bool xml = syntax == MarkupSyntax::Xml;
    tag.Kind = MarkupKind::Comment;
    if (text.compare(lt, 4, "<!--") == 0) {
        tag.End =
            xml ? EndAt(text, lt + 4, "-->", tag.Closed) : HtmlCommentEnd(text, lt, tag.Closed);
        return;
    }
    if (xml && text.compare(lt, 9, "<![CDATA[") == 0) {
        tag.End = EndAt(text, lt + 9, "]]>", tag.Closed);
        return;
    }
    if (xml && text[lt + 1] == '?') {
        tag.End = EndAt(text, lt + 2, "?>", tag.Closed);
        return;
    }
    if (StartsNoCase(text, lt, "<!DOCTYPE")) tag.Kind = MarkupKind::Declaration;
    tag.End = EndAt(text, lt + 2, ">", tag.Closed);
}

// The markup at `lt`, its attributes listed only when `attributes`.
bool ReadMarkup(std::string_view text, size_t lt, MarkupTag& tag, MarkupSyntax syntax,
                bool attributes) {
    tag.Kind = MarkupKind::StartTag;
    tag.Closed = true;
    tag.Name.clear();
    tag.NameEnd = 0;
    tag.Attributes.clear();
    tag.SelfClosing = false;
    tag.Start = lt;
    if (lt + 1 >= text.size() || text[lt] != '<') return false;
    const char next = text[lt + 1];
    const bool end = next == '/';
    if (end && lt + 2 >= text.size()) return false;
    if (next == '!' || next == '?' || (end && !IsAsciiLetter(text[lt + 2]))) {
        if (end && text[lt + 2] == '>') {
            tag.Kind = MarkupKind::Ignored;
            tag.End = lt + 3;
            return true;
        }
        ReadDeclaration(text, lt, tag, syntax);
        return true;
    }
    if (!end && !IsAsciiLetter(next)) return false;
    tag.Kind = end ? MarkupKind::EndTag : MarkupKind::StartTag;
    const size_t nameStart = lt + (end ? 2 : 1);
    tag.NameEnd = NameEnd(text, nameStart, false);
    tag.Name = LowerAscii(text.substr(nameStart, tag.NameEnd - nameStart));
    const size_t gt =
        ScanAttributes(text, tag.NameEnd, attributes ? &tag.Attributes : nullptr, tag.SelfClosing);
    tag.Closed = gt != None;
    tag.End = tag.Closed ? gt + 1 : text.size();
    return true;
}

}  // namespace

bool ReadMarkupAt(std::string_view text, size_t lt, MarkupTag& tag, MarkupSyntax syntax) {
    return ReadMarkup(text, lt, tag, syntax, true);
}

size_t ReadMarkupAttributes(std::string_view text, size_t pos,
                            std::vector<MarkupAttribute>& attributes, bool* selfClosing) {
    bool closing = false;
    const size_t gt = ScanAttributes(text, pos, &attributes, closing);
    if (selfClosing) *selfClosing = closing;
    return gt == None ? text.size() : gt;
}

bool IsRawTextElement(std::string_view name) {
    static constexpr std::string_view names[] = {"script",  "style",    "xmp",     "iframe",
                                                 "noembed", "noframes", "noscript"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsEscapableRawTextElement(std::string_view name) {
    return name == "title" || name == "textarea";
}

size_t RawTextEnd(std::string_view text, size_t from, std::string_view name) {
    for (size_t at = text.find("</", from); at != None; at = text.find("</", at + 2)) {
        const size_t after = at + 2 + name.size();
        if (StartsNoCase(text, at + 2, name) && (after >= text.size() || IsBlank(text[after]) ||
                                                 text[after] == '/' || text[after] == '>'))
            return at;
    }
    return None;
}

const MarkupAttribute* FindMarkupAttribute(const MarkupTag& tag, std::string_view name) {
    for (const MarkupAttribute& a : tag.Attributes)
        if (a.Name == name) return &a;
    return nullptr;
}

std::string StripMarkup(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    // Once a tag runs past the text's end, the rest is read as the simple
    // rule reads it: each tag ends at the next ">". (Read by the quotes, a
    // text of many cut tags would be read to its end from every one.)
    bool simple = false;
    MarkupTag tag;
    for (size_t lt = text.find('<'); lt != None; lt = text.find('<', lt + 1)) {
        size_t end = None;
        if (!simple && ReadMarkup(text, lt, tag, MarkupSyntax::Html, false) && tag.Closed) {
            end = tag.End;
        } else if (simple || (tag.Start == lt && !tag.Closed)) {
            simple = simple || !tag.Closed;
            const size_t gt = text.find('>', lt + 1);
            if (gt == None) break;
            end = gt + 1;
        }
        if (end == None) continue;
        out.append(text, copied, lt - copied);
        out += replacement;
        copied = end;
        lt = end - 1;
    }
    out.append(text, copied, None);
    return out;
}

}  // namespace textlib
