// The corrector's "format as" and undo in the command table: the Format menu,
// the editor pop-up, the Alt keys, Ctrl+Z/Ctrl+Y and the toolbar reach them.
#include "corrector/FormatSelection.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"

namespace mainwin {

const char* const CorrectorCommandNames[2] = {"FormatSelectionAs", "UndoRedo"};

namespace {

// Arguments: element type, break before, break after, break around, keep styles.
void FormatSelectionAs(html::Document& doc, const CommandArgs& a) {
    corrector::FormatAsRequest request;
    request.ElementType = ArgText(a, 0);
    request.BreakBefore = ArgFlag(a, 1);
    request.BreakAfter = ArgFlag(a, 2);
    request.BreakAround = ArgFlag(a, 3);
    request.KeepStyles = ArgFlag(a, 4);
    // The last release of any mouse button in the book view.
    request.ReleaseX = BookEvents().LastUpPoint.X;
    request.ReleaseY = BookEvents().LastUpPoint.Y;
    if (!corrector::FormatSelectionAs(doc, request)) return;
    if (html::Element* body = doc.Body()) MainWin().BodyScrollHeight = body->ScrollHeight();
}

}  // namespace

void RegisterCorrectorCommands(BookWindowServices& w) {
    RegisterCommand("FormatSelectionAs", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument()) FormatSelectionAs(*doc, a);
    });
    RegisterCommand("UndoRedo", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument()) corrector::UndoRedo(*doc, ArgText(a, 0));
    });
}

}  // namespace mainwin
