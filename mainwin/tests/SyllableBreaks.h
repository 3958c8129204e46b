#pragma once
// The words a read-back book shows broken, at a line's end or by a soft
// hyphen, and those among them of one syllable, which must never break.
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace mainwin::testing {

// Common words of one syllable that have letters enough to be split.
inline const std::set<std::string>& OneSyllableWords() {
    static const std::set<std::string> words = {
        "said",    "were",  "could",   "through",  "their",  "would",  "should", "there",  "where",
        "these",   "those", "thought", "while",    "house",  "great",  "made",   "time",   "looked",
        "seemed",  "heard", "voice",   "though",   "course", "eyes",   "school", "come",   "some",
        "came",    "have",  "gave",    "take",     "took",   "been",   "home",   "done",   "gone",
        "none",    "whole", "white",   "place",    "face",   "make",   "more",   "here",   "once",
        "like",    "life",  "name",    "same",     "side",   "give",   "live",   "love",   "move",
        "hope",    "stone", "mouth",   "round",    "sound",  "found",  "ground", "each",   "read",
        "head",    "death", "dear",    "near",     "year",   "young",  "door",   "room",   "soon",
        "good",    "look",  "book",    "feet",     "seen",   "keep",   "leave",  "cause",  "caught",
        "brought", "laugh", "eight",   "straight", "piece",  "field",  "friend", "quite",  "built",
        "guess",   "quick", "paid",    "wait",     "asked",  "turned", "called", "walked", "named",
        "liked",   "loved", "moved",   "times",    "names",  "comes",  "makes",  "takes",  "knees",
        "tears",   "cried", "tried"};
    return words;
}

// The words a read-back text shows broken, and those among them of one
// syllable ("sa-id" as the split shows them, with how often).
struct Breaks {
    size_t Count = 0;
    std::map<std::string, int> OneSyllable;
    void Add(const std::string& first, const std::string& second) {
        ++Count;
        std::string word = first + second;
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (OneSyllableWords().count(word)) ++OneSyllable[first + "-" + second];
    }
};

// A hyphen at a line's end: the word's first letters, the hyphen, what the
// format puts between its lines, the rest of the word.
inline Breaks LineEndBreaks(const std::string& text, const std::string& lineEnd) {
    Breaks b;
    const std::regex broken("([A-Za-z]+)-(?:" + lineEnd + ")+([A-Za-z]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), broken);
         it != std::sregex_iterator(); ++it)
        b.Add((*it)[1].str(), (*it)[2].str());
    return b;
}

// Soft hyphens (as the format writes them) inside words.
inline Breaks SoftBreaks(const std::string& text, const std::string& softHyphen) {
    Breaks b;
    const std::regex word("[A-Za-z]+(?:(?:" + softHyphen + ")[A-Za-z]+)+");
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
    for (const auto& [split, n] : b.OneSyllable) a.OneSyllable[split] += n;
    return a;
}

}  // namespace mainwin::testing
