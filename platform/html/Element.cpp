// Element operations of the engine's object model and the engine's way of
// writing markup.
#include <algorithm>
#include <unordered_map>

#include "platform/html/Ascii.h"
#include "platform/html/Dom.h"
#include "platform/html/Guard.h"
#include "platform/html/Layout.h"
#include "platform/winapi/StringKit.h"

namespace html {
namespace {

// A value the engine writes without quotes.
bool IsSimpleValue(std::string_view v) {
    // An empty value counts as not simple, so it is written as a pair of quotes.
    if (v.empty()) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        // std::isalnum is undefined for negative values, which bytes from 0x80 up would be where
        // char is signed.
        unsigned char c = static_cast<unsigned char>(v[i]);
        if (c >= 0x80) {
            // C2 A0 is the no-break space in UTF-8 and forces quotes; other bytes from 0x80 up may
            // stand bare.
            if (c == 0xC2 && i + 1 < v.size() && static_cast<unsigned char>(v[i + 1]) == 0xA0)
                return false;
            continue;
        }
        if (!std::isalnum(c) && c != '#' && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

// SerializeNode writes the text directly inside these without escaping.
bool IsRawTextTag(const std::string& t) {
    return t == "SCRIPT" || t == "STYLE" || t == "XMP" || t == "PLAINTEXT" || t == "NOEMBED" ||
           t == "NOFRAMES" || t == "IFRAME";
}

// Elements whose line breaks show as line breaks.
bool IsPreformattedTag(const std::string& t) {
    return t == "PRE" || t == "LISTING" || t == "TEXTAREA" || IsRawTextTag(t);
}

// Starts at the parent, so a caller that cares about the node's own tag must test it separately.
bool InsidePreformatted(const Node* n) {
    for (const Element* p = n->Parent(); p; p = p->Parent())
        if (IsPreformattedTag(p->TagName())) return true;
    return false;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// The text with each CR LF, CR or LF as one blank.
std::string BreaksAsBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Drops the CR of a CR LF pair, so the LF alone yields the blank: "a\r\nb" becomes "a b".
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}

// These cannot be replaced as a whole, nor get new siblings through AdjacentPlace. Setting the
// inside of HEAD or BODY is still allowed.
bool IsProtectedTag(const std::string& t) {
    return t == "HTML" || t == "HEAD" || t == "BODY";
}

// A whole-document-changing step guard.
bool AllFit(const Element* parent, const std::vector<Node*>& nodes) {
    // One misfit refuses the whole list, and an empty list fits. Callers ask before they change
    // the tree, so a refused list leaves it as it was.
    for (const Node* n : nodes)
        if (!FitsInParent(parent, n)) return false;
    return true;
}

// Ends the step on each way out of the scope, exceptions included. It needs a named local: a
// temporary would close the step before the changes it should hold.
struct Step {
    Document& d;
    explicit Step(Document& doc) : d(doc) { d.BeginStep(); }
    ~Step() { d.EndStep(); }
};

}  // namespace

// ---------------------------------------------------------------- writing markup

void Document::SerializeNode(const Node* n, std::string& out, bool blankBreaks) const {
    // Text in a preformatted element keeps its line breaks.
    auto text = [&](const Node* t, bool pre) {
        const Element* p = t->Parent();
        const bool raw = p && IsRawTextTag(p->TagName());
        const Codec::Escape mode = raw ? Codec::Escape::Raw : Codec::Escape::Text;
        // The copy with blanks is made only for text that really has a line break; the rest is
        // encoded straight from the node.
        if (blankBreaks && !pre && HasLineBreak(t->Data()))
            codec_.EncodeMarkup(BreaksAsBlanks(t->Data()), out, mode);
        else
            codec_.EncodeMarkup(t->Data(), out, mode);
    };
    switch (n->Kind()) {
        case NodeKind::Text:
            // Text written on its own has no frame to tell whether it is preformatted, so its
            // ancestors are searched.
            text(n, blankBreaks && InsidePreformatted(n));
            return;
        case NodeKind::Comment:
            // Comment data goes out unescaped, with nothing written around it.
            codec_.EncodeMarkup(n->Data(), out, Codec::Escape::Raw);
            return;
        case NodeKind::Element:
            break;
    }
    // Iterative: deep trees must not exhaust the stack.
    struct Frame {
        const Element* e;
        size_t next;
        bool wrote;  // a sibling before the next child wrote something
        bool pre;    // inside a preformatted element
    };
    // One frame for each open element on the path from the start to the current one; the end tag
    // is written when its frame is popped.
    std::vector<Frame> stack;
    auto open = [&](const Element* e) {
        out += '<';
        out += e->TagName();
        for (const auto& a : e->attrs_) {
            out += ' ';
            codec_.EncodeMarkup(a.Name(), out, Codec::Escape::Raw);
            // An attribute without a value is its bare name, unlike one with an empty value, which
            // gets the equals sign and quotes.
            if (a.NoValue()) continue;
            out += '=';
            // An href is quoted even when its value is simple.
            bool quote = !IsSimpleValue(a.Value()) || EqualNoCase(a.Name(), "href");
            if (quote) {
                out += '"';
                codec_.EncodeMarkup(a.Value(), out, Codec::Escape::AttributeQuoted);
                out += '"';
            } else {
                codec_.EncodeMarkup(a.Value(), out, Codec::Escape::AttributeBare);
            }
        }
        out += '>';
    };
    auto close = [&](const Element* e) {
        if (e->isVoid_ || !e->writeEndTag_) return;
        out += "</";
        out += e->TagName();
        out += '>';
    };
    const Element* start = n->AsElement();
    open(start);
    // The start element may itself lie in a preformatted one, so its ancestors count here.
    // Children inherit the flag from their parent's frame and need no such search.
    const bool startPre =
        blankBreaks && (IsPreformattedTag(start->TagName()) || InsidePreformatted(start));
    stack.push_back({start, 0, false, startPre});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.e->isVoid_ || f.next >= f.e->children_.size()) {
            close(f.e);
            stack.pop_back();
            continue;
        }
        // Advanced before the child is handled, so that the loop goes on with the next sibling
        // once the child's frame is popped.
        size_t i = f.next++;
        const Node* c = f.e->children_[i];
        // The old value is kept because the break depends on what came before this child. Two
        // block-formatted children give no break before the first and a CR LF before the second;
        // an empty text node in front changes nothing.
        bool wrote = f.wrote;
        if (!c->IsText() || !c->Data().empty()) f.wrote = true;
        if (c->IsText()) {
            text(c, f.pre);
            continue;
        }
        if (!c->IsElement()) {
            // What is left here is a comment, so this call returns without opening a frame.
            SerializeNode(c, out, blankBreaks);
            continue;
        }
        const Element* ce = c->AsElement();
        if (wrote && ce->BlockFormatted()) out += "\r\n";
        open(ce);
        // Worked out before the push, which may move the stack's storage and leave `f` dangling.
        const bool pre = f.pre || (blankBreaks && IsPreformattedTag(ce->TagName()));
        stack.push_back({ce, 0, false, pre});
    }
}

// Repeats the line break rule of SerializeNode's loop, because each child is written by a call of
// its own that knows nothing of its siblings. Keep the two in step, or inner and outer markup will
// differ in their breaks.
void Document::SerializeChildren(const Element* e, std::string& out) const {
    const auto& kids = e->children_;
    bool wrote = false;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Node* c = kids[i];
        if (wrote && c->IsElement() && c->AsElement()->BlockFormatted()) out += "\r\n";
        if (!c->IsText() || !c->Data().empty()) wrote = true;
        SerializeNode(c, out, false);
    }
}

