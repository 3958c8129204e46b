#pragma once
// The book turned into the plain HTML the MobiPocket publisher takes for the
// eBookMan: justified paragraphs with an indent of no-break spaces, headings
// as centred H2, bare anchors and internal links, 16-grey PNG pictures beside
// it, optional hyphenation with the device font, and the credit block.
#include <string>

#include "devwriters/FranklinBook.h"

namespace devwriters {

// Prepares the current book into the work folder's "mobitmp.htm". The indent
// the window asks for is left in the settings' ParIndent.
void FranklinPrepareBook(const FranklinOptions& options);

// Every picture becomes "im__N.png" (16 grey levels, fitted to the screen
// unless the sizes are kept) in the folder; its tag keeps the source alone.
void FranklinMobiMakePictures(std::string& html, const std::string& folder, bool keepSizes);

// The credit block that ends every eBookMan book.
std::string FranklinCreditBlock();

}  // namespace devwriters
