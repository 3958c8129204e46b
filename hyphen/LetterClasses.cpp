#include "hyphen/LetterClasses.h"

#include <initializer_list>
#include <utility>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace hyphen {

namespace {

using CodeRanges = std::initializer_list<std::pair<int, int>>;

std::string Codes(CodeRanges ranges) {
    std::string out;
    for (const auto& [from, to] : ranges) {
        for (int c = from; c <= to; ++c) out += static_cast<char>(c);
    }
    return out;
}

struct LanguageRow {
    std::string Vowels;
    std::string Consonants;
    std::string Specials;
};

LanguageRow RussianRow() {
    return {Codes({{168, 168},
                   {184, 184},
                   {192, 192},
                   {197, 197},
                   {200, 200},
                   {206, 206},
                   {211, 211},
                   {219, 219},
                   {221, 224},
                   {229, 229},
                   {232, 232},
                   {238, 238},
                   {243, 243},
                   {251, 251},
                   {253, 255}}),
            Codes({{193, 196},
                   {198, 199},
                   {201, 205},
                   {207, 210},
                   {212, 217},
                   {225, 228},
                   {230, 231},
                   {233, 237},
                   {239, 242},
                   {244, 249}}),
            Codes({{218, 218}, {220, 220}, {250, 250}, {252, 252}})};
}

LanguageRow PolishRow() {
    return {Codes({{165, 165}, {185, 185}, {202, 202}, {211, 211}, {234, 234}, {243, 243}}),
            Codes({{140, 140},
                   {143, 143},
                   {163, 163},
                   {175, 175},
                   {198, 198},
                   {209, 209},
                   {156, 156},
                   {159, 159},
                   {179, 179},
                   {191, 191},
                   {230, 230},
                   {241, 241}}),
            ""};
}

LanguageRow CzechRow() {
    return {Codes({{193, 193},
                   {201, 201},
                   {204, 205},
                   {217, 218},
                   {220, 221},
                   {225, 225},
                   {233, 233},
                   {236, 237},
                   {249, 250},
                   {252, 253}}),
            Codes({{138, 138},
                   {142, 142},
                   {154, 154},
                   {158, 158},
                   {200, 200},
                   {216, 216},
                   {232, 232},
                   {248, 248}}),
            ""};
}

LanguageRow FrenchRow() {
    return {Codes({{192, 194},
                   {200, 202},
                   {204, 206},
                   {210, 212},
                   {217, 219},
                   {224, 226},
                   {232, 234},
                   {236, 238},
                   {242, 244},
                   {249, 251},
                   {168, 168},
                   {184, 184},
                   {197, 197},
                   {221, 223},
                   {229, 229},
                   {253, 255}}),
            Codes({{199, 199},
                   {231, 231},
                   {195, 196},
                   {198, 198},
                   {203, 203},
                   {207, 209},
                   {213, 216},
                   {227, 228},
                   {230, 230},
                   {235, 235},
                   {239, 241},
                   {245, 248}}),
            ""};
}

LanguageRow GermanRow() {
    return {Codes({{196, 196}, {214, 214}, {220, 220}, {223, 223}, {228, 228}, {246, 246},
                   {252, 252}, {168, 168}, {184, 184}, {192, 192}, {197, 197}, {200, 200},
                   {206, 206}, {211, 211}, {219, 219}, {221, 222}, {224, 224}, {229, 229},
                   {232, 232}, {238, 238}, {243, 243}, {251, 251}, {253, 255}}),
            Codes({{193, 195},
                   {198, 199},
                   {201, 205},
                   {207, 210},
                   {212, 213},
                   {215, 217},
                   {225, 227},
                   {230, 231},
                   {233, 237},
                   {239, 242},
                   {244, 245},
                   {247, 249}}),
            Codes({{218, 218}, {250, 250}})};
}

LanguageRow SpanishRow() {
    return {Codes({{193, 193}, {201, 201}, {205, 205}, {211, 211}, {218, 218}, {225, 225},
                   {233, 233}, {237, 237}, {243, 243}, {250, 250}, {168, 168}, {184, 184},
                   {192, 192}, {197, 197}, {200, 200}, {206, 206}, {219, 219}, {221, 224},
                   {229, 229}, {232, 232}, {238, 238}, {251, 251}, {253, 255}}),
            Codes({{209, 209},
                   {241, 241},
                   {194, 196},
                   {198, 199},
                   {202, 204},
                   {207, 208},
                   {210, 210},
                   {212, 217},
                   {226, 228},
                   {230, 231},
                   {234, 236},
                   {239, 240},
                   {242, 242},
                   {244, 249}}),
            Codes({{220, 220}, {252, 252}})};
}

LanguageRow RowFor(const std::string& language) {
    if (language == "Spanish") return SpanishRow();
    if (language == "German") return GermanRow();
    if (language == "French") return FrenchRow();
    if (language == "Polish") return PolishRow();
    if (language == "Czech") return CzechRow();
    return RussianRow();
}

std::string SignCharacters() {
    std::string signs = "\xB7-,:;!?@#$%^&*()[]{}=\\/~\"";
    return signs + Codes({{133, 133},
                          {153, 153},
                          {169, 169},
                          {171, 171},
                          {173, 174},
                          {185, 185},
                          {187, 187}});
}

}  // namespace

