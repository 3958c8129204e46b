#pragma once
// The bridge between the user's selection in the source view and the whole
// DIV node lines the editing commands work on: node location, whole-node
// selection, the painted tag around the caret and the caret's position.
#include <cstdint>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/TextRange.h"

namespace kyr {

// The content is shorter than the window and shows nothing but blanks.
bool IsEditorEmpty(html::Document& doc);
// The index in `all` of the DIV under the first (last) line of the range; -1
// when there is none.
int32_t GetNodeIndexAtRangeStart(const html::TextRange& range);
int32_t GetNodeIndexAtRangeEnd(const html::TextRange& range);
// The node (a line of the body) that holds the range's start or end, read
// from the book's tree, so that a line of the whole book is found without
// asking the view's layout; the searches above when the end lies between
// nodes.
int32_t NodeHoldingRange(const html::TextRange& range, bool atEnd);

struct WholeNodesRequest {
    bool SelectNodes = false, WantMarkup = false, CancelKeyEvent = false, RememberAnchor = false;
};
// Widens the selection to the whole nodes under it; the nodes' markup when
// asked, else "". firstIndex and lastIndex are -1 when no node was found.
std::string SelectWholeNodes(html::Document& doc, int32_t& firstIndex, int32_t& lastIndex,
                             const WholeNodesRequest& request);
// Selects the painted tag around the mouse-down point.
bool SelectTagAtCaret(html::Document& doc);
bool IsCaretInsideTag(html::Document& doc);
void ReselectSelection(html::Document& doc);
// The markup reduced to what the view shows; the length of that text.
int32_t GetVisibleTextLength(std::string& text);
// The caret's line, column, shift level and character codes, in panel 2.
void ShowCaretPosition(html::Document& doc, EditorWindow& window);
// The text of panel 2 (also "" for a selection).
std::string CaretPositionText(html::Document& doc);

// The document's (or else the window's) current event is cancelled.
void CancelCurrentEvent(html::Document& doc);

// The tag around the caret, within 51 characters on each side: the range from
// "<" to just after ">"; false when the caret is not inside one. Scans from a
// copy of `at` (a collapsed range) or, given two ranges, from the left one's
// start and the right one's end.
bool FindTagAround(const html::TextRange& left, const html::TextRange& right, html::TextRange& tag);

}  // namespace kyr
