/*
 * Keeps the user's own words in one list shared by the program and stored as a text file, a word a
 * line. Lookups and additions work on the shared list, and an addition rewrites the file at once.
 * The editor works differently: its removals change the list in memory, while the file waits for
 * the end of the visit, so that cancelling has no file to restore.
 */
#include "convert/UserDictionary.h"

#include <algorithm>
#include <set>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"

namespace convert {
namespace {

const std::string& DictionaryPath() {
    return core::Globals().CustomDictionaryFile;
}

void WriteWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += w + "\r\n";
    core::WriteWholeFile(DictionaryPath(), text);
}

// The trimmed, non-blank lines.
std::vector<std::string> NonBlankLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string word = core::TrimBlanks(line);
        if (!word.empty()) out.push_back(std::move(word));
    }
    return out;
}

}  // namespace

UserDictionaryState& UserDictionary() {
    static UserDictionaryState state;
    return state;
}

void ResetUserDictionary() {
    UserDictionary() = {};
}

void LoadUserDictionary() {
    std::vector<std::string>& words = UserDictionary().Words;
    // Emptied before the file is looked for, so a missing file gives an empty dictionary, not the
    // previous words.
    words.clear();
    if (!core::FileExists(DictionaryPath())) return;
    words = NonBlankLines(core::MessageLines(core::ReadWholeFile(DictionaryPath())));
}

bool IsInUserDictionary(const std::string& word) {
    const std::vector<std::string>& words = UserDictionary().Words;
    return std::find(words.begin(), words.end(), core::TrimBlanks(word)) != words.end();
}

void SaveUserDictionary() {
    WriteWords(UserDictionary().Words);
}

void SaveUserDictionaryList(const std::vector<std::string>& lines) {
    WriteWords(NonBlankLines(lines));
}

// False means an empty argument. A word of blanks adds nothing, yet the file is still written and
// the result is true; a word already listed is added again.
bool AddToUserDictionary(const std::string& foundWord) {
    if (foundWord.empty()) return false;
    std::string word = core::TrimBlanks(foundWord);
    if (!word.empty()) UserDictionary().Words.push_back(std::move(word));
    SaveUserDictionary();
    return true;
}

void UserDictionaryEditor::Begin() {
    wordsAtBegin_ = UserDictionary().Words;
    // An empty dictionary leaves the list as the last visit left it.
    if (!wordsAtBegin_.empty()) lines_ = wordsAtBegin_;
}

void UserDictionaryEditor::Remove(const std::vector<int32_t>& selected) {
    // A set counts an index given twice once, so {0, 0} of two lines removes the first and does
    // not pass for a full selection.
    const std::set<int32_t> marked(selected.begin(), selected.end());
    if (marked.size() >= lines_.size() && !lines_.empty()) {
        ClearAll();
        return;
    }
    if (marked.empty()) return;
    std::vector<std::string> kept;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!marked.count(static_cast<int32_t>(i))) kept.push_back(lines_[i]);
    lines_ = std::move(kept);
    UserDictionary().Words = lines_;
}

void UserDictionaryEditor::ClearAll() {
    lines_.clear();
    UserDictionary().Words.clear();
}

void UserDictionaryEditor::Done() {
    SaveUserDictionaryList(lines_);
}

void UserDictionaryEditor::Cancel() {
    // Undoes removals made since Begin, which left the file alone.
    UserDictionary().Words = wordsAtBegin_;
}

}  // namespace convert
