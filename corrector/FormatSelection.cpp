// "Format as" on the book selection, and the corrector's undo and redo.
#include "corrector/FormatSelection.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "editops/ElementFormat.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

void SelectElementAtRelease(html::Document& doc, const FormatAsRequest& request) {
    editops::ClickSelection().ClickPointX = request.ReleaseX;
    editops::ClickSelection().ClickPointY = request.ReleaseY;
    editops::SelectElementAtClick(doc, false);
}

void MarkUndoDepth(const html::Document& doc) {
    CountedUndoMark() = {true, doc.UndoDepth()};
}

int32_t StepsToTakeBack(const html::Document& doc, int32_t counted) {
    const UndoMark& mark = CountedUndoMark();
    // An edit that counted nothing (typing) ended at another depth: it alone
    // is the last step.
    if (!mark.Set || mark.Depth != doc.UndoDepth()) return 1;
    return counted > 0 ? counted : 1;
}

bool Undo(html::Document& doc) {
    const std::string text = html::QueryCommandText(&doc, "Undo");
    if (text == "Can't Undo" || text == "Undo Property Change") {
        core::Misc().Beep();
        return false;
    }
    core::BookSession& f = core::Session();
    const int32_t steps = StepsToTakeBack(doc, f.UndoStepCount);
    for (int32_t i = 0; i < steps; ++i) doc.Undo();
    f.RedoStepCount = steps;
    f.UndoStepCount = 1;
    return true;
}

bool Redo(html::Document& doc) {
    if (html::QueryCommandText(&doc, "Redo") == "Can't Redo") {
        core::Misc().Beep();
        return false;
    }
    core::BookSession& f = core::Session();
    const int32_t steps = f.RedoStepCount > 0 ? f.RedoStepCount : 1;
    for (int32_t i = 0; i < steps; ++i) doc.Redo();
    f.UndoStepCount = f.RedoStepCount;
    f.RedoStepCount = 1;
    return true;
}

}  // namespace

UndoMark& CountedUndoMark() {
    static UndoMark mark;
    return mark;
}

bool FormatSelectionAs(html::Document& doc, const FormatAsRequest& request) {
    html::Selection sel = html::GetSelection(&doc);
    if (sel.Type() == "None" && sel.CreateRange().BoundingWidth() == 0)
        SelectElementAtRelease(doc, request);
    if (html::GetSelection(&doc).Type() != "Text") return false;
    editops::EmptyParagraphFlags flags;
    flags.Before = request.BreakBefore;
    flags.After = request.BreakAfter;
    flags.Around = request.BreakAround;
    editops::ApplyElementTypeToSelection(doc, request.ElementType, flags, request.KeepStyles);
    core::Globals().BookSaved = false;
    bookdoc::MakerHooks().RefreshBookMakerWindows(true);
    return true;
}

bool UndoRedo(html::Document& doc, const std::string& command) {
    const bool done = command == "undo" ? Undo(doc) : Redo(doc);
    if (!done) return false;
    MarkUndoDepth(doc);
    core::Globals().BookSaved = false;
    return true;
}

void RegisterUndoCounting() {
    bookdoc::LiveDocHooks().SetUndoStepCount = [](int32_t count) {
        core::Session().UndoStepCount = count;
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr))
            MarkUndoDepth(*doc);
    };
}

void SetUndoStepCount(const html::Document& doc, int32_t count) {
    core::Session().UndoStepCount = count;
    MarkUndoDepth(doc);
}

}  // namespace corrector
