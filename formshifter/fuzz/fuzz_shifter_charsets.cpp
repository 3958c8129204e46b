// Arbitrary bytes as a text whose Cyrillic code page Formshifter finds and
// converts to Windows-1251: the detection with its conversion, the shares of
// a sample, the Unicode decoding, and the conversion from every single-byte
// code page of the pane's commands, which never makes a zero byte of a
// letter or sign (the pane would end the text there).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formshifter/CyrillicCharsets.h"
#include "formshifter/ShifterState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    formshifter::ResetShifter();
    formshifter::DetectAndConvertText(text);
    formshifter::CharsetFromSample(text, text.size());
    std::string unicode = text;
    formshifter::DecodeUnicodeText(unicode);
    for (const char* page : {"Koi8r", "iso", "CP866", "MacCyr"}) {
        formshifter::ConvertTextToWin1251(text, page);
        const std::string& converted = formshifter::Shifter().ConvertedText;
        for (size_t i = 0; i < text.size() && i < converted.size(); ++i)
            if (text[i] != '\0' && converted[i] == '\0') std::abort();
    }
    return 0;
}
