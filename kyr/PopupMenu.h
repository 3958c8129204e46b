#pragma once
// The editor's pop-up menu: the painted tag around the caret, the link, id
// and image items it enables, and the "goto bookmark" and "check id" items.
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Dom.h"

namespace kyr {

// CaretTagText: the painted tag around the caret ("" when none).
void GetTagAtCaret(html::Document& doc);
// CaretLinkTarget, CaretTagId and CaretTagName of the tag; true when it has a
// link target or an id.
bool ParseCaretTag(const std::string& tag);
// The context items for the tag last parsed and the book's binary part.
PopupItems EnabledPopupItems(const std::string& binaryPart);
// Whether the binary part holds an element whose id is exactly `id`.
bool BinaryPartHasId(const std::string& binaryPart, const std::string& id);
void ShowEditorPopupMenu(html::Document& doc, EditorWindow& window);
void GoToLinkTarget(html::Document& doc, EditorWindow& window);
void CheckIdIsUnique(html::Document& doc, EditorWindow& window);

}  // namespace kyr
