#pragma once
// The text of a MobiPocket book made of an OEB package's documents: their
// bodies joined in reading order with a page break between them, every link
// to an anchor of the book as the position of its target (filepos), every
// picture as the number of its record (recindex).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mobipub {

// The record number (from 1) of a picture named by a src attribute, 0 when
// the book has no such picture.
using PictureNumber = std::function<int(const std::string& src)>;

// Documents and result in UTF-8. A link whose target is in no document loses
// its filepos; a picture without a record loses its tag.
std::string ComposeMobiText(const std::vector<std::string>& documents,
                            const PictureNumber& pictureOf);

// One attribute of a tag: its value and where it stands in the tag text.
struct TagAttribute {
    bool Found = false;
    size_t From = 0, To = 0;
    std::string Value;
};
TagAttribute FindAttribute(std::string_view tag, std::string_view name);

}  // namespace mobipub
