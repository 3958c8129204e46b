#pragma once
// The book's links and anchors made ready for the Kavo Reader export: links
// to a place the book lacks, targets nothing links to and anchors that are
// neither lose their tags and keep their text; a kept link also becomes a
// target "FcRev_" + its target (the place to return to) and a kept target a
// link back to it. The prepared anchors are marked "<Aname=" and "<Ahref="
// for the export's page writer.
//
// Whether a name or a link is in the book is read from the names and hrefs
// the text holds, counted once and kept current while the anchors change,
// so the work grows with the book's length alone. A name is matched whole:
// a link to "a1" does not survive on a target "a12".
#include <string>

namespace readview {

void PrepareReaderBookmarksAndLinks(std::string& html);

// Puts the preparation into the Kavo Reader export.
void BindReaderLinkPreparation();

}  // namespace readview