std::string Element::InnerHtml() const {
    std::string out;
    if (isVoid_) return out;
    Doc().SerializeChildren(this, out);
    return out;
}

std::string Element::OuterHtml() const {
    std::string out;
    Doc().SerializeNode(this, out, false);
    return out;
}

// Only text outside preformatted elements changes. Breaks in attribute values and comments stay,
// as does the CR LF put before block-formatted elements.
std::string Element::OuterHtmlBlankBreaks() const {
    std::string out;
    Doc().SerializeNode(this, out, true);
    return out;
}

// ---------------------------------------------------------------- changing markup

bool Element::SetInnerHtml(std::string_view html) {
    return Guarded([&]() -> bool {
        if (isVoid_ || TagName() == "HTML") return false;
        Document& d = Doc();
        // The element itself is the parse context, since the nodes become its children.
        return ReplaceChildrenWith(d.ParseFragment(d.ToUtf8(html), this));
    });
}

bool Element::ReplaceChildrenWith(const std::vector<Node*>& nodes) {
    // As in the engine, table parts take only what belongs in them.
    if (!AllFit(this, nodes)) return false;
    Document& d = Doc();
    Step step(d);
    // One splice: a whole body costs one pass, not one step per child.
    d.SpliceChildren(this, {{0, children_.size(), nodes}});
    return true;
}

