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
// document's pictures, from 1. The pictures are counted as a reader shows
// them: the alternate of a picture for other readers (\nonshppict) goes with
// the others of its kind but has no number.
std::vector<int> RemovePageDescriptionPictures(std::string& rtf);
// The same, with the pictures whose data is of no kind the suite tells by its
// signature (the suite refuses the whole document over one of them).
std::vector<int> RemoveUnreadablePictures(std::string& rtf);
// The rich text without any of its pictures, numbered as above: the text of
// a document that a reader refuses with them.
std::vector<int> RemoveAllPictures(std::string& rtf);

}  // namespace textlib
