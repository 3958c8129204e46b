#include "core/SpecialWords.h"

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"

namespace core {

SpecialWordsState& KeyWords() {
    static SpecialWordsState state;
    return state;
}

void ResetKeyWords() {
    KeyWords() = SpecialWordsState{};
}

void LoadSpecialWords(const std::string& path) {
    SpecialWordsState& k = KeyWords();
    k.SpecialWordsLoaded = false;
    k.SpecialWords.assign(2, "");
    if (!FileExists(path)) return;
    const std::string text = ReadWholeFile(path);
    if (text.size() < 5) return;
    size_t next = 1;
    size_t pos = 0;
    while (pos < text.size()) {
        // Lines end with CR LF; a lone CR or LF ends a line too.
        size_t end = text.find_first_of("\r\n", pos);
        std::string line =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) {
            pos = text.size();
        } else {
            pos = end + 1;
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        line = TrimBlanks(line);
        if (line.size() < 2) continue;
        k.SpecialWordsLoaded = true;
        if (k.SpecialWords.size() <= next) k.SpecialWords.resize(next + 1);
        k.SpecialWords[next++] = line;
    }
}

void LoadUsersSpecialWords() {
    const GlobalDefinitions& g = Globals();
    LoadSpecialWords(FileExists(g.SpecialWordsFile) ? g.SpecialWordsFile
                                                    : g.SpecialWordsDefaultFile);
}

}  // namespace core
