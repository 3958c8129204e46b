#include "bookimage/BookImageBindings.h"

#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/Pagination.h"

namespace bookimage {

void BindBookImageServices() {
    PageSteps().CaptureBookImagePages = CaptureBookImagePages;
}

}  // namespace bookimage
