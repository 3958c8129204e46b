#include "platform/webview/ViewPoints.h"

#include <algorithm>
#include <cstdint>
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
// looked up in a table, not searched one by one; the table of the blocks
// given last is kept for the next question about the same blocks (every line
// probe asks of them all), and it only maps the blocks' addresses to their
// places in the list: no block is read through it.
class BlockIndex {
  public:
    explicit BlockIndex(const std::vector<html::Node*>& blocks) : blocks_(blocks) {}
    int operator()(const html::Node* n) const {
        if (blocks_.size() <= SearchedDirectly) {
            auto it = std::find(blocks_.begin(), blocks_.end(), n);
            return it == blocks_.end() ? -1 : static_cast<int>(it - blocks_.begin());
        }
        // Another index may have made the table anew for other blocks.
        if (!table_ || made_ != Held().made) table_ = &TableOf(blocks_);
        auto it = table_->find(n);
        return it == table_->end() ? -1 : it->second;
    }

  private:
    using Table = std::unordered_map<const html::Node*, int>;
    struct HeldTable {
        std::vector<html::Node*> blocks;
        Table at;
        uint64_t made = 0;
    };
    static HeldTable& Held() {
        thread_local HeldTable held;
        return held;
    }
    const Table& TableOf(const std::vector<html::Node*>& blocks) const {
        HeldTable& held = Held();
        if (held.blocks != blocks) {
            held.blocks = blocks;
            held.at.clear();
            held.at.reserve(blocks.size());
            for (size_t i = 0; i < blocks.size(); ++i)
                held.at.emplace(blocks[i], static_cast<int>(i));
            ++held.made;
        }
        made_ = held.made;
        return held.at;
    }
    static constexpr size_t SearchedDirectly = 32;
    const std::vector<html::Node*>& blocks_;
    mutable const Table* table_ = nullptr;
    mutable uint64_t made_ = 0;
};

// A malformed byte is one unit, as the engine shows it.
int UnitsOf(char32_t cp) {
    return cp >= 0x10000 && cp <= 0x10FFFF ? 2 : 1;
}

// The units of s's bytes [0, endByte), and the byte where a count of units
// ends, walked from `byte` at `units`.
int UnitsFrom(std::string_view s, size_t byte, int units, size_t endByte) {
    while (byte < endByte) units += UnitsOf(winapi::DecodeUtf8(s, byte));
    return units;
}

size_t ByteFrom(std::string_view s, size_t byte, int units, int wanted) {
    while (units < wanted && byte < s.size()) units += UnitsOf(winapi::DecodeUtf8(s, byte));
    return byte;
}

int NodeUnits(const html::Node* n, UnitMarks& marks) {
    return marks.UnitsBefore(n, n->Data().size());
}

// What a point names inside one element: the item path below it (empty or
// one text item) and the offset.
struct Inner {
    std::vector<int> path;
    int offset = 0;
};

// The point before child `child` of e, or `units` into that child when the
// point is in its text.
Inner InnerPoint(const html::Element& e, size_t child, int units, bool inText, UnitMarks& marks) {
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
            for (size_t c = it.first; c < child; ++c) before += NodeUnits(kids[c], marks);
            in.path = {static_cast<int>(k)};
            in.offset = before + units;
        }
        break;
    }
    return in;
}

