/*
 * Judges single lines of a book's text: whether one can be an author's name, a byline, a heading,
 * a section name, a line of a contents list or a date. The line tests work on the string they are
 * given and on word lists, some built in and some read from core::Globals() at the call. A second
 * group of functions works on the author and title held in the shared HtmlTextState, splitting one
 * text into both or swapping the two, and reports by its result whether it did. Lines are bytes of
 * an ANSI code page, so built-in Russian words are converted before they are compared, and lengths
 * are counted in bytes. Letters that a book keeps as numeric references are turned into single
 * letters before the checks that depend on case or length.
 */
#include "textlib/TitleHeuristics.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/AuthorNames.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

// The literals are UTF-8 while the lines are ANSI bytes; without this conversion no Russian word
// would match.
std::vector<std::string> AnsiTexts(std::initializer_list<const char*> utf8) {
    std::vector<std::string> list;
    for (const char* text : utf8) list.push_back(core::AnsiText(text));
    return list;
}

// The markers of lines that are no author's name; the global list when the
// start-up has filled it.
const std::vector<std::string>& NonAuthorMarkers() {
    // Converted once, at the first call. The global list is looked at on every call, so once it is
    // filled it replaces the built-in words rather than adding to them.
    static const std::vector<std::string> builtIn =
        AnsiTexts({"***",        "* * *",        "http:",     "SpellCheck", "onLine",
                   "БИБЛИОТЕКА", "Издательство", "OCR",       "Глава",      "Анонс",
                   "Повесть",    "Роман",        "От автора", "@",          "Литературный ПОРТАЛ",
                   "Фензин",     "Copyright",    "Date:",     "(с)",        "(c)"});
    const auto& global = core::Globals().AuthorLineWords;
    return global.empty() ? builtIn : global;
}

// Compares the text with its converted form, so a text without letters, such as "1905" or an empty
// one, counts as entirely upper and, in the next function, as entirely lower too.
bool EntirelyUpper(const std::string& text) {
    return ToUpperCaseForLocale(text) == text;
}
bool EntirelyLower(const std::string& text) {
    return ToLowerCaseForLocale(text) == text;
}
// A digit or a sign has no other case and passes as a capital, and so does an empty text. Callers
// that need a real name part test for emptiness themselves.
bool BeginsWithCapital(const std::string& text) {
    const std::string first = text.substr(0, 1);
    return ToUpperCaseForLocale(first) == first;
}

// The names stand at elements 1 to count of the table, element 0 being skipped. Empty parts are
// passed over, as a name may lack a middle one, but a count of 0 gives false, so a text without
// names does not pass for one.
bool AllPartsCapitalised(const std::vector<AuthorName>& table, int16_t count) {
    if (count < 1) return false;
    for (int i = 1; i <= count; ++i) {
        for (const std::string* part : {&table[i].First, &table[i].Middle, &table[i].Last})
            if (!part->empty() && !BeginsWithCapital(*part)) return false;
    }
    return true;
}

// Exchanges the stored texts themselves, not the cleaned copies that the order check compares.
void Swap(HtmlTextState& s) {
    std::swap(s.CurrentAuthor, s.CurrentTitle);
}

}  // namespace

// A word holding a digit counts as a figure.
bool IsFigureLine(const std::string& line) {
    size_t words = 0, figures = 0;
    bool inWord = false, digit = false;
    // The added blank closes the last word, which would otherwise not be counted.
    for (const char c : line + " ") {
        if (c != ' ') {
            inWord = true;
            digit = digit || (c >= '0' && c <= '9');
            continue;
        }
        if (inWord) {
            ++words;
            if (digit) ++figures;
        }
        inWord = digit = false;
    }
    // Half the words are enough: "12 May 1905" has 2 figures in 3 words, 4 >= 3, and is a figure
    // line; "Part 2 of the story" has 1 in 5, 2 < 5, and is not. A line without words is not one
    // either.
    return words > 0 && 2 * figures >= words;
}

