#pragma once
// The speller of the suite: the small object model that the spell check uses
// (create, add a document, put text in it, read its spelling errors and ask
// for suggestions, quit), over Hunspell with the system's dictionaries of the
// book's language. Texts handed in and words handed out are byte strings in
// the code page the speller was made for, a letter the page lacks kept as its
// numeric reference (one character of the text); the dictionaries work in
// UTF-8, so every word is converted one by one on its way.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// One item of SpellingErrors: the word as it stands in the text (soft hyphens
// kept) and its 0-based character position in the text as it was handed in
// (in UTF-8 a character is a code point, not a byte).
struct SpellingError {
    std::string Text;
    int32_t Start = 0;
};

// A word of a text: where it stands and how many characters it covers.
struct TextWord {
    int32_t Start = 0;
    int32_t Length = 0;
};

// The words of a byte string in `codePage` (65001: UTF-8), in characters
// (code points): runs of letters, with an
// apostrophe between two letters and soft hyphens inside a word kept in it.
// Runs that hold a digit are no words to check.
std::vector<TextWord> SplitTextWords(std::string_view text, int32_t codePage);
// The word with its soft hyphens taken out: what the dictionaries are asked.
std::string WithoutSoftHyphens(std::string_view word, int32_t codePage);
// A text of the book's code page as UTF-8, and back (a character that the
// code page lacks as its reference). Code page 65001 is UTF-8 already.
std::string BookTextToUtf8(std::string_view text, int32_t codePage);
std::string Utf8ToBookText(std::string_view utf8, int32_t codePage);

class Speller {
  public:
    explicit Speller(int32_t codePage) : codePage_(codePage) {}
    virtual ~Speller() = default;
    int32_t CodePage() const { return codePage_; }

    // Documents.Add: a new empty document becomes the active one.
    void AddDocument();
    // ActiveDocument.Close without saving; nothing when none is open.
    void CloseDocument();
    bool HasDocument() const { return hasDocument_; }
    // The active document's text.
    const std::string& Text() const { return text_; }
    // The active document's Range.Delete (its whole text).
    void ClearDocument();
    // Range.InsertBefore on the document's whole range.
    void InsertBefore(const std::string& text);
    // SpellingChecked: false makes the next SpellingErrors check the text anew.
    void SetSpellingChecked(bool checked);
    // The suspicious words of the active document, in text order; none
    // without a document.
    std::vector<SpellingError> SpellingErrors();
    // GetSpellingSuggestions of one word: the suggestions of the dictionary of
    // its alphabet, in the book's code page.
    std::vector<std::string> GetSpellingSuggestions(const std::string& word);
    // Quit without saving: the document goes, the speller stays unusable.
    void Quit();

  protected:
    // A word (UTF-8, soft hyphens out) is correct when a dictionary takes it.
    virtual bool IsCorrect(const std::string& utf8Word) = 0;
    // Suggestions in UTF-8, best first.
    virtual std::vector<std::string> Suggest(const std::string& utf8Word) = 0;

  private:
    int32_t codePage_;
    bool hasDocument_ = false;
    bool checked_ = false;
    bool quit_ = false;
    std::string text_;
    std::vector<SpellingError> errors_;
};

// Makes the spellers; tests put a fake in its place. `dictionaries` are the
// names of the dictionaries to check with ("pl_PL"; "ru_RU" and "en_US").
class SpellerMaker {
  public:
    virtual ~SpellerMaker() = default;
    virtual std::unique_ptr<Speller> Make(int32_t codePage,
                                          const std::vector<std::string>& dictionaries) = 0;
    // Whether the system has the dictionary.
    virtual bool HasDictionary(const std::string& name);
};

// A new speller for texts in `codePage` that checks with the dictionaries;
// nullptr when one of them is not installed.
std::unique_ptr<Speller> CreateSpeller(int32_t codePage,
                                       const std::vector<std::string>& dictionaries);
// Whether the system has the dictionary of that name.
bool HasDictionary(const std::string& name);
// Replaces the maker (nullptr: the installed dictionaries again).
void SetSpellerMaker(SpellerMaker* maker);

// Whether a UTF-8 word is written in the Cyrillic alphabet (it holds a
// Cyrillic letter): its suggestions come from the Russian dictionary.
bool IsCyrillicWord(std::string_view utf8Word);

}  // namespace office
