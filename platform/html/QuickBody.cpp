#include "platform/html/QuickBody.h"

#include <cstring>
#include <vector>

namespace html {
namespace {

// The page's last bytes, as the program writes them.
constexpr std::string_view QuickPageEnd = "</BODY></HTML>";

bool QuickIsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool QuickIsAlnum(char c) {
    return QuickIsLetter(c) || (c >= '0' && c <= '9');
}

char QuickLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool QuickEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (QuickLower(a[i]) != QuickLower(b[i])) return false;
    return true;
}

// The tags a plain block is made of; GUMBO_TAG_UNKNOWN for any other.
GumboTag QuickTagOf(std::string_view name) {
    if (QuickEqualNoCase(name, "div")) return GUMBO_TAG_DIV;
    if (QuickEqualNoCase(name, "span")) return GUMBO_TAG_SPAN;
    if (QuickEqualNoCase(name, "font")) return GUMBO_TAG_FONT;
    if (QuickEqualNoCase(name, "b")) return GUMBO_TAG_B;
    return GUMBO_TAG_UNKNOWN;
}

struct QuickReference {
    std::string_view Source, Text;
};

// The references the reader decodes itself; any other one that the parser
// might take for a reference leaves the page to it.
constexpr QuickReference QuickReferences[] = {{"&lt;", "<"},   {"&gt;", ">"},
                                              {"&amp;", "&"},  {"&quot;", "\""},
                                              {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};

// The length of the UTF-8 character at the start of `s` that the parser keeps
// as it is; 0 for a malformed one or a code point it replaces (C1 controls
// and the noncharacters).
size_t QuickKeptUtf8(std::string_view s) {
    const auto b = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const auto follows = [&](size_t i) { return (b(i) & 0xC0) == 0x80; };
    const unsigned lead = b(0);
    if (lead >= 0xC2 && lead <= 0xDF && follows(1)) return lead == 0xC2 && b(1) < 0xA0 ? 0 : 2;
    if (lead >= 0xE0 && lead <= 0xEF && follows(1) && follows(2)) {
        const unsigned cp = ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && follows(1) && follows(2) && follows(3)) {
        const unsigned cp =
            ((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF || (cp & 0xFFFE) == 0xFFFE) return 0;
        return 4;
    }
    return 0;
}

// An element still open while its content is read: its children gather here
// and go to the node's own list when it closes.
struct QuickOpenElement {
    GumboNode* Node;
    std::vector<void*> Children;
};

class QuickBodyReader {
  public:
    QuickBodyReader(const GumboOptions& options, std::string_view content)
        : options_(options), s_(content) {}

    // The body's children into `body`; false when the content is not plain
    // blocks.
    bool Read(GumboNode* body) {
        open_.push_back({body, {}});
        while (i_ < s_.size()) {
            const bool ok = s_[i_] == '<' ? Tag() : Text();
            if (!ok) return false;
        }
        FlushText();
        if (open_.size() != 1) return false;
        Close();
        return true;
    }

  private:
    void* Take(size_t size) { return options_.allocator(options_.userdata, size); }

    const char* Copy(std::string_view text) {
        auto* out = static_cast<char*>(Take(text.size() + 1));
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
        return out;
    }

    GumboVector VectorOf(const std::vector<void*>& items) {
        GumboVector v{nullptr, 0, 0};
        if (items.empty()) return v;
        v.data = static_cast<void**>(Take(items.size() * sizeof(void*)));
        std::memcpy(v.data, items.data(), items.size() * sizeof(void*));
        v.length = v.capacity = static_cast<unsigned>(items.size());
        return v;
    }

    GumboNode* NewNode(GumboNodeType type) {
        auto* n = static_cast<GumboNode*>(Take(sizeof(GumboNode)));
        std::memset(n, 0, sizeof(GumboNode));
        n->type = type;
        n->parse_flags = GUMBO_INSERTION_NORMAL;
        QuickOpenElement& parent = open_.back();
        n->parent = parent.Node;
        n->index_within_parent = parent.Children.size();
        parent.Children.push_back(n);
        return n;
    }

    // A run of text up to the next tag, decoded as the parser decodes it:
    // line ends made LF, the known references replaced.
    bool Text() {
        if (text_.empty()) {
            textStart_ = i_;
            blank_ = true;
        }
        while (i_ < s_.size() && s_[i_] != '<') {
            const char c = s_[i_];
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x80) {
                const size_t n = QuickKeptUtf8(s_.substr(i_));
                if (n == 0) return false;
                text_.append(s_, i_, n);
                i_ += n;
                blank_ = false;
            } else if (c == '&') {
                if (!Reference()) return false;
            } else if (c == '\r') {
                text_ += '\n';
                i_ += i_ + 1 < s_.size() && s_[i_ + 1] == '\n' ? 2 : 1;
            } else if (u < 0x20 ? c != '\t' && c != '\n' : u == 0x7F) {
                return false;
            } else {
                text_ += c;
                blank_ = blank_ && (c == ' ' || c == '\t' || c == '\n');
                ++i_;
            }
        }
        return true;
    }

    bool Reference() {
        blank_ = false;
        const char next = i_ + 1 < s_.size() ? s_[i_ + 1] : ' ';
        if (!QuickIsAlnum(next) && next != '#') {
            text_ += '&';
            ++i_;
            return true;
        }
        for (const QuickReference& r : QuickReferences)
            if (s_.compare(i_, r.Source.size(), r.Source) == 0) {
                text_ += r.Text;
                i_ += r.Source.size();
                return true;
            }
        return false;
    }

    void FlushText() {
        if (text_.empty()) return;
        GumboNode* n = NewNode(blank_ ? GUMBO_NODE_WHITESPACE : GUMBO_NODE_TEXT);
        n->v.text.text = Copy(text_);
        n->v.text.original_text = {s_.data() + textStart_, i_ - textStart_};
        text_.clear();
    }

    // The element on top goes to its parent's list whole.
    void Close() {
        QuickOpenElement& top = open_.back();
        top.Node->v.element.children = VectorOf(top.Children);
        open_.pop_back();
    }

    bool Tag() {
        FlushText();
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '/') return EndTag();
        return StartTag();
    }

    // An end tag closes the element on top, of the same name, and nothing else.
    bool EndTag() {
        size_t j = i_ + 2;
        while (j < s_.size() && QuickIsLetter(s_[j])) ++j;
        if (j >= s_.size() || s_[j] != '>' || open_.size() < 2) return false;
        GumboElement& top = open_.back().Node->v.element;
        if (QuickTagOf(s_.substr(i_ + 2, j - i_ - 2)) != top.tag) return false;
        top.original_end_tag = {s_.data() + i_, j + 1 - i_};
        Close();
        i_ = j + 1;
        return true;
    }

    bool StartTag() {
        size_t j = i_ + 1;
        while (j < s_.size() && QuickIsLetter(s_[j])) ++j;
        const GumboTag tag = QuickTagOf(s_.substr(i_ + 1, j - i_ - 1));
        if (tag == GUMBO_TAG_UNKNOWN) return false;
        std::vector<void*> attributes;
        if (!Attributes(j, attributes)) return false;
        GumboNode* n = NewNode(GUMBO_NODE_ELEMENT);
        GumboElement& e = n->v.element;
        e.tag = tag;
        e.tag_namespace = GUMBO_NAMESPACE_HTML;
        e.original_tag = {s_.data() + i_, j + 1 - i_};
        e.attributes = VectorOf(attributes);
        open_.push_back({n, {}});
        i_ = j + 1;
        return true;
    }

    static bool QuickBlank(char c) { return c == ' ' || c == '\t'; }

    // Attributes up to the tag's '>' (at `j` on return): plain ASCII names and
    // values without references, each name once.
    bool Attributes(size_t& j, std::vector<void*>& out) {
        for (;;) {
            const size_t before = j;
            while (j < s_.size() && QuickBlank(s_[j])) ++j;
            if (j >= s_.size()) return false;
            if (s_[j] == '>') return true;
            if (j == before) return false;  // no blank before the name
            if (!Attribute(j, out)) return false;
        }
    }

    static bool QuickNameChar(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '/' &&
               c != '=';
    }

    static bool QuickValueChar(char c, char quote) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '&') return false;
        if (quote) return c != quote;
        return c != ' ' && c != '"' && c != '\'' && c != '<' && c != '>' && c != '=' && c != '`';
    }

    bool Attribute(size_t& j, std::vector<void*>& out) {
        const size_t nameStart = j;
        while (j < s_.size() && QuickNameChar(s_[j])) ++j;
        if (j == nameStart) return false;
        std::string name(s_.substr(nameStart, j - nameStart));
        for (char& c : name) c = QuickLower(c);
        for (void* a : out)
            if (name == static_cast<GumboAttribute*>(a)->name) return false;
        const size_t nameEnd = j;
        while (j < s_.size() && QuickBlank(s_[j])) ++j;
        std::string_view value, original;
        if (j < s_.size() && s_[j] == '=') {
            ++j;
            while (j < s_.size() && QuickBlank(s_[j])) ++j;
            if (!Value(j, value, original)) return false;
        } else {
            j = nameEnd;
        }
        auto* a = static_cast<GumboAttribute*>(Take(sizeof(GumboAttribute)));
        std::memset(a, 0, sizeof(GumboAttribute));
        a->attr_namespace = GUMBO_ATTR_NAMESPACE_NONE;
        a->name = Copy(name);
        a->original_name = {s_.data() + nameStart, nameEnd - nameStart};
        a->value = Copy(value);
        a->original_value = {original.data(), original.size()};
        out.push_back(a);
        return true;
    }

    // A quoted or unquoted value; after it comes a blank or the tag's end.
    bool Value(size_t& j, std::string_view& value, std::string_view& original) {
        if (j >= s_.size()) return false;
        const char quote = s_[j] == '"' || s_[j] == '\'' ? s_[j] : '\0';
        const size_t start = j;
        if (quote) ++j;
        const size_t valueStart = j;
        while (j < s_.size() && QuickValueChar(s_[j], quote)) ++j;
        if (j >= s_.size()) return false;
        value = s_.substr(valueStart, j - valueStart);
        if (quote) {
            if (s_[j] != quote) return false;
            ++j;
        } else if (value.empty()) {
            return false;
        }
        original = s_.substr(start, j - start);
        return j < s_.size() && (QuickBlank(s_[j]) || s_[j] == '>');
    }

    const GumboOptions& options_;
    std::string_view s_;
    size_t i_ = 0;
    std::vector<QuickOpenElement> open_;
    std::string text_;
    size_t textStart_ = 0;
    bool blank_ = true;
};