// The caller must have made sure that there is a parent and that the tag may be replaced; neither
// is tested here. An empty list simply removes the element.
bool Element::ReplaceSelfWith(const std::vector<Node*>& nodes) {
    Element* p = Parent();
    if (!AllFit(p, nodes)) return false;
    Document& d = Doc();
    Step step(d);
    d.SpliceChildren(p, {{static_cast<size_t>(IndexInParent()), 1, nodes}});
    return true;
}

// Finds the parent and child index for an insertion without changing the tree. For the second of
// three children, beforeBegin gives index 1 and afterEnd index 2 in the parent. The names match in
// any letter case. Use `target` and `pos` only after a true result, as `target` may be written
// before a refusal.
bool Element::AdjacentPlace(std::string_view where, Element*& target, size_t& pos) {
    if (EqualNoCase(where, "beforeBegin") || EqualNoCase(where, "afterEnd")) {
        target = Parent();
        if (!target || IsProtectedTag(TagName())) return false;
        pos = static_cast<size_t>(IndexInParent()) + (EqualNoCase(where, "afterEnd") ? 1 : 0);
        return true;
    }
    if (EqualNoCase(where, "afterBegin") || EqualNoCase(where, "beforeEnd")) {
        // A void element has no inside, though places beside it remain possible.
        if (isVoid_) return false;
        target = this;
        pos = EqualNoCase(where, "afterBegin") ? 0 : children_.size();
        return true;
    }
    return false;
}

bool Element::SetOuterHtml(std::string_view html) {
    return Guarded([&]() -> bool {
        Element* p = Parent();
        if (!p || IsProtectedTag(TagName())) return false;
        Document& d = Doc();
        // Parsed in the parent's context, where the nodes will stand. Empty markup skips the
        // parser and removes the element.
        return ReplaceSelfWith(html.empty() ? std::vector<Node*>{}
                                            : d.ParseFragment(d.ToUtf8(html), p));
    });
}

