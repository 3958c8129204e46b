// The table commands of the command table: the edit menus' whole-book items
// and the table pop-up menu's items, which work on the table under the point
// where the menu was asked for.
#include <functional>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "editops/TableCommands.h"
#include "editops/TableRows.h"
#include "editops/Tables.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"

namespace mainwin {
namespace {

using DocumentRoutine = std::function<void(html::Document&, const CommandArgs&)>;
using PointRoutine = std::function<void(html::Document&, int32_t x, int32_t y, const CommandArgs&)>;

// Wraps a routine so that it runs on the open book. The document is looked up each time the
// command runs, not when it is registered, so the commands can be registered before a window
// exists and follow whichever book is open later.
void RegisterOnBook(const std::string& name, DocumentRoutine run) {
    RegisterCommand(name, [run = std::move(run)](const CommandArgs& a) {
        // Without an open document the command does nothing, so the routines can take the document
        // by reference and need no null check.
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) run(*doc, a);
    });
}

// Adds the menu point on top of RegisterOnBook. For example, with the menu point at 120, 80 and a
// first argument of 0, AddTableRow passes the document check, picks up the point here and ends as
// AddTableRow(d, 120, 80, false).
void RegisterAtMenuPoint(const std::string& name, PointRoutine run) {
    RegisterOnBook(name, [run = std::move(run)](html::Document& doc, const CommandArgs& a) {
        // The point is read from the main window's state when the command runs. Reading it at
        // registration would freeze the values of the start-up.
        run(doc, MainWin().MenuPointX, MainWin().MenuPointY, a);
    });
}

// These commands take no menu point: they are given only the document, and RemoveAllTables a flag
// as well.
void RegisterBookTableCommands() {
    RegisterOnBook("RemoveAllTables", [](html::Document& doc, const CommandArgs& a) {
        editops::RemoveAllTables(doc, ArgFlag(a, 0));
    });
    RegisterOnBook("ConvertSelectedElementsToTable", [](html::Document& doc, const CommandArgs&) {
        editops::ConvertSelectedElementsToTable(doc);
    });
    RegisterOnBook("PasteTable",
                   [](html::Document& doc, const CommandArgs&) { editops::PasteTable(doc); });
}

// Arguments: DeleteTable (cut flag), AddTableColumn and AddTableRow (1 after
// the clicked one, 0 as the first), AlignTable ("center" or ""),
// SetTableBorder (0 to 5), AlignTableText ("left", "center", "right").
void RegisterMenuPointTableCommands() {
    using namespace editops;
    RegisterAtMenuPoint("DeleteTable",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            DeleteTable(d, x, y, ArgFlag(a, 0));
                        });
    RegisterAtMenuPoint("CopyTable", [](html::Document& d, int32_t x, int32_t y,
                                        const CommandArgs&) { CopyTable(d, x, y); });
    RegisterAtMenuPoint("ConvertTableToText",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs&) {
                            ConvertTableToText(d, x, y);
                        });
    RegisterAtMenuPoint("AddTableColumn",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            // Only the number 1 gives true, which means after the clicked column;
                            // 0 and any other number give false.
                            AddTableColumn(d, x, y, ArgNumber(a, 0) == 1);
                        });
    RegisterAtMenuPoint("AddTableRow",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            // The same rule as for columns: 1 puts the row after the clicked one,
                            // any other number gives false.
                            AddTableRow(d, x, y, ArgNumber(a, 0) == 1);
                        });
    RegisterAtMenuPoint("DeleteTableColumn",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs&) {
                            DeleteTableColumn(d, x, y);
                        });
    RegisterAtMenuPoint("DeleteTableRows", [](html::Document& d, int32_t x, int32_t y,
                                              const CommandArgs&) { DeleteTableRows(d, x, y); });
    RegisterAtMenuPoint("AlignTable",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            // An empty text is a proper value here, not a missing argument, so it
                            // is passed on like "center".
                            AlignTable(d, x, y, ArgText(a, 0));
                        });
    RegisterAtMenuPoint("SetTableBorder",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            // The number goes on as it came; this step does not limit it to the
                            // range named above.
                            SetTableBorder(d, x, y, ArgNumber(a, 0));
                        });
    RegisterAtMenuPoint("AlignTableText",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs& a) {
                            AlignTableText(d, x, y, ArgText(a, 0));
                        });
    RegisterAtMenuPoint("AddTableCaption", [](html::Document& d, int32_t x, int32_t y,
                                              const CommandArgs&) { AddTableCaption(d, x, y); });
    RegisterAtMenuPoint("RemoveTableCaption",
                        [](html::Document& d, int32_t x, int32_t y, const CommandArgs&) {
                            RemoveTableCaption(d, x, y);
                        });
}

}  // namespace

// The table commands capture no window, unlike the commands that BindWindowServices registers with
// a reference to one. They reach the book only through the live document hook, which that function
// sets.
void RegisterTableCommands() {
    RegisterBookTableCommands();
    RegisterMenuPointTableCommands();
}

}  // namespace mainwin
