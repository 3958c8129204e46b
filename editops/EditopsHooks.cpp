#include "editops/EditopsHooks.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/Html0Dialect.h"
#include "convert/WordPipelineHooks.h"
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

bool EditopsHooks::DefaultHasNoVisibleText(const std::string& text, bool removeNbsp,
                                           bool removeLineEnds) {
    return textlib::IsEmptyText(text, removeNbsp, removeLineEnds);
}

EditopsHooks& Hooks() {
    static EditopsHooks hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool EditopsSlotsListed = core::ListSlotsAtStart(&Hooks);
}  // namespace

void ResetHooks() {
    Hooks() = EditopsHooks();
}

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
