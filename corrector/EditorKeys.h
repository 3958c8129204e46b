#pragma once
// The book view's own answers to Enter, Tab, "copy as text", the paste's
// clipboard and the double click: html0 paragraphs instead of line breaks, a
// paragraph indent, clean plain text, the program's clipboard format told
// apart, the picture window or the cover for a picture.
#include <optional>
#include <string>

#include "core/ServiceSlot.h"
#include "platform/html/TextRange.h"

namespace html {
class Document;
}

namespace corrector {

struct EditorKeysServices {
    // Keeps the range of the book that the picture window selects again when
    // it closes (nothing: forgets it). The picture services own it.
    core::ServiceSlot<void(std::optional<html::TextRange> range)> KeepPictureSelection{
        "EditorKeysServices.KeepPictureSelection", "pictures"};
};
EditorKeysServices& EditorKeysHooks();

// Enter while "keep original format" or "re-format completely" is on: a new
// paragraph before or after the element at the caret (at the end of a
// selection), or the element split there; in a table cell a kept line break.
// False when the key was left alone.
bool HandleEnterKey(html::Document& doc);
// The table part of Enter: true when the caret stands in a table (the key is
// then taken here; only a cell changes).
bool HandleTableCellEnter(html::Document& doc);

// A paragraph indent in place of the selection.
void InsertTabIndent(html::Document& doc);

// The selection's text on the clipboard: one line trimmed; several lines each
// one paragraph starting with four blanks, without empty lines.
void CopySelectionAsText(html::Document& doc);
// The text "copy as text" makes of a selection's text.
std::string PlainTextForCopy(std::string text);

// The clipboard for a paste: the value in the program's own format (kind
// "Fc") or the text ("NotFc").
std::string GetClipboardForPaste(std::string& kind);

// A double click on a picture (with Ctrl: it becomes the cover; without: the
// picture window opens on it, its lone block selected) or on a form control
// (its element selected). False for anything else.
bool HandleEditorDoubleClick(html::Document& doc, const std::string& tagName,
                             const std::string& selectionType, bool ctrl);

}  // namespace corrector
