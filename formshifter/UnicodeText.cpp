#include "formshifter/UnicodeText.h"

#include "platform/winapi/CodePages.h"

namespace formshifter {
namespace {

int32_t ActualCodePage(int32_t codePage) {
    return codePage == -1 || codePage == 0 ? winapi::AnsiCodePage : codePage;
}

template <typename Units>
Units UpToZero(const Units& units) {
    const size_t zero = units.find(typename Units::value_type{0});
    return zero == Units::npos ? units : units.substr(0, zero);
}

}  // namespace

bool CodePageBytesToText(const std::string& bytes, int32_t codePage, std::u16string& text) {
    bool ok = true;
    text = winapi::MultiByteToWideChar(ActualCodePage(codePage), UpToZero(bytes), &ok);
    return ok;
}

bool TextToCodePageBytes(const std::u16string& text, int32_t codePage, std::string& bytes) {
    bool ok = true;
    bytes =
        winapi::WideCharToMultiByte(ActualCodePage(codePage), UpToZero(text), '?', nullptr, &ok);
    return ok;
}

}  // namespace formshifter
