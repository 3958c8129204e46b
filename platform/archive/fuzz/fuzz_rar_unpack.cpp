// Arbitrary bytes as a rar archive: tested, then extracted entry by entry
// with the program's caps as the archive input does; no entry may land
// outside the unpack folder.
#include "platform/archive/ArchiveNames.h"
#include "platform/archive/RarArchive.h"
#include "platform/archive/fuzz/ArchiveFuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static archives::fuzzing::ScratchFolder folder;
    const std::string path = folder.PutArchive(data, size);
    archives::RarReader rar;
    if (rar.Open(path) != archives::RarOk) return 0;
    rar.SetSizeCaps(8u << 20, 16u << 20);
    std::string name, relative;
    for (int entries = 0; entries < 10000 && rar.ReadHeader(name) == archives::RarOk; ++entries) {
        if (!archives::SafeEntryPath(name, relative)) continue;
        const int code = rar.ProcessFile(folder.Out() + "/" + relative);
        if (code == archives::RarEntryCapPassed || code == archives::RarSizeCapPassed) break;
    }
    if (!folder.OnlyOutAndInput()) __builtin_trap();
    return 0;
}
