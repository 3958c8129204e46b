#include "platform/html/TextModel.h"

#include <algorithm>

namespace html {
namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsReplaced(const std::string& t) {
    return t == "IMG" || t == "INPUT" || t == "BUTTON" || t == "SELECT" || t == "TEXTAREA" || t == "IFRAME" ||
           t == "OBJECT" || t == "EMBED";
}

bool IsHidden(const std::string& t) {
    return t == "HEAD" || t == "SCRIPT" || t == "STYLE" || t == "TITLE" || t == "META" || t == "LINK";
}

char32_t Decode(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (len == 1 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

class Builder {
public:
    Builder(std::u32string& text, std::vector<TextRun>& runs) : text_(text), runs_(runs) {}

    void Walk(Element* root) {
        // Iterative walk with enter/leave events.
        struct Frame {
            Element* e;
            size_t next;
            bool block, pre;
        };
        std::vector<Frame> stack;
        Enter(root);
        stack.push_back({root, 0, true, false});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next >= f.e->ChildNodes().size()) {
                Leave(f.e, f.block);
                stack.pop_back();
                continue;
            }
            Node* c = f.e->ChildNodes()[f.next++];
            bool pre = f.pre;
            if (c->IsText()) {
                Text(c, pre);
                continue;
            }
            Element* e = c->AsElement();
            if (!e) {
                c->modelFirst = c->modelEnd = Len();
                continue;
            }
            const std::string& t = e->TagName();
            if (IsHidden(t)) {
                MarkEmpty(e);
                continue;
            }
            if (t == "BR") {
                Enter(e);
                pendingSpace_ = nullptr;
                if (pendingBreak_) {
                    Node* b = pendingBreak_;
                    pendingBreak_ = nullptr;
                    Emit(TextRun::Break, b, U"\r\n", 0, 0);
                }
                Resolve();
                Emit(TextRun::Break, e, U"\r\n", 0, 0);
                Leave(e, false);
                continue;
            }
            if (IsReplaced(t)) {
                Enter(e);
                Content();
                Emit(TextRun::Object, e, U" ", 0, 0);
                Leave(e, false);
                continue;
            }
            bool block = e->IsKnown() && IsBlockTag(t);
            if (block) Break(e);
            Enter(e);
            stack.push_back({e, 0, block, pre || t == "PRE" || t == "XMP" || t == "LISTING"});
        }
    }

private:
    std::u32string& text_;
    std::vector<TextRun>& runs_;
    std::vector<Node*> waiting_;  // entered, first character not yet known
    Node* pendingSpace_ = nullptr;
    int pendingSpaceByte_ = 0, pendingSpaceEnd_ = 0;
    Node* pendingBreak_ = nullptr;
    bool lineStart_ = true;

    int Len() const { return static_cast<int>(text_.size()); }

    void Enter(Node* n) {
        n->modelFirst = -1;
        waiting_.push_back(n);
    }
    void Leave(Node* n, bool block) {
        if (n->modelFirst < 0) n->modelFirst = Len();
        n->modelEnd = Len();
        auto it = std::find(waiting_.begin(), waiting_.end(), n);
        if (it != waiting_.end()) waiting_.erase(it);
        if (block) Break(n);
    }
    void MarkEmpty(Node* n) { n->modelFirst = n->modelEnd = Len(); }

    void Break(Node* at) {
        if (!lineStart_ && !pendingBreak_) pendingBreak_ = at;
        pendingSpace_ = nullptr;
    }

    // Emits what is pending before a content character.
    void Content() {
        if (pendingBreak_) {
            Node* b = pendingBreak_;
            pendingBreak_ = nullptr;
            Emit(TextRun::Break, b, U"\r\n", 0, 0);
        } else if (pendingSpace_) {
            Node* s = pendingSpace_;
            pendingSpace_ = nullptr;
            AppendText(s, U' ', pendingSpaceByte_, pendingSpaceEnd_);
        }
        Resolve();
    }

    void Resolve() {
        for (Node* w : waiting_)
            if (w->modelFirst < 0) w->modelFirst = Len();
        waiting_.clear();
    }

    void Emit(TextRun::Kind k, Node* n, const char32_t* s, int bs, int be) {
        TextRun r{k, n, Len(), static_cast<int>(std::char_traits<char32_t>::length(s)), bs, be};
        text_ += s;
        runs_.push_back(r);
        lineStart_ = k == TextRun::Break;
        if (k == TextRun::Object) lineStart_ = false;
    }

    void AppendText(Node* n, char32_t c, int bs, int be) {
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.kind == TextRun::Text && last.node == n && last.byteEnd == bs) {
                last.byteEnd = be;
                ++last.count;
                text_ += c;
                lineStart_ = false;
                return;
            }
        }
        runs_.push_back({TextRun::Text, n, Len(), 1, bs, be});
        text_ += c;
        lineStart_ = false;
    }

    void Text(Node* n, bool pre) {
        n->modelFirst = -1;
        n->runFirst = static_cast<int>(runs_.size());
        waiting_.push_back(n);
        const std::string& s = n->Data();
        size_t i = 0;
        while (i < s.size()) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (!pre && IsBlank(c)) {
                size_t j = i;
                while (j < s.size() && IsBlank(static_cast<unsigned char>(s[j]))) ++j;
                if (!lineStart_ && !pendingBreak_ && !pendingSpace_) {
                    pendingSpace_ = n;
                    pendingSpaceByte_ = static_cast<int>(i);
                    pendingSpaceEnd_ = static_cast<int>(j);
                }
                i = j;
                continue;
            }
            if (pre && c == '\n') {
                Content();
                Emit(TextRun::Break, n, U"\r\n", static_cast<int>(i), static_cast<int>(i + 1));
                ++i;
                continue;
            }
            size_t start = i;
            char32_t cp = Decode(s, i);
            Content();
            AppendText(n, cp, static_cast<int>(start), static_cast<int>(i));
        }
        if (n->modelFirst < 0) n->modelFirst = Len();
        n->modelEnd = Len();
        n->runCount = static_cast<int>(runs_.size()) - n->runFirst;
        auto it = std::find(waiting_.begin(), waiting_.end(), n);
        if (it != waiting_.end()) waiting_.erase(it);
    }
};

}  // namespace