// The item index of each element from `from` up to its top block, top first;
// false when no top block holds it.
bool PathToBlock(const html::Node* from, const BlockIndex& blockIndex, UnitMarks& marks,
                 ViewPoint& out) {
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
        Inner in = InnerPoint(*parent, static_cast<size_t>(x->IndexInParent()), 0, false, marks);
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

bool TextPointOf(const html::Element& e, const Item& it, int units, UnitMarks& marks,
                 html::DomPoint& out) {
    const auto& kids = e.ChildNodes();
    for (size_t c = it.first; c < it.last; ++c) {
        const int n = NodeUnits(kids[c], marks);
        if (units <= n || c + 1 == it.last) {
            out = {kids[c], marks.ByteAt(kids[c], std::min(units, n))};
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

UnitMarks::Marks& UnitMarks::For(const html::Node* text) {
    const html::Document* doc = &text->Doc();
    if (doc != doc_ || doc->ShapeVersion() != shape_) {
        Forget();
        doc_ = doc;
        shape_ = doc->ShapeVersion();
    }
    const std::string_view s = text->Data();
    for (Marks& m : held_)
        if (m.node == text && m.data == s.data() && m.size == s.size()) return m;
    // The text asked longest ago gives way.
    Marks& m = held_[next_];
    next_ = (next_ + 1) % static_cast<int>(std::size(held_));
    m = {text, s.data(), s.size(), {Mark{}}, s.empty()};
    return m;
}

void UnitMarks::MarkOn(Marks& m, std::string_view s) {
    size_t i = m.at.back().byte;
    int units = m.at.back().units;
    for (int n = 0; n < Step && i < s.size(); ++n) units += UnitsOf(winapi::DecodeUtf8(s, i));
    m.whole = i >= s.size();
    m.at.push_back({static_cast<uint32_t>(i), units});
}

int UnitMarks::UnitsBefore(const html::Node* text, size_t endByte) {
    const std::string_view s = text->Data();
    endByte = std::min(endByte, s.size());
    if (s.size() <= ShortText) return UnitsFrom(s, 0, 0, endByte);
    Marks& m = For(text);
    while (!m.whole && m.at.back().byte < endByte) MarkOn(m, s);
    // The last mark at or before the byte, then on character by character.
    auto after = std::upper_bound(m.at.begin(), m.at.end(), endByte,
                                  [](size_t b, const Mark& k) { return b < k.byte; });
    const Mark& from = *std::prev(after);
    return UnitsFrom(s, from.byte, from.units, endByte);
}

size_t UnitMarks::ByteAt(const html::Node* text, int units) {
    const std::string_view s = text->Data();
    if (s.size() <= ShortText) return ByteFrom(s, 0, 0, units);
    Marks& m = For(text);
    while (!m.whole && m.at.back().units < units) MarkOn(m, s);
    auto after = std::upper_bound(m.at.begin(), m.at.end(), units,
                                  [](int u, const Mark& k) { return u < k.units; });
    const Mark& from = after == m.at.begin() ? m.at.front() : *std::prev(after);
    return ByteFrom(s, from.byte, from.units, units);
}

void UnitMarks::Forget() {
    for (Marks& m : held_) m = {};
}

bool ToViewPoint(const html::DomPoint& p, const std::vector<html::Node*>& blocks, UnitMarks& marks,
                 ViewPoint& out) {
    const html::Node* n = p.node;
    if (!n) return false;
    const BlockIndex blockIndex(blocks);
    const int top = blockIndex(n);
    if (n->IsText() && top >= 0) {
        out = {top, marks.UnitsBefore(n, p.offset)};
        return true;
    }
    const html::Element* e = n->IsText() ? n->Parent() : n->AsElement();
    if (!e) return false;
    Inner in = n->IsText() ? InnerPoint(*e, static_cast<size_t>(n->IndexInParent()),
                                        marks.UnitsBefore(n, p.offset), true, marks)
                           : InnerPoint(*e, p.offset, 0, false, marks);
    if (PathToBlock(e, blockIndex, marks, out)) {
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
                   UnitMarks& marks, html::DomPoint& out) {
    if (v.size() == 1) return BodyPoint(v[0], blocks, body, out);
    if (v.empty() || v[0] < 0 || static_cast<size_t>(v[0]) >= blocks.size()) return false;
    html::Node* n = blocks[v[0]];
    const int offset = v.back();
    if (n->IsText()) {
        out = {n, marks.ByteAt(n, offset)};
        return v.size() == 2;
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        html::Element* e = n->AsElement();
        if (!e) return false;
        std::vector<Item> items = ItemsOf(*e);
        if (v[i] < 0 || static_cast<size_t>(v[i]) >= items.size()) return false;
        const Item& it = items[v[i]];
        if (it.text) return i + 2 == v.size() && TextPointOf(*e, it, offset, marks, out);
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
