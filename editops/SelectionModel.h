#pragma once
// The element model of the editor: which complete book elements a selection
// or a click touches, how a click selects one element (with Shift a run of
// elements) and what it remembers for the commands that follow. Elements are
// named by their source index in the document's `all` collection; -1 is none.
#include <cstdint>
#include <string>

#include "platform/html/TextRange.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace editops {

// How a range covers complete elements.
enum SelectionCoverage : int {
    CoverNone = 0,
    CoverOne = 1,
    CoverRun = 2,
    CoverOneInside = 10,
    CoverOneFromStart = 11,
    CoverOneToEnd = 12,
    CoverRunInside = 20,
    CoverRunFromStart = 21,
    CoverRunToEnd = 22,
};

// The program-wide state of the click selection.
struct ClickSelectionState {
    // The last mouse-button press in the book view (client coordinates).
    int32_t ClickPointX = 0, ClickPointY = 0;
    bool ClickSelectionValid = false;
    html::TextRange ClickSelectionRange;
    int32_t ClickElementIndex = -1;
    int32_t ClickScrollTop = 0;
    bool PlainClickSelection = false;
    bool ClickSelectionMade = false;
    bool AnchorInStructureSpan = false;
    int32_t AnchorSpanIndex = -1;
};
ClickSelectionState& ClickSelection();
void ResetClickSelection();

// What an edge search works from.
struct EdgeSearch {
    bool Last = false;  // the range's end, else its start
    bool ParagraphLevel = false;
    bool SelectIt = false;
    // Null: the document selection's range.
    const html::TextRange* Range = nullptr;
    // Above 0: start from this element instead of from a screen point.
    int32_t StartIndex = -1;
    bool ForceParagraph = false;
};
int32_t FindSelectionEdgeElement(html::Document& doc, const EdgeSearch& search);

struct ElementBounds {
    int32_t Coverage = CoverNone;
    int32_t First = 0, Last = 0;  // written only when both were found in order
    bool SingleStructureSpan = false;
};
// Null range: the document selection's range.
ElementBounds GetSelectionElementBounds(html::Document& doc, const html::TextRange* range,
                                        bool paragraphLevel);

// Selects the complete element at the click point (with Shift, extends the
// click selection) and shows its type word in the symbol panel.
void SelectElementAtClick(html::Document& doc, bool shift);

// The BR of an empty line at a client point, -1 when none. `first`: probe
// downwards and look back in source order; else the other way.
int32_t FindLineBreakAtPoint(html::Document& doc, int32_t x, int32_t y, bool first, bool bodyOnly,
                             bool tryReverse);

// The element under a range's first or last point, as the edge search finds
// it but without scrolling; on bare body the BR of the empty line there.
// Null when none.
html::Element* ElementAtRangeEdge(html::Document& doc, const html::TextRange& range, bool last);

int32_t GetNextBookElement(html::Document& doc, int32_t index, bool paragraphLevel);
int32_t GetPreviousBookElement(html::Document& doc, int32_t index);
// True when the element at the range's start is a structure SPAN; spanIndex
// is then its index. Null range: the selection's.
bool GetStructureSpanAtRangeStart(html::Document& doc, const html::TextRange* range,
                                  int32_t& spanIndex);
int32_t GetEnclosingBookElementIndex(html::Document& doc, int32_t index, bool paragraphLevel);

// The last "<A" tag lying wholly within the first `position` characters;
// tagStart and tagEnd are 1-based, 0 when not found.
std::string GetATagBefore(const std::string& html, int32_t position, int32_t& tagStart,
                          int32_t& tagEnd);

// The element lists of the model: BODY, HTML and BASEFONT hold the book's
// elements; the ids of the structure SPANs whose paragraphs count one by one.
bool IsTopContainerTag(const std::string& tag);
bool IsStructureSpanId(const std::string& id);

// The type word of an element as the symbol panel shows it.
std::string ElementTypeWord(const html::Element& e);

}  // namespace editops
