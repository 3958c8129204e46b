#pragma once
// Page breaks ("<HR>") before the title spans of a whole book text: at
// import, for exports to paged formats (with a least distance between
// breaks) and for the pages of the page-image export.
#include <cstdint>
#include <string>

namespace bookdoc {

// "<HR>" before a title span that starts more than `minDistance` characters
// after the last break; the first break before the first title at or after
// the 1-based `minStart`.
void InsertPageBreaksByTitles(std::string& text, int32_t minDistance, bool noProgress,
                              bool announce, int32_t minStart);
// The break markup before every title span; an empty markup becomes "<HR>",
// in the caller's variable too.
void InsertBookImagePageBreaks(std::string& text, int32_t unused, std::string& breakMarkup);
// With the import setting "insert page breaks" on: "<HR>" before every title
// span, doubled breaks squeezed.
void InsertImportPageBreaks(std::string& text);

}  // namespace bookdoc
