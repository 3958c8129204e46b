#pragma once
// Links and anchors of the advanced LRS book: prepared in the book HTML
// (links whose target is missing dropped, back-anchors added), turned into
// character buttons line by line while the pages are written, and settled at
// the end of the book.
#include <cstdint>
#include <string>
#include <string_view>

namespace lrf {

// Empties the anchor and pending-link lists and the button count.
void ClearLinkLists();

// Prepares every "<A " tag of the book: surviving links become
// "<Aname=..><Ahref=..>" forms, the rest lose their tags and keep their text.
void PrepareBookmarksAndLinks(std::string& html);

// One link rewritten for a reader book: the span from its start tag through
// its "</A>" (through the following word when its text is blank), and its
// text split into the part inside the new link and the rest after it. A
// contents id ("FcToc_...") as target or own id keeps the whole text inside;
// as own id it also keeps the link from being underlined ("<NoU>").
struct LinkRewriteParts {
    size_t SpanEnd = 0;
    bool LeadingBlank = false;  // the text began with a blank, put before the link
    std::string Linked = {};
    std::string Rest = {};
};
// False when the link has no "</A>".
bool ComposeLinkRewrite(std::string_view html, size_t start, size_t tagEnd,
                        const std::string& targetId, const std::string& ownId,
                        LinkRewriteParts& parts);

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
