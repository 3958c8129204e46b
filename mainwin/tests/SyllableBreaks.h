#pragma once
// The words a read-back book shows broken, at a line's end or by a soft
// hyphen, judged by the rule of the suite's hyphenation: a break stands only
// between two syllables of one run of letters, so each part holds a vowel
// that sounds, and a word of one syllable never breaks. A final English "e"
// after a consonant ("horse", "judge"; not the "-le" of "little") and the
// "e" of "-ed" ("called"; not of "wanted") sound no syllable. The texts are
// UTF-8, English and Russian.
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/winapi/CodePages.h"

namespace mainwin::testing {

// A letter of the two languages in lower case; 0 for any other character.
inline char16_t LowerLetter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я')) return c + 32;
    if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я')) return c;
    if (c == u'Ё' || c == u'ё') return u'ё';
    return 0;
}

// A vowel letter, or a "y" after a consonant ("ready", "style").
inline bool VowelAt(const std::u16string& w, size_t i) {
    static const std::u16string vowels = u"aeiouаеёиоуыэюя";
    if (vowels.find(w[i]) != std::u16string::npos) return true;
    return w[i] == u'y' && i > 0 && w[i - 1] != u'y' &&
           vowels.find(w[i - 1]) == std::u16string::npos;
}

inline bool ConsonantAt(const std::u16string& w, size_t i) {
    return !VowelAt(w, i);
}

inline bool SilentAt(const std::u16string& w, size_t i) {
    if (w[i] != u'e' || i == 0 || !ConsonantAt(w, i - 1)) return false;
    bool vowelBefore = false;
    for (size_t j = 0; j + 1 < i; ++j) vowelBefore = vowelBefore || VowelAt(w, j);
    if (!vowelBefore) return false;
    if (i + 1 == w.size()) return !(w[i - 1] == u'l' && i >= 2 && ConsonantAt(w, i - 2));
    return i + 2 == w.size() && w[i + 1] == u'd' && w[i - 1] != u't' && w[i - 1] != u'd';
}

inline bool SoundsIn(const std::u16string& w, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (VowelAt(w, i) && !SilentAt(w, i)) return true;
    return false;
}

// The breaks a text shows and those that break the rule ("hor-se" as the
// split shows it, with how often).
struct Breaks {
    size_t Count = 0;
    std::map<std::string, int> Wrong;
    // The letters of one run before and after a break. A lower-case letter
    // before it and a capital after are two words (a line of a page, then a
    // heading read after it), not one word broken.
    void Add(const std::string& first, const std::string& second) {
        std::u16string run = winapi::MultiByteToWideChar(winapi::Utf8CodePage, first + second);
        const size_t at = winapi::MultiByteToWideChar(winapi::Utf8CodePage, first).size();
        if (at == 0 || at >= run.size()) return;
        const auto capital = [](char16_t c) { return LowerLetter(c) != c; };
        if (!capital(run[at - 1]) && capital(run[at])) return;
        ++Count;
        for (char16_t& c : run) c = LowerLetter(c);
        if (!SoundsIn(run, 0, at) || !SoundsIn(run, at, run.size())) ++Wrong[first + "-" + second];
    }
};

// One English or Russian letter in UTF-8, for the patterns below.
inline const std::string& LetterPattern() {
    static const std::string letter = "(?:[A-Za-z]|\xD0[\x81\x90-\xBF]|\xD1[\x80-\x8F\x91])";
    return letter;
}

// The bytes of the English or Russian letter (UTF-8) that starts at `at`
// of `text`, or that ends there (`before`); 0 for any other character.
inline size_t LetterLength(const std::string& text, size_t at, bool before) {
    const auto letter = [&](size_t from, size_t n) {
        if (from + n > text.size()) return false;
        const auto c = static_cast<unsigned char>(text[from]);
        if (n == 1) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const auto d = static_cast<unsigned char>(text[from + 1]);
        return (c == 0xD0 && (d == 0x81 || (d >= 0x90 && d <= 0xBF))) ||
               (c == 0xD1 && ((d >= 0x80 && d <= 0x8F) || d == 0x91));
    };
    for (size_t n = 1; n <= 2; ++n)
        if (before ? at >= n && letter(at - n, n) : letter(at, n)) return n;
    return 0;
}

// The words that the book itself joins with a hyphen or a dash
// ("Bother-the-House", "him--the"): the letters right before and right after
// each such joint, read once from the whole book (UTF-8).
class BookJoints {
  public:
    explicit BookJoints(const std::string& book) {
        for (size_t at = 0; at < book.size(); ++at) {
            const size_t joint = JointAt(book, at);
            if (joint == 0) continue;
            size_t start = at, end = at + joint;
            for (size_t n; (n = LetterLength(book, start, true)) > 0;) start -= n;
            for (size_t n; (n = LetterLength(book, end, false)) > 0;) end += n;
            if (start < at && end > at + joint)
                joints_.emplace_back(book.substr(start, at - start),
                                     book.substr(at + joint, end - at - joint));
        }
    }
    // The book holds the two words joined: the one ends a run of letters
    // before a joint, the other starts the run after it.
    bool Join(const std::string& first, const std::string& second) const {
        for (const auto& [before, after] : joints_)
            if (before.ends_with(first) && after.starts_with(second)) return true;
        return false;
    }

  private:
    // The bytes of the hyphen, the two hyphens or the dash at `at`.
    static size_t JointAt(const std::string& book, size_t at) {
        if (book.compare(at, 2, "--") == 0) return 2;
        if (book[at] == '-') return 1;
        const bool dash =
            book.compare(at, 3, "\xE2\x80\x94") == 0 || book.compare(at, 3, "\xE2\x80\x93") == 0;
        return dash ? 3 : 0;
    }
    std::vector<std::pair<std::string, std::string>> joints_;
};

// A hyphen at a line's end: the word's first letters, the hyphen, what the
// format puts between its lines, the rest of the word; a hyphen or dash of
// the book's own text (UTF-8) at a line's end is none.
inline Breaks LineEndBreaks(const std::string& text, const std::string& lineEnd,
                            const std::string& book) {
    Breaks b;
    const BookJoints joints(book);
    const std::string& l = LetterPattern();
    const std::regex broken("(" + l + "+)-(?:" + lineEnd + ")+(" + l + "+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), broken);
         it != std::sregex_iterator(); ++it) {
        const std::string first = (*it)[1].str(), second = (*it)[2].str();
        if (!joints.Join(first, second)) b.Add(first, second);
    }
    return b;
}

// Soft hyphens (as the format writes them) inside words.
inline Breaks SoftBreaks(const std::string& text, const std::string& softHyphen) {
    Breaks b;
    const std::string& l = LetterPattern();
    const std::regex word(l + "+(?:(?:" + softHyphen + ")" + l + "+)+");
    const std::regex mark(softHyphen);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::string marked = it->str();
        std::vector<std::string> parts;
        for (std::sregex_token_iterator p(marked.begin(), marked.end(), mark, -1), end; p != end;
             ++p)
            parts.push_back(p->str());
        std::string first;
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            first += parts[i];
            std::string second;
            for (size_t j = i + 1; j < parts.size(); ++j) second += parts[j];
            b.Add(first, second);
        }
    }
    return b;
}

inline Breaks Both(Breaks a, const Breaks& b) {
    a.Count += b.Count;
    for (const auto& [split, n] : b.Wrong) a.Wrong[split] += n;
    return a;
}

}  // namespace mainwin::testing