namespace {

// Fragments parsed in the context of a parent's tag. A whole-book command
// writes the same few pieces of markup at thousands of places: each is
// parsed once and copied after that, which costs a fraction of a parse.
class FragmentCache {
  public:
    explicit FragmentCache(Document& d) : d_(d) {}
    // Returns nodes that are not in the tree yet. The first caller gets the very nodes that later
    // copies are made from, so gather the nodes for all edits before putting any into the tree;
    // otherwise changes to them would show up in the copies.
    std::vector<Node*> Nodes(const std::string& markup, const Element* context) {
        if (markup.empty()) return {};
        const std::vector<Node*>* parsed = SameAsLast(markup, context);
        if (!parsed) {
            std::string key = markup;
            // The separator keeps markup "aB" in a tag "R" apart from markup "a" in a tag "BR".
            key += '\0';
            key += context->TagName();
            // A known and an unknown element of the same name get separate entries.
            key += context->IsKnown() ? '1' : '0';
            auto it = parsed_.find(key);
            if (it == parsed_.end()) {
                // The first parse is handed out as it is; the copies are made
                // before any of them enters the tree.
                std::vector<Node*> nodes = d_.ParseFragment(d_.ToUtf8(markup), context);
                it = parsed_.emplace(std::move(key), nodes).first;
                Remember(it, markup, context);
                return nodes;
            }
            Remember(it, markup, context);
            parsed = &it->second;
        }
        std::vector<Node*> copies;
        copies.reserve(parsed->size());
        for (const Node* n : *parsed) copies.push_back(d_.CloneDeep(n));
        return copies;
    }

  private:
    using Parsed = std::unordered_map<std::string, std::vector<Node*>>;
    // Most calls ask for the markup of the call before, in a parent of the
    // same tag: that is told without making and hashing a key.
    const std::vector<Node*>* SameAsLast(const std::string& markup, const Element* context) const {
        // A miss here only means that the map is asked; it does not mean the markup is new.
        if (!last_ || context->IsKnown() != lastKnown_ || context->TagName() != *lastTag_)
            return nullptr;
        // The key begins with its markup, so comparing that many characters leaves out the tag and
        // flag behind it.
        return markup.size() == lastSize_ && last_->first.compare(0, lastSize_, markup) == 0
                   ? &last_->second
                   : nullptr;
    }
    void Remember(Parsed::iterator it, const std::string& markup, const Element* context) {
        // The address of an unordered_map entry stays good when the table grows, and no entry is
        // erased, so the pointer holds as long as the cache.
        last_ = &*it;
        lastSize_ = markup.size();
        // Keeps the address of the tag name, not a copy, so that name must stay alive until the
        // next call has compared it.
        lastTag_ = &context->TagName();
        lastKnown_ = context->IsKnown();
    }
    Document& d_;
    Parsed parsed_;
    const Parsed::value_type* last_ = nullptr;
    size_t lastSize_ = 0;  // of the markup in the last key
    const std::string* lastTag_ = nullptr;
    bool lastKnown_ = false;
};

}  // namespace

// Works in two phases: all replacements are parsed and checked against the unchanged tree, then
// handed over in one call. Elements that cannot be replaced are skipped and the others still go
// through.
void SetOuterHtmlEach(Document& d, const std::vector<Element*>& elements,
                      const std::vector<std::string>& markup) {
    Guarded([&]() -> bool {
        std::vector<Element*> taken;
        std::vector<std::vector<Node*>> replacements;
        FragmentCache fragments(d);
        // The shorter list sets the end; surplus entries in the other are ignored.
        for (size_t i = 0; i < elements.size() && i < markup.size(); ++i) {
            Element* e = elements[i];
            Element* p = e->Parent();
            if (!p || IsProtectedTag(e->TagName())) continue;
            std::vector<Node*> nodes = fragments.Nodes(markup[i], p);
            if (!AllFit(p, nodes)) continue;
            // The two lists grow together, so that equal indexes belong to the same element.
            taken.push_back(e);
            replacements.push_back(std::move(nodes));
        }
        d.ReplaceEach(taken, std::move(replacements));
        return true;
    });
}

