#pragma once
// Where book elements stand in the live document: the structure and inline
// tag classes, the element that holds the first or last line of the
// selection, and the block at a point of the book view. Everything works on
// source indexes (-1: none); only the selecting routines change the
// selection, nothing changes the document.
#include <cstdint>
#include <string>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace corrector {

bool IsStructureTag(const std::string& tagName);
bool IsInlineTag(const std::string& tagName);

// A SPAN next to the element at `index` across inline elements only; on
// success `index` and `element` name the SPAN.
bool FindSpanAcrossInlineTags(html::Document& doc, html::Element*& element, int16_t maxSteps,
                              int32_t& index, bool backward);

// The structure element holding the selection's first (or last) line. Span
// mode gives a structure span for a paragraph that opens it; normal mode
// writes "centred" into `centredNote` for a centred line outside a span.
int32_t GetSelectionEdgeElementIndex(html::Document& doc, bool last, bool spanMode,
                                     std::string& centredNote);
// The same in normal mode, without the note.
int32_t SelectionEdgeElement(html::Document& doc, bool last);

// The block at a client point, probing down over the page background; the
// walk may turn from "left" to "right" and then says so in `direction`.
int32_t FindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y, std::string& direction);

// A double click at (x, y) on a picture that stands alone in its block (the
// same top and height, no text beside it): `range` (the caller's saved range)
// moves onto the block's text and is selected. False when nothing was done.
bool SelectLonePictureBlock(html::Document& doc, int32_t x, int32_t y, html::TextRange& range);
// The same for a picture the caller already holds.
bool SelectLonePictureBlock(html::Element& picture, html::TextRange& range);

// Selects the text of the element at `index`.
void SelectElementText(html::Document& doc, int32_t index);

}  // namespace corrector
