#pragma once
// HTML searched and rewritten as text: elements by their tags or id,
// attribute values, spans between markers, blocks of nested tags, blanks
// between tags. The markup expected is the program's own (upper-case tag
// names, values quoted with double quotes or not at all, id=NAME). Positions
// are 1-based; a case-sensitive flag of true compares exactly.
#include <cstdint>
#include <string>
#include <vector>

namespace textlib {

// The element from `startTag` (searched from `startPos`) through `endTag`;
// with `nested`, inner elements of the same kind are followed. On return
// `startPos` is where it starts (-1 with `endPos` -1 when the start tag is
// missing) and `endPos` points behind the end tag (0 when it is missing).
// With `stripTags`, `elementText` is the element with every tag, "&nbsp;" and
// no-break space as a blank, trimmed and squeezed when `squeezeBlanks`.
void GetHtmlElement(const std::string& text, const std::string& startTag, const std::string& endTag,
                    int32_t& startPos, int32_t& endPos, std::string& element,
                    std::string& elementText, bool stripTags, bool caseSensitive, bool nested,
                    bool squeezeBlanks);

// The value of one attribute (or style declaration, with a name followed by
// ": ") of a tag; "" when it has none. Double quotes go (kept for "value" and
// "id="); a file URL becomes a path; an href keeps the anchor after "#";
// width and height lose "px".
std::string GetAttributeValue(const std::string& tag, const std::string& name, bool caseSensitive);

// For every name found in the tag, the text after it up to the next blank.
void GetTagAttributes(const std::string& tag, const std::vector<std::string>& names,
                      std::vector<std::string>& values);

// The whole element whose start tag holds "id=" + id; nesting not followed.
std::string GetHtmlElementById(const std::string& html, const std::string& id, bool caseSensitive);

// Every element with "id=" + id: its attribute `property` (with
// `attributeFlag`), its inner text ("InnerText") or its inner HTML; results
// at 1..count.
void GetElementsById(const std::string& html, const std::string& id, int32_t& count,
                     const std::string& property, bool attributeFlag,
                     std::vector<std::string>& results, bool caseSensitive);

// From the start marker (at or after `startPos`) through the end marker.
std::string GetSpanBetweenMarkers(const std::string& text, const std::string& startMarker,
                                  const std::string& endMarker, int32_t startPos,
                                  bool caseSensitive);
// The tag around a position ("<" before it through ">" after it).
std::string GetTagAtPosition(const std::string& text, int32_t position);

// Every span from a start marker through the next end marker becomes the
// replacement. A start marker at the very first character stops the work.
void ReplaceMarkedSpans(std::string& text, const std::string& startMarker,
                        const std::string& endMarker, const std::string& replacement,
                        bool caseSensitive);

// Removes up to `maxBlocks` blocks from a start tag to its matching end tag,
// nesting followed to `maxNesting`; unbalanced tags (and hitting the block
// limit without `noFallback`) end in plain span removal.
void RemoveTagBlocks(std::string& text, const std::string& startTag, const std::string& endTag,
                     bool caseSensitive, int16_t maxBlocks, int16_t maxNesting, bool noFallback);

// True when nothing visible is left after tags and entities go.
bool IsEmptyAfterTagStrip(const std::string& line);

// Removes a single blank between two tags unless it touches an inline tag.
void RemoveBlanksBetweenTags(std::string& text, bool exactCase, bool paragraphEnd);

// The text of an IMG or A tag (without "<" and ">") with only the attributes
// the books use: src, alt, width, height, align, border, style, name and id
// on IMG; href, name and id on A. Event handlers and every "javascript:",
// "vbscript:" or script-bearing style value go. Any other tag comes back
// unchanged.
std::string KeepSafeTagAttributes(const std::string& tagText);
// Every IMG and A start tag of the HTML (any letter case) rewritten so.
void KeepSafePictureAndLinkTags(std::string& html);

// Removes the script blocks of pasted HTML.
void RemoveScriptBlocks(std::string& html);
// Pasted HTML whose markup is kept: script blocks go, IMG and A keep their
// safe attributes, and every other tag loses its event handlers ("on...")
// and the values that could run script ("javascript:" addresses).
void RemoveActiveContent(std::string& html);
// A page from outside without what would load or navigate when it is read or
// shown: scripts, frames, objects, embeds, applets, base, meta refresh, and
// every style sheet, picture, background or other source of another place
// (a web address, a file elsewhere on the disk, a path that climbs out of
// the page's folder); a CSS url() of another place becomes none. The
// addresses of the pictures it left out, in their order.
std::vector<std::string> RemoveOutsideLoads(std::string& html);
// CSS without what it would load from another place: a url() or a picture
// function naming one becomes none, an import of one goes (with
// `ownImports` false, every import goes), and a declaration whose escapes
// spell out a function or a rule goes whole.
std::string WithoutOutsideCss(const std::string& css, bool ownImports = true);
// True for an address that a document names for a file of its own: a
// relative path that does not climb out of its folder, a place in the page,
// or a picture that holds its own bytes ("data:image/..."). Escapes and
// entities could spell out anything else, so an address holding one is not.
bool IsOwnAddress(const std::string& address);

}  // namespace textlib
