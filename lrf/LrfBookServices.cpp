/*
 * Forwards each service call of the LRF export to the module that does the work: pictures, the
 * opener, the text library or the book metadata. The class keeps no state of its own.
 */
#include "lrf/LrfBookServices.h"

#include "bookdoc/BookMetadata.h"
#include "core/MiscFunctions.h"
#include "pictures/DevicePictures.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"

namespace lrf {

bool LrfBookServices::MakeLrfThumbnail(const std::string& coverPath) {
    // The namespace is needed: inside the class the bare name finds this method, which would then
    // call itself without end.
    return pictures::MakeLrfThumbnail(coverPath);
}

bool LrfBookServices::MakeLrfCoverImage(const std::string& coverPath, int32_t& width,
                                        int32_t& height) {
    return pictures::MakeLrfCoverImage(coverPath, width, height);
}

bool LrfBookServices::OpenMadeBook(const std::string& bookPath) {
    return DefaultOpenMadeBook(bookPath);
}

int32_t LrfBookServices::CurrentCodePage() {
    return textlib::GetCurrentCodePage(true);
}

std::string LrfBookServices::AnnotationText() {
    return bookdoc::GetAnnotationText();
}

// The language of the book's own text, in the editor's code page, whatever
// the book-language setting says.
std::string LrfBookServices::BookLanguageCode() {
    return textlib::DetectBookLanguageCode(core::CurrentBookFile());
}

}  // namespace lrf
