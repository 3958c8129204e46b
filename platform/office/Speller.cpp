#include "platform/office/Speller.h"

#include "platform/winapi/CodePages.h"

namespace office {
namespace {

constexpr char32_t SoftHyphen = 0xAD;
constexpr char SoftHyphenByte = '\xAD';

SpellerMaker* TestSpellerMaker = nullptr;

bool IsLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsApostrophe(char32_t c) {
    return c == '\'' || c == 0x2019;
}

// The characters of a single-byte text as code points.
std::u32string CodePoints(std::string_view text, int32_t codePage) {
    const char32_t* table = winapi::SingleByteTable(codePage);
    std::u32string out(text.size(), U'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out[i] = table ? table[b] : static_cast<char32_t>(b);
    }
    return out;
}

// Whether the character at `i` carries a word on: a letter, a digit, a soft
// hyphen, or an apostrophe between two letters.
bool InWord(const std::u32string& cps, size_t i) {
    const char32_t c = cps[i];
    if (IsLetter(c) || IsDigit(c) || c == SoftHyphen) return true;
    if (!IsApostrophe(c) || i == 0 || i + 1 >= cps.size()) return false;
    return IsLetter(cps[i - 1]) && IsLetter(cps[i + 1]);
}

}  // namespace

std::vector<TextWord> SplitTextWords(std::string_view text, int32_t codePage) {
    const std::u32string cps = CodePoints(text, codePage);
    std::vector<TextWord> words;
    size_t i = 0;
    while (i < cps.size()) {
        if (!IsLetter(cps[i]) && !IsDigit(cps[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool digit = false;
        for (; i < cps.size() && InWord(cps, i); ++i) digit = digit || IsDigit(cps[i]);
        size_t end = i;
        while (end > start && cps[end - 1] == SoftHyphen) --end;
        if (!digit)
            words.push_back({static_cast<int32_t>(start), static_cast<int32_t>(end - start)});
    }
    return words;
}

std::string WithoutSoftHyphens(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word)
        if (c != SoftHyphenByte) out += c;
    return out;
}

bool IsCyrillicWord(std::string_view utf8Word) {
    size_t pos = 0;
    while (pos < utf8Word.size()) {
        const char32_t c = winapi::DecodeUtf8(utf8Word, pos);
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
    checked_ = false;
}

void Speller::SetSpellingChecked(bool checked) {
    checked_ = checked;
}

std::vector<SpellingError> Speller::SpellingErrors() {
    if (!hasDocument_) return {};
    if (checked_) return errors_;
    errors_.clear();
    for (const TextWord& w : SplitTextWords(text_, codePage_)) {
        const std::string word =
            text_.substr(static_cast<size_t>(w.Start), static_cast<size_t>(w.Length));
        const std::string utf8 = winapi::SingleByteToUtf8(WithoutSoftHyphens(word), codePage_);
        if (!IsCorrect(utf8)) errors_.push_back({word, w.Start});
    }
    checked_ = true;
    return errors_;
}

std::vector<std::string> Speller::GetSpellingSuggestions(const std::string& word) {
    if (quit_) return {};
    const std::string utf8 = winapi::SingleByteToUtf8(WithoutSoftHyphens(word), codePage_);
    std::vector<std::string> out;
    for (const std::string& s : Suggest(utf8)) {
        bool lacking = false;
        std::string bytes = winapi::Utf8ToSingleByte(s, codePage_, '?', &lacking);
        if (!lacking) out.push_back(std::move(bytes));
    }
    return out;
}

void Speller::Quit() {
    CloseDocument();
    quit_ = true;
}

void SetSpellerMaker(SpellerMaker* maker) {
    TestSpellerMaker = maker;
}

// The installed speller is made in HunspellSpeller.cpp.
std::unique_ptr<Speller> MakeHunspellSpeller(int32_t codePage);

std::unique_ptr<Speller> CreateSpeller(int32_t codePage) {
    if (TestSpellerMaker) return TestSpellerMaker->Make(codePage);
    return MakeHunspellSpeller(codePage);
}

}  // namespace office
