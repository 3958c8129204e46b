// The corrector's commands in the command table: "format as" and undo (the
// Format menu, the editor pop-up and the toolbar), and the element structure
// commands (the menus reach them by these names; the book view's keys share
// their work through the window's editing commands).
#include "apps/Foliocrafter/bindings/BookCommandWork.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementMoves.h"
#include "corrector/FormatSelection.h"
#include "editops/SelectionModel.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"

namespace mainwin {

const char* const CorrectorCommandNames[2] = {"FormatSelectionAs", "UndoRedo"};

void FormatSelectionAs(html::Document& doc, corrector::FormatAsRequest request) {
    // The last release of any mouse button in the book view.
    request.ReleaseX = BookEvents().LastUpPoint.X;
    request.ReleaseY = BookEvents().LastUpPoint.Y;
    if (!corrector::FormatSelectionAs(doc, request)) return;
    if (html::Element* body = doc.Body()) MainWin().BodyScrollHeight = body->ScrollHeight();
}

namespace {

// Arguments: element type, break before, break after, break around, keep styles.
corrector::FormatAsRequest FormatAsOf(const CommandArgs& a) {
    corrector::FormatAsRequest request;
    request.ElementType = ArgText(a, 0);
    request.BreakBefore = ArgFlag(a, 1);
    request.BreakAfter = ArgFlag(a, 2);
    request.BreakAround = ArgFlag(a, 3);
    request.KeepStyles = ArgFlag(a, 4);
    return request;
}

}  // namespace

void RegisterCorrectorCommands(BookWindowServices& w) {
    RegisterCommand("FormatSelectionAs", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument()) mainwin::FormatSelectionAs(*doc, FormatAsOf(a));
    });
    RegisterCommand("UndoRedo", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument()) corrector::UndoRedo(*doc, ArgText(a, 0));
    });
}

namespace {

template <class Run>
CommandRoutine OnBook(Run run) {
    return [run](const CommandArgs& a) {
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) run(*doc, a);
    };
}

}  // namespace

void InsertPageBreakAndForgetClick(html::Document& doc) {
    corrector::InsertPageBreak(doc);
    // The next break point is where the button went up, not down.
    editops::ClickSelection().ClickPointX = BookEvents().LastUpPoint.X;
    editops::ClickSelection().ClickPointY = BookEvents().LastUpPoint.Y;
}

// Arguments: BreakElement (where: "before", "after" or empty; the empty line
// in front instead of an empty paragraph).
void RegisterCorrectorStructureCommands() {
    RegisterCommand("BreakElement", OnBook([](html::Document& d, const CommandArgs& a) {
                        corrector::BreakElement(d, ArgText(a, 0), ArgFlag(a, 1));
                    }));
    RegisterCommand("BreakElementBeforeAndAfter", OnBook([](html::Document& d, const CommandArgs&) {
                        corrector::BreakElementBeforeAndAfter(d);
                    }));
    RegisterCommand("InsertPageBreak", OnBook([](html::Document& d, const CommandArgs&) {
                        InsertPageBreakAndForgetClick(d);
                    }));
    RegisterCommand("RemoveAllPageBreaks", OnBook([](html::Document& d, const CommandArgs&) {
                        corrector::RemoveAllPageBreaks(d);
                    }));
    RegisterCommand("MoveElementUp", OnBook([](html::Document& d, const CommandArgs&) {
                        corrector::MoveElementUp(d);
                    }));
    RegisterCommand("MoveElementDown", OnBook([](html::Document& d, const CommandArgs&) {
                        corrector::MoveElementDown(d);
                    }));
}

}  // namespace mainwin