namespace {

// The text with each letter the book keeps as a reference read as one
// letter of its case: the checks of names count letters, not the signs of
// a reference.
std::string ReferencesAsLetters(const std::string& text) {
    if (text.find("&#") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t number = 0;
        size_t length = KeptReferenceLength(text, i);
        if (length == 0 || !ReadReference(text, i, number, length)) {
            // What cannot be read as a reference is copied byte by byte, so the loop moves on even
            // at a stray "&#".
            out += text[i++];
            continue;
        }
        const char32_t letter = ReferencedCodePoint(number);
        // A sign that has a different lower-case form is a capital, as È is, and becomes "X";
        // everything else becomes "x". The result serves for counting and case tests and no longer
        // holds the real letters.
        out += winapi::ToLowerCodePoint(letter) != letter ? 'X' : 'x';
        i += length;
    }
    return out;
}

}  // namespace

// The checks run from certain signs to weaker ones, and the first that fits answers true. A false
// result means no more than that nothing spoke against a name; the line need not be one.
bool IsNotAuthorLine(const std::string& line) {
    const std::string s = ReferencesAsLetters(core::TrimBlanks(line));
    if (IsEmptyText(s, false, true) || s.size() < 2) return true;
    const size_t c = core::FindText(s, "(C)", 1, 1);
    if (c == 1 || c == 2) return true;
    if (std::string("-_+%$").find(s.front()) != std::string::npos) return true;
    if (IsFigureLine(s)) return true;
    if ((s.front() == '"' && s.back() == '"') || (s.front() == '(' && s.back() == ')')) return true;

    const std::string roman = core::AnsiText("Роман");
    const std::string novella = core::AnsiText("Повесть");
    for (const std::string& marker : NonAuthorMarkers()) {
        if (marker.empty() || core::FindText(s, marker, 1, 1) == 0) continue;
        // "Роман" is a word for a novel and also a man's first name. A line with a marker is
        // therefore refused at once unless it holds "Роман" or "Повесть"; with one of them it is
        // refused here just when it is a single word. "Роман" alone is no author, while "Роман
        // Петров" goes on to the other checks.
        if (core::FindText(s, roman, 1, 1) == 0 && core::FindText(s, novella, 1, 1) == 0)
            return true;
        if (s.find(' ') == std::string::npos) return true;
    }
    // Up to 40 characters the line may still be a name. A longer one is refused when it looks like
    // running text: a small first letter, no capitalised word, or a comma at its end.
    if (s.size() <= 40) return false;
    if (IsLowerCaseLetter(static_cast<unsigned char>(s.front()))) return true;
    if (core::CountCapitalizedWords(s) == 0) return true;
    return s.back() == ',';
}

bool IsEnclosedLine(const std::string& line) {
    if (IsEmptyText(line, false, true)) return false;
    const std::string s = core::TrimBlanks(line);
    // A single quote mark would otherwise be its own opening and closing sign.
    if (s.size() < 2) return false;
    return (s.front() == '(' && s.back() == ')') || (s.front() == '"' && s.back() == '"');
}

bool SplitAuthorTitleAtDot() {
    HtmlTextState& g = HtmlText();
    const size_t dot = g.CurrentAuthor.rfind('.');
    if (dot == std::string::npos) return false;
    // The title has to be taken first, because the next statement cuts it off the author's text.
    // With "L. Tolstoy. War and Peace" the last dot gives the title "War and Peace" and leaves "L.
    // Tolstoy". A dot at the very end gives an empty title, which SplitNamesAndTitleAtDot rules
    // out beforehand.
    g.CurrentTitle = core::TrimBlanks(g.CurrentAuthor.substr(dot + 1));
    g.CurrentAuthor = core::TrimBlanks(g.CurrentAuthor.substr(0, dot));
    return true;
}

