#include "editops/EditopsHooks.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/Html0Dialect.h"
#include "editops/PictureDataBlocks.h"
#include "editops/TableText.h"
#include "editops/Transforms.h"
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
    textlib::TextLib().ReplaceNonStandardHtmlCodes = &ReplaceNonStandardHtmlCodes;
    bookdoc::Html0Services().RemoveTemporaryAnchors = &RemoveTemporaryAnchors;
    bookdoc::Html0Services().ReplaceTablesWithParagraphs = &ReplaceTablesWithParagraphs;
    bookdoc::MakerHooks().PrepareBookHtmlForSave = &PrepareBookHtmlForSave;
    bookdoc::MakerHooks().MakePictureDataBlocks = &MakePictureDataBlocks;
}

}  // namespace editops