HyphenationAlphabet& Alphabet() {
    static HyphenationAlphabet alphabet;
    return alphabet;
}

void ResetAlphabet() {
    Alphabet() = HyphenationAlphabet{};
}

void SetHyphenationAlphabetFor(const std::string& language) {
    HyphenationAlphabet& a = Alphabet();
    a.SignSet = SignCharacters();
    a.ClosingMarks = "-)]}";
    a.OpeningMarks = "([{";
    a.WordEndMarks = std::string(",.!?:;- ") + '\x85';
    const LanguageRow row = RowFor(language);
    a.Language = language;
    a.VowelSet = "aeijouAEIJOU" + row.Vowels;
    a.ConsonantSet = "qwrtypsdfghklzxcvbnmQWRTYPSDFGHKLZXCVBNM" + row.Consonants;
    // Every language sets its own special letters (empty where it has none), so
    // a book's hyphenation never depends on the book hyphenated before it.
    a.SpecialSet = row.Specials;
}

void SetHyphenationAlphabet() {
    std::string path = core::CurrentBookFile();
    // With the language setting "auto" the open book's own letters tell its
    // language: an English book from a Russian one, and a German, French or
    // Polish one by the letters it keeps as references; a language the user
    // chose holds.
    if (core::EqualsNoCase(textlib::BookLanguage(), "auto") && core::FileExists(path)) {
        const std::string& charset = textlib::BookCharset();
        SetHyphenationAlphabetFor(textlib::DetectLettersLanguage(
            core::ReadWholeFile(path), charset.empty() ? "Win1251" : charset));
        return;
    }
    SetHyphenationAlphabetFor(textlib::DetectBookLanguage(path, true, false, false, false));
}

short GetLetterClass(const std::string& character) {
    const HyphenationAlphabet& a = Alphabet();
    const std::pair<const std::string*, LetterClass> order[] = {{&a.ConsonantSet, Consonant},
                                                                {&a.VowelSet, Vowel},
                                                                {&a.SignSet, Sign},
                                                                {&a.SpecialSet, Special}};
    for (const auto& [set, cls] : order) {
        if (!set->empty() && set->find(character) != std::string::npos) return cls;
    }
    return Other;
}

short GetLetterClass(char character) {
    return GetLetterClass(std::string(1, character));
}

bool IsSplitAllowed(int position, const std::string& letter) {
    const std::string& language = Alphabet().Language;
    if (language == "English" && position == 3 && letter == "f") return false;
    if (language == "Spanish" && (letter == "l" || letter == "r")) return false;
    return true;
}

}  // namespace hyphen
