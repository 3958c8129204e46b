#include "textlib/CharsetDetection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/html/Codec.h"
#include "platform/winapi/CodePages.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/LatinPages.h"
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

// KOI8-U's letters of Ukrainian where KOI8-R has drawing signs: є і ї ґ
// and their capitals, which Windows-1251 holds.
void PlaceUkrainianLetters(std::vector<uint8_t>& table) {
    const std::pair<int, int> letters[] = {{0xA4, 0xBA}, {0xA6, 0xB3}, {0xA7, 0xBF}, {0xAD, 0xB4},
                                           {0xB4, 0xAA}, {0xB6, 0xB2}, {0xB7, 0xAF}, {0xBD, 0xA5}};
    for (const auto& [from, to] : letters) table[from] = static_cast<uint8_t>(to);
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

// A Latin text keeps its accented letters: its bytes, in the Western or a
// Central European page, go into the book's code page, a letter that page
// lacks as its character reference. A Latin text whose high bytes make words
// of their own (Windows-1251 Russian among English, a name) is left as it is.
void ConvertLatinText(std::string& text, int32_t fromPage) {
    const int32_t bookPage = GetLanguageCodePage();
    if (bookPage == fromPage) return;
    const HighRuns runs = CountHighRuns(text);
    if (runs.inLatinWords == 0 || runs.inLatinWords <= runs.apart) return;
    text = winapi::ConvertCodePage(text, fromPage, winapi::Utf8CodePage);
    Utf8ToCodePage(text, bookPage);
}

void ConvertWesternText(std::string& text) {
    ConvertLatinText(text, WesternCodePage);
}

bool HasHighByteFrom(const std::string& text, size_t from) {
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                       text.end(), [](char c) { return IsHigh(static_cast<unsigned char>(c)); });
}

// A short text shows too few letters for the shares: each Cyrillic page
// reads its bytes as letters, and the reading that makes the likeliest
// Russian wins. A letter is as likely as Russian prose has it, a capital
// mostly at a word's start, and a byte that the page reads as no letter
// is unlikely (a sign less so than a blank).
constexpr double LetterFrequency[32] = {8.01, 1.59, 4.54, 1.70, 2.98, 8.45, 0.94,  1.65,
                                        7.35, 1.21, 3.49, 4.40, 3.21, 6.70, 10.97, 2.81,
                                        4.73, 5.47, 6.26, 2.62, 0.26, 0.97, 0.48,  1.44,
                                        0.73, 0.36, 0.04, 1.90, 1.74, 0.32, 0.64,  2.01};

// The odds of a word's letter case (in lower case, with a capital, in
// capitals, or mixed as no word is), and of a byte that is no letter: a
// sign that prose uses, another between words, another inside a word.
struct CaseOdds {
    double lower = std::log(0.80), capitalised = std::log(0.15), capitals = std::log(0.05);
    double mixed = std::log(0.0001);
    double sign = std::log(0.01), noLetter = std::log(0.002);
    double noLetterInWord = std::log(0.00001);
};

// The Windows-1251 letters of Ukrainian and Belarusian beyond the Russian
// alphabet, small and capital: і ї є ґ ў.
bool IsOtherCyrillicSmall(unsigned char c) {
    return c == 0xB3 || c == 0xBF || c == 0xBA || c == 0xB4 || c == 0xA2;
}

bool IsOtherCyrillicCapital(unsigned char c) {
    return c == 0xB2 || c == 0xAF || c == 0xAA || c == 0xA5 || c == 0xA1;
}

bool IsRussianLetter(unsigned char c) {
    return c >= 0xC0 || c == 0xA8 || c == 0xB8 || IsOtherCyrillicSmall(c) ||
           IsOtherCyrillicCapital(c);
}

bool IsUpperRussian(unsigned char c) {
    return (c >= 0xC0 && c <= 0xDF) || c == 0xA8 || IsOtherCyrillicCapital(c);
}

// The Windows-1251 signs that prose holds: quotes, dashes, the ellipsis,
// the no-break space and the numero sign.
bool IsProseSign(unsigned char c) {
    return c == 0x84 || c == 0x85 || (c >= 0x91 && c <= 0x97) || c == 0xA0 || c == 0xAB ||
           c == 0xBB || c == 0xB9;
}

