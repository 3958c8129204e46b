#include "bookimage/BookImageBindings.h"

#include "bookimage/BookImageState.h"
#include "textlib/LanguageDetect.h"

namespace bookimage {

void BindBookImageServices() {
    textlib::LanguageDetectGlobals().MultiBookImageRun = [] {
        return BookImage().MultiBookImageRunning;
    };
}

}  // namespace bookimage
