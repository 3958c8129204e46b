#pragma once
// The book's pictures in its binary part: extract them all, delete the
// extracted files, show, add and remove the picture of the link at the caret.
#include <functional>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Dom.h"

namespace kyr {

// The position of the element whose id is exactly `id` (the closing quote
// belongs to the match); npos when there is none.
size_t FindBinaryElementId(const std::string& binaryPart, const std::string& id);
// One element of the binary part: its start tag and decoded data.
struct BinaryElement {
    std::string StartTag, Data;
    size_t End = 0;  // just after "</binary>"
};
// The element around the id found at idAt; false when its start tag or its
// "</binary>" is missing.
bool TakeElementAt(const std::string& binaryPart, size_t idAt, BinaryElement& out);
// ".png" or ".jpg": from the name's extension, else from the data.
std::string PictureType(const std::string& name, const std::string& data);
// The file name of an extracted picture: the id's file-name part without its
// extension, with characters that could leave the folder replaced.
std::string ExtractedImageName(const std::string& id);

void ExtractAllImages(EditorWindow& window);
void DeleteExtractedImages(EditorWindow& window);
// The picture of CaretLinkTarget, written to Temp\images and shown.
void ShowImageResource(
    const std::function<void(const std::string& file, const std::string& startTag)>& showInViewer);

// What the add dialog is asked to show.
struct ImageDialogRequest {
    std::string InitDir, Title, Filter;
};
// chooseFile shows the dialog and gives the chosen path ("" when cancelled).
void AddImageResource(const std::function<std::string(const ImageDialogRequest&)>& chooseFile);
// Cuts the binary element of CaretLinkTarget out of the binary part; false
// (and a message) when there is none.
bool RemoveImageResource();
// The pictures of the view that show the target (its image tags), taken out
// of their lines, a line left empty with them: one undo takes them all back.
// How many there were.
int RemovePictureReferences(html::Document& view, const std::string& target);

}  // namespace kyr
