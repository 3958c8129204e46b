#pragma once
// The LRS to LRF compiler of the Typemill program.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lrsconv/lrfcommon/LrfBytes.h"

namespace typemill {

struct CompileResult {
    bool Ok = false;                    // false: no book may be written
    lrfcommon::Bytes Book;              // the LRF file when Ok
    std::vector<std::string> Messages;  // the lines the program prints, in order
};

// Compiles an LRS source given as UTF-16 code units. Pictures, fonts and the
// thumbnail are read from `sourceFolder` and the folders below it only.
CompileResult CompileLrs(std::u16string_view source, const std::filesystem::path& sourceFolder);

// The LRS file's bytes as UTF-16LE code units (an odd last byte is dropped).
std::u16string Utf16FromBytes(std::string_view bytes);

// The message of a source that cannot be read as an LRS book.
inline constexpr const char* UnreadableSourceMessage = "incorrect Book Header reading";
// The message of a source saved as 8-bit text (UTF-8 or a code page).
inline constexpr const char* ByteTextSourceMessage =
    "Read error: the source is not UTF-16 text, as LRS files are (it is saved as UTF-8 or "
    "another 8-bit text)";

// True when the bytes can be an LRS source: UTF-16LE text of an even length
// whose first character, after a byte-order mark and white space, opens a tag.
bool IsReadableSource(std::string_view bytes);

// Compiles the bytes of an LRS file; one that IsReadableSource refuses gives
// no book and ByteTextSourceMessage or UnreadableSourceMessage.
CompileResult CompileLrsFile(std::string_view bytes, const std::filesystem::path& sourceFolder);

// The program: `Typemill input.lrs output.lrf`. Prints its lines to `out` and
// returns the exit code (0 when the book was written).
int RunTypemill(const std::vector<std::string>& args, std::ostream& out);

}  // namespace typemill
