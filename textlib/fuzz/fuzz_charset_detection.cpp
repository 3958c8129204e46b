// Arbitrary bytes as a text whose code page is unknown: the charset found
// alone, then found and the text converted, as the text import does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "textlib/CharsetDetection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string detected = text;
    textlib::DetectCharsetAndConvert(detected, true);
    std::string converted = text;
    textlib::DetectCharsetAndConvert(converted, false);
    textlib::CleanCharsetSample(textlib::TakeCharsetSample(text));
    return 0;
}
