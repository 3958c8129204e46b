/*
 * Turns the main window's editing calls into calls on the corrector and editing routines. Each
 * call fetches the current document first and does nothing when there is none. Most ask the window
 * itself; the element and page breaks go through the live document hook, which BindWindowServices
 * points at the same window.
 */
#include "apps/Foliocrafter/bindings/WindowEditCommands.h"

#include "apps/Foliocrafter/bindings/BookCommandWork.h"
#include "bookdoc/LiveDocument.h"
#include "corrector/EditorKeys.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementText.h"
#include "corrector/FormatSelection.h"
#include "editops/ElementClipboard.h"
#include "mainwin/WindowBindings.h"

namespace mainwin {

// Asked anew for each call and not kept, since the window may show another document, or none, by
// the next one.
html::Document* WindowEditCommands::Book() {
    return window_.BookDocument();
}

void WindowEditCommands::FormatSelectedText(const std::string& kind) {
    // The mainwin:: prefix picks the free function, which the FormatSelectedText command also
    // uses; the plain name would find this member.
    if (html::Document* doc = Book()) mainwin::FormatSelectedText(*doc, kind);
}

void WindowEditCommands::FormatSelectionAs(const std::string& elementType, bool breakBefore,
                                           bool breakAfter, bool breakAround, bool keepStyles) {
    corrector::FormatAsRequest request;
    request.ElementType = elementType;
    request.BreakBefore = breakBefore;
    request.BreakAfter = breakAfter;
    request.BreakAround = breakAround;
    request.KeepStyles = keepStyles;
    // The request is filled by field name, which keeps the four neighbouring bool values from
    // being mixed up.
    if (html::Document* doc = Book()) mainwin::FormatSelectionAs(*doc, request);
}

// The element structure works on the live document, as its menu commands do.
void WindowEditCommands::BreakElement(const std::string& where, bool emptyLine) {
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
        corrector::BreakElement(*doc, where, emptyLine);
}

void WindowEditCommands::InsertPageBreak() {
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
        InsertPageBreakAndForgetClick(*doc);
}

void WindowEditCommands::ShiftSelectedWords(const std::string& direction) {
    if (html::Document* doc = Book()) corrector::ShiftSelectedWords(*doc, direction);
}

void WindowEditCommands::PasteFromClipboard(bool asText) {
    // Pasting gets the window as well as the document, unlike the other calls here.
    if (html::Document* doc = Book()) PasteOwnWay(*doc, window_, asText);
}

void WindowEditCommands::CutCopySelection(bool cut, bool forDrag) {
    if (html::Document* doc = Book()) editops::CutCopySelection(*doc, cut, forDrag);
}

void WindowEditCommands::DeleteSelectedContent(bool cancelEvent, bool backward) {
    if (html::Document* doc = Book()) editops::DeleteSelectedContent(*doc, cancelEvent, backward);
}

void WindowEditCommands::CopySelectionAsText() {
    if (html::Document* doc = Book()) corrector::CopySelectionAsText(*doc);
}

void WindowEditCommands::UndoRedo(const std::string& which) {
    if (html::Document* doc = Book()) corrector::UndoRedo(*doc, which);
}

}  // namespace mainwin
