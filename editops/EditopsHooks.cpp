#include "editops/EditopsHooks.h"

#include "bookdoc/Html0Dialect.h"
#include "convert/WordPipelineHooks.h"
#include "editops/Html0Editing.h"
#include "editops/ImportPictures.h"
#include "editops/PictureDataBlocks.h"
#include "editops/StyleSheetCheck.h"
#include "editops/TableText.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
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

namespace {

// The word-processor pipeline's pictures: a tag without source goes, a
// missing picture keeps its tag unless it is a web picture with "?id=".
void BindWordPipelineServices() {
    convert::WordPipelineHooks& word = convert::WordHooks();
    word.ConvertLinkedIdsToAnchors = &ConvertLinkedIdsToAnchors;
    word.TableRowsToEscapedParagraphs = &TableRowsToEscapedParagraphs;
    word.FindCssClassesWithProperty = &FindCssClassesWithProperty;
    word.RelocateWordPicture = [](const std::string& tag, int32_t& counter, bool shortForm) {
        RelocateRequest request;
        request.Prefix = "WordFc_";
        request.DropWithoutSrc = true;
        request.DropWebWithIdQuery = true;
        request.WithoutAngles = true;
        request.BinaryAttributeNames = true;
        request.ShortForm = shortForm;
        return RelocateImgTagPicture(tag, counter, request);
    };
}

}  // namespace

void RegisterEditopsServices() {
    textlib::TextLib().ReplaceNonStandardHtmlCodes = &ReplaceNonStandardHtmlCodes;
    static Html0Editing html0;
    bookdoc::Html0Editing().Use(&html0);
    importers::TxtImportHook().MakeImgTagForPictureFile = &MakeImgTagForPictureFile;
    BindWordPipelineServices();
}

}  // namespace editops