// The body the general parser made of the skeleton, when it is the page's
// explicit BODY start tag with nothing in it yet: then the parser stands in
// the body with no element but the body open, as the plain blocks expect.
GumboNode* QuickSkeletonBody(GumboOutput* out, const char* tag, size_t tagLength) {
    if (!out || !out->root || out->root->type != GUMBO_NODE_ELEMENT) return nullptr;
    const GumboVector& kids = out->root->v.element.children;
    if (kids.length == 0) return nullptr;
    auto* body = static_cast<GumboNode*>(kids.data[kids.length - 1]);
    if (body->type != GUMBO_NODE_ELEMENT || body->v.element.tag != GUMBO_TAG_BODY) return nullptr;
    const GumboElement& e = body->v.element;
    if (e.original_tag.data != tag || e.original_tag.length != tagLength) return nullptr;
    return e.children.length == 0 ? body : nullptr;
}

}  // namespace

// Where the body's content starts: just past the first BODY start tag.
size_t BodyContentStart(std::string_view utf8, size_t& tagStart) {
    for (size_t at = utf8.find('<'); at != std::string_view::npos; at = utf8.find('<', at + 1)) {
        if (!QuickEqualNoCase(utf8.substr(at + 1, 4), "body")) continue;
        const char after = at + 5 < utf8.size() ? utf8[at + 5] : '\0';
        if (after != '>' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
            continue;
        const size_t end = utf8.find('>', at);
        if (end == std::string_view::npos) return std::string_view::npos;
        tagStart = at;
        return end + 1;
    }
    return std::string_view::npos;
}

GumboOutput* ParseQuickBodyPage(const GumboOptions& options, std::string_view utf8,
                                std::string& skeleton) {
    if (utf8.size() < QuickPageEnd.size() ||
        utf8.substr(utf8.size() - QuickPageEnd.size()) != QuickPageEnd)
        return nullptr;
    size_t tagStart = 0;
    const size_t contentStart = BodyContentStart(utf8, tagStart);
    if (contentStart == std::string_view::npos || contentStart > utf8.size() - QuickPageEnd.size())
        return nullptr;
    skeleton.assign(utf8.substr(0, contentStart));
    skeleton += QuickPageEnd;
    GumboOutput* out = gumbo_parse_with_options(&options, skeleton.data(), skeleton.size());
    GumboNode* body = QuickSkeletonBody(out, skeleton.data() + tagStart, contentStart - tagStart);
    if (!body) return nullptr;
    const std::string_view content =
        utf8.substr(contentStart, utf8.size() - QuickPageEnd.size() - contentStart);
    QuickBodyReader reader(options, content);
    return reader.Read(body) ? out : nullptr;
}

}  // namespace html
