// Unpacks arbitrary bytes as a Rocket container inside a temporary program
// folder; nothing may be written outside the target folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bookdoc/OwnBookHost.h"
#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/FileSystem.h"

namespace {
// The folder is made on the first call and shared by the later runs in the process, so a run has
// to clear what the one before it left.
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::TempProgramFolder& dir = Folder();
    const std::string out = dir / "out";
    // Both output folders go first, since files left from an earlier input could change what this
    // one does.
    core::FileOperation(core::FaDeleteFolderTree, out);
    core::FileOperation(core::FaDeleteFolderTree, dir / "Tools");
    bookdoc::ResetOwnBook();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string rb = dir / "in.rb";
    core::WriteWholeFile(rb, bytes);

    std::vector<bookdoc::RbEntry> entries;
    if (bookdoc::ReadRbTable(bytes, entries)) {
        std::string_view stored;
        for (const auto& e : entries) bookdoc::RbEntryBytes(bytes, e, stored);
    }
    // Unpacking is tried even when the table above did not read, so broken tables reach it too.
    bookdoc::UnpackRbFile(rb, out, true);
    bookdoc::GetRbBodyName(rb);
    bookdoc::ExtractRbFonts(rb);

    // Only names directly in the program folder are compared; what lies inside out and Tools is
    // not looked at.
    for (const auto& e : winapi::FindEntries(dir.Fs(), "*")) {
        if (e.name == "." || e.name == ".." || e.name == "out" || e.name == "Tools" ||
            e.name == "in.rb" || e.name == core::ErrorLogName)
            continue;
        __builtin_trap();
    }
    return 0;
}
