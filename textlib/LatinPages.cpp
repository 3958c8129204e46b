#include "textlib/LatinPages.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/winapi/CodePages.h"

namespace textlib {
namespace {

using ByteCounts = std::array<size_t, 256>;

enum class Family { Western, CentralEuropean };

struct LetterShare {
    char32_t Letter;
    double Share;
};

// The accented letters of a language and how often each comes among them
// (small letters; a capital is as likely as its small letter at a word's
// start). Spanish counts its opening question and exclamation marks, which
// stand before a word's first letter.
struct LanguageLetters {
    Family Of;
    std::vector<LetterShare> Letters;
};

const std::vector<LanguageLetters>& Languages() {
    // A language's letters read best as one block.
    // clang-format off
    static const std::vector<LanguageLetters> languages = {
        // English: the accents of borrowed words.
        {Family::Western,
         {{U'é', .6}, {U'è', .05}, {U'ï', .05}, {U'ë', .05}, {U'ô', .05}, {U'ç', .05},
          {U'à', .05}, {U'ñ', .05}, {U'ü', .05}, {U'æ', .05}, {U'â', .02}, {U'ê', .02}}},
        {Family::Western,
         {{U'é', .5},   {U'è', .1},     {U'à', .12},   {U'ê', .06},   {U'ç', .04},
          {U'â', .02},  {U'î', .02},    {U'ô', .02},   {U'û', .01},   {U'ù', .01},
          {U'ë', .005}, {U'ï', .005},   {U'œ', .01},   {U'ÿ', .0005}, {U'æ', .0005}}},
        {Family::Western,
         {{U'á', .12}, {U'é', .15}, {U'í', .22}, {U'ó', .24}, {U'ú', .05}, {U'ñ', .1},
          {U'ü', .005}, {U'¿', .05}, {U'¡', .05}}},
        {Family::Western, {{U'ä', .25}, {U'ö', .15}, {U'ü', .33}, {U'ß', .2}, {U'é', .01}}},
        {Family::Western,
         {{U'ã', .15}, {U'á', .12}, {U'é', .12}, {U'ç', .15}, {U'ê', .08}, {U'í', .06},
          {U'ó', .06}, {U'õ', .05}, {U'ú', .03}, {U'â', .05}, {U'à', .03}, {U'ô', .03}}},
        {Family::Western,
         {{U'à', .25}, {U'è', .35}, {U'é', .08}, {U'ì', .1}, {U'ò', .12}, {U'ù', .1}}},
        {Family::Western,
         {{U'ë', .4}, {U'é', .3}, {U'ï', .15}, {U'ö', .05}, {U'è', .05}, {U'ü', .03}}},
        {Family::Western,
         {{U'å', .3}, {U'ä', .2}, {U'ö', .15}, {U'ø', .15}, {U'æ', .15}, {U'é', .02}}},
        // Polish.
        {Family::CentralEuropean,
         {{U'ą', .14}, {U'ę', .16}, {U'ł', .26}, {U'ó', .12}, {U'ś', .1}, {U'ć', .06},
          {U'ń', .03}, {U'ź', .01}, {U'ż', .12}}},
        // Czech.
        {Family::CentralEuropean,
         {{U'á', .14}, {U'í', .21}, {U'é', .08}, {U'ý', .06}, {U'ě', .1}, {U'č', .07},
          {U'ř', .07}, {U'š', .05}, {U'ž', .06}, {U'ů', .04}, {U'ú', .01}, {U'ň', .01},
          {U'ť', .003}, {U'ď', .002}, {U'ó', .002}}},
    };
    // clang-format on
    return languages;
}

// The odds of what is no accented letter of the language: a letter of
// another (a name), a sign that prose sets next to a word (quotes, dashes,
// the apostrophe), another sign, and a control code, which no text holds.
const double CapitalOdds = std::log(0.15);
const double ForeignLetterOdds = std::log(0.001);
const double ProseSignOdds = std::log(0.005);
const double SignOdds = std::log(0.00001);
const double ControlOdds = std::log(0.0000001);

bool IsLetter(char32_t cp) {
    return winapi::ToLowerCodePoint(cp) != cp || winapi::ToUpperCodePoint(cp) != cp || cp == U'ß';
}

bool IsProseSign(char32_t cp) {
    return (cp >= 0x2013 && cp <= 0x2014) || (cp >= 0x2018 && cp <= 0x201E) || cp == 0x2026 ||
           cp == 0x2039 || cp == 0x203A || cp == 0xAB || cp == 0xBB || cp == 0xA0 || cp == 0xB7 ||
           cp == 0xAD;
}

std::optional<double> ShareOdds(const LanguageLetters& language, char32_t cp) {
    double total = 0;
    for (const LetterShare& l : language.Letters) total += l.Share;
    for (const LetterShare& l : language.Letters)
        if (l.Letter == cp) return std::log(l.Share / total);
    return std::nullopt;
}

// How likely the language writes the character at a word's side.
double CharacterOdds(const LanguageLetters& language, char32_t cp) {
    const char32_t small = winapi::ToLowerCodePoint(cp);
    const double capital = small != cp ? CapitalOdds : 0;
    if (const std::optional<double> share = ShareOdds(language, small)) return *share + capital;
    if (IsLetter(cp)) return ForeignLetterOdds;
    if (IsProseSign(cp)) return ProseSignOdds;
    if (cp < 0xA0 || cp == winapi::ReplacementCharacter) return ControlOdds;
    return SignOdds;
}

// The odds of every byte above 127 read in the page, as the language writes it.
using ByteOdds = std::array<double, 128>;

ByteOdds OddsInPage(const LanguageLetters& language, const char32_t* page) {
    ByteOdds odds{};
    for (int b = 128; b < 256; ++b) odds[b - 128] = CharacterOdds(language, page[b]);
    return odds;
}

// The bytes above 127 of the runs that touch a Latin letter, and the Latin
// letters of the text.
struct Accents {
    ByteCounts Counts{};
    size_t Accented = 0, Plain = 0;
};

Accents CountAccents(std::string_view text) {
    Accents accents;
    ByteCounts& counts = accents.Counts;
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 128; };
    const auto latin = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t at = 0; at < text.size();) {
        if (!high(text[at])) {
            accents.Plain += latin(text[at]);
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && high(text[end])) ++end;
        if ((at > 0 && latin(text[at - 1])) || (end < text.size() && latin(text[end]))) {
            for (size_t i = at; i < end; ++i) ++counts[static_cast<unsigned char>(text[i])];
            accents.Accented += end - at;
        }
        at = end;
    }
    return accents;
}

