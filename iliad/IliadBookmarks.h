#pragma once
// The bookmarks of the iLiad PDF: each chapter of the book on the page of the
// PDF where the chapter begins.
#include <string>
#include <vector>

#include "platform/office/PdfPrinter.h"

namespace iliad {

// A bookmark for each chapter title of the book (`bookHtml`, the html0 book)
// on the 1-based page of the PDF whose text (`pages`, UTF-8, in order) shows
// the chapter's beginning: its title followed by its first words, so that a
// printed contents list, which shows the titles without them, is passed
// over. A title whose words are not found at all has none.
std::vector<office::PdfBookmark> ChapterBookmarksOfPages(const std::string& bookHtml,
                                                         const std::vector<std::string>& pages);

}  // namespace iliad
