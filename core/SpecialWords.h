#pragma once
// The title key-word list: words with which a chapter title may begin, one per
// line of a text file in the ANSI code page.
#include <string>
#include <vector>

namespace core {

struct SpecialWordsState {
    // The key words at indexes 1 to the last; index 0 is always empty.
    std::vector<std::string> SpecialWords{"", ""};
    // True when the last load kept at least one word.
    bool SpecialWordsLoaded = false;
};
SpecialWordsState& KeyWords();
void ResetKeyWords();

// Replaces the list by the file's words: every line trimmed of blanks, lines
// of fewer than 2 characters skipped. A missing file, or one shorter than 5
// bytes, leaves the list empty.
void LoadSpecialWords(const std::string& path);
// The person's list (SpecialWords.dat); until they have one (a fresh
// program), the shipped default list (SpecialWordsDefault.dat).
void LoadUsersSpecialWords();

}  // namespace core
