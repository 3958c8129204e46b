#pragma once
// Sentences with letters that Windows-1251 has no place for, as an English
// novel of the time writes them, put into a corpus book: the imports keep
// them as references and the view, the search and the exports read them as
// their letters.
#include <iterator>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace mainwin::testing {

// UTF-8.
inline const char* const ForeignSentences[] = {"It was a medi\xC3\xA6val town by the caf\xC3\xA9.",
                                               "She spoke of \xC3\xA6sthetics with H\xC3\xA4rtel.",
                                               "Such na\xC3\xAFvet\xC3\xA9, said his fianc\xC3\xA9"
                                               "e!",
                                               "There was a m\xC3\xAAl\xC3\xA9"
                                               "e at LE CREUX DES F\xC3\x89"
                                               "ES that night.",
                                               "An arch\xC3\xA6ological find \xC3\xA0 la mode.",
                                               "It was a coup d'\xC3\xA9tat."};
// Each word of the sentences once, and the same written in the letters
// nearest it that a page without its marks and ligatures holds.
struct ForeignWord {
    const char* Utf8;
    const char* Nearest;
};
inline const ForeignWord ForeignWordForms[] = {{"medi\xC3\xA6val", "mediaeval"},
                                               {"caf\xC3\xA9", "cafe"},
                                               {"\xC3\xA6sthetics", "aesthetics"},
                                               {"H\xC3\xA4rtel", "Hartel"},
                                               {"na\xC3\xAFvet\xC3\xA9", "naivete"},
                                               {"fianc\xC3\xA9"
                                                "e",
                                                "fiancee"},
                                               {"m\xC3\xAAl\xC3\xA9"
                                                "e",
                                                "melee"},
                                               {"DES F\xC3\x89"
                                                "ES",
                                                "DES FEES"},
                                               {"arch\xC3\xA6ological", "archaeological"},
                                               {"\xC3\xA0 la mode", "a la mode"},
                                               {"d'\xC3\xA9tat", "d'etat"}};
// Each sentence stands in this many paragraphs of the novel.
inline constexpr size_t ForeignPlaces = 3;

// French sentences, as a Russian novel of the time quotes them (UTF-8), and
// their words with the letters nearest them.
inline const std::vector<std::string> FrenchSentences = {
    "Il revint de G\xC3\xAAnes \xC3\xA0 l'\xC3\xA9t\xC3\xA9.", "Je vous pr\xC3\xA9viens, dit-elle.",
    "Un caf\xC3\xA9 au bord de la mer.", "Mon c\xC5\x93ur est \xC3\xA0 H\xC3\xA9l\xC3\xA8ne."};
inline const ForeignWord FrenchWordForms[] = {
    {"G\xC3\xAAnes", "Genes"},       {"l'\xC3\xA9t\xC3\xA9", "l'ete"},
    {"pr\xC3\xA9viens", "previens"}, {"caf\xC3\xA9", "cafe"},
    {"c\xC5\x93ur", "coeur"},        {"H\xC3\xA9l\xC3\xA8ne", "Helene"}};

// The text with a sentence put at the end of paragraphs spread over the
// book: before every `every`-th `end` after `from`, the sentences in turn,
// each `places` times; "" when the text has too few of them.
inline std::string WithSentences(const std::string& text, const std::vector<std::string>& sentences,
                                 size_t places, const std::string& end, size_t from, size_t every) {
    std::string out;
    size_t copied = 0, seen = 0, placed = 0;
    const size_t wanted = sentences.size() * places;
    for (size_t at = text.find(end, from); at != std::string::npos && placed < wanted;
         at = text.find(end, at + end.size())) {
        if (++seen % every != 0) continue;
        out.append(text, copied, at - copied);
        out += " " + sentences[placed++ % sentences.size()];
        copied = at;
    }
    out.append(text, copied, std::string::npos);
    return placed == wanted ? out : "";
}

inline std::string WithForeignSentences(const std::string& text, const std::string& end,
                                        size_t from, size_t every) {
    return WithSentences(text, {std::begin(ForeignSentences), std::end(ForeignSentences)},
                         ForeignPlaces, end, from, every);
}

// A plain text of a corpus novel (CR LF lines) with the sentences.
inline std::string NovelTextWithForeignSentences(const std::string& text) {
    return WithForeignSentences(text, "\r\n\r\n", 20000, 40);
}

// How often the view's model of the book finds the text (UTF-8), as the
// book's search does.
inline size_t TimesFound(html::Document& doc, const std::string& utf8) {
    size_t n = 0;
    html::TextRange range = html::CreateTextRange(&doc);
    while (n < 1000 && range.FindTextUtf8(utf8)) {
        ++n;
        range.Collapse(false);
    }
    return n;
}

// How often a text holds another.
inline size_t TimesIn(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace mainwin::testing