namespace {

// Works on a copy in which dots and commas have become blanks. In "J. R. Smith" the last dot
// leaves "J. R", which becomes "J R"; its last word has one letter, so the dot belongs to an
// initial and the text is not split there.
bool ReadsAsNames(const std::string& text) {
    std::string copy = text;
    RemoveNameParticles(copy);
    const size_t lastBlank = copy.rfind(' ');
    // Two words or more; an initial at the end is part of a name, not its end.
    if (lastBlank == std::string::npos || copy.size() - lastBlank - 1 < 2) return false;
    return copy == ToProperCaseForLocale(copy);
}

}  // namespace

bool SplitNamesAndTitleAtDot() {
    const std::string& author = HtmlText().CurrentAuthor;
    const size_t dot = author.rfind('.');
    // Both sides are tested before anything is changed, so a false result leaves the stored author
    // and title as they were.
    if (dot == std::string::npos || core::TrimBlanks(author.substr(dot + 1)).empty() ||
        !ReadsAsNames(core::TrimBlanks(author.substr(0, dot))))
        return false;
    return SplitAuthorTitleAtDot();
}

bool SplitAuthorTitleAtDash() {
    HtmlTextState& g = HtmlText();
    // The blanks around the dash are part of the pattern, so a hyphen inside a name does not split
    // it: "Saint-Simon - Memoirs" parts after "Simon". The first such dash counts; later ones stay
    // in the title.
    const size_t at = g.CurrentAuthor.find(" - ");
    if (at == std::string::npos) return false;
    const std::string left = core::TrimBlanks(g.CurrentAuthor.substr(0, at));
    const std::string right = core::TrimBlanks(g.CurrentAuthor.substr(at + 3));
    std::string copy = left;
    RemoveNameParticles(copy);
    // The left side alone is tested, and without its particles, since a small "de" would make a
    // proper name fail the comparison. What is stored is the left side with its particles.
    if (copy != ToProperCaseForLocale(copy)) return false;
    g.CurrentAuthor = left;
    g.CurrentTitle = right;
    return true;
}

// Changes the text in place and loses its punctuation, so the functions here hand it a copy and
// keep the original for storing.
void RemoveNameParticles(std::string& text) {
    for (char& c : text)
        if (c == ',' || c == '.' || c == ';' || c == '!' || c == '?') c = ' ';
    for (const char* word : {" and ", "van ", "de ", "d'"})
        text = core::ReplaceText(text, word, " ", 1);
    text = shared::SqueezedAndTrimmed(text);
    const std::string& language = BookLanguage();
    // Other languages skip the Russian words because their bytes can mean other letters there: "и"
    // is 0xE8 in Windows-1251, the byte of "è" in Latin-1.
    if (language == "auto" || language == "English" || language == "Russian") {
        for (const char* word : {" и ", "ван ", "де ", "д'"})
            text = core::ReplaceText(text, core::AnsiText(word), " ", 1);
    }
    // Each removed word left a blank behind; squeezing again keeps the comparisons with a properly
    // cased copy from meeting double blanks.
    text = shared::SqueezedAndTrimmed(text);
}

// Decides by letter case whether author and title stand in each other's place. True means that
// they were swapped; false covers both a right order and one that could not be told.
bool FixAuthorTitleOrder() {
    HtmlTextState& g = HtmlText();
    // Read as names: letters kept as references are letters, and the small
    // particles of a name ("de", "van") are no part that must be a capital.
    std::string author = ReferencesAsLetters(g.CurrentAuthor);
    std::string title = ReferencesAsLetters(g.CurrentTitle);
    RemoveNameParticles(author);
    RemoveNameParticles(title);
    if (author.empty() || title.empty()) return false;
    // When both are in capitals or both in small letters, case tells nothing about which of them
    // is the name.
    if ((EntirelyUpper(author) && EntirelyUpper(title)) ||
        (EntirelyLower(author) && EntirelyLower(title)))
        return false;

    int16_t count = 0;
    std::vector<AuthorName> names = SplitAuthorNames(author, count);
    // First rule: the author's text does not read as capitalised names but the title's does.
    if (!AllPartsCapitalised(names, count)) {
        names = SplitAuthorNames(title, count);
        if (AllPartsCapitalised(names, count)) {
            Swap(g);
            return true;
        }
    }
    // Second rule: an author's text all in capitals beside a title whose last name is in capitals.
    // For the author "WAR AND PEACE" and the title "Leo TOLSTOY", split into the first name "Leo"
    // and the last name "TOLSTOY", the two are swapped.
    if (!EntirelyUpper(author)) return false;
    names = SplitAuthorNames(title, count);
    for (int i = 1; i <= count; ++i) {
        const AuthorName& a = names[i];
        // A name without a first part, or with a small one, ends the search with no swap, even if
        // a later name would have fitted.
        if (a.First.empty() || !BeginsWithCapital(a.First)) return false;
        if (!a.Last.empty() && EntirelyUpper(a.Last)) {
            Swap(g);
            return true;
        }
    }
    return false;
}

