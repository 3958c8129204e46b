// Arbitrary bytes as Kyr.ini: decoded, and a record that reads must be
// written and read back to the same bytes; then the bytes as the file that
// the start-up reads over the defaults, with its checks of the values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/KyrSettings.h"
#include "kyr/fuzz/KyrFuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<kyr::KyrSettings> read = kyr::DecodeSettingsRecord(bytes)) {
        const std::string first = kyr::EncodeSettingsRecord(*read);
        const std::optional<kyr::KyrSettings> again = kyr::DecodeSettingsRecord(first);
        if (!again || kyr::EncodeSettingsRecord(*again) != first) std::abort();
    }
    kyr::fuzzing::KyrProgram& p = kyr::fuzzing::Program();
    p.Start();
    // A new file: one that replaces another is flushed to the disk.
    core::FileOperation(core::FaDeleteFiles, p.Path(kyr::SettingsFileName));
    core::WriteWholeFile(p.Path(kyr::SettingsFileName), bytes);
    kyr::RestoreKyrSettings(false);
    return 0;
}