// How often the Ukrainian and Belarusian letters come in their languages' prose.
double OtherCyrillicOdds(unsigned char letter) {
    switch (letter) {
        case 0xB3:
        case 0xB2:
            return std::log(0.05);  // і
        case 0xA2:
        case 0xA1:
            return std::log(0.02);  // ў
        case 0xB4:
        case 0xA5:
            return std::log(0.001);  // ґ
        default:
            return std::log(0.006);  // ї, є
    }
}

double LetterOdds(unsigned char letter) {
    if (letter < 0xC0 && letter != 0xA8 && letter != 0xB8) return OtherCyrillicOdds(letter);
    const int index = letter == 0xA8 || letter == 0xB8 ? 5 : (letter - 0xC0) % 32;
    return std::log(LetterFrequency[index] / 100.0);
}

double WordCaseOdds(std::string_view word, const CaseOdds& odds) {
    size_t upper = 0;
    for (char c : word) upper += IsUpperRussian(static_cast<unsigned char>(c));
    if (upper == 0) return odds.lower;
    if (upper == word.size()) return word.size() == 1 ? odds.capitalised : odds.capitals;
    const bool capital = upper == 1 && IsUpperRussian(static_cast<unsigned char>(word[0]));
    return capital ? odds.capitalised : odds.mixed;
}

// The text as the page reads it (in Windows-1251) and how likely that is.
struct PageReading {
    std::string charset;
    std::string text;
    double odds = 0;
};

PageReading ReadInPage(std::string_view sample, const std::string& charset) {
    PageReading r{charset, std::string(sample), 0};
    if (charset != "Win1251") {
        std::vector<uint8_t> table;
        BuildCyrillicToCp1251Table(charset, table);
        for (char& c : r.text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    }
    static const CaseOdds odds;
    auto letterAt = [&r](size_t i) {
        const auto c = static_cast<unsigned char>(r.text[i]);
        return IsLatinLetter(c) || IsRussianLetter(c);
    };
    for (size_t i = 0; i < r.text.size();) {
        const auto c = static_cast<unsigned char>(r.text[i]);
        if (!IsHigh(static_cast<unsigned char>(sample[i]))) {
            ++i;
            continue;
        }
        if (IsRussianLetter(c)) {
            size_t end = i;
            while (end < r.text.size() && IsRussianLetter(static_cast<unsigned char>(r.text[end])))
                r.odds += LetterOdds(static_cast<unsigned char>(r.text[end++]));
            r.odds += WordCaseOdds(std::string_view(r.text).substr(i, end - i), odds);
            i = end;
            continue;
        }
        const bool touching =
            (i > 0 && letterAt(i - 1)) || (i + 1 < r.text.size() && letterAt(i + 1));
        r.odds += IsProseSign(c) ? odds.sign : touching ? odds.noLetterInWord : odds.noLetter;
        ++i;
    }
    return r;
}

constexpr const char* CyrillicPages[] = {"Win1251", "Koi8r", "Koi8u", "CP866", "iso", "MacCyr"};
// A reading must be this much likelier (a factor of e to the power) than
// every other that gives other letters, or the text cannot be told apart.
constexpr double ClearLead = 6.0;

struct PageGuess {
    std::string charset;
    bool clear = true;
};

PageGuess LikeliestCyrillicPage(std::string_view sample) {
    std::vector<PageReading> readings;
    for (const char* page : CyrillicPages) readings.push_back(ReadInPage(sample, page));
    const PageReading* best = &readings.front();
    for (const PageReading& r : readings)
        if (r.odds > best->odds) best = &r;
    for (const PageReading& r : readings)
        if (&r != best && r.text != best->text && best->odds - r.odds < ClearLead)
            return {best->charset, false};
    return {best->charset, true};
}

// The shares decide a text with this many characters or more; a shorter
// one is read in each page.
constexpr size_t ShortestSharesText = 1000;

// The charset that the marker shares give, and whether they named a Cyrillic
// page by a rule of their own rather than by default.
struct SharesVerdict {
    std::string charset;
    bool cyrillic = false;
    // A short text that no page reads much likelier than another.
    bool undecided = false;
};

// Most of the letters are high bytes, as in a Cyrillic text of a single-byte
// page; a Western text's accents stand among Latin letters.
bool MostLettersHigh(const std::array<size_t, 256>& counts, size_t high) {
    size_t latin = 0;
    for (int b = 'A'; b <= 'Z'; ++b) latin += counts[b] + counts[b + 32];
    return high >= latin;
}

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
    if (mostlyHigh && length < ShortestSharesText && MostLettersHigh(counts, high)) {
        const PageGuess guess = LikeliestCyrillicPage(cleanedSample);
        if (!guess.clear) return {"Win1251", false, true};
        return {guess.charset, true};
    }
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
// their shares (Russian chapters after an English preface). `examined` is
// left holding the cleaned text that decided.
std::string CyrillicOrLatin(const std::string& text, const std::string& sample, bool& undecided,
                            std::string& examined) {
    examined = sample;
    const SharesVerdict verdict = JudgeShares(sample, sample.size());
    undecided = verdict.undecided;
    if (verdict.cyrillic || verdict.undecided) return verdict.charset;
    const bool highInSample = HasHighByteFrom(sample, 0);
    const bool highLater = HasHighByteFrom(text, sample.size());
    if (!highInSample && !highLater) return verdict.charset;
    if (highLater) examined = CleanCharsetSample(text);
    const HighRuns runs = CountHighRuns(examined);
    if (runs.inLatinWords > runs.apart) return "Win1252";
    if (!highLater || (highInSample && verdict.charset != "Win1252")) return verdict.charset;
    return JudgeShares(examined, examined.size()).charset;
}

// The bytes where KOI8-U puts the Ukrainian letters that KOI8-R has as
// box-drawing signs.
constexpr unsigned char Koi8uLetters[] = {0xA4, 0xA6, 0xA7, 0xAD, 0xB4, 0xB6, 0xB7, 0xBD};

bool IsKoi8Letter(unsigned char c) {
    return c >= 0xC0 || c == 0xA3 || c == 0xB3;
}

// A KOI8 text whose Ukrainian letters stand inside its words, as no
// drawing sign does, is KOI8-U.
bool ReadsAsKoi8u(std::string_view text) {
    std::array<bool, 256> ukrainian{};
    for (unsigned char b : Koi8uLetters) ukrainian[b] = true;
    size_t inWords = 0, apart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!ukrainian[static_cast<unsigned char>(text[i])]) continue;
        const bool before = i > 0 && IsKoi8Letter(static_cast<unsigned char>(text[i - 1]));
        const bool after =
            i + 1 < text.size() && IsKoi8Letter(static_cast<unsigned char>(text[i + 1]));
        ++(before || after ? inWords : apart);
    }
    return inWords > 0 && inWords >= apart;
}

