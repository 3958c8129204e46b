#pragma once
// The mouse edits of the book view that end in the document: a drag of whole
// elements (or of plain text) released at a point, a picture file dropped
// beside a text block, and a double click on a picture of the running text.
#include <cstdint>
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace editops {

// Moves the dragged content (the clipboard's, as the drag start left it) to
// the client point: table rows within their table, whole elements before the
// element there (they stay selected), plain text into the text there. Any
// other selection gets the "selection error" message and nothing moves.
void MoveDraggedElements(html::Document& doc, int32_t x, int32_t y);

// The centred picture block of a dropped picture: `name` its file name, the
// tag marked by DroppedPictureMarker until it is placed.
inline constexpr const char* DroppedPictureMarker = "&$@&%@GH[[";
std::string DroppedPictureMarkup(const std::string& name, int32_t width, int32_t height);

// Copies the picture into the book's work folder and puts it, centred and
// as wide as the picture dialog last made one, before the text block at the
// client point (after it when the block is an empty line). A picture that
// cannot be measured, copied or placed gets a beep and a message; false then.
bool InsertDroppedPictureFile(html::Document& doc, const std::string& path, int32_t x, int32_t y);

// A double click on a picture of the running text selects it and opens the
// picture dialog; false (nothing done) for anything else.
bool EditInlinePictureOnDblClick(html::Document& doc, const std::string& nodeName,
                                 html::Element* element);

}  // namespace editops
