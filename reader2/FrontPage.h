#pragma once
// The fixed pieces of the Kavo Reader book: the front page (book author,
// title, subtitle and annotation, which leave the body), the cover page and
// the signature block. In header mode the front page only hands the author
// and title to the running header.
#include <cstdint>
#include <string>

#include "reader2/DocumentHead.h"

namespace reader2 {

std::string MakeFrontPage(std::string& book, bool headerMode, ReaderBookBoxes& boxes);
// The page showing the cover picture of the given size centred on the screen.
std::string MakeCoverPage(int32_t width, int32_t height);
std::string MakeSignatureBlock();

}  // namespace reader2
