/*
 * Carries calls that arrive through the interfaces of the text library, the importers and the Word
 * conversion over to the free functions of this folder. The adapters keep no state of their own,
 * and arguments taken by reference are handed on by reference, so the routines work directly on
 * the caller's strings and counters. Nearly all of them forward their arguments unchanged; the
 * relocation of Word pictures also fills in a request and picks the book.
 */
#include "editops/WorkForLowerFolders.h"

#include "core/BookSession.h"
#include "editops/ImportPictures.h"
#include "editops/StyleSheetCheck.h"
#include "editops/TableText.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"

namespace editops {

// The namespace in front of the call is needed here and in the other methods that share a name
// with their routine. Without it the name would find the member itself, and the call would not
// reach the free function.
void TypographicReferences::ReplaceNonStandardHtmlCodes(std::string& text, bool quiet,
                                                        bool dashes) {
    editops::ReplaceNonStandardHtmlCodes(text, quiet, dashes);
}

void ImportTextEditing::ReplaceFarHtmlCodesByAscii(std::string& text, bool quiet) {
    editops::ReplaceFarHtmlCodesByAscii(text, quiet);
}

void ImportTextEditing::ReplaceFarUtf8Codes(std::string& text, bool quiet, bool dashesAsReferences,
                                            bool leaveDashes) {
    editops::ReplaceFarUtf8Codes(text, quiet, dashesAsReferences, leaveDashes);
}

// Both html and counter are the caller's own variables, so a change the routine makes to them is
// seen after the return, beside the returned string.
std::string ImportTextEditing::InsertTocIntoHtml(std::string& html, int32_t minGap,
                                                 int32_t& counter, const std::string& placeholder,
                                                 bool utf8Bytes, bool quiet, bool announce) {
    return editops::InsertTocIntoHtml(html, minGap, counter, placeholder, utf8Bytes, quiet,
                                      announce);
}

std::string ImportTextEditing::ExtractFb2NotesBlock(std::string& fb2) {
    return editops::ExtractFb2NotesBlock(fb2);
}

std::string ImportTextEditing::Fb2GenreToGenreName(const std::string& genre) {
    return editops::Fb2GenreToGenreName(genre);
}

void ImportTextEditing::ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag,
                                                  bool quiet, bool binaryCompare) {
    editops::ConvertLinkedIdsToAnchors(html, anchorTag, quiet, binaryCompare);
}

std::string ImportPictureTags::MakeImgTagForPictureFile(const std::string& picture,
                                                        std::string& target, bool nameOnly,
                                                        float maxWidth, float maxHeight) {
    return editops::MakeImgTagForPictureFile(picture, target, nameOnly, maxWidth, maxHeight);
}

// Runs the same routine as the importers' method of this name; exact takes the place that
// binaryCompare has there.
void WordPipelineEditing::ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag,
                                                    bool quiet, bool exact) {
    editops::ConvertLinkedIdsToAnchors(html, anchorTag, quiet, exact);
}

void WordPipelineEditing::TableRowsToEscapedParagraphs(std::string& table) {
    editops::TableRowsToEscapedParagraphs(table);
}

// The tag itself is read only. What becomes of it is the returned string, which the caller has to
// put in its place.
std::string WordPipelineEditing::RelocateWordPicture(const std::string& tag, int32_t& counter,
                                                     bool shortForm) {
    // These settings are fixed for Word pictures and only ShortForm comes from the caller. Fields
    // not named here keep the defaults of RelocateRequest.
    RelocateRequest request;
    request.Prefix = "WordFc_";
    request.DropWithoutSrc = true;
    request.WithoutAngles = true;
    request.BinaryAttributeNames = true;
    request.ShortForm = shortForm;
    // The processor's pictures go to the program's book.
    return RelocateImgTagPicture(core::Session(), tag, counter, request);
}

// The result comes back through names, the one argument that is not constant or a flag.
void WordPipelineEditing::FindCssClassesWithProperty(const std::string& css,
                                                     const std::string& property,
                                                     std::vector<std::string>& names, bool spanOnly,
                                                     bool skipKnown,
                                                     const std::vector<std::string>& known) {
    editops::FindCssClassesWithProperty(css, property, names, spanOnly, skipKnown, known);
}

}  // namespace editops
