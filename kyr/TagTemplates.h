#pragma once
// Vuvider Book tag templates put into the painted source view: a tag pair
// around the selection, new node lines around whole selected lines, or the
// bare tag text inside a painted tag.
#include <string>
#include <vector>

#include "platform/html/Dom.h"

namespace kyr {

// The 16 templates the "default" button installs.
const std::vector<std::string>& DefaultTagTemplates();

// Blanks squeezed and cut where they stand beside the brackets.
std::string NormaliseTagTemplate(const std::string& tagTemplate);
// The painted closing tag of a normalised template; "" when it gets none
// (a closing or empty tag, or "close tags" not ticked).
std::string ClosingTagFor(const std::string& normalised, bool closeTags);

// Inserts the template at the view's selection.
void InsertTagFromList(html::Document& doc, const std::string& tagTemplate, bool closeTags);

}  // namespace kyr
