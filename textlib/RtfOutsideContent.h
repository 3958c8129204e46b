#pragma once
// What a rich-text document from outside would make a reader of it (the
// office suite) fetch or run: the fields that include a file of another
// place (INCLUDEPICTURE, INCLUDETEXT, INCLUDE, IMPORT, and the links into
// another program's data, LINK, DDE, DDEAUTO), whose last shown text stays,
// and the pictures that are PostScript or PDF, which a reader hands to an
// outside converter.
#include <string>
#include <vector>

namespace textlib {

// The rich text without its fields that include a file of another place;
// the addresses of the pictures among them, in their order.
std::vector<std::string> RemoveOutsideFields(std::string& rtf);
// The rich text without its pictures that are PostScript or PDF (the suite
// would hand them to an outside converter); their numbers among the
// document's pictures, from 1.
std::vector<int> RemovePageDescriptionPictures(std::string& rtf);

}  // namespace textlib
