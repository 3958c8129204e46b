#pragma once
// The page and line writer of the advanced style: every body line goes into
// LrfState::LrsBody as a paragraph of its own; pages are cut by counting
// lines, titles move to a new page, and pages and text blocks are opened and
// closed with their running heads and footers.
#include <string>

namespace lrf {

// The start values of a book's body: page 1, line 1, a fresh page, an empty
// body. The caller writes the first OpenLrsPage.
void StartLrsBody();
// Appends to the body (LrfState::LrsBody) as it stands.
void WriteLrsBody(const std::string& text);

// Writes one line of the kind "paragraph", "title", "subtitle" or "empty".
void WriteLrsLine(std::string line, const std::string& kind);
// Moves a title (or subtitle) to a new page where the page rules say so and
// writes it there; true when it did.
bool BreakPageBeforeTitle(const std::string& title, bool subtitle);

std::string OpenLrsPage();
std::string OpenLrsPageForPicture();
std::string OpenLrsTextBlock();
std::string CloseLrsPage();
std::string MakeLrsPageFooter();
std::string MakeLrsPageHeader(bool noExtraBreak);

// Empties the tag lists, the carried tags and the lists of the link
// conversion.
void ResetLrsLinkAndTagLists();

}  // namespace lrf
