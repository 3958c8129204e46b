/*
 * Turns points in the tree into places between children, then deletes or inserts there.
 * DeleteBetween splits the text at both points, lifts both places to their common ancestor by
 * cloning the elements on the way, removes the siblings between them and joins the halves that
 * meet. InsertAt lifts its place the same way when the new nodes hold blocks. Both carry a set of
 * split halves: LiftTo fills it, and DropEmptyHalves removes those left empty while moving the
 * place to be returned off any node it takes out.
 */
#include "platform/html/Editing.h"

#include <algorithm>
#include <set>

namespace html {
namespace {

// Null means either the last child or a node without a parent.
Node* NextSibling(Node* n) {
    Element* p = n->Parent();
    if (!p) return nullptr;
    const auto& k = p->ChildNodes();
    int i = n->IndexInParent();
    return i + 1 < static_cast<int>(k.size()) ? k[i + 1] : nullptr;
}

Node* PrevSibling(Node* n) {
    Element* p = n->Parent();
    if (!p) return nullptr;
    int i = n->IndexInParent();
    return i > 0 ? p->ChildNodes()[i - 1] : nullptr;
}

// With a null `before` the index equals the child count, so an insertion there appends.
size_t IndexOf(const Boundary& b) {
    return b.before ? static_cast<size_t>(b.before->IndexInParent())
                    : b.parent->ChildNodes().size();
}

// An unknown element is no block itself, whatever its tag, but its descendants still count.
bool HasBlock(const Node* n) {
    const Element* e = n->AsElement();
    if (!e) return false;
    if (e->IsKnown() && IsBlockTag(e->TagName())) return true;
    for (const Node* c : e->ChildNodes())
        if (HasBlock(c)) return true;
    return false;
}

// List items and table cells are not listed, so DeleteBetween joins two of them only when their
// tags are equal.
bool IsParagraphBlock(const Element* e) {
    const std::string& t = e->TagName();
    return t == "DIV" || t == "P" || t == "H1" || t == "H2" || t == "H3" || t == "H4" ||
           t == "H5" || t == "H6" || t == "CENTER" || t == "BLOCKQUOTE" || t == "PRE";
}

// Moves a place up to the level of `ancestor`, splitting the elements on the
// way; split halves are remembered.
Boundary LiftTo(Document& d, Boundary b, Element* ancestor, std::set<Element*>& split) {
    // Also stops at a node without a parent, so an `ancestor` that is not above the place ends the
    // climb at the root.
    while (b.parent != ancestor && b.parent->Parent()) {
        Element* e = b.parent;
        Element* p = e->Parent();
        const auto& kids = e->ChildNodes();
        // At the front, at the end or in an empty element the place just steps outside, and
        // nothing is cloned.
        if (kids.empty() || b.before == kids.front()) {
            b = {p, e};
        } else if (!b.before) {
            b = {p, NextSibling(e)};
        } else {
            Element* clone = d.CloneShallow(e);
            size_t from = static_cast<size_t>(b.before->IndexInParent());
            // Copied first because `kids` is the live list, which changes as nodes move to the
            // clone. With children a, b, c and the place before b, the element keeps a, the clone
            // gets b and c, and the place becomes the one before the clone.
            std::vector<Node*> moving(kids.begin() + static_cast<long>(from), kids.end());
            d.InsertChild(p, static_cast<size_t>(e->IndexInParent()) + 1, clone);
            for (size_t i = 0; i < moving.size(); ++i) d.InsertChild(clone, i, moving[i]);
            split.insert(e);
            split.insert(clone);
            b = {p, clone};
        }
    }
    return b;
}

// Both arguments count as their own ancestors; null means they are in different trees.
Element* CommonAncestor(Element* a, Element* b) {
    std::vector<Element*> chain;
    for (Element* x = a; x; x = x->Parent()) chain.push_back(x);
    for (Element* y = b; y; y = y->Parent())
        if (std::find(chain.begin(), chain.end(), y) != chain.end()) return y;
    return nullptr;
}

// Empty text and comments are no content, but an element child is, even an empty one.
bool HasContent(const Element* e) {
    for (const Node* c : e->ChildNodes()) {
        if (c->IsText() && !c->Data().empty()) return true;
        if (c->IsElement()) return true;
    }
    return false;
}

// Removes split halves that were left empty; keeps `keep` valid.
void DropEmptyHalves(Document& d, std::set<Element*>& split, Boundary& keep) {
    // Removing an inner half can empty the outer one, and the set is not ordered by depth, so
    // passes repeat until one removes nothing.
    bool again = true;
    while (again) {
        again = false;
        for (Element* e : split) {
            if (!e->Parent() || e->IsVoid() || HasContent(e)) continue;
            // The place must move while the element still has its siblings.
            if (keep.before == e) keep.before = NextSibling(e);
            if (keep.parent == e) keep = {e->Parent(), NextSibling(e)};
            d.RemoveChild(e);
            again = true;
        }
    }
}

}  // namespace

Boundary ToBoundary(Document& d, DomPoint p) {
    if (p.node->IsText()) {
        Node* t = p.node;
        Element* parent = t->Parent();
        const std::string_view data = t->Data();
        if (p.offset == 0) return {parent, t};
        if (p.offset >= data.size()) return {parent, NextSibling(t)};
        // Offset 2 in "abcd" leaves "ab" in the old node and puts "cd" in a new one after it. Both
        // parts are copied out before the node's text is set, since `data` is a view of that text.
        Node* right = d.CreateText(data.substr(p.offset));
        std::string left(data.substr(0, p.offset));
        d.SetTextUtf8(t, left);
        d.InsertChild(parent, static_cast<size_t>(t->IndexInParent()) + 1, right);
        return {parent, right};
    }
    Element* e = p.node->AsElement();
    const auto& k = e->ChildNodes();
    return {e, p.offset < k.size() ? k[p.offset] : nullptr};
}

Boundary DeleteBetween(Document& d, DomPoint start, DomPoint end) {
    // Within one text node no element needs splitting: 2 to 4 in "abcdef" leaves "abef", and
    // ToBoundary then splits it into "ab" and "ef".
    if (start.node == end.node && start.node->IsText()) {
        std::string s(start.node->Data());
        if (end.offset > start.offset) {
            s.erase(start.offset, end.offset - start.offset);
            d.SetTextUtf8(start.node, s);
        }
        return ToBoundary(d, start);
    }
    std::set<Element*> split;
    // The end goes first: splitting the start's text adds a sibling, which would shift a child
    // index held in `end`.
    Boundary eb = ToBoundary(d, end);
    Boundary sb = ToBoundary(d, start);
    Element* c = CommonAncestor(sb.parent, eb.parent);
    if (!c) return sb;
    // A deletion from one paragraph into another joins them, also where it
    // starts at the first one's end or ends at the second one's start.
    for (const Boundary& b : {sb, eb})
        for (Element* e = b.parent; e && e != c; e = e->Parent())
            if (IsParagraphBlock(e)) split.insert(e);
    eb = LiftTo(d, eb, c, split);
    sb = LiftTo(d, sb, c, split);
    // Both places now lie in the common ancestor, so the content between them is a run of
    // siblings. The next one is read before the removal cuts the link.
    for (Node* n = sb.before; n && n != eb.before;) {
        Node* next = NextSibling(n);
        d.RemoveChild(n);
        n = next;
    }
    // Join the halves that now meet: deleting across a paragraph end joins
    // the two paragraphs.
    Boundary at{c, eb.before};
    Node* left = eb.before ? PrevSibling(eb.before)
                           : (c->ChildNodes().empty() ? nullptr : c->ChildNodes().back());
    Node* right = eb.before;
    // Works inward one level per turn. Cutting from "ab|cd" in one P to "ef|gh" in the next leaves
    // halves with "ab" and "gh"; they join, and the place ends before "gh".
    while (left && right && left->IsElement() && right->IsElement() &&
           split.count(left->AsElement()) && split.count(right->AsElement())) {
        Element* l = left->AsElement();
        Element* r = right->AsElement();
        // Paragraph blocks join across tags and the left one's tag wins; inline halves join only
        // with their own kind.
        bool mergeable =
            l->TagName() == r->TagName() || (IsParagraphBlock(l) && IsParagraphBlock(r));
        if (!mergeable) break;
        // Must be read before the move, which puts the right half's children at the end of the
        // left one.
        Node* lastOfLeft = l->ChildNodes().empty() ? nullptr : l->ChildNodes().back();
        const Element::ChildList moving = r->ChildNodes();
        for (Node* m : moving) d.InsertChild(l, l->ChildNodes().size(), m);
        d.RemoveChild(r);
        at = {l, moving.empty() ? nullptr : moving.front()};
        left = lastOfLeft;
        right = moving.empty() ? nullptr : moving.front();
    }
    // The caret stays at the end of what is left before the deletion.
    while (left && left->IsElement() && split.count(left->AsElement()) &&
           !left->AsElement()->IsVoid()) {
        Element* l = left->AsElement();
        at = {l, nullptr};
        left = l->ChildNodes().empty() ? nullptr : l->ChildNodes().back();
    }
    DropEmptyHalves(d, split, at);
    return at;
}

Boundary InsertAt(Document& d, Boundary at, const std::vector<Node*>& nodes) {
    // Inside a table's structure (between rows or cells) only table parts
    // fit; anything else goes after the table.
    if (!std::all_of(nodes.begin(), nodes.end(),
                     [&](const Node* n) { return FitsInParent(at.parent, n); })) {
        // One misfit moves the whole list behind the table. Without an enclosing table that has a
        // parent, the place stays.
        Element* table = at.parent;
        while (table && table->TagName() != "TABLE") table = table->Parent();
        if (table && table->Parent()) at = {table->Parent(), NextSibling(table)};
    }
    bool blocks = std::any_of(nodes.begin(), nodes.end(), HasBlock);
    std::set<Element*> split;
    if (blocks) {
        // The paragraph holding the place, below the body or a structure span.
        Element* para = nullptr;
        // The walk keeps its last hit, so the outermost paragraph block is split: for a P in a
        // BLOCKQUOTE, the BLOCKQUOTE.
        for (Element* e = at.parent; e && e->Parent(); e = e->Parent())
            if (IsParagraphBlock(e)) para = e;
        if (para && para->Parent()) {
            at = LiftTo(d, at, para->Parent(), split);
        }
    }
    size_t pos = IndexOf(at);
    for (size_t i = 0; i < nodes.size(); ++i) d.InsertChild(at.parent, pos + i, nodes[i]);
    Boundary after{at.parent, at.before};
    // An empty list returns the place as it stands.
    if (!nodes.empty()) after = {nodes.back()->Parent(), NextSibling(nodes.back())};
    DropEmptyHalves(d, split, after);
    return after;
}

}  // namespace html
