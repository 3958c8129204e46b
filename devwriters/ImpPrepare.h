#pragma once
// The book turned into the one plain HTML file the IMP publisher reads:
// paragraphs as P blocks, every heading a centred H2, only bold, italic and
// links inline, device-sized PNG pictures beside it, the cover first,
// characters above 127 as entities and the credit lines last.
#include <string>

#include "devwriters/ImpBook.h"

namespace devwriters {

// Prepares the current book into `targetPath` (the work folder is emptied
// first; pictures and the cover go there). The indent the window asks for is
// left in the settings' ParIndent.
void ImpPrepareHtml(const ImpOptions& options, const std::string& targetPath);

// Consecutive justified paragraphs become one block whose lines are joined by
// "<BR>"; centred blocks keep their own. One pass.
void RemoveImpParagraphSeparations(std::string& html);

// Every picture of the book becomes "im__N.png" in the work folder, made for
// the device; its tag keeps the source alone. Tags of pictures that cannot be
// found or made are removed. One pass over the text.
void ImpMakePictures(std::string& html, const std::string& workFolder, const std::string& device);

// The centred credit paragraph that ends every IMP book.
std::string ImpCreditLines();

}  // namespace devwriters
