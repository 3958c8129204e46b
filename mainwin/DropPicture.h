#pragma once
// A picture dropped onto the book view: copied beside the book and put into
// the document at the drop point. The picture editing subsystem may register
// its own routine in its place.
#include <functional>
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace mainwin {

// Copies the picture into the book folder and inserts an IMG with its size in
// pixels after the top element at the drop point (at the end of the body when
// there is none). Clears BookSaved. False when the picture cannot be read.
bool InsertDroppedPictureFile(html::Document& doc, const std::string& picturePath,
                              html::Element* atPoint);

// A registered routine (picture path, x, y in view coordinates) replaces it.
std::function<bool(const std::string&, int, int)>& DroppedPictureHook();

}  // namespace mainwin
