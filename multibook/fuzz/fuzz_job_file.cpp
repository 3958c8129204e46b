// Arbitrary bytes as a MultiBook job file: read, put into a job as the window
// does, saved again and read back. The saved file must read back as the job
// it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "multibook/JobFile.h"

namespace {

bool SameJob(const multibook::LoadedJob& a, const multibook::LoadedJob& b) {
    if (a.Settings.PathOut != b.Settings.PathOut ||
        a.Settings.OutFileType != b.Settings.OutFileType ||
        a.Settings.ShelfStyle != b.Settings.ShelfStyle ||
        a.Settings.Language != b.Settings.Language || a.Settings.Checks != b.Settings.Checks ||
        a.Widths != b.Widths)
        return false;
    return a.Rows == b.Rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    multibook::LoadedJob loaded;
    std::string error;
    if (!multibook::ParseJobFileText(text, loaded, error)) return 0;
    multibook::MultiBookJobState job;
    multibook::ApplyLoadedJob(job, loaded);
    const std::string saved = multibook::BuildJobFileText(job, loaded.Settings);
    multibook::LoadedJob again;
    if (!multibook::ParseJobFileText(saved, again, error) || !SameJob(loaded, again)) std::abort();
    return 0;
}
