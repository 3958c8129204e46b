#pragma once
// Small stand-ins for Typemill, written into Tools/Reader where the build
// puts the real one, and the files a build leaves.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"

namespace lrftest {

inline const char* const TypemillMakesNothing = "#!/bin/sh\nexit 3\n";
inline const char* const TypemillMakesEmptyBook = "#!/bin/sh\n: > \"$2\"\n";
// Keeps the document as the "book", so the output holds the compiled tmp.lrs.
inline const char* const TypemillKeepsDocument = "#!/bin/sh\ncp \"$1\" \"$2\"\n";

inline void WriteFakeTypemill(const char* script) {
    const std::filesystem::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
    std::filesystem::create_directories(tools);
    std::ofstream(tools / "Typemill", std::ios::binary) << script;
    std::filesystem::permissions(tools / "Typemill", std::filesystem::perms::owner_all);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::filesystem::path WorkFolder() {
    return core::ToFsPath(core::Globals().TmpOutFolder);
}

}  // namespace lrftest
