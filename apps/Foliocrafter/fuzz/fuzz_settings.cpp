// Arbitrary bytes as the settings file or the reader device's settings file
// (chosen by the first byte), read at start-up.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    mainwin::fuzzing::Program().PutInput("unused", data, 0);
    const bool device = (data[0] & 1) != 0;
    const std::string& file =
        device ? core::Globals().ReaderSettingsFile : core::Globals().SettingsFile;
    core::WriteWholeFile(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    core::SettingsHost host;
    if (device)
        core::LoadDeviceSettings(false);
    else
        core::RestoreSettings(host, false, false);
    return 0;
}
