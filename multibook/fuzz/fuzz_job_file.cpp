// Arbitrary bytes as a MultiBook job file: read, put into a job as the window
// does, shown in the job table, taken back from the table and saved again.
// The saved file must read back as the job it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "multibook/JobFile.h"
#include "platform/html/Dom.h"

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

// The texts the user may edit come back from the table the window shows. The
// table is a windows-1251 page: a byte that is no character there (0x98)
// cannot come back as it was, so such a file skips the table.
void ThroughTheTable(multibook::MultiBookJobState& job, const std::string& text) {
    if (text.find('\x98') != std::string::npos) return;
    html::Document doc(1251);
    doc.Load(multibook::BuildJobPage(job, job.JobTableCharset), 1251);
    multibook::CollectJobTable(job, doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    multibook::LoadedJob loaded;
    std::string error;
    if (!multibook::ParseJobFileText(text, loaded, error)) return 0;
    multibook::MultiBookJobState job;
    multibook::ApplyLoadedJob(job, loaded);
    ThroughTheTable(job, text);
    const std::string saved = multibook::BuildJobFileText(job, loaded.Settings);
    multibook::LoadedJob again;
    if (!multibook::ParseJobFileText(saved, again, error) || !SameJob(loaded, again)) std::abort();
    return 0;
}
