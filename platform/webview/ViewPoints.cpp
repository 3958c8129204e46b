#include "platform/webview/ViewPoints.h"

#include <algorithm>
#include <unordered_map>

#include "platform/winapi/CodePages.h"

namespace webview {
namespace {

// Children [first, last) of an element, counted as one item.
struct Item {
    size_t first, last;
    bool text;
};

bool IsBlankText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    });
}

std::vector<Item> ItemsOf(const html::Element& e) {
    const auto& kids = e.ChildNodes();
    std::vector<Item> items;
    size_t i = 0;
    while (i < kids.size()) {
        if (!kids[i]->IsText()) {
            items.push_back({i, i + 1, false});
            ++i;
            continue;
        }
        size_t j = i;
        bool blank = true;
        for (; j < kids.size() && kids[j]->IsText(); ++j)
            blank = blank && IsBlankText(kids[j]->Data());
        if (!blank) items.push_back({i, j, true});
        i = j;
    }
    return items;
}

// The index of a node among the top blocks, -1 when it is none. A point
// between blocks walks every child of the body, so a long book's blocks are
// looked up in a table made at the first lookup, not searched one by one.
class BlockIndex {
  public:
    explicit BlockIndex(const std::vector<html::Node*>& blocks) : blocks_(blocks) {}
    int operator()(const html::Node* n) const {
        if (blocks_.size() <= SearchedDirectly) {
            auto it = std::find(blocks_.begin(), blocks_.end(), n);
            return it == blocks_.end() ? -1 : static_cast<int>(it - blocks_.begin());
        }
        if (table_.empty()) {
            table_.reserve(blocks_.size());
            for (size_t i = 0; i < blocks_.size(); ++i)
                table_.emplace(blocks_[i], static_cast<int>(i));
        }
        auto it = table_.find(n);
        return it == table_.end() ? -1 : it->second;
    }

  private:
    static constexpr size_t SearchedDirectly = 32;
    const std::vector<html::Node*>& blocks_;
    mutable std::unordered_map<const html::Node*, int> table_;
};

// A malformed byte is one unit, as the engine shows it.
int UnitsOf(char32_t cp) {
    return cp >= 0x10000 && cp <= 0x10FFFF ? 2 : 1;
}

int NodeUnits(const html::Node* n) {
    return Utf16Units(n->Data(), n->Data().size());
}

// What a point names inside one element: the item path below it (empty or
// one text item) and the offset.
struct Inner {
    std::vector<int> path;
    int offset = 0;
};

// The point before child `child` of e, or `units` into that child when the
// point is in its text.
Inner InnerPoint(const html::Element& e, size_t child, int units, bool inText) {
    Inner in;
    const auto& kids = e.ChildNodes();
    std::vector<Item> items = ItemsOf(e);
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.last <= child) {
            in.offset = static_cast<int>(k) + 1;
            continue;
        }
        // A point inside a text item, or between two of its nodes, is a place
        // in its text.
        if (it.text && it.first <= child && (child > it.first || inText)) {
            int before = 0;
            for (size_t c = it.first; c < child; ++c) before += NodeUnits(kids[c]);
            in.path = {static_cast<int>(k)};
            in.offset = before + units;
        }
        break;
    }
    return in;
}

// The item index of each element from `from` up to its top block, top first;
// false when no top block holds it.
bool PathToBlock(const html::Node* from, const BlockIndex& blockIndex, ViewPoint& out) {
    std::vector<int> up;
    for (const html::Node* x = from; x; x = x->Parent()) {
        const int top = blockIndex(x);
        if (top >= 0) {
            out = {top};
            out.insert(out.end(), up.rbegin(), up.rend());
            return true;
        }
        const html::Element* parent = x->Parent();
        if (!parent) return false;
        Inner in = InnerPoint(*parent, static_cast<size_t>(x->IndexInParent()), 0, false);
        up.push_back(in.offset);
    }
    return false;
}

// The number of top blocks before child `child` of a container of them (the
// body, or a container the view opens up); false when e is not one.
bool BlocksBefore(const html::Element& container, const html::Element& e, size_t child,
                  const BlockIndex& blockIndex, int& count) {
    const auto& kids = container.ChildNodes();
    for (size_t i = 0; i <= kids.size(); ++i) {
        if (&container == &e && i == child) return true;
        if (i == kids.size()) break;
        if (blockIndex(kids[i]) >= 0)
            ++count;
        else if (kids[i]->IsElement() &&
                 BlocksBefore(*kids[i]->AsElement(), e, child, blockIndex, count))
            return true;
    }
    return false;
}

