#pragma once
// Vuvider Book tag templates put into the painted source view: a tag pair
// around the selection, new node lines around whole selected lines, or the
// bare tag text inside a painted tag.
#include <string>
#include <vector>

#include "kyr/ListFiles.h"
#include "platform/html/Dom.h"

namespace kyr {

// The 16 templates the "default" button installs.
const std::vector<std::string>& DefaultTagTemplates();
// The templates the list window starts with: the list file's, or the
// defaults when there is no list file yet (a fresh install).
EntryArray StartingTagTemplates(const std::string& listFile);

// The namespace of the format's links and pictures.
inline constexpr const char* XlinkNamespaceUri = "http://www.w3.org/1999/xlink";
// The prefix that the book in the view declares for that namespace; "" when
// it declares none.
std::string DeclaredXlinkPrefix(html::Document& doc);
// A template's attribute written with a bare colon (":href") under the prefix.
std::string WithLinkPrefix(const std::string& tagTemplate, const std::string& prefix);
// The prefix the link templates go in under: the book's own, else the one
// its root would be given ("l", or "xlink" when "l" is taken); "" without a
// book's root.
std::string LinkPrefixForTemplates(html::Document& doc);
// A stored template as the list shows it (as it goes in) under the prefix,
// and a shown one as it is stored (the bare colon again).
std::string ShownTagTemplate(const std::string& stored, const std::string& prefix);
std::string StoredTagTemplate(const std::string& shown, const std::string& prefix);

// Blanks squeezed and cut where they stand beside the brackets.
std::string NormaliseTagTemplate(const std::string& tagTemplate);
// The painted closing tag of a normalised template; "" when it gets none
// (a closing or empty tag, or "close tags" not ticked).
std::string ClosingTagFor(const std::string& normalised, bool closeTags);

// Inserts the template at the view's selection. A link attribute gets the
// book's prefix for the link namespace, which the root declares ("l") when the
// book has none; one undo takes the whole insertion back.
void InsertTagFromList(html::Document& doc, const std::string& tagTemplate, bool closeTags);

}  // namespace kyr
