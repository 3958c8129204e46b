#pragma once
// Links and anchors of the advanced LRS book: prepared in the book HTML
// (links whose target is missing dropped, back-anchors added), turned into
// character buttons line by line while the pages are written, and settled at
// the end of the book.
#include <cstdint>
#include <string>

namespace lrf {

// Empties the anchor and pending-link lists and the button count.
void ClearLinkLists();

// Prepares every "<A " tag of the book: surviving links become
// "<Aname=..><Ahref=..>" forms, the rest lose their tags and keep their text.
void PrepareBookmarksAndLinks(std::string& html);

// Turns the prepared anchors and links of one written line into character
// buttons and button objects.
void ConvertLineLinks(std::string& line);

// The button ids of links that waited for the anchor, one per call ("" when
// none is left). Without `registered` an anchor without waiting links is
// noted with the page being written.
std::string TakePendingLinkButton(const std::string& name, bool registered);
// The page of a noted anchor; 0 notes the link as waiting for it. With
// `remove` the anchor serves no later link.
int32_t FindAnchorPage(const std::string& target, const std::string& buttonId, bool remove);

std::string GetAnchorNameFromTag(const std::string& tag);
std::string GetLinkTargetFromTag(const std::string& tag);

// Gives the links still waiting at the end the page of their target's anchor
// when it was written, and turns the others back into text.
void ResolvePendingLinks(std::string& body);
// Replaces the character button around the position by its text.
void UnlinkCharButtonAt(std::string& body, size_t position);

bool IsOddNumber(int32_t number);

}  // namespace lrf
