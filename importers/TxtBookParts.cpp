#include "importers/TxtBookParts.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "importers/TxtImport.h"
#include "importers/TxtWriters.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/TitleHeuristics.h"

namespace importers {
namespace {

struct TextLine {
    size_t start = 0;
    // Where the next line starts.
    size_t next = 0;
    std::string text;
};

// The lines of the text from `from`, one after the other, until `each`
// returns false.
template <class Each>
void ForEachLine(const std::string& text, size_t from, Each each) {
    for (size_t at = from; at < text.size();) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        size_t next = end + 1;
        if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        if (!each(TextLine{at, std::min(next, text.size()), text.substr(at, end - at)})) return;
        at = next;
    }
}

// The book's own text, between the publisher's marks.
struct OwnText {
    size_t start = 0;
    size_t end = std::string::npos;
};

OwnText FindOwnText(const std::string& text) {
    OwnText own;
    ForEachLine(text, 0, [&](const TextLine& line) {
        const PublisherMark mark = PublisherMarkOf(line.text);
        if (mark == PublisherMark::Start && own.start == 0) own.start = line.next;
        if (mark != PublisherMark::End) return true;
        own.end = line.start;
        return false;
    });
    return own;
}

// A line's words as the heading tests read them: without a page's or a
// link's marks and kept tags.
std::string HeadingWords(const std::string& line) {
    std::string t = core::TrimBlanks(textlib::TestForm(line));
    if (t.find('<') != std::string::npos) t = core::TrimBlanks(textlib::ReplaceTags(t, ""));
    return t;
}

bool NamesAPart(const std::string& t) {
    return !t.empty() && t.size() <= HeadingMaxLength && !textlib::IsContentsListLine(t) &&
           NamesAPartOfTheBook(t);
}

// The lines of the text that name a part of the book, in order.
struct PartLine {
    size_t start, next;
    std::string words;
};

std::vector<PartLine> PartLines(const std::string& text, const OwnText& own) {
    std::vector<PartLine> lines;
    ForEachLine(text, own.start, [&](const TextLine& line) {
        if (line.start >= own.end) return false;
        const std::string t = HeadingWords(line.text);
        if (NamesAPart(t)) lines.push_back({line.start, line.next, core::LowerAnsi(t)});
        return true;
    });
    return lines;
}

// The heading of a contents list (the words in lower case).
bool NamesTheContents(std::string words) {
    if (!words.empty() && words.back() == '.') words.pop_back();
    static const std::vector<std::string> names = {"contents", "table of contents",
                                                   core::AnsiText("содержание"),
                                                   core::AnsiText("оглавление")};
    return std::find(names.begin(), names.end(), words) != names.end();
}

// No line with text but blank lines stands between the two positions.
bool OnlyBlankLinesBetween(const std::string& text, size_t from, size_t to) {
    return text.find_first_not_of(" \t\r\n", from) >= to;
}

// The book's printed contents list: the first run of three or more lines
// that name parts of the book, nothing but blank lines between them, most
// of which name a part again further on (the chapters they list).
OwnText FindContentsList(const std::string& text, const OwnText& own) {
    constexpr size_t FewestEntries = 3;
    const std::vector<PartLine> lines = PartLines(text, own);
    for (size_t first = 0; first < lines.size();) {
        // The run ends before a line that names a part it named already:
        // the chapter it lists first begins there.
        std::set<std::string> named = {lines[first].words};
        size_t last = first;
        while (last + 1 < lines.size() &&
               OnlyBlankLinesBetween(text, lines[last].next, lines[last + 1].start) &&
               named.insert(lines[last + 1].words).second)
            ++last;
        // The list's own heading is a heading of the book.
        if (NamesTheContents(lines[first].words) && first < last) ++first;
        const size_t entries = last - first + 1;
        if (entries >= FewestEntries) {
            std::multiset<std::string> later;
            for (size_t i = last + 1; i < lines.size(); ++i) later.insert(lines[i].words);
            size_t again = 0;
            for (size_t i = first; i <= last; ++i) {
                const auto found = later.find(lines[i].words);
                if (found == later.end()) continue;
                ++again;
                later.erase(found);
            }
            if (4 * again >= 3 * entries) return {lines[first].start, lines[last].next};
        }
        first = last + 1;
    }
    return {std::string::npos, std::string::npos};
}

bool IsSingleCapital(const std::string& line) {
    return line.size() == 1 && textlib::IsUpperCaseLetter(static_cast<unsigned char>(line[0]));
}

// The first line of the book's own text that names a part of the book; a
// single capital letter (a dictionary's part) does when it stands alone
// between blank lines.
size_t FindFirstPartHeading(const std::string& text, const OwnText& own, const OwnText& list) {
    size_t found = std::string::npos, letter = std::string::npos;
    bool blankBefore = true;
    ForEachLine(text, own.start, [&](const TextLine& line) {
        if (line.start >= own.end) return false;
        // The contents list names the parts; they begin after it.
        if (line.start >= list.start && line.start < list.end) return true;
        // A page's or a link's mark before a heading is none of its words.
        const std::string t = HeadingWords(line.text);
        if (t.empty() && letter != std::string::npos) found = letter;
        letter = std::string::npos;
        if (t.empty() || found != std::string::npos) {
            blankBefore = true;
            return found == std::string::npos;
        }
        if (blankBefore && IsSingleCapital(t)) letter = line.start;
        blankBefore = false;
        if (NamesAPart(t)) found = line.start;
        return found == std::string::npos;
    });
    return found;
}

}  // namespace

PublisherMark PublisherMarkOf(const std::string& line) {
    const std::string t = core::TrimBlanks(line);
    if (!t.starts_with("***")) return PublisherMark::None;
    const size_t word = t.find_first_not_of("* ");
    if (word == std::string::npos) return PublisherMark::None;
    size_t end = word;
    while (end < t.size() && std::isalpha(static_cast<unsigned char>(t[end]))) ++end;
    // A word after it: "START OF THE BOOK", not a lone "*** END ***".
    if (t.find_first_not_of("*: ", end) == std::string::npos) return PublisherMark::None;
    const std::string first = core::UpperAscii(t.substr(word, end - word));
    if (first == "START") return PublisherMark::Start;
    return first == "END" ? PublisherMark::End : PublisherMark::None;
}

void FindBookParts(const std::string& text) {
    const OwnText own = FindOwnText(text);
    textlib::TxtImportState& g = textlib::TxtImport();
    g.OwnTextStart = own.start;
    g.OwnTextEnd = own.end;
    const OwnText list = FindContentsList(text, own);
    g.ContentsListStart = list.start;
    g.ContentsListEnd = list.end;
    g.Patterns = textlib::FindBookPatterns(text);
    textlib::PlaceFormatHeadings(text);
    // The first heading of the book's own shapes opens a part of it too.
    size_t first = FindFirstPartHeading(text, own, list);
    for (const auto& [start, kind] : g.Patterns)
        if (kind == textlib::PatternLine::Heading && start >= own.start)
            first = std::min(first, start);
    PlainTextImport().FirstPartHeading = first;
    textlib::FindMarkedNotes(text);
}

}  // namespace importers
