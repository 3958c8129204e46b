#pragma once
// The objects of one compile (ObjectRegistry) and the labels of its style
// elements (StyleLabelList). Lookups by name take the first entry in list
// order, through a hash index kept beside the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentel {

class ReferenceTree;

struct RegistryEntry {
    uint16_t type = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t id = 0;
    std::string name;
    int32_t value = 0;
};

class ObjectRegistry {
  public:
    void Append(RegistryEntry entry);
    void AppendEntries(const std::vector<RegistryEntry>& entries);
    size_t Count() const { return entries_.size(); }
    RegistryEntry& At(size_t index) { return entries_[index]; }
    const RegistryEntry& At(size_t index) const { return entries_[index]; }
    RegistryEntry& Last() { return entries_.back(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<RegistryEntry>& Entries() const { return entries_; }

    // The first entry with exactly that name, or nullptr.
    RegistryEntry* Find(std::string_view name);
    // The first entry with that id, or nullptr.
    RegistryEntry* FindById(uint32_t id);
    bool Contains(std::string_view name) const;

    void ClearObjectIds();
    // Gives ids from 50 upward in the fixed order of types and reorders the
    // list the same way; hands the ids to the tree's nodes. Returns the next
    // id plus one.
    uint32_t NumberObjects(ReferenceTree* tree);
    // Ids from `firstId` for the entries of one type, moved to the end.
    uint32_t NumberObjectsOfType(uint32_t firstId, uint16_t type);

    void Clear();

  private:
    void Reindex();
    std::vector<RegistryEntry> entries_;
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<uint32_t, size_t> byId_;
    bool idIndexValid_ = false;
};

struct StyleLabelEntry {
    std::string styleLabel;
    std::string objectLabel;
    uint16_t kind = 0;  // 1 BookStyle, 2 PageStyle, 3 BlockStyle, 4 TextStyle, 5 SpanStyle
};

class StyleLabelList {
  public:
    void Append(StyleLabelEntry entry);
    size_t Count() const { return entries_.size(); }
    const StyleLabelEntry& At(size_t i) const { return entries_[i]; }
    // First entry with this label (any kind), or nullptr.
    const StyleLabelEntry* Find(std::string_view label) const;
    // First entry with this label and kind, or nullptr.
    const StyleLabelEntry* Find(std::string_view label, uint16_t kind) const;
    void Clear();

  private:
    std::vector<StyleLabelEntry> entries_;
    std::unordered_map<std::string, size_t> byLabel_;
    std::unordered_map<std::string, size_t> byLabelKind_;
};

}  // namespace zentel
