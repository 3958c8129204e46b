#pragma once
// The base of every content handler of the library, and the element-nesting
// check of the validation pass.
#include <string>
#include <vector>

#include "platform/xml/SaxReader.h"

namespace zentel {

class DefaultContentHandler : public xml::SaxContentHandler {
  public:
    void SetDocumentLocator(const xml::SaxLocator* locator) override { locator_ = locator; }

  protected:
    int LocatorLine() const { return locator_ ? locator_->LineNumber() : 0; }
    const xml::SaxLocator* locator_ = nullptr;
};

class ValidationHandler : public DefaultContentHandler {
  public:
    int StartElement(std::string_view localName, std::string_view qName,
                     const xml::SaxAttributes& attributes) override;
    int EndElement(std::string_view localName, std::string_view qName) override;
    int EndDocument() override;

  private:
    std::vector<std::string> stack_;
};

// The first attribute with that local name, or nullptr.
const std::string* FindAttr(const xml::SaxAttributes& attributes, std::string_view name);
inline std::string AttrOr(const xml::SaxAttributes& attributes, std::string_view name) {
    const std::string* v = FindAttr(attributes, name);
    return v ? *v : std::string();
}

}  // namespace zentel
