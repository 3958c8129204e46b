#include "zentel/Anchors.h"

#include "zentel/BookFiles.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

int AnchorReader::ReadAnchorFiles() { return 0; }

uint32_t AnchorReader::NumberAnchors(uint32_t base) {
    if (entries_.empty()) return 0;
    uint32_t id = base;
    for (RegistryEntry& e : entries_) e.id = ++id;
    return id + 1;
}

int AnchorReader::WriteAnchorObjects(std::string&) { return 0; }

uint32_t AnchorReader::ResolveAnchorTarget(const std::string&) { return 0; }

}  // namespace zentel
