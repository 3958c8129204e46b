#include "bookimage/BookImageBindings.h"

#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/Pagination.h"
#include "textlib/LanguageDetect.h"

namespace bookimage {

void BindBookImageServices() {
    textlib::LanguageDetectGlobals().MultiBookImageRun = [] {
        return BookImage().MultiBookImageRunning;
    };
    PageSteps().CaptureBookImagePages = CaptureBookImagePages;
}

}  // namespace bookimage
