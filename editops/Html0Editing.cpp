/*
 * Hands the html0 routines' requests on to this folder's free functions and keeps no state, so the
 * text and the counter they change stay the caller's.
 */
#include "editops/Html0Editing.h"

#include "editops/ImportPictures.h"
#include "editops/TableText.h"
#include "editops/Transforms.h"

namespace editops {

void Html0Editing::RemoveTemporaryAnchors(std::string& html) {
    // The qualifier is needed: the bare name would find this method and recurse.
    editops::RemoveTemporaryAnchors(html);
}

void Html0Editing::ReplaceTablesWithParagraphs(std::string& html) {
    editops::ReplaceTablesWithParagraphs(html);
}

// The imported text's pictures: a tag whose picture is missing goes.
std::string Html0Editing::RelocateImgTagPicture(core::BookSession& book, const std::string& imgTag,
                                                int32_t& counter, const std::string& prefix) {
    RelocateRequest request;
    request.Prefix = prefix;
    request.DropWithoutSrc = true;
    return editops::RelocateImgTagPicture(book, imgTag, counter, request);
}

}  // namespace editops
