#pragma once
// A book's words, as a person reads them, for checks word by word.
#include <string>
#include <string_view>
#include <vector>

namespace importers::testing {

// The runs between blanks, tabs, line ends and UTF-8 no-break spaces.
inline std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
        const char c = i < text.size() ? text[i] : ' ';
        if (!nbsp && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            word += c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (nbsp) ++i;
    }
    return words;
}

// The words one blank apart, so that a failed check shows the text.
inline std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + " ";
    return text;
}

}  // namespace importers::testing
