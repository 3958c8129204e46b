#pragma once
// Tree surgery for the range operations: deleting what lies between two tree
// points, inserting nodes at a point, wrapping and unwrapping text. All of it
// goes through the document's primitives, so a caller's step undoes it.
#include <string>
#include <vector>

#include "platform/html/TextModel.h"

namespace html {

// A place between two children: before `before`, or at the end when null.
struct Boundary {
    Element* parent = nullptr;
    Node* before = nullptr;
};

// Deletes the content between two points (start before end); returns the
// place where it was.
Boundary DeleteBetween(Document& d, DomPoint start, DomPoint end);
// Inserts nodes at a place; when they hold blocks and the place lies inside a
// paragraph, the paragraph is split around them. Returns the place after them.
Boundary InsertAt(Document& d, Boundary at, const std::vector<Node*>& nodes);
// A point as a place between children (a text node is split there).
Boundary ToBoundary(Document& d, DomPoint p);

}  // namespace html