// Reads a line such as "Title: Night" into its kind and its value. The value is written as soon as
// a label matches, so the result and not the value tells whether a field was found.
HeadField LabelledHeadField(const std::string& line, std::string& value) {
    static const std::pair<HeadField, std::string> labels[] = {
        {HeadField::Author, "Author:"},
        {HeadField::Author, core::AnsiText("Автор:")},
        {HeadField::Title, "Title:"},
        {HeadField::Title, core::AnsiText("Название:")},
    };
    const std::string trimmed = core::TrimBlanks(line);
    for (const auto& [field, label] : labels) {
        if (core::FindText(trimmed, label, 1, 1) != 1) continue;
        value = core::TrimBlanks(trimmed.substr(label.size()));
        // A label with nothing after it is no field: the search goes on and normally ends with
        // None, the value left empty.
        if (!value.empty()) return field;
    }
    return HeadField::None;
}

// Gives the name after "by", "por" or "par" in any case of letters, or an empty string. "By J.
// Smith." loses its first three characters and its final dot and gives "J. Smith".
std::string BylineName(const std::string& line) {
    static const char* const words[] = {"by ", "por ", "par "};
    const std::string t = shared::SqueezedAndTrimmed(line);
    for (const char* word : words) {
        const size_t length = std::string_view(word).size();
        if (t.size() <= length || core::LowerAnsi(t.substr(0, length)) != word) continue;
        std::string name = t.substr(length);
        // Has to come before the final dot is dropped: IsInitialsLine needs that dot, and "J. R"
        // without it would pass IsNameLine.
        if (IsInitialsLine(name)) return "";
        if (name.back() == '.') name.pop_back();
        return IsNameLine(name) ? name : "";
    }
    return "";
}

namespace {

std::vector<std::string> BlankParted(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        const size_t end = line.find_first_of(" \t", at);
        // For the last word `end` is npos, which takes the rest of the line; the search from npos
        // then finds nothing and ends the loop.
        words.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        at = end;
    }
    return words;
}

std::string WithoutFinalDot(const std::string& word) {
    return !word.empty() && word.back() == '.' ? word.substr(0, word.size() - 1) : word;
}

bool AnyCaseIs(const std::string& word, std::string_view wanted) {
    return core::EqualsFolded(word, wanted, core::AnsiLowerTable());
}

// An empty word gives false, so a lone dot whose dot was removed is not taken for a number.
bool AllOf(const std::string& word, std::string_view chars) {
    return !word.empty() && word.find_first_not_of(chars) == std::string::npos;
}

// "CHAPTER", its short forms and the other chapter words.
bool IsChapterColumn(const std::string& word) {
    const std::string w = WithoutFinalDot(word);
    if (AnyCaseIs(w, "CHAP") || AnyCaseIs(w, "CH")) return true;
    for (const std::string& chapter : core::Globals().ChapterWords)
        if (AnyCaseIs(w, chapter)) return true;
    return false;
}

// Accepts "PAGE" or "PAGES" alone or after a chapter word, as in "CHAPTER PAGE", each with or
// without a final dot.
bool IsColumnHeading(const std::vector<std::string>& words) {
    if (words.empty() || words.size() > 2) return false;
    const std::string last = WithoutFinalDot(words.back());
    if (!AnyCaseIs(last, "PAGE") && !AnyCaseIs(last, "PAGES")) return false;
    return words.size() == 1 || IsChapterColumn(words.front());
}

