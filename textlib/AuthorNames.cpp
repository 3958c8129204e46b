/*
 * Splits a line of author names into first, middle and last names and writes it back in a uniform
 * order. SplitAuthorNames does the splitting; MakeAuthorsLastNameFirst and
 * NormalizeBookAuthorNames join its rows again, and NormalizeAuthorInitials uses the former for a
 * line that ends in a short initial. RemoveOtherWorksSuffix and NormalizeBookAuthorNames work on
 * the shared HtmlText().CurrentAuthor, the others on the caller's string. Texts are in the ANSI
 * code page, one byte per Russian letter, so Russian literals must pass through core::AnsiText
 * before they are compared.
 */
#include "textlib/AuthorNames.h"

#include <algorithm>

#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTextState.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

// A single control character, so that SplitAt can part a pair at it whichever joining word stood
// there.
constexpr char PairSeparator = 15;

// The result has one item more than there are delimiters: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty item. Callers rely on this when they use front(), back() or words[0]
// unchecked.
std::vector<std::string> SplitAt(const std::string& text, char delimiter) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(delimiter, start);
        if (p == std::string::npos) {
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

std::string WithoutDots(std::string text) {
    std::erase(text, '.');
    return text;
}

bool IsParticle(const std::string& word) {
    static const std::vector<std::string> particles = {core::AnsiText("ван"),
                                                       core::AnsiText("де"),
                                                       core::AnsiText("дю"),
                                                       core::AnsiText("ле"),
                                                       "van",
                                                       "de",
                                                       "du",
                                                       "le"};
    const std::string lower = core::LowerAnsi(word);
    for (const auto& p : particles)
        if (lower == p) return true;
    return false;
}

// A missing word reads as empty, so a person of one word gets an empty last name.
std::string Word(const std::vector<std::string>& words, size_t i) {
    return i < words.size() ? words[i] : std::string();
}

// A shared plural Russian last name made singular: "ы" dropped, "е" -> "й".
std::string SingularLastName(std::string name) {
    if (name.empty()) return name;
    const std::string last = core::LowerAnsi(name.substr(name.size() - 1));
    if (last == core::AnsiText("ы")) {
        name.pop_back();
    } else if (last == core::AnsiText("е")) {
        // The byte differs from its lowered form just when it was a capital, so "Е" becomes "Й"
        // and "е" becomes "й".
        const bool upper = name.back() != last[0];
        name.back() = core::AnsiText(upper ? "Й" : "й")[0];
    }
    return name;
}

std::string JoinedWords(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string joined;
    for (size_t i = from; i < to; ++i) joined += (i > from ? " " : "") + words[i];
    return joined;
}

// One person's words as first, middle and last name. A particle after the
// first name opens the last name, with every word after it (two surnames, a
// second particle); else the last word is the last name. The words between
// the first name and the last name are the middle name.
AuthorName NamedWords(const std::vector<std::string>& words) {
    AuthorName row;
    row.First = words[0];
    const size_t n = words.size();
    if (n < 2) return row;
    size_t last = n - 1;
    // The search skips the first word and the last one, since a particle there has no first name
    // before it or no surname after it. "Jean Marie de la Tour" stops at i = 2: middle "Marie",
    // last "de la Tour".
    for (size_t i = 1; i + 1 < n; ++i) {
        if (IsParticle(words[i])) {
            last = i;
            break;
        }
    }
    row.Middle = JoinedWords(words, 1, last);
    row.Last = JoinedWords(words, last, n);
    return row;
}

std::string TouchLastName(std::string last) {
    // Blanks around hyphens go, so "de Bell - Reed" becomes "de Bell-Reed". A name that starts
    // with a hyphen is left as it is.
    if (last.find('-') != std::string::npos && last.find('-') >= 1) {
        std::vector<std::string> pieces = SplitAt(last, '-');
        std::string joined;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i) joined += '-';
            joined += core::TrimBlanks(pieces[i]);
        }
        last = joined;
    }
    // Restores the blank that SplitAuthorNames took out before a bracket: "Bell(Reed)" becomes
    // "Bell (Reed)".
    const size_t bracket = last.find('(');
    if (bracket != std::string::npos && bracket >= 1) {
        last = core::ReplaceText(last, "(", " (");
        last = shared::SqueezedAndTrimmed(last);
        last = core::ReplaceText(last, "( ", "(");
    }
    return last;
}

}  // namespace

