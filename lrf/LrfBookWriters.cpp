/*
 * Passes each export request, by reference, to the writer of its style.
 */
#include "lrf/LrfBookWriters.h"

#include "lrf/LrfVerySimple.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsSimpleWriter.h"

namespace lrf {

void LrfBookWriters::MakeVerySimpleLrf(LrfExportRequest& request) {
    // Without lrf:: the name would find this method and recurse without end.
    lrf::MakeVerySimpleLrf(request);
}

void LrfBookWriters::MakeSimpleLrf(LrfExportRequest& request) {
    MakeSimpleLrfBook(request);
}

void LrfBookWriters::MakeAdvancedLrf(LrfExportRequest& request) {
    MakeAdvancedLrfBook(request);
}

}  // namespace lrf
