// Arbitrary bytes as the downloader's settings record, read over the model as
// at start-up (the stored password unsealed) and written again. A record
// written from a read model must read back to the same model: writing it a
// second time gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shelfscope/FetchmoorSettings.h"

namespace {

std::string Written(const shelfscope::FetchmoorModel& m) {
    return shelfscope::EncodeSettingsRecord(m, m.settings.proxyPassword);
}

std::string& KeyFolder() {
    static std::string folder;
    return folder;
}

void RemoveKeyFolder() {
    std::error_code ec;
    std::filesystem::remove_all(KeyFolder(), ec);
}

}  // namespace

// The sealing key is made in a folder of this run, not in the user's own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/fc-fetchmoor-key-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    KeyFolder() = folder;
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::atexit(RemoveKeyFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    shelfscope::FetchmoorModel read;
    shelfscope::DecodeSettingsRecord(std::string(reinterpret_cast<const char*>(data), size), read);
    (void)shelfscope::UnsealPassword(read.settings.proxyPassword);
    const std::string first = Written(read);
    shelfscope::FetchmoorModel again;
    if (!shelfscope::DecodeSettingsRecord(first, again)) std::abort();
    if (Written(again) != first) std::abort();
    return 0;
}