std::vector<AuthorName> SplitAuthorNames(const std::string& authors, int16_t& count) {
    count = 0;
    // Row 0 stays empty and the people are rows 1 to count, so loops over the table start at 1.
    std::vector<AuthorName> table(1);
    std::string text = shared::SqueezedAndTrimmed(authors);
    // Without its blank the bracket stays in the word before it; otherwise "(Reed)" in "Anna Bell
    // (Reed)" would be taken for the last name.
    if (text.find('(') != std::string::npos && text.find('(') >= 1)
        text = core::ReplaceText(text, " (", "(");

    const std::string lower = core::LowerAnsi(text);
    const std::string andRu = core::AnsiText(" и ");
    // FindText counts from 1 and gives 0 for no match, so 2 or more asks for at least one
    // character before the joining word.
    const bool pair = core::FindText(lower, andRu) >= 2 || core::FindText(lower, " and ") >= 2;

    std::vector<AuthorName> rows;
    if (pair) {
        std::string joined = core::ReplaceText(text, andRu, std::string(1, PairSeparator), 1);
        joined = core::ReplaceText(joined, " and ", std::string(1, PairSeparator), 1);
        std::vector<std::string> items = SplitAt(joined, PairSeparator);
        // Makes both indexes below valid; what follows a second joining word is dropped, which
        // KeepsEveryWord later notices for NormalizeBookAuthorNames.
        items.resize(2);
        const auto blanks = std::count(joined.begin(), joined.end(), ' ');
        rows.resize(2);
        // A first item of one word shares the last name of the second: "Иван и Пётр Ивановы" holds
        // one blank once joined and gives Иван Иванов and Пётр Иванов. "Anna Bell and Carl Reed"
        // has a blank in its first item, so each person keeps their own last name.
        if (items[0].find(' ') == std::string::npos && blanks != 2) {
            const std::vector<std::string> second = SplitAt(items[1], ' ');
            rows[0].First = WithoutDots(items[0]);
            rows[1].First = WithoutDots(second.front());
            const std::string shared = SingularLastName(core::TrimBlanks(second.back()));
            rows[0].Last = rows[1].Last = shared;
        } else {
            for (size_t i = 0; i < 2; ++i) {
                const std::vector<std::string> words = SplitAt(items[i], ' ');
                rows[i].First = WithoutDots(Word(words, 0));
                rows[i].Last = WithoutDots(Word(words, 1));
            }
        }
    } else if (!text.empty()) {
        for (const std::string& rawItem : SplitAt(text, ',')) {
            const std::string item = core::TrimBlanks(rawItem);
            // An empty item between two commas still takes a row, so it counts in count.
            rows.push_back(item.empty() ? AuthorName{} : NamedWords(SplitAt(item, ' ')));
        }
    }
    for (AuthorName& row : rows) {
        row.Last = TouchLastName(row.Last);
        table.push_back(row);
    }
    count = static_cast<int16_t>(rows.size());
    return table;
}

bool MakeAuthorsLastNameFirst(std::string& authors) {
    int16_t count = 0;
    const std::vector<AuthorName> table = SplitAuthorNames(authors, count);
    if (count == 0) return false;
    std::string result;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) result += ", ";
        // "Anna Maria Bell, Carl Reed" becomes "Bell Anna Maria, Reed Carl". The trim removes the
        // blank left by a missing last or middle name.
        result += core::TrimBlanks(table[i].Last + " " + table[i].First + " " + table[i].Middle);
    }
    result = shared::SqueezedAndTrimmed(result);
    if (IsEmptyText(result, false, true)) return false;
    authors = result;
    return true;
}

// True means that the suffix was cut and a name remains before it; NormalizeBookAuthorNames takes
// that as the sign that the last name stands first. With nothing before the suffix the text is
// kept.
bool RemoveOtherWorksSuffix() {
    std::string& author = HtmlText().CurrentAuthor;
    const size_t at = core::FindText(author, core::AnsiText(": Другие Произведения"), 1, 1);
    if (at == 0) return false;
    // at counts from 1, so at - 1 characters precede the suffix.
    const std::string before = core::TrimBlanks(author.substr(0, at - 1));
    if (IsEmptyText(before, false, true)) return false;
    author = before;
    return true;
}

