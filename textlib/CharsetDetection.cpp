#include "textlib/CharsetDetection.h"

#include <algorithm>
#include <array>

#include "core/RegExpHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"
#include "textlib/TextlibMessages.h"

namespace textlib {
namespace {

using shared::SampleLength;
using shared::ShortestText;

// The Windows-1251 byte of a Russian letter given as a code point; -1 for
// anything else. Built in, so that the tables work without the system's.
int Cp1251Letter(char32_t cp) {
    if (cp >= 0x410 && cp <= 0x42F) return static_cast<int>(cp - 0x410 + 0xC0);
    if (cp >= 0x430 && cp <= 0x44F) return static_cast<int>(cp - 0x430 + 0xE0);
    if (cp == 0x401) return 0xA8;
    if (cp == 0x451) return 0xB8;
    return -1;
}

// Puts the letters of `utf8` at the bytes from `first` on.
void PlaceLetters(std::vector<uint8_t>& table, int first, std::string_view utf8) {
    size_t pos = 0;
    int b = first;
    while (pos < utf8.size())
        table[b++] = static_cast<uint8_t>(Cp1251Letter(winapi::DecodeUtf8(utf8, pos)));
}

void PlaceRange(std::vector<uint8_t>& table, int from, int to, int target) {
    for (int b = from; b <= to; ++b) table[b] = static_cast<uint8_t>(target + (b - from));
}

// Evidence for rule 6. Mac Cyrillic puts the capitals at 128-159 and "я" at
// 223; a Windows-1251 text has its capitals at 192-223, where Mac Cyrillic
// has signs and foreign letters that a Russian text does not use.
struct MacEvidence {
    size_t mac = 0;
    size_t win1251 = 0;
};

MacEvidence WeighMacAgainst1251(const std::array<size_t, 256>& counts) {
    MacEvidence e;
    // Capitals in Mac Cyrillic; in Windows-1251 undefined or letters of
    // other languages.
    for (int b : {0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D,
                  0x9E, 0x9F, 0xDF})
        e.mac += counts[b];
    // Capitals in Windows-1251; in Mac Cyrillic mathematical signs and
    // letters of other languages.
    for (int b : {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD6,
                  0xD8, 0xD9, 0xDA, 0xDB})
        e.win1251 += counts[b];
    return e;
}

bool IsHigh(unsigned char c) {
    return c >= 128;
}

bool IsLatinLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLatinOrDigit(unsigned char c) {
    return IsLatinLetter(c) || (c >= '0' && c <= '9');
}

constexpr int32_t WesternCodePage = 1252;

// The first rule: "a" (224) and "ya" (255) of Windows-1251. In code page 866
// they are "r" and the no-break space, which a Russian text there also has
// often (after its dashes); its "o" (174, a sign in Windows-1251) tells it
// apart.
template <class Share>
bool ReadsAsWindows1251(const Share& share) {
    return share(224) > 4 && share(255) > 1 && share(174) <= 4;
}

// Words written wholly in bytes above 127, such as a Cyrillic code page
// writes; a Latin word with an accented letter, a run of one sign repeated
// or two signs together are none.
struct HighWords {
    std::array<size_t, 256> counts{};
    size_t bytes = 0, words = 0;
};

constexpr size_t ShortestHighWord = 3;
// Fewer such words than this are a name or two, which decide nothing.
constexpr size_t FewestHighWords = 10;

bool IsHighWord(std::string_view run) {
    if (run.size() < ShortestHighWord) return false;
    std::array<bool, 256> seen{};
    size_t distinct = 0;
    for (char c : run)
        if (!seen[static_cast<unsigned char>(c)]) {
            seen[static_cast<unsigned char>(c)] = true;
            ++distinct;
        }
    return distinct >= ShortestHighWord;
}

HighWords CollectHighWords(std::string_view text) {
    HighWords w;
    for (size_t at = 0; at < text.size();) {
        if (!IsHigh(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsHigh(static_cast<unsigned char>(text[end]))) ++end;
        const bool apart =
            (at == 0 || !IsLatinOrDigit(static_cast<unsigned char>(text[at - 1]))) &&
            (end == text.size() || !IsLatinOrDigit(static_cast<unsigned char>(text[end])));
        if (apart && IsHighWord(text.substr(at, end - at))) {
            for (size_t i = at; i < end; ++i) ++w.counts[static_cast<unsigned char>(text[i])];
            w.bytes += end - at;
            ++w.words;
        }
        at = end;
    }
    return w;
}

// Cyrillic paragraphs among much Latin text: their letters are too few
// among all the bytes for the shares, but their own words show the code
// page. "" when they show none that the Latin rule would hide.
std::string CodePageOfHighWords(std::string_view sample, size_t high) {
    const HighWords w = CollectHighWords(sample);
    if (w.words < FewestHighWords || w.bytes * 2 < high) return "";
    auto share = [&](int b) {
        return static_cast<double>(w.counts[b]) * 100.0 / static_cast<double>(w.bytes);
    };
    if (ReadsAsWindows1251(share)) return "";
    if (share(193) > 4 && share(207) > 4) return "Koi8r";
    if (share(160) > 4 && share(207) < 0.1) return "CP866";
    return "";
}

// The high bytes of a Western text stand inside Latin words ("caf\xE9",
// "na\xEFve", "\xE6sthetics"); a Cyrillic text's stand apart as words of their
// own.
struct HighRuns {
    size_t inLatinWords = 0, apart = 0;
};

HighRuns CountHighRuns(std::string_view text) {
    HighRuns runs;
    for (size_t at = 0; at < text.size();) {
        if (!IsHigh(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsHigh(static_cast<unsigned char>(text[end]))) ++end;
        const bool latinBefore = at > 0 && IsLatinLetter(static_cast<unsigned char>(text[at - 1]));
        const bool latinAfter =
            end < text.size() && IsLatinLetter(static_cast<unsigned char>(text[end]));
        if (latinBefore || latinAfter)
            ++runs.inLatinWords;
        else if (IsHighWord(text.substr(at, end - at)))
            ++runs.apart;
        at = end;
    }
    return runs;
}

// A Western text keeps its accented letters: its Windows-1252 (or ISO 8859-1)
// bytes go into the book's code page, a letter that page lacks as its
// character reference. A Latin text whose high bytes make words of their
// own (Windows-1251 Russian among English, a name) is left as it is.
void ConvertWesternText(std::string& text) {
    const int32_t bookPage = GetLanguageCodePage();
    if (bookPage == WesternCodePage) return;
    const HighRuns runs = CountHighRuns(text);
    if (runs.inLatinWords == 0 || runs.inLatinWords <= runs.apart) return;
    text = winapi::ConvertCodePage(text, WesternCodePage, winapi::Utf8CodePage);
    Utf8ToCodePage(text, bookPage);
}

bool HasHighByteFrom(const std::string& text, size_t from) {
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                       text.end(), [](char c) { return IsHigh(static_cast<unsigned char>(c)); });
}

// The charset that the marker shares give, and whether they named a Cyrillic
// page by a rule of their own rather than by default.
struct SharesVerdict {
    std::string charset;
    bool cyrillic = false;
};

SharesVerdict JudgeShares(const std::string& cleanedSample, size_t length) {
    if (length == 0) return {"Win1251", false};
    std::array<size_t, 256> counts{};
    for (char c : cleanedSample) ++counts[static_cast<unsigned char>(c)];
    size_t high = 0;
    for (int b = 128; b < 256; ++b) high += counts[b];
    const bool mostlyHigh = high * 10 >= length;
    if (!mostlyHigh) {
        const std::string page = CodePageOfHighWords(cleanedSample, high);
        if (!page.empty()) return {page, true};
    }
    const size_t letters = mostlyHigh ? high : length;
    auto shareOf = [&](int b, size_t base) {
        return static_cast<double>(counts[b]) * 100.0 / static_cast<double>(base);
    };
    auto share = [&](int b) { return shareOf(b, letters); };
    if (ReadsAsWindows1251(share)) return {"Win1251", true};
    if (share(193) > 4 && share(207) > 4) return {"Koi8r", true};
    if (share(160) > 4 && share(207) < 0.1) return {"CP866", true};
    if (shareOf(97, length) > 4) return {"Win1252", false};
    if (share(208) > 4) return {"iso", true};
    if (share(224) > 3 && share(255) < 0.001) {
        // A text without "я" may be Mac Cyrillic, or Windows-1251 that just
        // lacks the letter: only the letters that the two pages place apart
        // can tell, and a text that reads as Windows-1251 stays so.
        const MacEvidence e = WeighMacAgainst1251(counts);
        if (e.mac > e.win1251) return {"MacCyr", true};
    }
    return {"Win1251", false};
}

// A sample that is plainly Cyrillic decides. Any other (Latin, or with too
// few letters of either kind, such as a list of short lines) leaves it to
// the high bytes of the whole text: inside Latin words they are a Western
// text's accents; standing apart as words, a Cyrillic text's, judged by
// their shares (Russian chapters after an English preface).
std::string DetectFromText(const std::string& text, const std::string& sample) {
    const SharesVerdict verdict = JudgeShares(sample, sample.size());
    if (verdict.cyrillic) return verdict.charset;
    const bool highInSample = HasHighByteFrom(sample, 0);
    const bool highLater = HasHighByteFrom(text, sample.size());
    if (!highInSample && !highLater) return verdict.charset;
    const std::string whole = highLater ? CleanCharsetSample(text) : sample;
    const HighRuns runs = CountHighRuns(whole);
    if (runs.inLatinWords > runs.apart) return "Win1252";
    if (!highLater || (highInSample && verdict.charset != "Win1252")) return verdict.charset;
    return JudgeShares(whole, whole.size()).charset;
}

}  // namespace

void DetectCharsetAndConvert(std::string& text, bool detectOnly) {
    BookCharset() = "Win1251";
    ShowStatusBusy(StatusText(TextStatus::DetectingCharset));

    if (IsUtf8Text(text)) {
        int32_t codePage = GetLanguageCodePage();
        Utf8ToCodePage(text, codePage);
        SetDetectedCharsetFromCodePage(codePage);
        return;
    }
    const std::string language = BookLanguage();
    if (language == "Polish" || language == "Czech") {
        BookCharset() = "Win1250";
        return;
    }
    if (language != "Russian" && language != "auto") {
        BookCharset() = "Win1252";
        if (!detectOnly) ConvertWesternText(text);
        return;
    }
    if (text.size() < ShortestText) return;

    const std::string sample = CleanCharsetSample(TakeCharsetSample(text));
    if (sample.size() < ShortestText) return;
    const std::string charset = DetectFromText(text, sample);
    BookCharset() = charset;

    if (detectOnly) return;
    if (charset == "Koi8r" || charset == "CP866" || charset == "iso" || charset == "MacCyr")
        ConvertCyrillicToCp1251(text, charset);
    else if (charset == "Win1252")
        ConvertWesternText(text);
}

int32_t DetectTextCodePage(const std::string& text) {
    if (IsUtf8Text(text)) return winapi::Utf8CodePage;
    if (IsUnicodeText(text)) return winapi::Utf16CodePage;
    if (!HasHighByteFrom(text, 0)) return winapi::AnsiCodePage;
    const std::string sample = CleanCharsetSample(TakeCharsetSample(text));
    const std::string charset = sample.empty() ? "Win1251" : DetectFromText(text, sample);
    if (charset == "Win1252") {
        const std::string& language = BookLanguage();
        return language == "Polish" || language == "Czech" ? 1250 : WesternCodePage;
    }
    const int32_t cyrillic = CharsetNameToCodePage(charset);
    return cyrillic != 0 ? cyrillic : winapi::AnsiCodePage;
}

std::string TakeCharsetSample(const std::string& text) {
    if (text.size() <= SampleLength) return text;
    const size_t p = text.find('>', SampleLength - 1);
    return p != std::string::npos ? text.substr(0, p + 2) : text.substr(0, SampleLength);
}

std::string CleanCharsetSample(std::string sample) {
    core::RemoveSpansBetween(sample, "<HEAD", "</HEAD>", false);
    core::RemoveSpansBetween(sample, "<STYLE", "</STYLE>", false);
    sample = core::RegExpReplace(sample, "<[^>]*>", "", false);
    return core::RegExpReplace(sample, "&[^;]{0,8};", "", false);
}

std::string CharsetFromMarkerShares(const std::string& cleanedSample, size_t length) {
    return JudgeShares(cleanedSample, length).charset;
}

int32_t CharsetNameToCodePage(const std::string& charsetName) {
    if (charsetName == "Koi8r") return 20866;
    if (charsetName == "iso") return 28595;
    if (charsetName == "CP866") return 866;
    if (charsetName == "MacCyr") return 10007;
    return 0;
}

void ConvertCyrillicToCp1251(std::string& text, const std::string& charsetName) {
    if (CodePageToCp1251(text, CharsetNameToCodePage(charsetName))) return;
    std::vector<uint8_t> table;
    BuildCyrillicToCp1251Table(charsetName, table);
    const std::string status = "...converting from " + charsetName + " to win-1251...";
    const size_t n = text.size();
    for (size_t i = 1; i <= n; ++i) {
        if (i % 1000 == 0) ShowStatusBusy(status + std::to_string(i * 100 / n) + "%");
        text[i - 1] = static_cast<char>(table[static_cast<unsigned char>(text[i - 1])]);
    }
}

void BuildCyrillicToCp1251Table(const std::string& charsetName, std::vector<uint8_t>& table) {
    table.assign(256, 0);
    const bool known = charsetName == "Koi8r" || charsetName == "iso" || charsetName == "CP866" ||
                       charsetName == "MacCyr";
    if (!known) return;
    for (int b = 0; b < 128; ++b) table[b] = static_cast<uint8_t>(b);
    for (int b = 128; b < 256; ++b) table[b] = ' ';

    if (charsetName == "Koi8r") {
        PlaceLetters(table, 0xC0, "юабцдефгхийклмнопярстужвьызшэщчъ");
        PlaceLetters(table, 0xE0, "ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ");
        table[0xA3] = 0xB8;  // ё
        table[0xB3] = 0xA8;  // Ё
        table[0x80] = 0x97;  // the horizontal line, used as a dash as in code page 866
        table[0x81] = 0x7C;
        table[0x9A] = 0xA0;
        table[0xBF] = 0xA9;
    } else if (charsetName == "CP866") {
        PlaceRange(table, 0x80, 0xAF, 0xC0);
        PlaceRange(table, 0xE0, 0xEF, 0xF0);
        table[0xF0] = 0xA8;
        table[0xF1] = 0xB8;
        table[0xC4] = 0x97;
        table[0xF8] = 0xB0;
        table[0xF9] = 0x95;
        table[0xFA] = 0xB7;
        table[0xFC] = 0xB9;
        table[0xFD] = 0xA4;
        table[0xFF] = 0xA0;
    } else if (charsetName == "iso") {
        PlaceRange(table, 0x80, 0xA0, 0x80);
        PlaceRange(table, 0xB0, 0xEF, 0xC0);
        table[0xA1] = 0xA8;
        table[0xF1] = 0xB8;
        table[0xAD] = 0xAD;
        table[0xF0] = 0xB9;
        table[0xFD] = 0xA7;
    } else {  // MacCyr
        PlaceRange(table, 0x80, 0x9F, 0xC0);
        PlaceRange(table, 0xE0, 0xFE, 0xE0);
        table[0xDF] = 0xFF;
        table[0xDD] = 0xA8;
        table[0xDE] = 0xB8;
        const std::pair<int, int> signs[] = {
            {0xA1, 0xB0}, {0xA4, 0xA7}, {0xA5, 0x95}, {0xA8, 0xAE}, {0xA9, 0xA9},
            {0xAA, 0x99}, {0xB1, 0xB1}, {0xC7, 0xAB}, {0xC8, 0xBB}, {0xC9, 0x85},
            {0xCA, 0xA0}, {0xD0, 0x96}, {0xD1, 0x97}, {0xD2, 0x93}, {0xD3, 0x94},
            {0xD4, 0x91}, {0xD5, 0x92}, {0xD7, 0x84}, {0xDC, 0xB9}, {0xFF, 0xA4},
        };
        for (const auto& [from, to] : signs) table[from] = static_cast<uint8_t>(to);
    }
}

}  // namespace textlib