// "IV." or "12.": the entry's number.
bool IsEntryNumber(const std::string& word) {
    // The dot is required, so a plain "12" at the start of a line does not make it an entry.
    // Numerals are tested by their letters, not by the order of them.
    if (word.size() < 2 || word.back() != '.') return false;
    const std::string number = WithoutFinalDot(word);
    return AllOf(number, "IVXLC") || AllOf(number, "0123456789");
}

bool IsPageNumber(const std::string& word) {
    // Three digits at most keep a year such as 1905 from being read as a page; small roman
    // numerals serve for the pages of a foreword, "xviii" for one.
    return (word.size() <= 3 && AllOf(word, "0123456789")) ||
           (word.size() <= 6 && AllOf(word, "ivxlc"));
}

bool HoldsLetter(std::string_view word) {
    for (char c : word) {
        // Letters above 0x7F are negative where char is signed, so the byte is made unsigned
        // before its class is looked up.
        const auto code = static_cast<unsigned char>(c);
        if (IsUpperCaseLetter(code) || IsLowerCaseLetter(code)) return true;
    }
    return false;
}

}  // namespace

namespace {

// Names of the parts of a book around its chapters (a play's cast list
// among them), in the book languages.
const std::vector<std::string>& SectionNames() {
    static const std::vector<std::string> names = AnsiTexts(
        {"Введение",         "Вступление", "Предисловие", "Послесловие",       "Заключение",
         "Оглавление",       "Содержание", "Аннотация",   "Примечания",        "Приложение",
         "Действующие лица", "Посвящение", "Dedication",  "Introduction",      "Preface",
         "Foreword",         "Afterword",  "Contents",    "Table of Contents", "Conclusion",
         "Abstract",         "Appendix",   "Notes",       "Dramatis Personae"});
    return names;
}

bool IsSectionName(const std::string& text) {
    // A heading opens with a capital; the word in lower case ends a
    // sentence ("...a different conclusion.").
    if (!text.empty() && IsLowerCaseLetter(static_cast<unsigned char>(text[0]))) return false;
    // The whole text has to equal a name, apart from case and one final dot: "PREFACE." matches,
    // "Preface to the play" does not. A chapter word standing alone counts as well.
    const std::string t = WithoutFinalDot(text);
    for (const std::string& name : SectionNames())
        if (AnyCaseIs(t, name)) return true;
    for (const std::string& chapter : core::Globals().ChapterWords)
        if (AnyCaseIs(t, chapter)) return true;
    return false;
}

// "1. Setup", "2.3 Options", "4) Notes".
bool IsNumberedSection(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
    if (at == 0 || at >= text.size() || text[0] == '.') return false;
    if (text[at] == ')') ++at;
    // A dot or bracket must belong to the number, or plain figures at the start of a sentence
    // would count. In "2.3 Options" the blank is at index 3 and the first dot at 1, so it passes;
    // "1905 Report" has no dot and fails.
    return at < text.size() && text[at] == ' ' &&
           (text[at - 1] == '.' || text[at - 1] == ')' || text.find('.') < at);
}

}  // namespace

bool IsSectionHeadingLine(const std::string& line) {
    const std::string t = shared::SqueezedAndTrimmed(line);
    // Text between asterisks is a heading, "*** Notes ***" for example. The last condition leaves
    // out a row of nothing but asterisks and blanks, which is a separator.
    if (t.size() >= 3 && t.front() == '*' && t.back() == '*' && t.find_first_not_of("* ") != t.npos)
        return true;
    return IsSectionName(t) || IsNumberedSection(t);
}

bool IsSectionNameLine(const std::string& line) {
    return IsSectionName(shared::SqueezedAndTrimmed(line));
}

