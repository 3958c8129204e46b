#pragma once
// The last phase of the plain-text import on the written book: signature,
// contents block, line breaks around headings, page breaks, the Book
// Cleaner's "after" stage and empty paragraphs.
#include <string>

namespace importers {

struct TxtFinishOptions {
    // An explicit-output run adds no signature and no closing tags.
    bool ExplicitOutput = false;
    bool PdfText = false;
    // Kept markup: its protected brackets come back.
    bool MarkedText = false;
};

// The contents block from the collected contents lines, with its caption in
// the detected charset's language.
std::string MakeTxtContentsBlock();
// The same block around the given lines (the XML import's).
std::string MakeContentsBlock(const std::string& lines);
// Breaks and line ends around headings tidied, and runs of breaks, line ends
// and blanks squeezed.
void TidyTxtBookBreaks(std::string& html, bool pdfText);
// The whole finishing of the book text.
void FinishTxtBook(std::string& html, const TxtFinishOptions& options);

}  // namespace importers
