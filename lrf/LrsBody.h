#pragma once
// The body of an advanced-style LRS book: the book HTML reduced to the tags
// the body writer knows, then walked element by element into pages of
// line-fitted paragraphs, centred titles, italic blocks and pictures.
#include <string>

#include "lrf/LrfState.h"

namespace lrf {

// Prepares the book (in place) and resets the writer state for it; `front`
// receives the front page ("" when there is none).
void PrepareAdvancedBookHtml(std::string& book, std::string& front, const std::string& indentPrefix,
                             const LrfExportRequest& request);
// Replaces the prepared book by its LRS body: the pages that go into
// <Main> (with the page-count mark filled in when the pages have headers).
void WriteAdvancedLrsBody(std::string& book, const std::string& indentPrefix, bool pageHeaders);
// Kept for the callers that ask for it; quotes stay as they are.
void NormalizeQuoteCharacters(std::string& text);

}  // namespace lrf
