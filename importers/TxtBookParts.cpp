#include "importers/TxtBookParts.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

bool IsSingleCapital(const std::string& line) {
    return line.size() == 1 && textlib::IsUpperCaseLetter(static_cast<unsigned char>(line[0]));
}

// The first line of the book's own text that names a part of the book; a
// single capital letter (a dictionary's part) does when it stands alone
// between blank lines.
size_t FindFirstPartHeading(const std::string& text, const OwnText& own) {
    size_t found = std::string::npos, letter = std::string::npos;
    bool blankBefore = true;
    ForEachLine(text, own.start, [&](const TextLine& line) {
        if (line.start >= own.end) return false;
        // A page's or a link's mark before a heading is none of its words.
        std::string t = core::TrimBlanks(textlib::TestForm(line.text));
        if (t.find('<') != std::string::npos) t = core::TrimBlanks(textlib::ReplaceTags(t, ""));
        if (t.empty() && letter != std::string::npos) found = letter;
        letter = std::string::npos;
        if (t.empty() || found != std::string::npos) {
            blankBefore = true;
            return found == std::string::npos;
        }
        if (blankBefore && IsSingleCapital(t)) letter = line.start;
        blankBefore = false;
        if (t.size() <= HeadingMaxLength && !textlib::IsContentsListLine(t) &&
            NamesAPartOfTheBook(t))
            found = line.start;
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
    PlainTextImport().FirstPartHeading = FindFirstPartHeading(text, own);
}

}  // namespace importers
