/*
 * Carries requests of the book routines up to the folders that do the work, adding the state those
 * routines are not given: the current session, or the extension of the open book. Most calls pass
 * straight through, and changed HTML comes back in the caller's own string. The keyboard layout is
 * the exception, as it is worked out here from the key event in progress.
 */
#include "apps/Foliocrafter/bindings/BookdocServices.h"

#include "bookdoc/LiveDocument.h"
#include "convert/HtmlTextExtraction.h"
#include "core/BookSession.h"
#include "editops/PictureDataBlocks.h"
#include "editops/Transforms.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/Fb2Kept.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "pictures/PictureUtilities.h"
#include "platform/html/Dom.h"
#include "readview/ReaderMode.h"

namespace mainwin {

void BookMakerServices::PrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks) {
    editops::PrepareBookHtmlForSave(html, quiet, dropPageBreaks);
}

void BookMakerServices::AppendFb2DescriptionSpan(std::string& html) {
    importers::AppendFb2DescriptionSpan(core::Session(), html);
}

void BookMakerServices::MakePictureDataBlocks(std::string& html, std::string& blocks,
                                              bool keepPictureSizes,
                                              const std::string& workFolder) {
    editops::MakePictureDataBlocks(html, blocks, keepPictureSizes, workFolder);
}

// The soft-hyphen pass for the own book file.
void BookMakerServices::InsertSoftHyphens(std::string& html) {
    hyphen::InsertSoftHyphens(html, false, false, false);
}

std::string BookMakerServices::CheckPictureForPreview(const std::string& path, float left,
                                                      float top) {
    return pictures::CheckPictureForPreview(path, left, top);
}

void BookMakerServices::RefreshBookMakerWindows(bool keepFocus) {
    // The namespace is needed, since the member of the same name hides the free function that also
    // takes the session.
    mainwin::RefreshBookMakerWindows(core::Session(), keepFocus);
}

void BookMakerServices::ShowHideReaderOverlays(const std::string& showOrHide) {
    readview::ShowHideReaderOverlays(showOrHide);
}

void Html0Queries::ExtractTextFromHtml(std::string& html, bool removeAllTags, bool convertOnly,
                                       bool skipConversion) {
    // The braces fill the options by position, so the order of the three flags has to match the
    // fields of the options type.
    convert::ExtractTextFromHtml(html, {removeAllTags, convertOnly, skipConversion},
                                 MainWin().Book.InputExtension);
}

// The layout as the key handler tells it: Shift+comma and Shift+period give
// "<" and ">" on the US layout only. Outside such a key the US layout is
// assumed.
std::string Html0Queries::KeyboardLayoutName() {
    // A missing hook gives null here instead of a failed call, and without a document or a current
    // event the answer is the US layout.
    const html::Document* doc = bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
    const html::Event* e = doc ? doc->CurrentEvent() : nullptr;
    const bool angleKey =
        e && e->Type == "keydown" && e->ShiftKey && (e->KeyCode == 188 || e->KeyCode == 190);
    // A true angleKey already proves that the event exists, so its key can be read. Shift with
    // code 188 and the key ";" gives "00000000"; the same code with "<" falls through to
    // "00000409".
    if (angleKey && e->Key != "<" && e->Key != ">") return "00000000";
    return "00000409";
}

}  // namespace mainwin
