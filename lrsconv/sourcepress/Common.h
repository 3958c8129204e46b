#pragma once
// Shared pieces of Sourcepress: the fatal-error signal, the run state and the
// text conversions of its own. Byte writers come from the LRF tables, string
// helpers and UTF-16 conversion from the platform's toolkit.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lrsconv/lrfcommon/LrfBytes.h"
#include "lrsconv/sourcepress/Messages.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"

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
    // The whole source and the start tag of the object being built, for the
    // line that a message names.
    std::string_view Source;
    std::string_view Element;
    std::ostream* Out = nullptr;
};

ConverterState& State();
void ResetState();
// Progress and report lines go to the run's output stream.
void Print(const std::string& text);
// The line (from 1) of the source on which a part of it starts; 0 for a text
// that is not part of the source.
size_t LineOf(std::string_view part);

// Decodes the XML references of text and attribute values in one pass, so
// that "&amp;lt;" becomes "&lt;" and never "<"; a reference that is not
// understood stays as it stands.
std::string DecodeEntities(std::string_view text);
// The leading sign and digits as a number, 0 when there are none.
int64_t LeadingNumber(std::string_view text);

// Reads a file that the source names: relative to the source's folder, and
// only inside that folder's tree. False when it is outside or unreadable.
bool ReadReferencedFile(const std::string& name, std::string& bytes);

}  // namespace sourcepress
