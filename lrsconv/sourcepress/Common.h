#pragma once
// Shared pieces of Sourcepress: the fatal-error signal, the run state, byte
// writers and the text conversions.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lrsconv/sourcepress/Messages.h"

namespace sourcepress {

// Raised by FatalError and caught only by the program entry, which prints the
// message and ends with exit code 1. It never leaves this folder.
struct FatalErrorSignal {
    std::string Message;
};

[[noreturn]] void FatalError(const std::string& message);

// One finished object of the book, in creation order.
struct ObjectRecord {
    uint32_t Id = 0;
    uint16_t Type = 0;
    std::string Bytes;
};

// Everything one conversion run keeps; made empty at the start of a run.
struct ConverterState {
    std::unordered_map<std::string, std::string> ObjidMap;
    // Every id that an attribute referred to, with the first value that named
    // it; checked against the built objects before the file is written.
    std::unordered_map<uint32_t, std::string> References;
    std::vector<ObjectRecord> ObjectList;
    uint32_t NextId = 0;
    // Header or footer id -> the ids its placed objects bring into a page.
    std::unordered_map<uint32_t, std::vector<uint32_t>> HeaderRefRegistry;
    std::string StyleText;
    // Style label -> the tracked attribute values of that text style.
    std::unordered_map<std::string, std::vector<std::string>> StyleValues;
    uint32_t TocId = 0;
    uint32_t BookAttributesId = 0;
    // Files named by the source are read only inside this folder's tree.
    std::filesystem::path SourceFolder;
    std::ostream* Out = nullptr;
};

ConverterState& State();
void ResetState();
// Progress and report lines go to the run's output stream.
void Print(const std::string& text);

// Little-endian byte writers and readers; inline, since every character of
// a book passes through them.
inline void Put16(std::string& out, uint32_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    out.append(bytes, 2);
}
inline void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
inline void Set16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void Set32(std::string& out, size_t at, uint32_t value) {
    Set16(out, at, value & 0xFFFF);
    Set16(out, at + 2, value >> 16);
}
inline uint16_t Get16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
}
inline uint32_t Get32(std::string_view bytes, size_t at) {
    return Get16(bytes, at) | (static_cast<uint32_t>(Get16(bytes, at + 2)) << 16);
}

// UTF-16LE bytes to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view utf16);
// UTF-8 to UTF-16LE bytes (two per code unit); a malformed sequence becomes
// U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8);

// Decodes the XML references of text and attribute values in one pass, so
// that "&amp;lt;" becomes "&lt;" and never "<"; a reference that is not
// understood stays as it stands.
std::string DecodeEntities(std::string_view text);
// Replaces every occurrence, left to right; the replacement is not searched
// again.
std::string ReplaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);

std::string LowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The leading sign and digits as a number, 0 when there are none.
int64_t LeadingNumber(std::string_view text);

// Reads a file that the source names: relative to the source's folder, and
// only inside that folder's tree. False when it is outside or unreadable.
bool ReadReferencedFile(const std::string& name, std::string& bytes);

}  // namespace sourcepress
