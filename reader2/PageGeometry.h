#pragma once
// The page of the Kavo Reader book settled from the options before it is
// written: margins, the room header and footer take, the running header's
// line; and the picture colours handed to the picture makers.
#include <cstdint>
#include <string>

#include "reader2/DocumentHead.h"

namespace reader2 {

// Reads the book (only searched) and the boxes; may switch the options'
// page headers or footers off when the book has nothing to show in them.
void SetUpReaderPageGeometry(const std::string& book, ReaderBookBoxes& boxes);

// The picture-colour list's text into the settings; a text outside the
// choices becomes "grey", also in `listText`. Returns the colours the
// picture makers reduce to (0: no reduction).
int32_t SetReaderPictureColours(std::string& listText);

}  // namespace reader2
