#pragma once
// Anchor files handed in by the caller: each tree or page record becomes one
// anchor object that lists the objects (and text positions) it points at.
#include <cstdint>
#include <string>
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

private:
    ObjectRegistry& registry_;
    std::string treeFile_;
    std::string pageFile_;
    std::vector<RegistryEntry> entries_;
};

}  // namespace zentel
