#pragma once
// The OEB package the exports hand to the publisher: its metadata (title,
// authors, date, language, the identifier that unique-identifier names), the
// manifest of its files and the spine that orders its documents.
#include <string>
#include <string_view>
#include <vector>

namespace mobipub {

struct OebItem {
    std::string Id, Href, MediaType;
};

struct OebPackage {
    std::string Title, Date, Language, Identifier;
    std::vector<std::string> Creators;
    std::vector<OebItem> Manifest;
    std::vector<std::string> Spine;  // the items' ids, in reading order
    // The manifest item of an id, or null.
    const OebItem* Item(const std::string& id) const;
};

// Texts in UTF-8. False with why when the package is no well-formed XML or
// has no document in its spine.
bool ParseOebPackage(std::string_view xml, OebPackage& package, std::string& error);

// A picture of the manifest (by media type, else by extension).
bool IsPictureItem(const OebItem& item);

}  // namespace mobipub
