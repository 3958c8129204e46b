#include "formshifter/CyrillicCharsets.h"

#include <array>

#include "core/FileOperations.h"
#include "core/RegExpHelpers.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/ShifterState.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CharsetDetection.h"
#include "textlib/TextPrimitives.h"

namespace formshifter {
namespace {

constexpr size_t SampleLimit = 10000;
constexpr size_t ShortestExamined = 10;
constexpr int Cp1251 = 1251;
constexpr int32_t Koi8uPage = 21866;

bool IsConvertedCharset(const std::string& name) {
    return name != "Win1251" && name != "Win1251lat" && name != "utf-8" && name != "utf-16";
}

bool StartsWith(const std::string& text, const char* mark) {
    return text.rfind(mark, 0) == 0;
}

// Unicode text in Windows-1251, a letter the page lacks as its reference
// ("h&#244;tel"): the pane shows it as its letter and nothing is dropped.
std::string Utf8ToCp1251(std::string_view utf8) {
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, Cp1251);
}

std::string Utf16ToCp1251(std::string_view units, bool bigEndian) {
    std::string little(units.substr(0, units.size() & ~size_t{1}));
    if (bigEndian)
        for (size_t i = 0; i + 1 < little.size(); i += 2) std::swap(little[i], little[i + 1]);
    return Utf8ToCp1251(winapi::Utf16LeToUtf8(little));
}

// The name a Latin page goes by in the status: "Win1252", "Win1250",
// "ISO-8859-2"; "" for any other page.
std::string LatinPageName(int32_t page) {
    if (page == 1252 || page == 1250) return "Win" + std::to_string(page);
    if (page == 28592) return "ISO-8859-2";
    return "";
}

// A text that the Cyrillic shares leave in Windows-1251 may be a Western one
// (French, German) or a Central European one (Polish, Czech): the main
// program's detection tells, and such a text comes over with its letters.
bool TakeWesternText() {
    ShifterState& state = Shifter();
    const int32_t page = textlib::DetectTextCodePage(state.ConvertedText);
    const std::string name = LatinPageName(page);
    if (name.empty()) return false;
    state.SourceCharset = name;
    state.ConvertedText = Utf8ToCp1251(winapi::SingleByteToUtf8(state.ConvertedText, page));
    return true;
}

bool HasHighByte(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Runs the letter-share detection on ConvertedText, whose first `n` bytes
// (at most 10000) make the sample, and converts it when needed.
void DetectAndConvertBuffer(size_t n) {
    ShifterState& state = Shifter();
    if (n > SampleLimit) n = SampleLimit;
    state.SourceCharset = CharsetFromSample(state.ConvertedText.substr(0, SampleLimit), n);
    // A KOI8 text whose Ukrainian letters stand in its words is KOI8-U.
    if (state.SourceCharset == "Koi8r" &&
        textlib::DetectTextCodePage(state.ConvertedText) == Koi8uPage)
        state.SourceCharset = "Koi8u";
    if (!IsConvertedCharset(state.SourceCharset) && TakeWesternText()) return;
    if (IsConvertedCharset(state.SourceCharset))
        ConvertTextToWin1251(state.ConvertedText, state.SourceCharset);
}

void StartDetection() {
    ShowStatus(Msg(MsgId::DetectingCharset));
    Shifter().SourceCharset = "Win1251";
}

// Decodes a Unicode text in ConvertedText; true when it was one.
bool TakeUnicodeText() {
    ShifterState& state = Shifter();
    const std::string name = DecodeUnicodeText(state.ConvertedText);
    if (name.empty()) return false;
    state.SourceCharset = name;
    textlib::NormalizeLineBreaks(state.ConvertedText, false);
    return true;
}

}  // namespace

std::string DecodeUnicodeText(std::string& text) {
    if (StartsWith(text, "\xEF\xBB\xBF")) {
        text = Utf8ToCp1251(std::string_view(text).substr(3));
        return "utf-8";
    }
    const bool little = StartsWith(text, "\xFF\xFE"), big = StartsWith(text, "\xFE\xFF");
    if (little || big) {
        text = Utf16ToCp1251(std::string_view(text).substr(2), big);
        return "utf-16";
    }
    if (!HasHighByte(text) || !winapi::IsValidUtf8(text)) return "";
    text = Utf8ToCp1251(text);
    return "utf-8";
}

std::string CharsetFromSample(std::string sample, size_t n) {
    if (n == 0) return "Win1251";
    core::RegExpReplaceInPlace(sample, "<[^>]*>", "", false);
    core::RegExpReplaceInPlace(sample, "&[^;]*;", "", false);
    std::array<size_t, 256> counts{};
    for (char c : sample) ++counts[static_cast<unsigned char>(c)];
    const auto share = [&](int v) { return 100.0 * static_cast<double>(counts[v]) / n; };
    if (share(224) > 4 && share(255) > 1) return "Win1251";
    if (share(193) > 4 && share(207) > 4) return "Koi8r";
    if (share(160) > 4 && share(207) < 0.1) return "CP866";
    if (share(97) > 4) return "Win1251lat";
    if (share(208) > 4) return "iso";
    if (share(224) > 3 && share(255) < 0.001) return "MacCyr";
    return "Win1251";
}

void DetectAndConvertFile(const std::string& path) {
    StartDetection();
    ShifterState& state = Shifter();
    state.ConvertedText = core::ReadWholeFile(path);
    const size_t fileLength = state.ConvertedText.size();
    if (fileLength < ShortestExamined || TakeUnicodeText()) return;
    textlib::NormalizeLineBreaks(state.ConvertedText, false);
    DetectAndConvertBuffer(fileLength);
}

void DetectAndConvertText(const std::string& text) {
    StartDetection();
    ShifterState& state = Shifter();
    state.ConvertedText = text;
    if (TakeUnicodeText()) return;
    textlib::NormalizeLineBreaks(state.ConvertedText, false);
    DetectAndConvertBuffer(text.size());
}

void ConvertFileToWin1251(const std::string& path, const std::string& codePageName) {
    ConvertTextToWin1251(core::ReadWholeFile(path), codePageName);
}

void ConvertTextToWin1251(const std::string& text, const std::string& codePageName) {
    std::vector<uint8_t> table;
    BuildCharsetTable(codePageName, table);
    const std::string progress = "...converting from " + codePageName + " to win-1251...";
    std::string out(text.size(), '\0');
    const size_t n = text.size();
    for (size_t i = 1; i <= n; ++i) {
        if (i % 1000 == 0) ShowStatus(progress + std::to_string(100 * i / n) + "%");
        out[i - 1] = static_cast<char>(table[static_cast<unsigned char>(text[i - 1])]);
    }
    Shifter().ConvertedText = std::move(out);
}

void BuildCharsetTable(const std::string& codePageName, std::vector<uint8_t>& table) {
    textlib::BuildCyrillicToCp1251Table(codePageName, table);
    // KOI8-R's heavy horizontal line has no letter or sign of its own here: a
    // blank like the other line-drawing signs, never a zero byte.
    if (codePageName == "Koi8r" || codePageName == "Koi8u") table[128] = ' ';
}

}  // namespace formshifter
