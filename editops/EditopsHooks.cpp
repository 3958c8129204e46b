/*
 * Joins the editing operations to the other folders in both directions. Each accessor hands out
 * one holder, through which callers here reach work that a higher folder passes in, and the
 * constants below list these holders at program start. In the other direction,
 * RegisterEditopsServices puts this folder's own objects into slots of the text library, the
 * importers, the converter and the book document. Until it has run, those slots hold nothing from
 * here.
 */
#include "editops/EditopsHooks.h"

#include "bookdoc/Html0Dialect.h"
#include "convert/WordPipelineHooks.h"
#include "core/ServiceSlot.h"
#include "editops/Html0Editing.h"
#include "editops/ImportPictures.h"
#include "editops/PictureDataBlocks.h"
#include "editops/StyleSheetCheck.h"
#include "editops/TableText.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
#include "editops/WorkForLowerFolders.h"
#include "importers/TxtImport.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace editops {

bool IVisibleTextTest::HasNoVisibleText(const std::string& text, bool removeNbsp,
                                        bool removeLineEnds) {
    return textlib::IsEmptyText(text, removeNbsp, removeLineEnds);
}

core::PassedIn<ICorrectorWork>& CorrectorWork() {
    // Built on the first call, so another source file's static initialiser can ask for the holder
    // whatever the order in which the files are initialised.
    static core::PassedIn<ICorrectorWork> holder{"ICorrectorWork", "corrector"};
    return holder;
}

core::PassedIn<IPictureDialogWork>& PictureDialogWork() {
    static core::PassedIn<IPictureDialogWork> holder{"IPictureDialogWork", "pictures"};
    return holder;
}

core::PassedIn<IFb2CiteIds>& Fb2CiteIds() {
    static core::PassedIn<IFb2CiteIds> holder{"IFb2CiteIds", "fb2"};
    return holder;
}

core::PassedIn<IVisibleTextTest>& VisibleTextTest() {
    static core::PassedIn<IVisibleTextTest> holder{"IVisibleTextTest", "reader2"};
    return holder;
}

namespace {
// Lists the holders at program start.
[[maybe_unused]] const bool CorrectorWorkListed = core::ListSlotsAtStart(&CorrectorWork);
[[maybe_unused]] const bool PictureDialogWorkListed = core::ListSlotsAtStart(&PictureDialogWork);
[[maybe_unused]] const bool CiteIdsListed = core::ListSlotsAtStart(&Fb2CiteIds);
[[maybe_unused]] const bool VisibleTextListed = core::ListSlotsAtStart(&VisibleTextTest);
}  // namespace

void RegisterEditopsServices() {
    // The slots get bare addresses, so the objects are static: a plain local would be gone when
    // this function returns.
    static TypographicReferences references;
    textlib::TypographicReferences().Use(&references);
    static ImportPictureTags pictureTags;
    importers::ImportPictureTags().Use(&pictureTags);
    static WordPipelineEditing wordEditing;
    convert::WordPipelineEditing().Use(&wordEditing);
    static Html0Editing html0;
    bookdoc::Html0Editing().Use(&html0);
}

}  // namespace editops
