#pragma once
// Small stand-ins for Typemill, written into Tools/Reader where the build
// puts the real one, the files a build leaves and the golden documents.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "platform/winapi/CodePages.h"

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

// A made document (UTF-16LE with its byte-order mark) as UTF-8, with the
// day's date and time masked.
inline std::string ReadableLrs(const std::string& utf16) {
    std::string text = winapi::Utf16LeToUtf8(utf16.substr(2));
    text = std::regex_replace(text, std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"),
                              "DATE TIME");
    return std::regex_replace(text, std::regex("\\d{4}-\\d\\d-\\d\\d"), "DATE");
}

// The golden file of the test data; with FC_UPDATE_GOLDEN=1 it is written
// from `text` first.
inline std::string GoldenText(const std::string& name, const std::string& text) {
    const std::string path = std::string(FC_TEST_DATA) + "/" + name;
    if (const char* update = std::getenv("FC_UPDATE_GOLDEN"); update && *update == '1')
        std::ofstream(path, std::ios::binary) << text;
    return ReadBytes(path);
}

inline std::filesystem::path WorkFolder() {
    return core::ToFsPath(core::Globals().TmpOutFolder);
}

}  // namespace lrftest
