#pragma once
// Object ids of the LRS (objid and stylelabel values), numbered once before
// any object is built.
#include <cstdint>
#include <string>
#include <string_view>

namespace sourcepress {

// The id stored for a key, 0 when the key is absent.
uint32_t LookupId(const std::string& key);
// The id of the first objid attribute of the first tag in the text, or 0.
uint32_t ObjidOf(std::string_view text);
// Numbers every objid from 50 in document order (a repeated one keeps its
// first number), then gives style labels the id of their element; returns
// the first free id.
uint32_t NumberObjects(std::string_view document);
void NumberStyleLabels(std::string_view document);

}  // namespace sourcepress
