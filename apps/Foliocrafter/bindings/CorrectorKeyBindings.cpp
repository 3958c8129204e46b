// The corrector's answers to the book view's keys and double click (the
// corrector sink of the view's handlers) and the slots the editing
// operations call.
#include "apps/Foliocrafter/bindings/BookViewSinks.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "corrector/EditorKeys.h"
#include "corrector/ToolFloat.h"
#include "corrector/TypedCharacters.h"
#include "mainwin/Commands.h"
#include "platform/html/Dom.h"

namespace mainwin {
namespace {

html::Document* BookDoc() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

// The layout as the key handler tells it: Shift+comma and Shift+period give
// "<" and ">" on the US layout only. Outside such a key the US layout is
// assumed.
std::string KeyboardLayoutOfCurrentKey() {
    const html::Document* doc = BookDoc();
    const html::Event* e = doc ? doc->CurrentEvent() : nullptr;
    const bool angleKey =
        e && e->Type == "keydown" && e->ShiftKey && (e->KeyCode == 188 || e->KeyCode == 190);
    if (angleKey && e->Key != "<" && e->Key != ">") return "00000000";
    return "00000409";
}

}  // namespace

bool BookViewCorrector::HandleEditorDoubleClick(const std::string& nodeName,
                                                const std::string& selectionType, bool ctrl) {
    html::Document* doc = BookDoc();
    return doc && corrector::HandleEditorDoubleClick(*doc, nodeName, selectionType, ctrl);
}

bool BookViewCorrector::CorrectorToolbarShown() {
    return corrector::LoadedToolFloat() != nullptr;
}

void BookViewCorrector::InsertSpaceOnKey(bool ctrl) {
    if (html::Document* doc = BookDoc()) corrector::InsertSpaceOnKey(*doc, ctrl);
}

bool BookViewCorrector::HandleAngleBracketKey(int keyCode, bool ctrl, bool alt, bool shift) {
    html::Document* doc = BookDoc();
    return doc && corrector::HandleAngleBracketKey(*doc, keyCode, ctrl, alt, shift);
}

void BookViewCorrector::HandleEnterKey() {
    if (html::Document* doc = BookDoc()) corrector::HandleEnterKey(*doc);
}

void BookViewCorrector::InsertTabIndent() {
    if (html::Document* doc = BookDoc()) corrector::InsertTabIndent(*doc);
}

void BookViewCorrector::BreakElementBeforeAndAfter() {
    RunCommand({"BreakElementBeforeAndAfter"});
}

void BindCorrectorKeys() {
    static BookViewCorrector keys;
    UseBookCorrector(&keys);
    bookdoc::Html0Services().KeyboardLayoutName = [] { return KeyboardLayoutOfCurrentKey(); };
}

}  // namespace mainwin
