#pragma once
// The spell check's own list of accepted words: loaded when the spell-check
// window opens, kept program-wide, stored in CustomDictionary.dat (one word a
// line, CR LF, in the single-byte code page) and edited in the window's
// dictionary mode. Words of the list are never shown as suspicious.
#include <cstdint>
#include <string>
#include <vector>

namespace convert {

struct UserDictionaryState {
    // The accepted words in file order; no sorting, no duplicate test.
    std::vector<std::string> Words;
};
UserDictionaryState& UserDictionary();
void ResetUserDictionary();

// Reads the file: every line trimmed of blanks, blank lines skipped. A
// missing file gives an empty list and creates nothing.
void LoadUserDictionary();
// The trimmed word equals one of the words exactly (letter case counts).
bool IsInUserDictionary(const std::string& word);
// Writes the words to the file (safely; a failure is only logged).
void SaveUserDictionary();
// Writes the non-blank lines of the dictionary mode's list, trimmed.
void SaveUserDictionaryList(const std::vector<std::string>& lines);
// "add" of check mode: false (nothing done) for an empty found-word box;
// otherwise a non-blank trimmed word is added and the file is written.
bool AddToUserDictionary(const std::string& foundWord);

// The dictionary mode of the spell-check window: the list it shows and the
// editing buttons. The words in memory follow every removal at once; the file
// follows at "done".
class UserDictionaryEditor {
  public:
    // "edit": the list shows the words; the words as they are now are kept
    // for "cancel".
    void Begin();
    const std::vector<std::string>& Lines() const { return lines_; }
    // "remove" with the list's selected lines (indexes); all of them acts as
    // "clear all", none does nothing.
    void Remove(const std::vector<int32_t>& selected);
    void ClearAll();
    // "done": the list is written to the file.
    void Done();
    // "cancel": the words go back to what they were at "edit", so that a
    // later "add" does not write a shortened list.
    void Cancel();

  private:
    std::vector<std::string> lines_;
    std::vector<std::string> wordsAtBegin_;
};

}  // namespace convert