// Turns each edit into a parent, an index, a removal count and new nodes. The indexes come from
// the tree as it stands before the first edit, because nothing is changed until the loop is done.
// Edits without a usable place or with nodes that do not fit are left out.
void EditInTurn(Document& d, const std::vector<ElementEdit>& edits) {
    Guarded([&]() -> bool {
        std::vector<Document::ChildChange> changes;
        changes.reserve(edits.size());
        FragmentCache fragments(d);
        for (const ElementEdit& edit : edits) {
            Element* e = edit.element;
            Element* target = nullptr;
            size_t pos = 0, removeCount = 0;
            // Accepted here beside the four places of AdjacentPlace. For a third child it gives
            // index 2 with one node removed, while afterEnd gives index 3 with none.
            if (EqualNoCase(edit.where, "outerHTML")) {
                target = e->Parent();
                if (!target || IsProtectedTag(e->TagName())) continue;
                pos = static_cast<size_t>(e->IndexInParent());
                removeCount = 1;
            } else if (!e->AdjacentPlace(edit.where, target, pos)) {
                continue;
            }
            std::vector<Node*> nodes = fragments.Nodes(edit.markup, target);
            // No nodes and nothing to remove is no change. With outerHTML, no nodes means a
            // deletion, which is kept.
            if ((nodes.empty() && removeCount == 0) || !AllFit(target, nodes)) continue;
            changes.push_back({target, {pos, removeCount, std::move(nodes)}});
        }
        d.SpliceInTurn(std::move(changes));
        return true;
    });
}

bool Element::InsertAdjacentHtml(std::string_view where, std::string_view html) {
    return Guarded([&]() -> bool {
        Document& d = Doc();
        Element* target = nullptr;
        size_t pos = 0;
        if (!AdjacentPlace(where, target, pos)) return false;
        // The context is the receiving element, so for beforeBegin and afterEnd it is the parent.
        std::vector<Node*> nodes = d.ParseFragment(d.ToUtf8(html), target);
        // Markup that yields no nodes counts as success and opens no step.
        if (nodes.empty()) return true;
        if (!AllFit(target, nodes)) return false;
        Step step(d);
        // Adding `i` keeps the nodes in their order; a fixed index would reverse them.
        for (size_t i = 0; i < nodes.size(); ++i) d.InsertChild(target, pos + i, nodes[i]);
        return true;
    });
}

namespace {

// Text set through innerText: each line end becomes a BR, as in the engine;
// a letter kept as its reference is that letter.
std::vector<Node*> TextToNodes(Document& d, std::string_view bytes) {
    std::string utf8 = d.KeptTextToUtf8(bytes);
    std::vector<Node*> nodes;
    size_t start = 0;
    // Runs one past the last byte so that the text after the final line end is written too.
    // "a\r\nb" gives text, BR, text; "a\n" gives text and BR; empty input gives no nodes.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        bool end = i == utf8.size();
        if (!end && utf8[i] != '\r' && utf8[i] != '\n') continue;
        if (i > start) nodes.push_back(d.CreateText(utf8.substr(start, i - start)));
        if (end) break;
        // Skips the LF of a pair, which would otherwise make a second BR.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        nodes.push_back(d.CreateElement("BR"));
        start = i + 1;
    }
    return nodes;
}

}  // namespace

bool Element::SetInnerText(std::string_view text) {
    return Guarded([&]() -> bool {
        if (isVoid_ || TagName() == "HTML") return false;
        Document& d = Doc();
        // A text area's text is plain text: its line ends stay line ends.
        if (TagName() == "TEXTAREA") {
            std::string plain(text);
            // Pairs must go first: replacing single CRs before them would turn each CR LF into two
            // line ends.
            winapi::ReplaceAll(plain, "\r\n", "\n");
            winapi::ReplaceAll(plain, "\r", "\n");
            std::vector<Node*> nodes;
            if (!plain.empty()) nodes.push_back(d.CreateText(d.KeptTextToUtf8(plain)));
            return ReplaceChildrenWith(nodes);
        }
        return ReplaceChildrenWith(TextToNodes(d, text));
    });
}

