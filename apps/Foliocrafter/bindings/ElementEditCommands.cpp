// Delete, cut, copy and paste of the editor in the command table: the edit
// menu's items reach them by these names, the book view's keys share their
// work through the window's editing commands.
#include "apps/Foliocrafter/bindings/BookCommandWork.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "core/SettingsStore.h"
#include "editops/ElementClipboard.h"
#include "editops/Paste.h"
#include "mainwin/Commands.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace mainwin {

const char* const ElementEditCommandNames[4] = {"DeleteSelectedContent", "CutCopySelection",
                                                "Paste", "PasteFromClipboard"};

void PasteOwnWay(html::Document& doc, BookWindowServices& w, bool asText) {
    editops::PasteRequest request;
    request.AsText = asText;
    request.PasteBrowser = w.PasteBrowser();
    request.MouseUpPointX = MainWin().MouseUpPointX;
    request.MouseUpPointY = MainWin().MouseUpPointY;
    editops::PasteFromClipboard(doc, request);
}

// Arguments: DeleteSelectedContent (cancel event, backward), CutCopySelection
// (cut, for drag), PasteFromClipboard (as text). "Paste" is the menu item's:
// the program's own paste while an import setting keeps the book's format,
// else the browser's.
void RegisterElementEditCommands(BookWindowServices& w) {
    auto onBook = [&w](auto run) {
        return [&w, run](const CommandArgs& a) {
            if (html::Document* doc = w.BookDocument()) run(*doc, a);
        };
    };
    RegisterCommand("DeleteSelectedContent", onBook([](html::Document& d, const CommandArgs& a) {
                        editops::DeleteSelectedContent(d, ArgFlag(a, 0), ArgFlag(a, 1));
                    }));
    RegisterCommand("CutCopySelection", onBook([](html::Document& d, const CommandArgs& a) {
                        editops::CutCopySelection(d, ArgFlag(a, 0), ArgFlag(a, 1));
                    }));
    RegisterCommand("PasteFromClipboard", onBook([&w](html::Document& d, const CommandArgs& a) {
                        PasteOwnWay(d, w, ArgFlag(a, 0));
                    }));
    RegisterCommand("Paste", onBook([&w](html::Document& d, const CommandArgs&) {
                        const core::SettingsState& s = core::Settings();
                        if (s.KeepBookFormat || s.ReformatHTML)
                            PasteOwnWay(d, w, false);
                        else
                            html::ExecCommand(&d, "Paste");
                    }));
}

}  // namespace mainwin
