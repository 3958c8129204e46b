/*
 * Holds the book's objects and style labels as lists, with hash indexes from name, id or label to
 * a position in the list. NumberObjects sorts the objects by type, hands out consecutive ids and
 * passes them on to the nodes of the reference tree. Regrouping changes the positions, so both
 * numbering methods rebuild the name index, and the id index is rebuilt at the next lookup by id.
 * In each index the first entry with a key wins; later ones stay in the list but are not found by
 * that key.
 */
#include "zentel/Registry.h"

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/ReferenceTree.h"

namespace zentel {

using namespace lrfcommon;

void ObjectRegistry::Append(RegistryEntry entry) {
    // Comes before the push, when size() is the position the entry will get and its name has not
    // yet been moved away.
    byName_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
    idIndexValid_ = false;
}

void ObjectRegistry::AppendEntries(const std::vector<RegistryEntry>& entries) {
    for (const RegistryEntry& e : entries) Append(e);
}

RegistryEntry* ObjectRegistry::Find(std::string_view name) {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

bool ObjectRegistry::Contains(std::string_view name) const {
    return byName_.count(std::string(name)) != 0;
}

RegistryEntry* ObjectRegistry::FindById(uint32_t id) {
    if (!idIndexValid_) {
        byId_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) byId_.emplace(entries_[i].id, i);
        idIndexValid_ = true;
    }
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &entries_[it->second];
}

void ObjectRegistry::ClearObjectIds() {
    for (RegistryEntry& e : entries_) e.id = 0;
    idIndexValid_ = false;
}

void ObjectRegistry::Reindex() {
    byName_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) byName_.emplace(entries_[i].name, i);
    idIndexValid_ = false;
}

// Moves the entries of one type to the end in their old order and numbers them from firstId. The
// result is their count, so firstId plus the result is the next number in the run.
uint32_t ObjectRegistry::NumberObjectsOfType(uint32_t firstId, uint16_t type) {
    std::vector<RegistryEntry> kept, moved;
    kept.reserve(entries_.size());
    uint32_t next = firstId;
    for (RegistryEntry& e : entries_) {
        if (e.type == type) {
            e.id = next++;
            moved.push_back(std::move(e));
        } else {
            kept.push_back(std::move(e));
        }
    }
    uint32_t count = static_cast<uint32_t>(moved.size());
    for (RegistryEntry& e : moved) kept.push_back(std::move(e));
    entries_ = std::move(kept);
    Reindex();
    return count;
}

uint32_t ObjectRegistry::NumberObjects(ReferenceTree* tree) {
    static const uint16_t order[] = {
        ObjPage,       ObjContents,    ObjPageTree,   ObjBookAttributes, ObjBlock,
        ObjMiniPage,   ObjText,        ObjImage,      ObjCanvas,         ObjButton,
        ObjSimpleText, ObjBlockList,   ObjHeader,     ObjFooter,         ObjImageStream,
        ObjWindow,     ObjPopUpWindow, ObjSound,      ObjSoundStream,    ObjFont,
        ObjAnchor,     ObjPageStyle,   ObjBlockStyle, ObjTextStyle,      ObjParagraphStyle,
        ObjImport};
    // One stable partition by the rank of each type: the same result as
    // moving each type group to the end in turn.
    int rank[256];
    for (int& r : rank) r = -1;
    for (size_t i = 0; i < std::size(order); ++i) rank[order[i]] = static_cast<int>(i);
    std::vector<std::vector<RegistryEntry>> groups(std::size(order));
    std::vector<RegistryEntry> others;
    for (RegistryEntry& e : entries_) {
        int r = e.type < 256 ? rank[e.type] : -1;
        if (r < 0)
            others.push_back(std::move(e));
        else
            groups[r].push_back(std::move(e));
    }
    uint32_t next = 50;
    // Entries of a type outside the order go to the front and keep the id they had.
    entries_ = std::move(others);
    for (auto& g : groups)
        for (RegistryEntry& e : g) {
            e.id = next++;
            entries_.push_back(std::move(e));
        }
    Reindex();
    if (tree) {
        for (const RegistryEntry& e : entries_) {
            if (e.id == 0) continue;
            // The search asks for id 0, so nodes that share a name are taken in turn: once the
            // first has its id, the next entry of that name gets the second node.
            if (ReferenceNode* node = tree->FindNode(e.name, 0)) tree->SetNodeId(node, e.id);
        }
    }
    // By now next is one past the last id: three objects get 50, 51 and 52, and the result is 54.
    return next + 1;
}

void ObjectRegistry::Clear() {
    entries_.clear();
    byName_.clear();
    byId_.clear();
    idIndexValid_ = false;
}

void StyleLabelList::Append(StyleLabelEntry entry) {
    byLabel_.emplace(entry.styleLabel, entries_.size());
    // The zero byte keeps label and kind apart: without it, label "a1" with kind 2 and label "a"
    // with kind 12 would share the key "a12".
    byLabelKind_.emplace(entry.styleLabel + '\0' + std::to_string(entry.kind), entries_.size());
    entries_.push_back(std::move(entry));
}

const StyleLabelEntry* StyleLabelList::Find(std::string_view label) const {
    auto it = byLabel_.find(std::string(label));
    return it == byLabel_.end() ? nullptr : &entries_[it->second];
}

const StyleLabelEntry* StyleLabelList::Find(std::string_view label, uint16_t kind) const {
    auto it = byLabelKind_.find(std::string(label) + '\0' + std::to_string(kind));
    return it == byLabelKind_.end() ? nullptr : &entries_[it->second];
}

void StyleLabelList::Clear() {
    entries_.clear();
    byLabel_.clear();
    byLabelKind_.clear();
}

}  // namespace zentel