bool Element::SetOuterText(std::string_view text) {
    return Guarded([&]() -> bool {
        Element* p = Parent();
        if (!p || IsProtectedTag(TagName())) return false;
        Document& d = Doc();
        // Empty text yields no nodes, so the element is removed.
        return ReplaceSelfWith(TextToNodes(d, text));
    });
}

bool Element::InsertAdjacentText(std::string_view where, std::string_view text) {
    return Guarded([&]() -> bool {
        Document& d = Doc();
        Element* target = nullptr;
        size_t pos = 0;
        if (!AdjacentPlace(where, target, pos)) return false;
        if (text.empty()) return true;
        // Unlike the setters above, this makes one text node and no BR, so line ends stay inside
        // the text.
        Node* t = d.CreateText(d.ToUtf8(text));
        if (!FitsInParent(target, t)) return false;
        Step step(d);
        d.InsertChild(target, pos, t);
        return true;
    });
}

// ---------------------------------------------------------------- text

namespace {

// The rendered text of a subtree: blanks collapse, a block starts and ends a
// line (CR LF), BR is CR LF, no-break spaces stay.
class TextWriter {
  public:
    std::string out;
    // `pre` is handed down by value, so it ends with the element that set it.
    void Walk(const Node* n, bool pre) {
        if (n->IsText()) {
            Text(n->Data(), pre);
            return;
        }
        const Element* e = n->AsElement();
        if (!e) return;
        const std::string& t = e->TagName();
        if (t == "HEAD" || t == "SCRIPT" || t == "STYLE" || t == "TITLE") return;
        if (t == "BR") {
            TrimBlank();
            // A line end still owed by a block is written before the BR's own: a DIV with "a"
            // followed by a BR gives "a" and two line ends.
            if (pendingBreak_) out += "\r\n";
            pendingBreak_ = false;
            out += "\r\n";
            space_ = false;
            return;
        }
        if (t == "IMG" || t == "INPUT" || t == "BUTTON" || t == "SELECT" || t == "TEXTAREA" ||
            t == "IFRAME" || t == "OBJECT" || t == "EMBED") {
            // A picture counts as one character, a blank, as in text ranges.
            Emit();
            out += ' ';
            return;
        }
        // An unknown element is treated as inline, even under a block's name.
        bool block = e->IsKnown() && IsBlockTag(t);
        if (block) Break();
        bool p = pre || t == "PRE" || t == "XMP" || t == "LISTING";
        for (const Node* c : e->ChildNodes()) Walk(c, p);
        if (block) Break();
    }
    void Finish() { TrimBlank(); }

  private:
    // A blank or a line end is only noted when met and gets written by Emit once something visible
    // follows. Hence " a  b " gives "a b", and two paragraphs "a" and "b" give "a\r\nb" with
    // nothing after the b.
    bool space_ = false;
    bool pendingBreak_ = false;
    bool AtLineStart() const {
        return out.empty() || (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0);
    }
    // Nested blocks that start or end together set the same flag and so yield one line end. At the
    // start of a line there is none to owe.
    void Break() {
        if (!AtLineStart()) pendingBreak_ = true;
        space_ = false;
    }
    // Blanks are written only before what follows them, so nothing trails.
    void TrimBlank() {}
    // Must run before each visible character is added. The line end comes first and cancels a
    // waiting blank, so no line starts with a collapsed one.
    void Emit() {
        if (pendingBreak_) {
            TrimBlank();
            if (!(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) && !out.empty())
                out += "\r\n";
            pendingBreak_ = false;
            space_ = false;
        }
        if (space_) {
            if (!out.empty() && !(out.back() == '\n')) out += ' ';
            space_ = false;
        }
    }
    void Text(std::string_view s, bool pre) {
        for (char c : s) {
            // Only these ASCII characters collapse. A no-break space is two other bytes in UTF-8
            // and passes through.
            if (!pre && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
                space_ = true;
                continue;
            }
            Emit();
            if (pre && c == '\n')
                out += "\r\n";
            else
                out += c;
        }
    }
};

}  // namespace

