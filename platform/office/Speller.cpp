/*
 * Finds the words of a text that no dictionary accepts. The text is decoded to code points, split
 * into words, and each word goes without soft hyphens and in UTF-8 to IsCorrect, which a derived
 * class supplies. Positions count characters, and a table of byte offsets leads back to the
 * original bytes. The error list is kept until the text changes or the checked flag is reset. A
 * document must be added before text can be put in or errors read, and after Quit none can be
 * added.
 */
#include "platform/office/Speller.h"

#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"

namespace office {
namespace {

constexpr char32_t SoftHyphen = 0xAD;
constexpr char SoftHyphenByte = '\xAD';
constexpr const char* SoftHyphenUtf8 = "\xC2\xAD";

SpellerMaker* TestSpellerMaker = nullptr;

bool IsLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // The multiplication sign (0xD7) and the division sign (0xF7) sit among the accented Latin
    // letters and must still split words.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsApostrophe(char32_t c) {
    return c == '\'' || c == 0x2019;
}

// A text's characters as code points, with the byte at which each begins
// (and, last, the text's length): one byte a character in a single-byte code
// page, one UTF-8 sequence in code page 65001.
struct DecodedText {
    std::u32string CodePoints;
    std::vector<size_t> ByteAt;
};

// A letter the code page lacks, kept as its numeric reference, is one
// character of the text.
DecodedText Decode(std::string_view text, int32_t codePage) {
    DecodedText out;
    out.CodePoints.reserve(text.size());
    out.ByteAt.reserve(text.size() + 1);
    if (codePage == winapi::Utf8CodePage) {
        for (size_t pos = 0; pos < text.size();) {
            out.ByteAt.push_back(pos);
            out.CodePoints += winapi::DecodeUtf8(text, pos, winapi::ReplacementCharacter);
        }
    } else {
        const char32_t* table = winapi::SingleByteTable(codePage);
        for (size_t i = 0; i < text.size(); ++i) {
            out.ByteAt.push_back(i);
            if (const size_t kept = winapi::KeptReferenceLength(text, i)) {
                uint32_t number = 0;
                size_t length = 0;
                winapi::ReadReference(text, i, number, length);
                out.CodePoints += winapi::ReferencedCodePoint(number);
                // The loop's own ++i takes the last step, so a reference of 6 bytes advances i by
                // 6 yet adds one code point and one ByteAt entry.
                i += kept - 1;
                continue;
            }
            const auto b = static_cast<unsigned char>(text[i]);
            out.CodePoints += table ? table[b] : static_cast<char32_t>(b);
        }
    }
    // This extra entry lets a word that ends with the text look up its end offset like any other.
    out.ByteAt.push_back(text.size());
    return out;
}

// Whether the character at `i` carries a word on: a letter, a digit, a soft
// hyphen, or an apostrophe between two letters.
bool InWord(const std::u32string& cps, size_t i) {
    const char32_t c = cps[i];
    if (IsLetter(c) || IsDigit(c) || c == SoftHyphen) return true;
    // The bounds are tested first because both neighbours are read below. "don't" stays one word,
    // while the closing apostrophe of "dogs'" is left out.
    if (!IsApostrophe(c) || i == 0 || i + 1 >= cps.size()) return false;
    return IsLetter(cps[i - 1]) && IsLetter(cps[i + 1]);
}

}  // namespace

