#pragma once
// How much of a book a made book holds: the share of the book's words found
// as often in the text read back from it.
#include <algorithm>
#include <map>
#include <string>

namespace mainwin::testing {

// The words are counted as the caller reads them (word -> how often).
inline double WordsKept(const std::map<std::string, int>& book,
                        const std::map<std::string, int>& made) {
    int all = 0, kept = 0;
    for (const auto& [word, n] : book) {
        all += n;
        const auto it = made.find(word);
        kept += std::min(n, it == made.end() ? 0 : it->second);
    }
    return all == 0 ? 0 : static_cast<double>(kept) / all;
}

}  // namespace mainwin::testing
