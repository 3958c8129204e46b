// Arbitrary bytes as the files Formshifter reads for their text or their
// name: a Word document through its own quick text reader (first byte even),
// or a VuviderBook file whose description names the book it is renamed to
// (odd). The text read lies within the document, and a renamed book stays in
// its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "formshifter/DocToText.h"
#include "formshifter/Fb2Functions.h"

namespace {
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string folder = Folder().Path();
    if (data[0] % 2 == 0) {
        const std::string path = Folder() / "book.doc";
        core::WriteWholeFile(path, bytes);
        std::string text;
        if (formshifter::QuickDocToText(path, text) && text.size() > bytes.size()) std::abort();
        return 0;
    }
    const std::string path = Folder() / "book.fb2";
    core::WriteWholeFile(path, bytes);
    for (const char* direction : {"", "lat"}) {
        const std::string renamed = formshifter::RenameFb2ByDescription(path, direction);
        if (renamed.empty()) continue;
        const std::string name = renamed.substr(folder.size() + 1);
        if (renamed.compare(0, folder.size() + 1, folder + "\\") != 0 ||
            name.find_first_of("\\/") != std::string::npos)
            std::abort();
        if (renamed != path) core::FileOperation(core::FaMoveFiles, renamed, path);
    }
    core::DeleteFiles(path);
    return 0;
}
