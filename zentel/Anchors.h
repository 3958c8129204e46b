#pragma once
// Anchor files handed in by the caller: each tree or page record becomes one
// anchor object that lists the objects (and text positions) it points at.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "zentel/Registry.h"

namespace zentel {

class AnchorReader {
  public:
    AnchorReader(ObjectRegistry& registry, std::string treeFile, std::string pageFile)
        : registry_(registry), treeFile_(std::move(treeFile)), pageFile_(std::move(pageFile)) {}

    // Registers one entry per record of both files; 0, or -1 when a file is
    // shorter than its counts or a tree file comes without a page file.
    int ReadAnchorFiles();
    // Ids base + 1, base + 2, ... in list order; the next value.
    uint32_t NumberAnchors(uint32_t base);
    const std::vector<RegistryEntry>& Entries() const { return entries_; }
    // Appends the anchor objects to the object data; 0 or non-zero.
    int WriteAnchorObjects(std::string& objects);
    // The id of the object that an anchor points at (a block for texts,
    // images, buttons and simple texts), or 0.
    uint32_t ResolveAnchorTarget(const std::string& name);

    // The byte position after `count` characters of the text (or the block
    // list's text) of that name; appends the attribute snapshot to `out`.
    uint32_t FindAnchorPosition(const std::string& name, uint32_t count, std::string& out);

    struct TreeItem {
        std::string target;
        uint16_t value = 0;
    };
    struct PageItem {
        std::string first, second;
        uint32_t a = 0, b = 0, c = 0;
    };
    template <typename Item>
    struct Record {
        std::string name;
        std::vector<Item> items;
    };

  private:
    // An object as the anchor scanner sees it: its bytes with the stream
    // unpacked in place, and where the stream data lies.
    struct PlainObject {
        bool ok = false;
        std::string bytes;
        size_t streamStart = 0;
        size_t streamLength = 0;
        bool hasStream = false;
    };
    const PlainObject& Plain(size_t index);
    uint32_t TextRoute(size_t index, uint32_t count, std::string& out);
    uint32_t BlockListRoute(size_t index, uint32_t count, std::string& out);
    void IndexRegistry();

    ObjectRegistry& registry_;
    std::string treeFile_;
    std::string pageFile_;
    std::vector<RegistryEntry> entries_;
    std::vector<Record<TreeItem>> trees_;
    std::vector<Record<PageItem>> pages_;
    const std::string* objects_ = nullptr;
    std::unordered_map<std::string, std::vector<size_t>> byName_;
    std::unordered_map<uint32_t, size_t> byId_;
    std::map<size_t, PlainObject> plain_;
};

}  // namespace zentel
