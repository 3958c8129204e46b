#pragma once
// Routines of other folders that the editing operations call: the
// corrector's and the picture dialog's work and two export checks, passed in
// at start-up. Without them a call logs one line and its caller takes the
// failure path, or does what the interface's own body says.
#include <cstdint>
#include <string>

#include "core/PassedIn.h"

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

// The corrector's work that the editing operations hand on: its markup
// builders, its element browser, its block search and its clipboard reading.
class ICorrectorWork {
  public:
    virtual ~ICorrectorWork() = default;
    // The floating toolbar's mirror of the symbol panel.
    virtual void SetCorrectorMirrorText(const std::string& /*text*/) {
        core::NotPassedIn("ICorrectorWork.SetCorrectorMirrorText", "corrector");
    }
    // The markup builder named by its routine ("FormatAsTitle" ...) rewrites
    // the markup in place into one book element; the alignment builder reads
    // `Alignment`.
    virtual void RunMarkupBuilder(const MarkupBuilderCall& /*call*/, std::string& /*html*/) {
        core::NotPassedIn("ICorrectorWork.RunMarkupBuilder", "corrector");
    }
    // The markup formatted again as the type of an existing element (given
    // by its outerHTML).
    virtual void ReformatElementByType(std::string& /*html*/,
                                       const std::string& /*elementOuterHtml*/) {
        core::NotPassedIn("ICorrectorWork.ReformatElementByType", "corrector");
    }
    // The empty opening and closing markup of a new element of the given
    // element's type.
    virtual void GetElementMarkup(const std::string& /*elementOuterHtml*/, std::string& /*opening*/,
                                  std::string& /*closing*/) {
        core::NotPassedIn("ICorrectorWork.GetElementMarkup", "corrector");
    }
    // The clipboard's content for a paste, with kind "Fc" for the program's
    // own format, else "NotFc" and the plain text. Without the corrector the
    // clipboard is read the same way.
    virtual std::string GetClipboardForPaste(std::string& kind) {
        return DefaultGetClipboardForPaste(kind);
    }
    // The element browser lists the book's elements again; without the
    // corrector nothing, as while the browser is closed.
    virtual void RefreshElementBrowser() {}
    // The source index of the text block at a client point, -1 when none;
    // the walk may turn from "left" to "right" and says so in `direction`.
    // Without the corrector: the paragraph-level book element under the
    // point, probing down over the page background.
    virtual int32_t FindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                          std::string& direction) {
        return DefaultFindBlockIndexAtPoint(doc, x, y, direction);
    }

    static std::string DefaultGetClipboardForPaste(std::string& kind);
    static int32_t DefaultFindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                                std::string& direction);
};
core::PassedIn<ICorrectorWork>& CorrectorWork();

// The picture dialog's work that a dropped picture and a double click on
// one hand on.
class IPictureDialogWork {
  public:
    virtual ~IPictureDialogWork() = default;
    // The picture copied under a fresh name into the book's work folder
    // (`toBook`) or the dialog's own, png and jpg as they are, others as jpg;
    // `path` becomes the copy's. Without the dialog it always goes into the
    // book's work folder.
    virtual bool PreparePictureForInsert(std::string& path, bool toBook) {
        return DefaultPreparePictureForInsert(path, toBook);
    }
    // The picture dialog opened on the selected picture.
    virtual void PictureEditDblClick() {
        core::NotPassedIn("IPictureDialogWork.PictureEditDblClick", "pictures");
    }

    static bool DefaultPreparePictureForInsert(std::string& path, bool toBook);
};
core::PassedIn<IPictureDialogWork>& PictureDialogWork();

// The VuviderBook export's reading of the cite markers.
class IFb2CiteIds {
  public:
    virtual ~IFb2CiteIds() = default;
    // The first id of the escaped cite markers in a line ("" when the
    // book-for-library option is off or none holds one).
    virtual std::string GetFirstCiteId(std::string& /*text*/, const std::string& /*startMarker*/,
                                       const std::string& /*endMarker*/, bool /*binary*/,
                                       bool /*more*/) {
        return core::NotPassedIn<std::string>("IFb2CiteIds.GetFirstCiteId", "fb2");
    }
};
core::PassedIn<IFb2CiteIds>& Fb2CiteIds();

// The second-reader export's test of a text held as UTF-8 bytes.
class IVisibleTextTest {
  public:
    virtual ~IVisibleTextTest() = default;
    // True when the text shows nothing visible (blanks, tabs, line ends,
    // no-break spaces and, on request, "&nbsp;" removed). Without the export:
    // the text library's byte test, which misses only the UTF-8 no-break space.
    virtual bool HasNoVisibleText(const std::string& text, bool removeNbsp, bool removeLineEnds);
};
core::PassedIn<IVisibleTextTest>& VisibleTextTest();

// Fills the slots of the lower folders (text library, book document) that
// these routines serve. The program calls it once at start-up.
void RegisterEditopsServices();

}  // namespace editops
