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
// Numbers every objid from 50 in document order, then gives style labels the
// id of their element; returns the first free id. An objid that stands twice
// ends the run.
uint32_t NumberObjects(std::string_view document);
void NumberStyleLabels(std::string_view document);

// Ends the run when a reference that the attributes named resolves to an id
// that no built object carries (an element that makes no object, or a style
// label without an objid). Called once every object is built.
void CheckReferences();

}  // namespace sourcepress
