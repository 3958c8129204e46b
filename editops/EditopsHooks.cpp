#include "editops/EditopsHooks.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/Html0Dialect.h"
#include "convert/WordPipelineHooks.h"
#include "core/ServiceSlot.h"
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
    static TypographicReferences references;
    textlib::TypographicReferences().Use(&references);
    bookdoc::Html0Services().RemoveTemporaryAnchors = &RemoveTemporaryAnchors;
    bookdoc::Html0Services().ReplaceTablesWithParagraphs = &ReplaceTablesWithParagraphs;
    bookdoc::MakerHooks().PrepareBookHtmlForSave = &PrepareBookHtmlForSave;
    bookdoc::MakerHooks().MakePictureDataBlocks = &MakePictureDataBlocks;
    // The imported text's pictures: a tag whose picture is missing goes.
    bookdoc::Html0Services().RelocateImgTagPicture = [](const std::string& tag, int32_t& counter,
                                                        const std::string& prefix) {
        RelocateRequest request;
        request.Prefix = prefix;
        request.DropWithoutSrc = true;
        request.DropWhenMissing = true;
        return RelocateImgTagPicture(tag, counter, request);
    };
    static ImportPictureTags pictureTags;
    importers::ImportPictureTags().Use(&pictureTags);
    static WordPipelineEditing wordEditing;
    convert::WordPipelineEditing().Use(&wordEditing);
}

}  // namespace editops
