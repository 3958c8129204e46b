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

// Gives null when no hook is set or the hook has no document, so every caller tests the result
// before using it.
html::Document* BookDoc() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

}  // namespace

bool BookViewCorrector::HandleEditorDoubleClick(const std::string& nodeName,
                                                const std::string& selectionType, bool ctrl) {
    html::Document* doc = BookDoc();
    // Without a book the answer is false and the corrector is not called, as the test on the left
    // ends the expression.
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
    // Goes through the command table, so the name must match the one
    // RegisterCorrectorStructureCommands registers. That routine fetches the document and tests it
    // for null itself, which is why no test stands here.
    RunCommand({"BreakElementBeforeAndAfter"});
}

void BindCorrectorKeys() {
    // Static because only its address is passed on, which must stay valid after this function
    // ends.
    static BookViewCorrector keys;
    UseBookCorrector(&keys);
}

}  // namespace mainwin
