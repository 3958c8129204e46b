#pragma once
// The title key-word block of the settings dialog: a working copy of the
// key-word list that only done and reload write to the key-word file, and the
// font in which the list is shown.
#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct KeywordFont {
    std::string Name;
    int Size = 8;
    int Charset = 0;
    bool operator==(const KeywordFont&) const = default;
};

// Times New Roman 9 with the Cyrillic set only when multi-language support is
// on and the book language is one whose text uses that set.
KeywordFont KeywordListFont(int16_t multiLangSup, const std::string& bookLanguage);

class KeywordEditor {
  public:
    struct Entry {
        std::string Text;  // byte string in the ANSI code page
        bool Selected = false;
        bool operator==(const Entry&) const = default;
    };
    // The list box and the entry box of the block.
    std::vector<Entry> List1;
    std::string Text1;

    // Appends the program's key words (index 1 upwards, an empty one
    // included) without clearing the list first.
    void FillKeywordList();
    // Writes every entry, trimmed, one per CR LF line, to the key-word file.
    // A failure leaves the old file and says nothing.
    void SaveKeywordList() const;

    // The four buttons. Add and Remove tell the user when there is nothing to
    // do; Add refuses a word that occurs inside an entry.
    void Add();
    void Remove();
    void Clear();
    // Replaces the list and the program's key words by the default list.
    void DefaultKeyWords();

    std::vector<std::string> Texts() const;
};

}  // namespace core
