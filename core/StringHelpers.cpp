#include "core/StringHelpers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <random>

#include "core/MsgBox.h"
#include "core/RegExpHelpers.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "platform/winapi/LargeMemory.h"
#include "platform/winapi/MarkupEscape.h"

namespace core {

TextServices& CoreTextServices() {
    static TextServices services;
    return services;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool CoreTextServicesSlotsListed = core::ListSlotsAtStart(&CoreTextServices);
}  // namespace

PassedIn<ITextLibrary>& TextLibrary() {
    static PassedIn<ITextLibrary> holder{"ITextLibrary", "textlib"};
    return holder;
}
namespace {
[[maybe_unused]] const bool TextLibraryListed = core::ListSlotsAtStart(&TextLibrary);
}  // namespace

PassedIn<ILanguageAndCharset>& LanguageAndCharset() {
    static PassedIn<ILanguageAndCharset> holder{"ILanguageAndCharset", "textlib"};
    return holder;
}
namespace {
[[maybe_unused]] const bool charsetListed = core::ListSlotsAtStart(&LanguageAndCharset);
}  // namespace

PassedIn<IWordProcessorWork>& WordProcessorWork() {
    static PassedIn<IWordProcessorWork> holder{"IWordProcessorWork", "convert"};
    return holder;
}
namespace {
[[maybe_unused]] const bool wordListed = core::ListSlotsAtStart(&WordProcessorWork);
}  // namespace

void ResetCoreTextServices() {
    CoreTextServices() = TextServices{};
    TextLibrary().Use(nullptr);
}

namespace {

std::string LowerCopy(std::string_view text) {
    return winapi::MapBytes(text, AnsiLowerTable());
}

// Half-way values go to the even neighbour, as the platform rounds.
double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

const std::string Blank = " ";

std::string Collapse(std::string& text) {
    TextLibrary()->CollapseRepeatedSymbol(text, Blank, "", true);
    return text;
}

bool IsEmptyTextOrSkip(const std::string& text) {
    return TextLibrary()->IsEmptyText(text, false, true);
}

std::mt19937& RandomGenerator() {
    // Seeded once: names drawn in quick succession must differ.
    static std::mt19937 generator = [] {
        std::random_device device;
        std::seed_seq seed{
            device(), device(),
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937(seed);
    }();
    return generator;
}

std::mutex& RandomMutex() {
    static std::mutex mutex;
    return mutex;
}

double Draw() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(RandomGenerator());
}

std::string FillLetters(std::string out, size_t length) {
    while (out.size() < length)
        out += static_cast<char>(static_cast<int>(std::floor(25 * Draw())) + 97);
    return out;
}

void ReadElement(int32_t startPos, int32_t& endPos, std::string& text, const std::string& source,
                 const std::string& startTag, const std::string& endTag, int kind) {
    // kind: 0 paragraph, 1 plain text, 2 content only.
    const int32_t startTagLength = std::max<int32_t>(endPos - startPos + 1, 0);
    if (startPos < 1) startPos = 1;
    const int32_t size = static_cast<int32_t>(source.size());
    int32_t end = static_cast<int32_t>(FindText(source, endTag, static_cast<size_t>(startPos)));
    if (end > 0) {
        int32_t next =
            static_cast<int32_t>(FindText(source, startTag, static_cast<size_t>(startPos) + 1));
        // An inner element of the same kind opening before the end tag takes
        // that end tag; the outer one closes at the next.
        while (end != 0 && next != 0 && next <= end) {
            end = static_cast<int32_t>(FindText(source, endTag, static_cast<size_t>(end) + 1));
            next = static_cast<int32_t>(FindText(source, startTag, static_cast<size_t>(next) + 1));
        }
    }
    if (end > 0) {
        endPos = end;
        if (kind == 2) {
            const int32_t from = startPos + startTagLength;
            text = from < end ? source.substr(static_cast<size_t>(from - 1),
                                              static_cast<size_t>(end - from))
                              : "";
        } else {
            const size_t length = static_cast<size_t>(end - startPos) + endTag.size();
            text = source.substr(static_cast<size_t>(startPos - 1), length);
        }
        return;
    }
    // No matching end: the rest of the content is the element.
    endPos = size;
    const int32_t from = kind == 2 ? startPos + startTagLength : startPos;
    text = from <= size ? source.substr(static_cast<size_t>(from - 1)) : "";
    if (kind == 0) {
        text = TrimBlanks(RegExpReplace(text, "<[^>]*>", "", false));
        text = "<p>" + text + "</p>";
    } else {
        WordProcessorWork()->StripTagsAndWordMarks(text, false);
    }
}

// The export window's "use long dashes" box when the window has registered
// it, else the setting the box shows.
void ReplaceDashes(std::string& html, int32_t useLongDashes) {
    if (useLongDashes != 1) return;
    Collapse(html);
    html = ReplaceText(html, " - ", " \x97 ");
    html = ReplaceText(html, "&nbsp;-&nbsp;", " \x97 ");
}

}  // namespace

const unsigned char* AnsiLowerTable() {
    static const unsigned char* table = winapi::LowerCaseTable(winapi::AnsiCodePage);
    return table;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int compareMode, size_t maxReplacements) {
    return winapi::ReplaceAllCopy(text, find, replacement,
                                  compareMode != 0 ? AnsiLowerTable() : nullptr, maxReplacements);
}

size_t FindText(std::string_view text, std::string_view sought, size_t start, int compareMode) {
    if (start < 1) start = 1;
    if (start > text.size()) return 0;
    const size_t q =
        winapi::FindFolded(text, sought, start - 1, compareMode != 0 ? AnsiLowerTable() : nullptr);
    return q == std::string_view::npos ? 0 : q + 1;
}

std::string EscapeMarkupValue(std::string_view text) {
    return winapi::EscapeMarkup(text, winapi::MarkupQuotes::BothNumeric);
}

std::string EscapeMarkupKeepingLetters(std::string_view text) {
    std::string out;
    winapi::WalkKeptReferences(
        text, [&](std::string_view piece) { out += EscapeMarkupValue(piece); },
        [&](char32_t cp) { out += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";"; });
    return out;
}

std::string ReplaceTagsNamed(std::string_view text, std::string_view name,
                             std::string_view replacement, bool caseSensitive) {
    std::string out;
    winapi::ReserveOnLargePages(out, text.size());
    // One search for "<" and the name (its letter case ASCII only when it
    // does not count) skips the other tags of the book at the search's speed.
    const std::string start = "<" + std::string(name);
    const unsigned char* fold = caseSensitive ? nullptr : winapi::AsciiLowerTable();
    winapi::FoldedSearch search(text, start, fold);
    size_t copied = 0;
    for (size_t lt = search.Find(0); lt != std::string_view::npos; lt = search.Find(copied)) {
        const size_t gt = text.find('>', lt + start.size());
        if (gt == std::string_view::npos) break;  // no later "<" can close either
        out.append(text, copied, lt - copied);
        out += replacement;
        copied = gt + 1;
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

void ReplaceTagsNamedIn(std::string& text, std::string_view name, std::string_view replacement,
                        bool caseSensitive) {
    const std::string start = "<" + std::string(name);
    const size_t lt =
        FindFolded(text, start, 0, caseSensitive ? nullptr : winapi::AsciiLowerTable());
    if (lt == std::string::npos || text.find('>', lt + start.size()) == std::string::npos) return;
    text = ReplaceTagsNamed(text, name, replacement, caseSensitive);
}

void ReplaceAfterTags(std::string& text, std::string_view tagStart, std::string_view find,
                      std::string_view replacement) {
    std::string out;
    size_t copied = 0;
    for (size_t at = FindFolded(text, tagStart); at != std::string::npos;) {
        const size_t close = text.find('>', at + tagStart.size());
        if (close == std::string::npos) break;  // no later tag can close either
        if (text.compare(close + 1, find.size(), find) != 0) {
            at = FindFolded(text, tagStart, at + 1);
            continue;
        }
        if (out.empty()) out.reserve(text.size() + text.size() / 16);
        out.append(text, copied, close + 1 - copied);
        out += replacement;
        copied = close + 1 + find.size();
        at = FindFolded(text, tagStart, copied);
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

int32_t CountSubstring(const std::string& text, const std::string& sought, bool caseSensitive) {
    if (sought.empty()) return 0;
    std::string loweredText, loweredSought;
    std::string_view hay = text, needle = sought;
    if (!caseSensitive) {
        loweredText = LowerCopy(text);
        loweredSought = LowerCopy(sought);
        hay = loweredText;
        needle = loweredSought;
    }
    int32_t count = 0;
    for (size_t q = hay.find(needle); q != std::string_view::npos;
         q = hay.find(needle, q + needle.size()))
        ++count;
    return count;
}

int32_t CountSubstringVar(const std::string& text, const std::string& sought, bool caseSensitive) {
    return CountSubstring(text, sought, caseSensitive);
}

int32_t CountOccurrencesByInStr(const std::string& text, const std::string& sought,
                                bool caseSensitive) {
    if (sought.empty()) return 0;
    int32_t count = 0;
    size_t p = FindText(text, sought, 1, caseSensitive ? 0 : 1);
    while (p > 0) {
        ++count;
        p = FindText(text, sought, p + sought.size(), caseSensitive ? 0 : 1);
    }
    return count;
}

bool OccursTwice(const std::string& text, const std::string& sought, int32_t start) {
    const size_t p = FindText(text, sought, static_cast<size_t>(std::max(start, 1)));
    if (p == 0) return false;
    return FindText(text, sought, p + 1) > 0;
}

bool HasNOccurrences(const std::string& text, const std::string& sought, int32_t n, int32_t start,
                     int32_t compareMode) {
    if (sought.empty()) return false;
    int32_t found = 0;
    size_t p = static_cast<size_t>(std::max(start, 1));
    for (;;) {
        p = FindText(text, sought, p, compareMode);
        if (p == 0) return false;
        if (++found >= n) return true;
        p += sought.size();
    }
}

int32_t InStrAnyOf(const std::string& text, const std::vector<std::string>& list,
                   int32_t compareMode) {
    for (const auto& element : list) {
        const size_t p = FindText(text, element, 1, compareMode);
        if (p > 0) return static_cast<int32_t>(p);
    }
    return 0;
}

bool FindValueInArray(const std::string& value, const std::vector<std::string>& list,
                      int32_t& index) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

std::string ExtractSpanBetween(const std::string& text, const std::string& startMarker,
                               const std::string& endMarker, bool caseSensitive) {
    const int mode = caseSensitive ? 0 : 1;
    const size_t s = FindText(text, startMarker, 1, mode);
    if (s == 0) return {};
    const size_t e = FindText(text, endMarker, s, mode);
    if (e == 0) return {};
    return text.substr(s - 1, e - s + endMarker.size());
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::vector<std::string> SplitNonBlank(const std::string& text, int32_t delimiterCode,
                                       int32_t& count, const std::string& trimFlag) {
    count = 0;
    std::vector<std::string> pieces;
    if (delimiterCode < 0 || delimiterCode > 255) return pieces;
    const char delimiter = static_cast<char>(delimiterCode);
    const bool trim = !trimFlag.empty();
    const std::string whole = trim ? TrimBlanks(text) : text;
    auto keep = [&](std::string piece) {
        if (trim) piece = TrimBlanks(piece);
        if (IsEmptyTextOrSkip(piece)) return;
        if (pieces.empty()) pieces.emplace_back();
        pieces.push_back(std::move(piece));
    };
    size_t p = 0;
    for (size_t q = whole.find(delimiter); q != std::string::npos; q = whole.find(delimiter, p)) {
        keep(whole.substr(p, q - p));
        p = q + 1;
    }
    if (p < whole.size()) keep(whole.substr(p));
    count = pieces.empty() ? 0 : static_cast<int32_t>(pieces.size() - 1);
    return pieces;
}

std::vector<std::string> SplitIntoWords(const std::string& text, int16_t& count,
                                        const std::string& splitDashes,
                                        const std::string& keepPunct) {
    std::string t = ReplaceText(text, "\t", " ");
    t = ReplaceText(t, "\r\n", " ");
    const bool dashes = !splitDashes.empty();
    if (dashes)
        for (char& c : t)
            if (c == '_' || c == '\x96' || c == '\x97' || c == '-') c = ' ';
    t = TrimBlanks(t);
    std::vector<std::string> words;
    size_t p = 0;
    auto keep = [&](std::string word) {
        if (keepPunct.empty()) {
            std::string_view drop = dashes ? ",.%/\\!?~-_" : ",.%/\\!?~";
            std::erase_if(word, [&](char c) { return drop.find(c) != std::string_view::npos; });
        }
        word = TrimBlanks(word);
        if (IsEmptyTextOrSkip(word)) return;
        if (words.empty()) words.emplace_back();
        words.push_back(std::move(word));
    };
    for (size_t q = t.find(' '); q != std::string::npos; q = t.find(' ', p)) {
        keep(t.substr(p, q - p));
        p = q + 1;
    }
    if (p < t.size()) keep(t.substr(p));
    count = words.empty() ? 0 : static_cast<int16_t>(std::min<size_t>(words.size() - 1, 32767));
    return words;
}

int16_t CountCapitalizedWords(const std::string& text) {
    std::string t = text;
    std::erase_if(t, [](char c) {
        return c == '"' || c == '.' || c == '*' || c == '-' || c == '(' || c == ')';
    });
    if (t.empty()) return 0;
    PassedIn<ITextLibrary>& library = TextLibrary();
    const unsigned char* upper = winapi::UpperCaseTable(winapi::AnsiCodePage);
    int32_t count = 0;
    size_t p = 0;
    for (;;) {
        const size_t q = t.find(' ', p);
        const std::string piece = t.substr(p, q == std::string::npos ? std::string::npos : q - p);
        if (piece.empty()) {
            ++count;
        } else {
            const std::string first = piece.substr(0, 1);
            const std::string up =
                library.IsPassedIn()
                    ? library->ToUpperCaseForLocale(first)
                    : std::string(1,
                                  static_cast<char>(upper[static_cast<unsigned char>(first[0])]));
            if (up == first) ++count;
        }
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return static_cast<int16_t>(std::min(count, 32767));
}

std::string RotateNameWords(const std::string& mode, std::string& name, const std::string& text,
                            const std::string& msgRussian, const std::string& msgEnglish,
                            bool silent) {
    auto blankOnly = [](const std::string& s) {
        return s.find_first_not_of(' ') == std::string::npos;
    };
    if (blankOnly(text)) {
        if (!silent) MsgInfo(Settings().RusHelp ? msgRussian : msgEnglish);
        return {};
    }
    if (blankOnly(name)) name = text;
    const std::string before = name;
    Collapse(name);
    name = TrimBlanks(name);
    std::vector<std::string> words;
    size_t p = 0;
    for (;;) {
        const size_t q = name.find(' ', p);
        words.push_back(name.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    if (words.size() <= 1) return {};
    if (mode == "left")
        std::rotate(words.begin(), words.begin() + 1, words.end());
    else
        std::rotate(words.begin(), words.end() - 1, words.end());
    std::string rotated;
    for (const auto& w : words) {
        if (!rotated.empty()) rotated += ' ';
        rotated += TrimBlanks(w);
    }
    rotated = TrimBlanks(rotated);
    if (rotated.empty()) return {};
    return ReplaceText(text, before, rotated, 0, 1);
}

double LeadingNumber(std::string_view text) {
    // Blanks, tabs and line feeds are skipped wherever they stand.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(s[1] | 0x20);
        const int base = kind == 'h' ? 16 : (kind == 'o' ? 8 : 0);
        size_t i = base ? 2 : 1;
        const int radix = base ? base : 8;
        uint64_t v = 0;
        size_t digits = 0;
        for (; i < s.size() && digits < 16; ++i, ++digits) {
            const char c = static_cast<char>(s[i] | 0x20);
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (d < 0 || d >= radix) break;
            v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        }
        // As the platform reads them: 16-bit and 32-bit values are signed.
        if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
        if (v <= 0xFFFFFFFF) return static_cast<double>(static_cast<int32_t>(v));
        return static_cast<double>(v);
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && ((s[i] | 0x20) == 'e' || (s[i] | 0x20) == 'd')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

bool IsCheckedValue(const std::string& value) {
    const double v = RoundHalfEven(LeadingNumber(value));
    if (v < -32768 || v > 32767) return false;
    return v == 1;
}

bool IsUncheckedValue(const std::string& value) {
    return !IsCheckedValue(value);
}

namespace {
// The normalised text of the two loose parsers, written back to the caller;
// false when the text is blank.
bool NormaliseLooseNumber(std::string& text) {
    if (IsEmptyTextOrSkip(text)) return false;
    std::string t = TrimBlanks(text);
    std::erase(t, ' ');
    for (char& c : t)
        if (c == ',') c = '.';
    text = t;
    return true;
}
}  // namespace

int16_t ParseLooseInteger(std::string& text) {
    if (!NormaliseLooseNumber(text)) return 0;
    const double v = RoundHalfEven(LeadingNumber(text));
    if (v < -32768 || v > 32767) return 0;
    return static_cast<int16_t>(v);
}

float ParseLooseSingle(std::string& text) {
    if (!NormaliseLooseNumber(text)) return 0;
    const double v = LeadingNumber(text);
    if (std::fabs(v) > std::numeric_limits<float>::max()) return 0;
    return static_cast<float>(v);
}

float GetMsieVersion() {
    const std::string version = CoreTextServices().BrowserAppVersion();
    const size_t p = FindText(version, "MSIE", 1, 1);
    if (p == 0) return -1;
    const size_t q = FindText(version, " ", p, 1);
    if (q == 0) return -1;
    const size_t r = FindText(version, ";", q, 1);
    if (!(r > q)) return -1;
    std::string number = TrimBlanks(version.substr(q, r - q - 1));
    return ParseLooseSingle(number);
}

std::string MakeGuidString() {
    unsigned char bytes[16];
    {
        std::lock_guard<std::mutex> lock(RandomMutex());
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : bytes) b = static_cast<unsigned char>(byte(RandomGenerator()));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
    char raw[33];
    for (int i = 0; i < 16; ++i) std::snprintf(raw + 2 * i, 3, "%02X", bytes[i]);
    const std::string text(raw, 32);
    std::string grouped;
    size_t p = 0;
    for (size_t length : {6, 4, 4, 4, 4, 4, 6}) {
        if (p + length < text.size()) {
            grouped += text.substr(p, length) + "-";
            p += length;
        } else {
            grouped += text.substr(p);
            break;
        }
    }
    return grouped.size() > text.size() ? grouped : text;
}

std::string RandomAlnumString(int16_t length, bool allowUpper) {
    const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    std::string out;
    std::lock_guard<std::mutex> lock(RandomMutex());
    for (int draws = 1; out.size() < n && draws <= 300; ++draws) {
        const int c = static_cast<int>(std::floor(73 * Draw())) + 48;
        if ((c >= 48 && c <= 57) || (c >= 97 && c <= 122) || (allowUpper && c >= 65 && c <= 90))
            out += static_cast<char>(c);
    }
    return FillLetters(std::move(out), n);
}

std::string RandomDigitString(int16_t length) {
    const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    std::string out;
    std::lock_guard<std::mutex> lock(RandomMutex());
    for (int draws = 1; out.size() < n && draws <= 600; ++draws) {
        const int c = static_cast<int>(std::floor(73 * Draw())) + 48;
        if (c >= 48 && c <= 57 && (out.empty() || out.back() != static_cast<char>(c)))
            out += static_cast<char>(c);
    }
    return FillLetters(std::move(out), n);
}

std::string MakeValidFileName(std::string& name, bool dropGuillemets, int32_t& maxLength) {
    std::string t;
    t.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // A letter the ANSI code page lacks, kept as its reference, stays:
        // the file system holds it (see ToFsPath).
        if (const size_t kept = winapi::KeptReferenceLength(name, i)) {
            t.append(name, i, kept);
            i += kept - 1;
            continue;
        }
        const char ch = name[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '?' || c == '&' || c == '*') continue;
        if (c == 160 || c == '\\' || c == '/' || c == ':' || c == '|' || c < 32) {
            t += ' ';
        } else if (c == '\'') {
            t += '\x92';
        } else if (dropGuillemets && (c == 171 || c == 187 || c == 139 || c == 155)) {
            t += ' ';
        } else {
            t += ch;
        }
    }
    Collapse(t);
    t = TrimBlanks(t);
    t = TextLibrary()->ShortenTextAtWord(t, maxLength, false, true);
    name = t;
    return name;
}

void PalmReplaceDashes(std::string& html) {
    ReplaceDashes(html, CoreTextServices().PalmUseLongDashes());
}

void FranklinReplaceDashes(std::string& html) {
    ReplaceDashes(html, CoreTextServices().FranklinUseLongDashes());
}

void CutCreatedWithSubtitle(std::string& fb2) {
    const size_t p = FindText(fb2, "<subtitle>This file was created");
    if (p == 0) return;
    // The bodies after the credit's own (the notes) stay.
    const size_t bodyEnd = fb2.find("</body>", p - 1);
    const size_t end = bodyEnd == std::string::npos ? fb2.size() : bodyEnd;
    // Every section the credit stands in still ends, however deep it lies.
    std::string closing;
    for (size_t at = fb2.find("</section>", p - 1); at < end; at = fb2.find("</section>", at + 1))
        closing += "</section>";
    // The empty line that the writer puts before its credit goes with it.
    size_t from = p - 1;
    while (from > 0 && (fb2[from - 1] == ' ' || fb2[from - 1] == '\r' || fb2[from - 1] == '\n'))
        --from;
    constexpr std::string_view EmptyLine = "<empty-line/>";
    if (from >= EmptyLine.size() &&
        std::string_view(fb2).substr(from - EmptyLine.size(), EmptyLine.size()) == EmptyLine)
        from -= EmptyLine.size();
    const std::string rest = bodyEnd == std::string::npos ? "" : fb2.substr(bodyEnd + 7);
    fb2 = fb2.substr(0, from) + closing + "</body>" + rest;
}

void RemoveEmptyJustifiedDivs(std::string& html) {
    html = ReplaceText(html, "</DIV>", "</DIV>", 1);
    html = ReplaceText(html, "<DIV align=justify>", "<DIV align=justify>", 1);
    html = ReplaceText(html, "&nbsp;", " ");
    Collapse(html);
    html = ReplaceText(html, "<DIV align=justify> </DIV>", "");
    html = ReplaceText(html, "<DIV align=justify></DIV>", "");
}

void ReadElementAsParagraph(int32_t startPos, int32_t& endPos, std::string& text,
                            const std::string& source, const std::string& startTag,
                            const std::string& endTag) {
    ReadElement(startPos, endPos, text, source, startTag, endTag, 0);
}

void ReadElementAsPlainText(int32_t startPos, int32_t& endPos, std::string& text,
                            const std::string& source, const std::string& startTag,
                            const std::string& endTag) {
    ReadElement(startPos, endPos, text, source, startTag, endTag, 1);
}

void ReadElementContent(int32_t startPos, int32_t& endPos, std::string& text,
                        const std::string& source, const std::string& startTag,
                        const std::string& endTag) {
    ReadElement(startPos, endPos, text, source, startTag, endTag, 2);
}

}  // namespace core
