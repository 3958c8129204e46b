// Arbitrary bytes as Formshifter.ini, read at start-up over the defaults. A
// record written from what was read must read back to the same record:
// writing it a second time gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/ShifterState.h"

namespace {
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string first = formshifter::EncodeSettings(formshifter::DecodeSettings(bytes));
    if (formshifter::EncodeSettings(formshifter::DecodeSettings(first)) != first) std::abort();
    // The same bytes as the file the start-up reads.
    Folder();
    formshifter::ResetShifter();
    // A new file: one that replaces another is flushed to the disk.
    core::FileOperation(core::FaDeleteFiles, formshifter::SettingsFilePath());
    core::WriteWholeFile(formshifter::SettingsFilePath(), bytes);
    formshifter::ReadSettingsRecord();
    return 0;
}
