// Arbitrary bytes as the downloader's settings record, read over the model as
// at start-up and written again. A record written from a read model must read
// back to the same model: writing it a second time gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shelfscope/FetchmoorSettings.h"

namespace {

std::string Written(const shelfscope::FetchmoorModel& m) {
    return shelfscope::EncodeSettingsRecord(m, m.settings.proxyPassword);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    shelfscope::FetchmoorModel read;
    shelfscope::DecodeSettingsRecord(std::string(reinterpret_cast<const char*>(data), size), read);
    const std::string first = Written(read);
    shelfscope::FetchmoorModel again;
    if (!shelfscope::DecodeSettingsRecord(first, again)) std::abort();
    if (Written(again) != first) std::abort();
    return 0;
}