html::Element* BodyOf(const html::Node* n) {
    html::Element* e = n->IsElement() ? const_cast<html::Element*>(n->AsElement()) : n->Parent();
    while (e && e->Parent() && !e->Is("BODY")) e = e->Parent();
    return e;
}

bool TextPointOf(const html::Element& e, const Item& it, int units, html::DomPoint& out) {
    const auto& kids = e.ChildNodes();
    for (size_t c = it.first; c < it.last; ++c) {
        const int n = NodeUnits(kids[c]);
        if (units <= n || c + 1 == it.last) {
            out = {kids[c], ByteOfUtf16(kids[c]->Data(), std::min(units, n))};
            return true;
        }
        units -= n;
    }
    return false;
}

bool BodyPoint(int k, const std::vector<html::Node*>& blocks, html::Element* body,
               html::DomPoint& out) {
    if (k < 0) return false;
    if (static_cast<size_t>(k) < blocks.size()) {
        out = {blocks[k]->Parent(), static_cast<size_t>(blocks[k]->IndexInParent())};
    } else if (!blocks.empty()) {
        out = {blocks.back()->Parent(), static_cast<size_t>(blocks.back()->IndexInParent()) + 1};
    } else {
        out = {body, body ? body->ChildNodes().size() : 0};
    }
    return out.node != nullptr;
}

}  // namespace

int Utf16Units(std::string_view s, size_t endByte) {
    int units = 0;
    size_t i = 0;
    endByte = std::min(endByte, s.size());
    while (i < endByte) units += UnitsOf(winapi::DecodeUtf8(s, i));
    return units;
}

size_t ByteOfUtf16(std::string_view s, int units) {
    size_t i = 0;
    for (int n = 0; n < units && i < s.size();) n += UnitsOf(winapi::DecodeUtf8(s, i));
    return i;
}

bool ToViewPoint(const html::DomPoint& p, const std::vector<html::Node*>& blocks, ViewPoint& out) {
    const html::Node* n = p.node;
    if (!n) return false;
    const BlockIndex blockIndex(blocks);
    const int top = blockIndex(n);
    if (n->IsText() && top >= 0) {
        out = {top, Utf16Units(n->Data(), p.offset)};
        return true;
    }
    const html::Element* e = n->IsText() ? n->Parent() : n->AsElement();
    if (!e) return false;
    Inner in = n->IsText() ? InnerPoint(*e, static_cast<size_t>(n->IndexInParent()),
                                        Utf16Units(n->Data(), p.offset), true)
                           : InnerPoint(*e, p.offset, 0, false);
    if (PathToBlock(e, blockIndex, out)) {
        out.insert(out.end(), in.path.begin(), in.path.end());
        out.push_back(in.offset);
        return true;
    }
    html::Element* body = BodyOf(e);
    int before = 0;
    if (!body || !BlocksBefore(*body, *e, p.offset, blockIndex, before)) return false;
    out = {before};
    return true;
}

bool FromViewPoint(const ViewPoint& v, const std::vector<html::Node*>& blocks, html::Element* body,
                   html::DomPoint& out) {
    if (v.size() == 1) return BodyPoint(v[0], blocks, body, out);
    if (v.empty() || v[0] < 0 || static_cast<size_t>(v[0]) >= blocks.size()) return false;
    html::Node* n = blocks[v[0]];
    const int offset = v.back();
    if (n->IsText()) {
        out = {n, ByteOfUtf16(n->Data(), offset)};
        return v.size() == 2;
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        html::Element* e = n->AsElement();
        if (!e) return false;
        std::vector<Item> items = ItemsOf(*e);
        if (v[i] < 0 || static_cast<size_t>(v[i]) >= items.size()) return false;
        const Item& it = items[v[i]];
        if (it.text) return i + 2 == v.size() && TextPointOf(*e, it, offset, out);
        n = e->ChildNodes()[it.first];
    }
    html::Element* e = n->AsElement();
    if (!e) return false;
    std::vector<Item> items = ItemsOf(*e);
    const size_t child = offset >= 0 && static_cast<size_t>(offset) < items.size()
                             ? items[offset].first
                             : e->ChildNodes().size();
    out = {e, child};
    return true;
}

}  // namespace webview