void MoveFirstWordToEnd(std::string& text, const std::string& direction) {
    if (direction != "left") return;
    // No-break spaces, as entity or as byte 0xA0, would otherwise hold two words together. "Bell
    // Anna Maria" becomes "Anna Maria Bell"; a text of fewer than two words is left untouched.
    std::string t = core::ReplaceText(text, "&nbsp;", " ");
    std::replace(t.begin(), t.end(), '\xA0', ' ');
    t = shared::SqueezedAndTrimmed(t);
    const std::vector<std::string> words = SplitAt(t, ' ');
    if (t.empty() || words.size() < 2) return;
    std::string moved;
    for (size_t i = 1; i < words.size(); ++i) moved += words[i] + " ";
    text = moved + words[0];
}

namespace {

// The words of a text without their punctuation, and without the words
// that join two names.
std::vector<std::string> NameWords(const std::string& text) {
    std::vector<std::string> words;
    static const std::string andRu = core::AnsiText("и");
    for (std::string word : SplitAt(core::ReplaceText(text, ",", " "), ' ')) {
        // Punctuation is cut from the end of a word, so "A." in the line still matches the "A"
        // that WithoutDots left in the names.
        while (!word.empty() && std::string(".,;:!?").find(word.back()) != std::string::npos)
            word.pop_back();
        if (!word.empty() && word != "and" && word != andRu) words.push_back(word);
    }
    return words;
}

// Every word of the line is a word of the names made of it: a line that the
// names cannot hold whole (a sentence) stays as it was written.
bool KeepsEveryWord(const std::string& line, const std::string& names) {
    // Repeats do not count, so "Anna and Maria Bell" passes against "Anna Bell, Maria Bell"
    // although Bell appears twice there.
    const std::vector<std::string> kept = NameWords(names);
    for (const std::string& word : NameWords(line))
        if (std::find(kept.begin(), kept.end(), word) == kept.end()) return false;
    return true;
}

}  // namespace

bool NormalizeBookAuthorNames() {
    std::string& author = HtmlText().CurrentAuthor;
    if (author.empty()) return false;
    // The suffix has to go before the split, or its words would be taken for names. The cut stays
    // in the shared author even if a later check returns false.
    const bool cut = RemoveOtherWorksSuffix();
    int16_t count = 0;
    const std::vector<AuthorName> table = SplitAuthorNames(author, count);
    if (count == 0) return false;
    std::string result;
    for (int i = 1; i <= count; ++i) {
        const AuthorName& a = table[i];
        // One doubtful part stops the rewrite for the whole line, not just for its own row.
        if (a.First.find("??") != std::string::npos || a.Middle.find("??") != std::string::npos ||
            a.Last.find("??") != std::string::npos)
            return false;
        std::string one = shared::SqueezedAndTrimmed(a.First + " " + a.Middle + " " + a.Last);
        if (cut) MoveFirstWordToEnd(one, "left");
        if (i > 1) result += ", ";
        result += one;
    }
    result = shared::SqueezedAndTrimmed(result);
    // author is a reference to the text the suffix was cut from, so the check compares the names
    // with the shortened line.
    if (result.empty() || !KeepsEveryWord(author, result)) return false;
    author = result;
    return true;
}

void NormalizeAuthorInitials(std::string& author) {
    if (author.find('.') == std::string::npos) return;
    std::string text = core::ReplaceText(author, " .", ".");
    if (!text.empty() && text.back() == '.') {
        const std::vector<std::string> words = SplitAt(text, ' ');
        // A last word of up to three bytes that ends in a dot is taken for an initial after the
        // last name: "Bell A." is swapped to "A. Bell".
        if (words.size() >= 2 && !words.back().empty() && words.back().size() <= 3) {
            std::string swapped = text;
            if (MakeAuthorsLastNameFirst(swapped)) {
                author = swapped;
                return;
            }
        }
        // A longer ending such as "Bell A.B." is not swapped; it loses its final dot and becomes
        // "Bell A. B" below.
        text.pop_back();
    }
    // Puts a blank after each dot, so "A.B.Bell" becomes "A. B. Bell"; squeezing removes the
    // second blank where one already followed.
    if (text.find('.') != std::string::npos)
        text = shared::SqueezedAndTrimmed(core::ReplaceText(text, ".", ". "));
    author = text;
}

}  // namespace textlib
