#pragma once
// Links and anchors of the Kavo Reader book: anchors learn the page and text
// block they are written in, and after the pages are written each link to
// a known anchor becomes a character button with a jump object.
#include <string>

namespace reader2 {

// Every "<Aname...>" of the piece gets the open page and block as its
// refpage and refobj.
void AddAnchorReferences(std::string& piece);

// One pass over the anchors and one over the links; a link without a
// placed anchor loses its tags and keeps its text. Buttons are counted from
// 1; their objects go to the writer state's objects text.
void ConvertLinksToButtons(std::string& pages, bool quiet);

}  // namespace reader2