// Only the line's first and last words and what stands between them are
// read: a paragraph's line is not parted into all its words.
bool IsContentsListLine(const std::string& line) {
    static constexpr const char* blanks = " \t";
    const size_t firstStart = line.find_first_not_of(blanks);
    if (firstStart == std::string::npos) return false;
    const size_t firstEnd = std::min(line.find_first_of(blanks, firstStart), line.size());
    const size_t lastEnd = line.find_last_not_of(blanks) + 1;
    // (npos + 1 is 0: no blank before the last word.)
    const size_t lastStart = line.find_last_of(blanks, lastEnd - 1) + 1;
    const std::string first = line.substr(firstStart, firstEnd - firstStart);
    // The last word starts where the first one does, so the line has a single word.
    if (lastStart <= firstStart) return IsColumnHeading({first});
    const std::string last = line.substr(lastStart, lastEnd - lastStart);
    const std::string_view between(line.data() + firstEnd, lastStart - firstEnd);
    if (between.find_first_not_of(blanks) == std::string_view::npos)
        return IsColumnHeading({first, last});
    // An entry needs words between its number and its page. "IV. The Storm 27" has "IV." first,
    // "27" last and letters between; with just leader dots between them the line is refused.
    return IsEntryNumber(first) && IsPageNumber(last) && HoldsLetter(between);
}

namespace {

constexpr size_t ActHeadingMaxLength = 30;

// Eight letters are enough for LXXXVIII (88).
constexpr size_t RomanNumeralMaxLength = 8;

// The letters must be of one case: "IV" and "iv" pass, "Iv" does not.
bool IsRomanNumeral(const std::string& word) {
    return word.size() <= RomanNumeralMaxLength && (AllOf(word, "IVXLC") || AllOf(word, "ivxlc"));
}

// An ordinal in words: a Russian one by its stem and an adjective's ending
// ("первое", "третья", "третия", "последняя"), a Western one by its form
// ("premi\xE8re", "deuxi\xE8me", "fourth", "zweiter").
bool IsOrdinalWord(const std::string& lower) {
    static const std::vector<std::string> stems =
        AnsiTexts({"перв", "втор", "трет", "четв", "пят", "шест", "седьм", "восьм", "девят",
                   "десят", "надцат", "двадцат", "тридцат", "сороков", "последн"});
    static const std::vector<std::string> endings =
        AnsiTexts({"ый", "ой", "ий", "ая", "яя", "ое", "ее", "ье", "ья", "ия"});
    for (const std::string& stem : stems) {
        // The stem may stand inside the word, as "надцат" does in "двенадцатая". The adjective's
        // ending is needed as well, which keeps out plain numbers such as "пять". The word must
        // already be in lower case.
        if (lower.find(stem) == std::string::npos) continue;
        for (const std::string& ending : endings)
            if (lower.ends_with(ending)) return true;
    }
    static const std::vector<std::string> western = {
        "first",   "second",  "third",       "fourth",  "fifth",    "sixth",
        "seventh", "eighth",  "ninth",       "tenth",   "eleventh", "twelfth",
        "last",    "premier", "premi\xE8re", "seconde", "dernier",  "derni\xE8re",
        "erster",  "zweiter", "dritter",     "vierter", "letzter"};
    // These are compared as whole words, since "last" or "first" can begin other words.
    if (std::find(western.begin(), western.end(), lower) != western.end()) return true;
    return lower.size() > 5 && lower.ends_with("i\xE8me");
}

// A Western book holds the letters its code page lacks as references
// ("PREMI&#200;RE"): the word with them as their Latin-1 bytes.
std::string WithLatinLetters(const std::string& word) {
    if (word.find("&#") == std::string::npos) return word;
    std::string out;
    for (size_t at = 0; at < word.size(); ++at) {
        const size_t semi = word.find(';', at);
        // At most five characters from the sign to the semicolon allow three digits, as in
        // "&#200;". With AllOf refusing an empty or mixed text, std::stoi can neither throw nor
        // overflow here.
        if (word.compare(at, 2, "&#") == 0 && semi != std::string::npos && semi - at <= 5) {
            const std::string digits = word.substr(at + 2, semi - at - 2);
            if (AllOf(digits, "0123456789") && std::stoi(digits) < 256) {
                out += static_cast<char>(std::stoi(digits));
                // Stops on the semicolon; the loop's own step then passes it.
                at = semi;
                continue;
            }
        }
        out += word[at];
    }
    return out;
}

// The number of an act, a part or a chapter: a roman numeral, a figure (an
// English ordinal's letters after it), an ordinal or a number in words.
bool IsNumberWord(const std::string& word) {
    const std::string w = WithoutFinalDot(word);
    if (w.empty()) return false;
    if (IsRomanNumeral(w) || AllOf(w, "0123456789")) return true;
    // The references have to become bytes before lowering: "PREMI&#200;RE" turns into
    // "PREMI\xC8RE", and 0xC8 lowers to 0xE8 in Latin-1 and Windows-1251 alike, which gives the
    // listed form.
    const std::string lower = core::LowerAnsi(WithLatinLetters(w));
    const size_t digits = lower.find_first_not_of("0123456789");
    // A word that begins with digits is settled here: "2nd" has the two letters "nd" after its
    // figure and passes, "1905a" fails.
    if (digits > 0 && digits != std::string::npos)
        return AllOf(lower.substr(digits), "stndrh") && lower.size() - digits == 2;
    static const std::vector<std::string> numbers = {
        "one",    "two",  "three",  "four",   "five", "six", "seven", "eight",
        "nine",   "ten",  "eleven", "twelve", "un",   "une", "deux",  "trois",
        "quatre", "cinq", "sept",   "eins",   "zwei", "drei"};
    if (std::find(numbers.begin(), numbers.end(), lower) != numbers.end()) return true;
    return IsOrdinalWord(lower);
}

bool IsActWord(const std::string& word) {
    const std::string w = WithoutFinalDot(word);
    for (const std::string& act : core::Globals().ActWords)
        if (AnyCaseIs(w, act)) return true;
    return false;
}

}  // namespace

