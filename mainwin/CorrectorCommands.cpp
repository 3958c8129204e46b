// The corrector's element structure commands in the command table (the
// menus' and the book view's keys reach them by these names) and the
// corrector routines that lower folders wait for.
#include "bookdoc/LiveDocument.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementGeometry.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionModel.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"

namespace mainwin {

namespace {

template <class Run>
CommandRoutine OnBook(Run run) {
    return [run](const CommandArgs& a) {
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) run(*doc, a);
    };
}

void InsertPageBreakAndForgetClick(html::Document& doc) {
    corrector::InsertPageBreak(doc);
    // The next break point is where the button went up, not down.
    editops::ClickSelection().ClickPointX = MainWin().MouseUpPointX;
    editops::ClickSelection().ClickPointY = MainWin().MouseUpPointY;
}

}  // namespace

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
    BookEventHooks().BreakElementBeforeAndAfter = [] {
        RunCommand({"BreakElementBeforeAndAfter"});
    };
    bookdoc::LiveDocHooks().RemoveAllPageBreaks = [] { RunCommand({"RemoveAllPageBreaks"}); };
    editops::Hooks().FindBlockIndexAtPoint = [](html::Document& doc, int32_t x, int32_t y,
                                                std::string& direction) {
        return corrector::FindBlockIndexAtPoint(doc, x, y, direction);
    };
}

}  // namespace mainwin
