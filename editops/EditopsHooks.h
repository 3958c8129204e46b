#pragma once
// Routines of other folders that the editing operations call. Each folder
// binds its own at start-up; an empty slot logs one line and its caller takes
// the failure path.
#include <cstdint>
#include <string>

#include "core/ServiceSlot.h"

namespace html {
class Document;
}

namespace editops {

// Which markup builder of the corrector runs, and its arguments.
struct MarkupBuilderCall {
    std::string Builder;
    bool KeepStyles = false;
    std::string Alignment;  // "left", "center" or "right" for FormatAsAlignment
};

struct EditopsHooks {
    // The importers: the html0 markup of an FB2 text (fragment flag, no-sections
    // flag).
    core::ServiceSlot<std::string(std::string& fb2, bool fragment, bool noSections)>
        ConvertFb2BodyToHtml0{"EditopsHooks.ConvertFb2BodyToHtml0", "importers"};
    // The VuviderBook export: the first id of the escaped cite markers in a
    // line ("" when the book-for-library option is off or none holds one).
    core::ServiceSlot<std::string(std::string& text, const std::string& startMarker,
                                  const std::string& endMarker, bool binary, bool more)>
        GetFirstCiteId{"EditopsHooks.GetFirstCiteId", "fb2"};
    // The corrector: the floating toolbar's mirror of the symbol panel.
    core::ServiceSlot<void(const std::string& text)> SetCorrectorMirrorText{
        "EditopsHooks.SetCorrectorMirrorText", "corrector"};
    // The second-reader export: true when a text held as UTF-8 bytes shows
    // nothing visible (blanks, tabs, line ends, no-break spaces and, on
    // request, "&nbsp;" removed). Stand-in: the text library's byte test,
    // which misses only the UTF-8 no-break space.
    core::ServiceSlot<bool(const std::string& text, bool removeNbsp, bool removeLineEnds)>
        HasNoVisibleText{"EditopsHooks.HasNoVisibleText", "reader2", &DefaultHasNoVisibleText};

    // The corrector: the markup builder named by its routine ("FormatAsTitle"
    // ...) rewrites the markup in place into one book element; the alignment
    // builder reads `Alignment`.
    core::ServiceSlot<void(const MarkupBuilderCall& call, std::string& html)> RunMarkupBuilder{
        "EditopsHooks.RunMarkupBuilder", "corrector"};
    // The corrector: the markup formatted again as the type of an existing
    // element (given by its outerHTML).
    core::ServiceSlot<void(std::string& html, const std::string& elementOuterHtml)>
        ReformatElementByType{"EditopsHooks.ReformatElementByType", "corrector"};
    // The corrector: the empty opening and closing markup of a new element of
    // the given element's type.
    core::ServiceSlot<void(const std::string& elementOuterHtml, std::string& opening,
                           std::string& closing)>
        GetElementMarkup{"EditopsHooks.GetElementMarkup", "corrector"};
    // The corrector: the clipboard's content for a paste, with kind "Fc" for
    // the program's own format, else "NotFc" and the plain text. Stand-in:
    // DefaultGetClipboardForPaste, which reads the clipboard the same way.
    core::ServiceSlot<std::string(std::string& kind)> GetClipboardForPaste{
        "EditopsHooks.GetClipboardForPaste", "corrector", &DefaultGetClipboardForPaste};
    // The corrector: the element browser lists the book's elements again.
    // Stand-in: nothing, as while the browser is closed.
    core::ServiceSlot<void()> RefreshElementBrowser{"EditopsHooks.RefreshElementBrowser",
                                                    "corrector", core::NothingToDo};
    // The corrector: the source index of the text block at a client point,
    // -1 when none; the walk may turn from "left" to "right" and says so in
    // `direction`. Stand-in: DefaultFindBlockIndexAtPoint, the paragraph-level
    // book element under the point, probing down over the page background.
    core::ServiceSlot<int32_t(html::Document& doc, int32_t x, int32_t y, std::string& direction)>
        FindBlockIndexAtPoint{"EditopsHooks.FindBlockIndexAtPoint", "corrector",
                              &DefaultFindBlockIndexAtPoint};
    // The picture dialog: the picture copied under a fresh name into the
    // book's work folder (`toBook`) or the dialog's own, png and jpg as they
    // are, others as jpg; `path` becomes the copy's. Stand-in:
    // DefaultPreparePictureForInsert, which always copies into the book's
    // work folder.
    core::ServiceSlot<bool(std::string& path, bool toBook)> PreparePictureForInsert{
        "EditopsHooks.PreparePictureForInsert", "pictures", &DefaultPreparePictureForInsert};
    // The picture dialog opened on the selected picture.
    core::ServiceSlot<void()> PictureEditDblClick{"EditopsHooks.PictureEditDblClick", "pictures"};

    static bool DefaultHasNoVisibleText(const std::string& text, bool removeNbsp,
                                        bool removeLineEnds);
    static std::string DefaultGetClipboardForPaste(std::string& kind);
    static int32_t DefaultFindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                                std::string& direction);
    static bool DefaultPreparePictureForInsert(std::string& path, bool toBook);
};

EditopsHooks& Hooks();
void ResetHooks();

// Fills the slots of the lower folders (text library, book document) that
// these routines serve. The program calls it once at start-up.
void RegisterEditopsServices();

}  // namespace editops
