#pragma once
// Whether an XML book file (VuviderBook, xml) came whole: the importers read
// such a file leniently, so a file cut short still gives a book, of the part
// that is there; the opening tells the person so.
#include <string>

namespace importers {

// The note on a file whose root element is opened but not closed near its
// end (in the interface language); "" for a whole file, for one that is no
// XML the note can judge (UTF-16, no root element) and for a missing file.
std::string CutShortNote(const std::string& inputPath);

}  // namespace importers
