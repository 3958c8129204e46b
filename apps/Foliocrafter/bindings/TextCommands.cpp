// The corrector's text commands in the command table: the Format menu's
// styles and cases (whose work Ctrl+B/I/U and the Alt keys share), the
// capitals, the word shift, the author-title exchange, "copy as text" and
// the Insert menu's characters.
#include "apps/Foliocrafter/bindings/BookCommandWork.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/MainWindowHost.h"
#include "corrector/EditorKeys.h"
#include "corrector/ElementText.h"
#include "corrector/TextFormat.h"
#include "corrector/TypedCharacters.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/EbookMakers.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace mainwin {

const char* const CorrectorTextCommandNames[7] = {
    "FormatSelectedText",         "CapitalizeElements",  "ShiftSelectedWords",
    "ExchangeBookAuthorAndTitle", "CopySelectionAsText", "InsertCharacterAtCaret",
    "InsertNonBreakingSpace"};

namespace {

void MeasureBookHeight(html::Document& doc) {
    if (html::Element* body = doc.Body()) MainWin().BodyScrollHeight = body->ScrollHeight();
}

}  // namespace

void FormatSelectedText(html::Document& doc, const std::string& kind) {
    // An empty book says so (and is left alone).
    if (html::GetSelection(&doc).Type() == "Text" && NoTextInMainWindow(&doc, false)) return;
    const corrector::TextFormatResult result = corrector::FormatSelectedText(doc, kind);
    if (!result.Ran) return;
    MeasureBookHeight(doc);
    if (!result.FormattedRange) return;
    // Pasting may leave nothing selected: the timer selects the text again.
    BookEvents().RangeToReselect = result.FormattedRange;
    if (core::IMainWindow* w = core::MainWindow()) w->SwitchTimerOn("Timer_SelAfterFormat");
}

void RegisterCorrectorTextCommands(BookWindowServices& w) {
    RegisterCommand("FormatSelectedText", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument()) FormatSelectedText(*doc, ArgText(a, 0));
    });
    RegisterCommand("CapitalizeElements", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument())
            corrector::CapitalizeElements(*doc, ArgText(a, 0));
    });
    RegisterCommand("ShiftSelectedWords", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument())
            corrector::ShiftSelectedWords(*doc, ArgText(a, 0));
    });
    RegisterCommand("ExchangeBookAuthorAndTitle", [&w](const CommandArgs&) {
        if (html::Document* doc = w.BookDocument()) corrector::ExchangeBookAuthorAndTitle(*doc);
    });
    RegisterCommand("CopySelectionAsText", [&w](const CommandArgs&) {
        if (html::Document* doc = w.BookDocument()) corrector::CopySelectionAsText(*doc);
    });
    RegisterCommand("InsertCharacterAtCaret", [&w](const CommandArgs& a) {
        if (html::Document* doc = w.BookDocument())
            corrector::InsertCharacterAtCaret(*doc, ArgNumber(a, 0));
    });
    RegisterCommand("InsertNonBreakingSpace", [&w](const CommandArgs&) {
        if (html::Document* doc = w.BookDocument()) corrector::InsertNonBreakingSpace(*doc);
    });
}

}  // namespace mainwin
