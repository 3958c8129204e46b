#include "iliad/IliadBookmarks.h"

#include <algorithm>
#include <string_view>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlLinks.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

// The book file's bytes are of the system's code page.
constexpr int32_t BookCodePage = 1251;
// How much of a chapter's first words must follow its title on the page.
constexpr size_t LeadLetters = 24;
// The book's text after a title that is read for those words.
constexpr size_t LeadWindow = 4000;

// The code point of the UTF-8 sequence at text[at] and its length.
char32_t CodePointAt(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return cp;
}

bool IsLetterOrDigit(char32_t cp) {
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // Latin-1 signs, the general punctuation and the symbols after it are
    // no letters; the scripts' letters above them are.
    return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && (cp < 0x2000 || cp > 0x2BFF) && cp != 0xFFFD;
}

// The letters and digits of a text, in lower case: what a PDF page and the
// book share whatever the lines, blanks, dashes, quotes and hyphens of a
// broken word the page was laid out with.
std::string LetterKey(std::string_view utf8) {
    std::string key;
    key.reserve(utf8.size());
    for (size_t at = 0, length = 1; at < utf8.size(); at += length) {
        const char32_t cp = CodePointAt(utf8, at, length);
        if (IsLetterOrDigit(cp)) winapi::AppendUtf8(key, winapi::ToLowerCodePoint(cp));
    }
    return key;
}

// The first `letters` bytes of a key, not cutting a letter in two.
std::string KeyStart(const std::string& key, size_t letters) {
    if (key.size() <= letters) return key;
    size_t end = letters;
    while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;
    return key.substr(0, end);
}

std::string PlainUtf8(const std::string& html) {
    std::string text = textlib::HtmlToPlainText(html, true);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return textlib::CodePageTextToUtf8(core::TrimBlanks(text), BookCodePage);
}

struct Chapter {
    std::string Title;              // as a reader reads it (UTF-8)
    std::string TitleKey, LeadKey;  // its letters, and those of its first words
};

// The words that follow a title in the book, up to the last whole tag of the
// window read.
std::string LeadAfter(const std::string& html, size_t from) {
    std::string window = html.substr(from, LeadWindow);
    const size_t lastTag = window.rfind('>');
    if (window.size() == LeadWindow && lastTag != std::string::npos) window.resize(lastTag + 1);
    return KeyStart(LetterKey(PlainUtf8(window)), LeadLetters);
}

std::vector<Chapter> BookChapters(const std::string& html) {
    std::vector<Chapter> chapters;
    static const std::string Open = "<SPAN id=title";
    static const std::string Close = "</SPAN>";
    for (size_t at = html.find(Open); at != std::string::npos; at = html.find(Open, at + 1)) {
        const size_t start = html.find('>', at);
        const size_t end = html.find(Close, at);
        if (start == std::string::npos || end == std::string::npos || end < start) break;
        Chapter c;
        c.Title = PlainUtf8(html.substr(start + 1, end - start - 1));
        c.TitleKey = LetterKey(c.Title);
        if (c.TitleKey.empty()) continue;
        c.LeadKey = LeadAfter(html, end + Close.size());
        chapters.push_back(std::move(c));
    }
    return chapters;
}

// The letters of every page one after another, and where each page's letters begin.
struct PagesKey {
    std::string Text;
    std::vector<size_t> Starts;
    // The 0-based page that holds the place.
    int PageAt(size_t place) const {
        return static_cast<int>(std::upper_bound(Starts.begin(), Starts.end(), place) -
                                Starts.begin()) -
               1;
    }
};

PagesKey KeyOfPages(const std::vector<std::string>& pages) {
    PagesKey key;
    for (const std::string& page : pages) {
        key.Starts.push_back(key.Text.size());
        key.Text += LetterKey(page);
    }
    return key;
}

constexpr size_t NotFound = std::string::npos;

// Where the chapter begins at or after `from`: its title followed by its
// first words; NotFound when no place shows both.
size_t ChapterStart(const PagesKey& pages, const Chapter& c, size_t from) {
    for (size_t at = pages.Text.find(c.TitleKey, from); at != NotFound;
         at = pages.Text.find(c.TitleKey, at + 1))
        if (pages.Text.compare(at + c.TitleKey.size(), c.LeadKey.size(), c.LeadKey) == 0) return at;
    return NotFound;
}

// A chapter whose first words no page shows after its title: the last place
// of its title between the chapters found before and after it.
size_t LastTitleBetween(const PagesKey& pages, const Chapter& c, size_t from, size_t to) {
    if (to < from + c.TitleKey.size()) return NotFound;
    const size_t at = pages.Text.rfind(c.TitleKey, to - c.TitleKey.size());
    return at == NotFound || at < from ? NotFound : at;
}

std::vector<size_t> ChapterPlaces(const PagesKey& pages, const std::vector<Chapter>& chapters) {
    std::vector<size_t> places(chapters.size(), NotFound);
    size_t from = 0;
    for (size_t i = 0; i < chapters.size(); ++i) {
        places[i] = ChapterStart(pages, chapters[i], from);
        if (places[i] != NotFound) from = places[i] + chapters[i].TitleKey.size();
    }
    size_t before = 0;
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (places[i] != NotFound) {
            before = places[i] + chapters[i].TitleKey.size();
            continue;
        }
        size_t after = pages.Text.size();
        for (size_t k = i + 1; k < chapters.size(); ++k)
            if (places[k] != NotFound) {
                after = places[k];
                break;
            }
        places[i] = LastTitleBetween(pages, chapters[i], before, after);
        if (places[i] != NotFound) before = places[i] + chapters[i].TitleKey.size();
    }
    return places;
}

}  // namespace

std::vector<office::PdfBookmark> ChapterBookmarksOfPages(const std::string& bookHtml,
                                                         const std::vector<std::string>& pages) {
    const std::vector<Chapter> chapters = BookChapters(bookHtml);
    const PagesKey key = KeyOfPages(pages);
    const std::vector<size_t> places = ChapterPlaces(key, chapters);
    std::vector<office::PdfBookmark> marks;
    for (size_t i = 0; i < chapters.size(); ++i)
        if (places[i] != NotFound) marks.push_back({chapters[i].Title, key.PageAt(places[i]) + 1});
    return marks;
}

}  // namespace iliad
