// Arbitrary bytes as the settings record, read over the defaults as at
// start-up. A record that reads must be written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "leafsprout/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    leafsprout::SettingsRecord read = leafsprout::DefaultSettingsRecord();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!leafsprout::DecodeSettingsRecord(bytes, read)) return 0;
    leafsprout::SettingsRecord again;
    if (!leafsprout::DecodeSettingsRecord(leafsprout::EncodeSettingsRecord(read), again) ||
        !(again == read))
        std::abort();
    return 0;
}
