// Arbitrary bytes as Shelfscope.ini: a record that reads must be written and
// read back to the same bytes; then the bytes as the file that the start-up
// reads over the defaults (the search pane kept inside the window).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "shelfscope/BrowserState.h"

namespace {
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    shelfscope::BrowserSettingsRecord read = shelfscope::DefaultBrowserSettings(15, 15);
    if (shelfscope::DecodeBrowserSettings(bytes, read)) {
        const std::string first = shelfscope::EncodeBrowserSettings(read);
        shelfscope::BrowserSettingsRecord again;
        if (!shelfscope::DecodeBrowserSettings(first, again) ||
            shelfscope::EncodeBrowserSettings(again) != first)
            std::abort();
    }
    Folder();
    shelfscope::ResetBrowser();
    // A new file: one that replaces another is flushed to the disk.
    core::FileOperation(core::FaDeleteFiles, shelfscope::Browser().RecordPath());
    core::WriteWholeFile(shelfscope::Browser().RecordPath(), bytes);
    shelfscope::RestoreBrowserSettings();
    return 0;
}