// What the detection found: the charset name, and for a Latin text the page
// its accents are written in.
struct Detection {
    std::string Charset;
    int32_t LatinPage = WesternCodePage;
    // A short text that no page reads much likelier than another.
    bool Undecided = false;
};

Detection DetectFromText(const std::string& text, const std::string& sample) {
    Detection found;
    std::string examined;
    found.Charset = CyrillicOrLatin(text, sample, found.Undecided, examined);
    // Ukrainian writes "і" in every few words: the sample shows it.
    if (found.Charset == "Koi8r" && ReadsAsKoi8u(TakeCharsetSample(text))) found.Charset = "Koi8u";
    if (found.Charset != "Win1252" || !HasHighByteFrom(examined, 0)) return found;
    const LatinPageGuess guess = GuessLatinPage(examined);
    found.LatinPage = guess.CodePage;
    found.Undecided = !guess.Clear;
    if (IsCentralEuropeanPage(guess.CodePage) && guess.Clear) found.Charset = "Win1250";
    return found;
}

bool IsCentralEuropeanLanguage(const std::string& language) {
    return language == "Polish" || language == "Czech";
}

// A Polish or Czech book's text in ISO 8859-2 is brought into the book's page.
void ConvertCentralEuropeanIso(std::string& text) {
    if (!HasHighByteFrom(text, 0)) return;
    if (GuessLatinPage(text, true).CodePage == CentralEuropeanIsoPage)
        ConvertLatinText(text, CentralEuropeanIsoPage);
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
    if (IsCentralEuropeanLanguage(language)) {
        BookCharset() = "Win1250";
        if (!detectOnly) ConvertCentralEuropeanIso(text);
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
    const Detection found = DetectFromText(text, sample);
    BookCharset() = found.Charset;
    // The text stays as it came: the person chooses its page.
    if (found.Undecided) {
        TextLib().CharsetUndecided = true;
        return;
    }
    if (detectOnly) return;
    if (CharsetNameToCodePage(found.Charset) != 0)
        ConvertCyrillicToCp1251(text, found.Charset);
    else if (found.Charset == "Win1252" || found.Charset == "Win1250")
        ConvertLatinText(text, found.LatinPage);
}

int32_t DetectTextCodePage(const std::string& text) {
    if (IsUtf8Text(text)) return winapi::Utf8CodePage;
    if (IsUnicodeText(text)) return winapi::Utf16CodePage;
    if (!HasHighByteFrom(text, 0)) return winapi::AnsiCodePage;
    const std::string sample = CleanCharsetSample(TakeCharsetSample(text));
    const Detection found = sample.empty() ? Detection{"Win1251"} : DetectFromText(text, sample);
    if (found.Charset == "Win1252" || found.Charset == "Win1250") {
        if (IsCentralEuropeanLanguage(BookLanguage())) return GuessLatinPage(text, true).CodePage;
        return found.LatinPage;
    }
    const int32_t cyrillic = CharsetNameToCodePage(found.Charset);
    return cyrillic != 0 ? cyrillic : winapi::AnsiCodePage;
}

namespace {

bool StartsWithByteOrderMark(const std::string& html) {
    return html.starts_with("\xEF\xBB\xBF") || html.starts_with("\xFF\xFE") ||
           html.starts_with("\xFE\xFF");
}

// An XML declaration's encoding, as a page written as XHTML names it.
bool DeclaresXmlEncoding(const std::string& html) {
    const size_t at = core::FindNoCaseAscii(html, "<?xml");
    if (at == std::string::npos || at > 16) return false;
    const size_t end = html.find("?>", at);
    return end != std::string::npos &&
           core::FindNoCaseAscii(std::string_view(html).substr(at, end - at), "encoding") !=
               std::string::npos;
}

}  // namespace

bool DeclaresCharset(const std::string& html) {
    return StartsWithByteOrderMark(html) || DeclaresXmlEncoding(html) ||
           !html::DeclaredCharset(html).empty();
}

bool DeclarePageCharset(std::string& html) {
    if (DeclaresCharset(html) || IsUnicodeText(html)) return false;
    std::string charset;
    if (IsUtf8Text(html)) {
        charset = "utf-8";
    } else {
        std::string read = html;
        DetectCharsetAndConvert(read, false);
        const std::string found = BookCharset();
        if (CharsetNameToCodePage(found) != 0) {
            html = std::move(read);
            charset = "windows-1251";
        } else if (found == "Win1250" && HasHighByteFrom(html, 0)) {
            // A Central European page is read in the book's page, the letters
            // that lacks as references.
            html = std::move(read);
            charset = GetLanguageCharsetName();
        } else if (found == "Win1251" && HasHighByteFrom(html, 0)) {
            charset = "windows-1251";
        }
    }
    if (charset.empty()) return false;
    const std::string meta =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
    for (const char* tag : {"<head", "<html"}) {
        const size_t at = core::FindNoCaseAscii(html, tag);
        const size_t close = at == std::string::npos ? at : html.find('>', at);
        if (close != std::string::npos) {
            html.insert(close + 1, meta);
            return true;
        }
    }
    html.insert(0, meta);
    return true;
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
    if (charsetName == "Koi8u") return 21866;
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
    const bool koi8 = charsetName == "Koi8r" || charsetName == "Koi8u";
    const bool known =
        koi8 || charsetName == "iso" || charsetName == "CP866" || charsetName == "MacCyr";
    if (!known) return;
    for (int b = 0; b < 128; ++b) table[b] = static_cast<uint8_t>(b);
    for (int b = 128; b < 256; ++b) table[b] = ' ';

    if (koi8) {
        PlaceLetters(table, 0xC0, "юабцдефгхийклмнопярстужвьызшэщчъ");
        PlaceLetters(table, 0xE0, "ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ");
        table[0xA3] = 0xB8;  // ё
        table[0xB3] = 0xA8;  // Ё
        table[0x80] = 0x97;  // the horizontal line, used as a dash as in code page 866
        table[0x81] = 0x7C;
        table[0x9A] = 0xA0;
        table[0xBF] = 0xA9;
        if (charsetName == "Koi8u") PlaceUkrainianLetters(table);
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