bool Element::InPre() const {
    // A big book's ancestors lie beyond the processor's caches, and a
    // document that never made a PRE has none to look for.
    if (!Doc().MayHoldTag("PRE")) return false;
    // Starts with the element itself, unlike InsidePreformatted, because its children's text is
    // what gets written.
    for (const Element* p = this; p; p = p->Parent())
        if (p->TagName() == "PRE") return true;
    return false;
}

// Walks the children, not the element, so its own edges add no line breaks. The text is gathered
// in UTF-8 and encoded once at the end.
std::string Element::InnerText(bool keepLetters) const {
    TextWriter w;
    const bool pre = InPre();
    for (const Node* c : children_) w.Walk(c, pre);
    w.Finish();
    return Doc().GetCodec().Encode(w.out, keepLetters);
}

// ---------------------------------------------------------------- layout figures

int Element::OffsetTop() const {
    // The figures come from the surface on each call; the element keeps none of them.
    return Doc().Surface().ElementBox(Doc(), *this).Top;
}
int Element::OffsetLeft() const {
    return Doc().Surface().ElementBox(Doc(), *this).Left;
}
int Element::OffsetWidth() const {
    return Doc().Surface().ElementBox(Doc(), *this).Width;
}
int Element::OffsetHeight() const {
    return Doc().Surface().ElementBox(Doc(), *this).Height;
}
Rect Element::BoundingRect() const {
    // A surface that asks a view may let it bring the book in anew while it
    // measures: the document outlives that, this element need not.
    Document& doc = Doc();
    Rect r = doc.Surface().ElementBox(doc, *this);
    // The box is relative to the whole content; taking off the scroll position makes it relative
    // to the view. A top of 500 with the view scrolled by 120 gives 380, while width and height
    // stay. From here on only `doc` and `r` may be used, not members of this element.
    r.Top -= doc.Surface().ScrollTop(doc);
    r.Left -= doc.Surface().ScrollLeft(doc);
    return r;
}

namespace {
// These two stand for the whole view in the scroll and client figures below.
bool IsViewElement(const Element* e) {
    return e->TagName() == "BODY" || e->TagName() == "HTML";
}
}  // namespace

// Other elements do not scroll on their own and report 0.
int Element::ScrollTop() const {
    return IsViewElement(this) ? Doc().Surface().ScrollTop(Doc()) : 0;
}
int Element::ScrollLeft() const {
    return IsViewElement(this) ? Doc().Surface().ScrollLeft(Doc()) : 0;
}

bool Element::SetScrollTop(int v) {
    if (!IsViewElement(this)) return false;
    // The window takes both positions at once, so the current horizontal one is passed back to
    // keep it.
    Doc().GetWindow().ScrollTo(ScrollLeft(), v);
    return true;
}

bool Element::SetScrollLeft(int v) {
    if (!IsViewElement(this)) return false;
    Doc().GetWindow().ScrollTo(v, ScrollTop());
    return true;
}

// For the view this is the height of its whole content; another element reports its own box
// height.
int Element::ScrollHeight() const {
    return IsViewElement(this) ? Doc().Surface().ContentHeight(Doc()) : OffsetHeight();
}
int Element::ScrollWidth() const {
    return IsViewElement(this) ? Doc().Surface().ContentWidth(Doc()) : OffsetWidth();
}
// The visible width for the view, again the element's own box for the rest.
int Element::ClientWidth() const {
    return IsViewElement(this) ? Doc().Surface().ClientWidth(Doc()) : OffsetWidth();
}
int Element::ClientHeight() const {
    return IsViewElement(this) ? Doc().Surface().ClientHeight(Doc()) : OffsetHeight();
}

void Element::ScrollIntoView(bool alignTop) {
    Doc().Surface().ScrollIntoView(Doc(), *this, alignTop);
}

}  // namespace html