bool IsWordChar(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '_';
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0xAB || c == 0xBB || c == 0xFFFD) return false;
    if (c >= 0xF700 && c < 0xF780) return false;
    return true;
}

char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x100 && c <= 0x17F && (c % 2) == 0) return c + 1;
    return c;
}

TextModel::TextModel(const Document& doc) : doc_(doc) {
    Element* body = doc.Body();
    if (!body) return;
    text_.reserve(1024);
    Builder b(text_, runs_);
    b.Walk(body);
}

int TextModel::RunAt(int i) const {
    if (i < 0 || i >= Length()) return -1;
    auto it = std::upper_bound(runs_.begin(), runs_.end(), i, [](int v, const TextRun& r) { return v < r.start; });
    return static_cast<int>(it - runs_.begin()) - 1;
}

int TextModel::ByteOfChar(const TextRun& r, int k) const {
    const std::string& s = r.node->Data();
    size_t i = static_cast<size_t>(r.byteStart);
    for (int n = 0; n < k && i < static_cast<size_t>(r.byteEnd); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (IsBlank(c) && c != '\n') {
            while (i < static_cast<size_t>(r.byteEnd) && IsBlank(static_cast<unsigned char>(s[i]))) ++i;
        } else {
            Decode(s, i);
        }
    }
    return static_cast<int>(i);
}

int TextModel::IndexOfTextPoint(const Node* text, size_t off) const {
    for (int k = text->runFirst; k < text->runFirst + text->runCount && k < static_cast<int>(runs_.size()); ++k) {
        const TextRun& r = runs_[k];
        if (r.node != text) continue;
        if (static_cast<int>(off) <= r.byteStart) return r.start;
        if (static_cast<int>(off) < r.byteEnd) {
            for (int c = 0; c < r.count; ++c)
                if (ByteOfChar(r, c + 1) > static_cast<int>(off)) return r.start + c + (ByteOfChar(r, c) < static_cast<int>(off) ? 1 : 0);
        }
    }
    return text->modelEnd;
}

DomPoint TextModel::PointAt(int index, bool forward) const {
    Element* body = doc_.Body();
    index = std::clamp(index, 0, Length());
    if (forward) {
        for (int k = std::max(0, RunAt(index)); k < static_cast<int>(runs_.size()); ++k) {
            const TextRun& r = runs_[k];
            if (r.start + r.count <= index && r.kind != TextRun::Break) continue;
            if (r.kind == TextRun::Text) {
                int c = std::max(0, index - r.start);
                return {r.node, static_cast<size_t>(ByteOfChar(r, c))};
            }
            if (r.kind == TextRun::Object && r.start >= index)
                return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent())};
        }
        return {body, body->ChildNodes().size()};
    }
    if (index == 0) return {body, 0};
    for (int k = RunAt(index - 1); k >= 0; --k) {
        const TextRun& r = runs_[k];
        if (r.kind == TextRun::Text) {
            int c = std::min(r.count, index - r.start);
            return {r.node, static_cast<size_t>(ByteOfChar(r, c))};
        }
        if (r.kind == TextRun::Object) return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent() + 1)};
        if (r.kind == TextRun::Break && r.node->AsElement() && r.node->AsElement()->TagName() == "BR" &&
            r.start + r.count <= index)
            return {r.node->Parent(), static_cast<size_t>(r.node->IndexInParent() + 1)};
    }
    return {body, 0};
}

int TextModel::IndexOfPoint(const DomPoint& p, bool forward) const {
    if (!p.node) return 0;
    if (p.node->IsText()) return IndexOfTextPoint(p.node, p.offset);
    Element* e = p.node->AsElement();
    if (!e) return forward ? p.node->modelFirst : p.node->modelEnd;
    const auto& kids = e->ChildNodes();
    if (p.offset < kids.size()) return forward ? kids[p.offset]->modelFirst : (p.offset == 0 ? e->modelFirst : kids[p.offset - 1]->modelEnd);
    return kids.empty() ? e->modelFirst : kids.back()->modelEnd;
}

std::string TextModel::TextBetween(int a, int b) const {
    a = std::clamp(a, 0, Length());
    b = std::clamp(b, a, Length());
    std::string utf8;
    for (int i = a; i < b; ++i) {
        char32_t cp = text_[i];
        if (cp < 0x80) utf8 += static_cast<char>(cp);
        else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return doc_.GetCodec().Encode(utf8, false);
}

}  // namespace html
