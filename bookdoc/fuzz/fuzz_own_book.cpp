// Opens arbitrary bytes as an own book file, in load and in view mode, inside
// a temporary program folder; nothing may be written outside its book folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/OwnBookUnpack.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/FileSystem.h"
#include "textlib/HtmlTextState.h"

namespace {
core::TempProgramFolder& Folder() {
    static core::TempProgramFolder folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::TempProgramFolder& dir = Folder();
    const std::string book = dir / "book";
    core::FileOperation(core::FaDeleteFolderTree, book);
    core::MakeDir(book);
    bookdoc::ResetOwnBook();
    core::Session().BookFolder = book;
    core::Session().BookName = "fuzz";
    const std::string source = dir / "in.html0";
    core::WriteWholeFile(source, std::string(reinterpret_cast<const char*>(data), size));

    std::string folder;
    bookdoc::Html0ToHtml0(core::Session(), source, core::JoinPath(book, "fuzz.html0"), folder,
                          false, false);
    folder.clear();
    bookdoc::Html0ToHtml0(core::Session(), source, core::JoinPath(book, "view.htm"), folder, true,
                          true);

    bookdoc::FcHeaderFields fields;
    std::string text = std::string(reinterpret_cast<const char*>(data), size);
    bookdoc::ReadFcFileHeader("", true, text, fields);
    bookdoc::RemoveFcHeader(text);

    // Only the program folder's own entries may exist beside the book folder.
    for (const auto& e : winapi::FindEntries(dir.Fs(), "*")) {
        if (e.name == "." || e.name == ".." || e.name == "book" || e.name == "in.html0" ||
            e.name == core::ErrorLogName)
            continue;
        __builtin_trap();
    }
    return 0;
}