bool IsActHeading(const std::string& line) {
    if (line.size() >= ActHeadingMaxLength) return false;
    const std::vector<std::string> words = BlankParted(line);
    if (words.size() != 2) return false;
    // "Act II.", "Песнь первая"; "Premi\xE8re partie", "Second Book".
    return (IsActWord(words[0]) && IsNumberWord(words[1])) ||
           (IsActWord(words[1]) && words[1].back() != '.' && IsNumberWord(words[0]) &&
            !IsRomanNumeral(WithoutFinalDot(words[0])));
}

bool OpensAPartOfTheText(const std::string& line) {
    constexpr size_t ChapterLineMaxLength = 40;
    const std::string t = shared::SqueezedAndTrimmed(line);
    // An empty line answers false, and an act heading or a section name answers true.
    if (t.empty() || IsActHeading(t) || IsSectionName(t)) return !t.empty();
    const std::string number = WithoutFinalDot(t);
    // A number alone opens a chapter: "XIV." or "12". A year such as 1905 has four digits and does
    // not enter this branch, and a numeral of more than eight letters is refused.
    if (AllOf(number, "IVXLC") || (number.size() <= 3 && AllOf(number, "0123456789")))
        return number.size() <= RomanNumeralMaxLength;
    if (t.size() >= ChapterLineMaxLength) return false;
    // The chapter word has to begin the line and may be followed by a title, as in "Chapter 5. The
    // Storm"; the length limit above keeps out paragraphs that begin with the same word.
    for (const std::string& chapter : core::Globals().ChapterWords)
        if (!chapter.empty() && core::FindText(t, chapter, 1, 1) == 1) return true;
    return false;
}

