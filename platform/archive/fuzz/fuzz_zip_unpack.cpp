// Arbitrary bytes as a zip archive, unpacked with the program's caps; no
// entry may land outside the unpack folder.
#include "platform/archive/ZipArchive.h"
#include "platform/archive/fuzz/ArchiveFuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static archives::fuzzing::ScratchFolder folder;
    archives::LeftOutEntries leftOut;
    archives::ZipUnpackRequest request;
    request.ArchivePath = folder.PutArchive(data, size);
    request.TargetFolder = folder.Out();
    request.SizeCap = 16u << 20;
    request.EntryCap = 8u << 20;
    request.LeftOut = &leftOut;
    archives::UnpackZip(request);
    if (!folder.OnlyOutAndInput()) __builtin_trap();
    return 0;
}