namespace {

// The words of a decoded text, in characters.
std::vector<TextWord> SplitCodePoints(const std::u32string& cps) {
    std::vector<TextWord> words;
    size_t i = 0;
    while (i < cps.size()) {
        if (!IsLetter(cps[i]) && !IsDigit(cps[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool digit = false;
        // The first character is a letter or digit, so this loop moves at least one step and the
        // outer one cannot stall. A digit doesn't end the run but disqualifies all of it:
        // "abc1def" yields no word, not two.
        for (; i < cps.size() && InWord(cps, i); ++i) digit = digit || IsDigit(cps[i]);
        // Soft hyphens at the end are cut from the word's length only; i stays behind them, so the
        // scan goes on after the whole run.
        size_t end = i;
        while (end > start && cps[end - 1] == SoftHyphen) --end;
        if (!digit)
            words.push_back({static_cast<int32_t>(start), static_cast<int32_t>(end - start)});
    }
    return words;
}

}  // namespace

std::vector<TextWord> SplitTextWords(std::string_view text, int32_t codePage) {
    return SplitCodePoints(Decode(text, codePage).CodePoints);
}

std::string WithoutSoftHyphens(std::string_view word, int32_t codePage) {
    // In UTF-8 the byte AD also ends other characters (C3 AD is "í"), so the two-byte sequence is
    // searched for, not the single byte.
    if (codePage == winapi::Utf8CodePage) {
        std::string out(word);
        for (size_t at; (at = out.find(SoftHyphenUtf8)) != std::string::npos;) out.erase(at, 2);
        return out;
    }
    std::string out;
    out.reserve(word.size());
    for (char c : word)
        if (c != SoftHyphenByte) out += c;
    return out;
}

std::string BookTextToUtf8(std::string_view text, int32_t codePage) {
    if (codePage == winapi::Utf8CodePage) return std::string(text);
    return winapi::KeptReferencesToUtf8(text, codePage);
}

std::string Utf8ToBookText(std::string_view utf8, int32_t codePage) {
    if (codePage == winapi::Utf8CodePage) return std::string(utf8);
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, codePage);
}

bool IsCyrillicWord(std::string_view utf8Word) {
    size_t pos = 0;
    while (pos < utf8Word.size()) {
        const char32_t c = winapi::DecodeUtf8(utf8Word, pos);
        // One Cyrillic letter is enough, so a word of mixed alphabets counts as Cyrillic; an empty
        // word does not.
        if (c >= 0x400 && c <= 0x52F) return true;
    }
    return false;
}

void Speller::AddDocument() {
    if (quit_) return;
    hasDocument_ = true;
    text_.clear();
    errors_.clear();
    checked_ = false;
}

void Speller::CloseDocument() {
    // checked_ may stay set here: SpellingErrors looks at hasDocument_ first, and AddDocument
    // resets the flag.
    hasDocument_ = false;
    text_.clear();
    errors_.clear();
}

void Speller::ClearDocument() {
    if (!hasDocument_) return;
    text_.clear();
    checked_ = false;
}

void Speller::InsertBefore(const std::string& text) {
    if (!hasDocument_) return;
    text_.insert(0, text);
    // Text put in front shifts the position of every earlier error, so the kept list no longer
    // holds.
    checked_ = false;
}

void Speller::SetSpellingChecked(bool checked) {
    checked_ = checked;
}

std::vector<SpellingError> Speller::SpellingErrors() {
    if (!hasDocument_) return {};
    // With the flag set, the kept list is returned without a look at the text.
    if (checked_) return errors_;
    errors_.clear();
    const DecodedText decoded = Decode(text_, codePage_);
    for (const TextWord& w : SplitCodePoints(decoded.CodePoints)) {
        // Character positions become byte offsets here. In UTF-8 "é cat", the word "cat" has Start
        // 2 and Length 3, and ByteAt gives bytes 3 to 6.
        const size_t from = decoded.ByteAt[static_cast<size_t>(w.Start)];
        const size_t to = decoded.ByteAt[static_cast<size_t>(w.Start + w.Length)];
        const std::string word = text_.substr(from, to - from);
        // Soft hyphens go before the conversion, since codePage_ describes the bytes only until
        // then. The error itself keeps the word as it stands in the text.
        if (!IsCorrect(BookTextToUtf8(WithoutSoftHyphens(word, codePage_), codePage_)))
            errors_.push_back({word, w.Start});
    }
    checked_ = true;
    return errors_;
}

std::vector<std::string> Speller::GetSpellingSuggestions(const std::string& word) {
    // Needs no open document, only a speller that has not quit.
    if (quit_) return {};
    const std::string utf8 = BookTextToUtf8(WithoutSoftHyphens(word, codePage_), codePage_);
    std::vector<std::string> out;
    for (const std::string& s : Suggest(utf8)) out.push_back(Utf8ToBookText(s, codePage_));
    return out;
}

void Speller::Quit() {
    CloseDocument();
    quit_ = true;
}

void SetSpellerMaker(SpellerMaker* maker) {
    // Only the pointer is kept, so the maker must outlive its use here or be replaced with nullptr
    // first.
    TestSpellerMaker = maker;
}

// The installed speller is made in HunspellSpeller.cpp.
std::unique_ptr<Speller> MakeHunspellSpeller(int32_t codePage,
                                             const std::vector<std::string>& dictionaries);
bool HunspellDictionaryInstalled(const std::string& name);

bool SpellerMaker::HasDictionary(const std::string&) {
    return true;
}

std::unique_ptr<Speller> CreateSpeller(int32_t codePage,
                                       const std::vector<std::string>& dictionaries) {
    if (TestSpellerMaker) return TestSpellerMaker->Make(codePage, dictionaries);
    return MakeHunspellSpeller(codePage, dictionaries);
}

bool HasDictionary(const std::string& name) {
    if (TestSpellerMaker) return TestSpellerMaker->HasDictionary(name);
    return HunspellDictionaryInstalled(name);
}

}  // namespace office