namespace {

// The months' names as a date writes them: the Russian ones by the start of
// the word (any case form), the Western ones whole or in short.
bool IsMonthWord(const std::string& word) {
    static const std::vector<std::string> russian =
        AnsiTexts({"январ", "феврал", "март", "апрел", "июн", "июл", "август", "сентябр", "октябр",
                   "ноябр", "декабр"});
    // (An accented letter before a letter that is a hex digit is written
    // in octal.)
    static const std::vector<std::string> whole = [] {
        // The two forms of May are matched whole: as a stem, "май" would also take in words such
        // as "майор".
        std::vector<std::string> m = AnsiTexts({"мая", "май"});
        for (const char* western :
             {"january", "february",   "march",     "april",   "may",      "june",
              "july",    "august",     "september", "october", "november", "december",
              "jan",     "feb",        "mar",       "apr",     "jun",      "jul",
              "aug",     "sep",        "sept",      "oct",     "nov",      "dec",
              "janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
              "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\351cembre",
              "januar",  "februar",    "m\xE4rz",   "juni",    "juli",     "oktober",
              "dezember"})
            m.push_back(western);
        return m;
    }();
    std::string w = core::LowerAnsi(WithLatinLetters(word));
    while (!w.empty() && (w.back() == '.' || w.back() == ',')) w.pop_back();
    if (std::find(whole.begin(), whole.end(), w) != whole.end()) return true;
    // A stem covers the case forms, so "январ" matches "января" in "5 января".
    return std::any_of(russian.begin(), russian.end(),
                       [&](const std::string& stem) { return w.starts_with(stem); });
}

bool OpensWithCapital(const std::string& word) {
    // Opening quote marks are passed over, so a quoted word is judged by its first letter. A word
    // of quote marks alone is not capitalised.
    size_t at = 0;
    while (at < word.size() && (word[at] == '"' || word[at] == '\x93' || word[at] == '\xAB')) ++at;
    return at < word.size() && IsUpperCaseLetter(static_cast<unsigned char>(word[at]));
}

}  // namespace

bool IsDateLine(const std::string& line) {
    constexpr size_t DateWordsMax = 6;
    const std::vector<std::string> words = BlankParted(line);
    if (words.empty() || words.size() > DateWordsMax) return false;
    const bool figure = line.find_first_of("0123456789") != std::string::npos;
    // Both a digit somewhere and a month word are needed: "12 мая 1905 г." has four words and
    // passes, while "In May" lacks a figure. The limit of six words keeps out sentences that
    // mention a date.
    return figure && std::any_of(words.begin(), words.end(), IsMonthWord);
}

bool IsNameLine(const std::string& line) {
    constexpr size_t NameWordsMax = 4, NameLineMax = 40;
    const std::string t = shared::SqueezedAndTrimmed(line);
    // Most lines asked are whole paragraphs: too long to part into words.
    if (t.size() > NameLineMax) return false;
    const std::vector<std::string> words = BlankParted(t);
    // Dots and commas are allowed, as initials need them. Headings are ruled out here because
    // "Chapter One" would otherwise pass as two capitalised words.
    if (words.empty() || words.size() > NameWordsMax ||
        t.find_first_of("0123456789!?:;()") != std::string::npos || OpensAPartOfTheText(t))
        return false;
    return std::all_of(words.begin(), words.end(), OpensWithCapital);
}

bool IsInitialsLine(const std::string& line) {
    int initials = 0;
    size_t at = line.find_first_not_of(" \t");
    while (at != std::string::npos) {
        // A capital, perhaps one small letter after it, and a dot.
        if (!IsUpperCaseLetter(static_cast<unsigned char>(line[at]))) return false;
        ++at;
        if (at < line.size() && IsLowerCaseLetter(static_cast<unsigned char>(line[at]))) ++at;
        if (at >= line.size() || line[at] != '.') return false;
        ++initials;
        // Blanks between initials are optional, so "J. R. R." and "J.R.R." both count three.
        at = line.find_first_not_of(" \t", at + 1);
    }
    // One initial alone is too little to tell, and a blank line counts 0; both give false. "J.
    // Smith" has already failed at the letter after "Sm", where a dot was due.
    return initials >= 2 && initials <= 4;
}

}  // namespace textlib
