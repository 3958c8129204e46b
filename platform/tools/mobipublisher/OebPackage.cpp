/*
 * Reads an OEB package with a SAX handler that fills an OebPackage as the elements go by. Text is
 * gathered between tags and judged at the closing tag, while attributes are taken at the opening
 * one. Once the XML has been read, the spine is checked against the manifest, so a successful
 * parse has at least one spine entry that leads to an item.
 */
#include "platform/tools/mobipublisher/OebPackage.h"

#include "platform/winapi/StringKit.h"
#include "platform/xml/SaxReader.h"

namespace mobipub {
namespace {

// A missing attribute and an empty one both give "".
std::string Attribute(const xml::SaxAttributes& attributes, std::string_view name) {
    for (const xml::SaxAttribute& a : attributes)
        if (winapi::EqualsNoCaseAscii(a.localName, name)) return a.value;
    return "";
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

class PackageHandler : public xml::SaxContentHandler {
  public:
    explicit PackageHandler(OebPackage& p) : p_(p) {}

    int StartElement(std::string_view local, std::string_view,
                     const xml::SaxAttributes& a) override {
        // Cleared at opening and closing tags alike, so a value is the text since the last tag;
        // blanks between elements do not leak into it.
        text_.clear();
        const auto is = [&](const char* name) { return winapi::EqualsNoCaseAscii(local, name); };
        if (is("package")) {
            uniqueId_ = Attribute(a, "unique-identifier");
        } else if (is("item")) {
            p_.Manifest.push_back(
                {Attribute(a, "id"), Attribute(a, "href"), Attribute(a, "media-type")});
        } else if (is("itemref")) {
            p_.Spine.push_back(Attribute(a, "idref"));
        } else if (is("identifier")) {
            identifierId_ = Attribute(a, "id");
        }
        return 0;
    }
    int Characters(std::string_view text) override {
        // Appended, since a SAX reader may deliver one text in several pieces.
        text_.append(text);
        return 0;
    }
    int EndElement(std::string_view local, std::string_view) override {
        const auto is = [&](const char* name) { return winapi::EqualsNoCaseAscii(local, name); };
        const std::string value = Trimmed(text_);
        // The first title that is not empty stays; date and language follow the same rule, while
        // creators are all collected.
        if (is("title") && p_.Title.empty()) {
            p_.Title = value;
        } else if (is("creator") && !value.empty()) {
            p_.Creators.push_back(value);
        } else if (is("date") && p_.Date.empty()) {
            p_.Date = value;
        } else if (is("language") && p_.Language.empty()) {
            // The first identifier serves until the one named by unique-identifier comes: with "x"
            // (id "other") before "urn:fc:1" (id "uid") and unique-identifier "uid", the second
            // replaces the first.
            p_.Language = value;
        } else if (is("identifier") && (p_.Identifier.empty() || identifierId_ == uniqueId_)) {
            p_.Identifier = value;
        }
        text_.clear();
        return 0;
    }

  private:
    OebPackage& p_;
    std::string text_, uniqueId_, identifierId_;
};

}  // namespace

const OebItem* OebPackage::Item(const std::string& id) const {
    // The first of several items with the same id wins. The pointer leads into Manifest and is
    // good until that vector changes.
    for (const OebItem& item : Manifest)
        if (item.Id == id) return &item;
    return nullptr;
}

bool ParseOebPackage(std::string_view xml, OebPackage& package, std::string& error) {
    package = {};
    PackageHandler handler(package);
    const xml::SaxResult result = xml::ParseSaxMemory(xml, handler);
    if (!result.ok) {
        error = "the package is no well-formed XML: " + result.message;
        return false;
    }
    // One entry found in the manifest is enough; entries without an item are left for the caller
    // to pass over.
    for (const std::string& id : package.Spine)
        if (package.Item(id)) return true;
    error = "the package's spine names no document of its manifest";
    return false;
}

bool IsPictureItem(const OebItem& item) {
    // rfind from position 0 is a test for the prefix.
    if (winapi::LowerAscii(item.MediaType).rfind("image/", 0) == 0) return true;
    const std::string href = winapi::LowerAscii(item.Href);
    for (const char* ext : {".png", ".gif", ".jpg", ".jpeg", ".bmp"})
        if (href.size() > std::string_view(ext).size() &&
            href.compare(href.size() - std::string_view(ext).size(), std::string::npos, ext) == 0)
            return true;
    return false;
}

}  // namespace mobipub