// Polish and Czech write an accented letter in every dozen or so; a text
// with fewer than one in a hundred is a Western one with a few borrowed
// words (an English novel's "Cæsar" and "Salêve").
constexpr size_t FewestAccentsPerHundred = 1;

bool AccentedAsCentralEuropean(const Accents& accents) {
    return accents.Accented * 100 >= FewestAccentsPerHundred * (accents.Accented + accents.Plain);
}

// The likeliest reading of the counted bytes in a page by a language of
// the family.
double PageOdds(const ByteCounts& counts, int32_t codePage, Family family) {
    const char32_t* page = winapi::SingleByteTable(codePage);
    double best = -INFINITY;
    for (const LanguageLetters& language : Languages()) {
        if (language.Of != family) continue;
        const ByteOdds odds = OddsInPage(language, page);
        double sum = 0;
        for (int b = 128; b < 256; ++b)
            if (counts[b]) sum += static_cast<double>(counts[b]) * odds[b - 128];
        best = std::max(best, sum);
    }
    return best;
}

bool ReadAlike(const ByteCounts& counts, int32_t pageA, int32_t pageB) {
    const char32_t* a = winapi::SingleByteTable(pageA);
    const char32_t* b = winapi::SingleByteTable(pageB);
    for (int byte = 128; byte < 256; ++byte)
        if (counts[byte] && a[byte] != b[byte]) return false;
    return true;
}

// A Central European reading must be this much likelier (a factor of e to
// the power) than the Western one to be taken without asking.
constexpr double LatinClearLead = 6.0;

struct LatinReading {
    int32_t CodePage;
    double Odds;
};

LatinReading LikeliestCentralEuropeanPage(const ByteCounts& counts) {
    const double windows = PageOdds(counts, CentralEuropeanPage, Family::CentralEuropean);
    if (ReadAlike(counts, CentralEuropeanPage, CentralEuropeanIsoPage))
        return {CentralEuropeanPage, windows};
    const double iso = PageOdds(counts, CentralEuropeanIsoPage, Family::CentralEuropean);
    return iso > windows ? LatinReading{CentralEuropeanIsoPage, iso}
                         : LatinReading{CentralEuropeanPage, windows};
}

}  // namespace

bool IsCentralEuropeanPage(int32_t codePage) {
    return codePage == CentralEuropeanPage || codePage == CentralEuropeanIsoPage;
}

LatinPageGuess GuessLatinPage(std::string_view text, bool centralEuropeanOnly) {
    const Accents accents = CountAccents(text);
    const ByteCounts& counts = accents.Counts;
    const LatinReading central = LikeliestCentralEuropeanPage(counts);
    if (centralEuropeanOnly) return {central.CodePage, true};
    if (!AccentedAsCentralEuropean(accents) || ReadAlike(counts, WesternPage, central.CodePage))
        return {WesternPage, true};
    const double lead = central.Odds - PageOdds(counts, WesternPage, Family::Western);
    if (lead <= 0) return {WesternPage, true};
    return {central.CodePage, lead >= LatinClearLead};
}

}  // namespace textlib
