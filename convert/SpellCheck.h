#pragma once
// The spell check of the book in the editor: the speller finds the suspicious
// words of the book text, handed to it in chunks of 200 words, and the check
// steps through them one at a time; each is selected in the book and shown
// with the speller's suggestions, and every change is made in the book's own
// document. The logic here works on the model's text ranges; the window
// (convert/forms/SpellCheckF) mirrors the panel and passes the clicks on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/UserDictionary.h"
#include "core/PassedIn.h"
#include "platform/html/LiveRange.h"
#include "platform/html/TextRange.h"
#include "platform/office/Speller.h"

namespace convert {

// What the check needs of the book view and the help window.
class ISpellCheckSurroundings {
  public:
    virtual ~ISpellCheckSurroundings() = default;
    // Applies the stored scroll type to the book view.
    virtual void ApplyScrollType();
    // The quick-help window: Russian page, English page, caption. Without
    // one the user is told that help is not there.
    virtual void ShowCurrentHelp(const std::string& russian, const std::string& english,
                                 const std::string& caption);
    virtual void CloseHelpWindow();
    // Scrolls the book view to the shown word, as the find does its match.
    virtual void ScrollWordIntoView(const html::TextRange* range, html::Document* doc);
    // The text of a range as the speller reads it: the range's text. A view
    // that shows more than the book's words makes the rest blanks, one a
    // character, so that the speller's positions stay those of the range.
    virtual std::string CheckedText(const html::TextRange& range);
};
core::PassedIn<ISpellCheckSurroundings>& SpellCheckSurroundings();

// The speller and the ranges of the check: one set for the program; the
// speller is started by the first check after the window opened and kept
// until the window closes (or the program ends).
struct SpellCheckState {
    std::unique_ptr<office::Speller> SpellCheckWord;
    bool SpellCheckWordStarted = false;
    std::vector<office::SpellingError> SpellCheckErrors;
    // The current chunk, then the word placed in it. Both ranges move with
    // the text, so that replacements and the user's edits keep them in place.
    std::optional<html::LiveRange> SpellCheckChunk;
    // From the start of the current chunk to the end of the search area.
    std::optional<html::LiveRange> SpellCheckRemaining;
};
SpellCheckState& SpellCheck();
// Closes the speller's document; with `quit` also quits and releases the
// speller. The ranges go in both cases.
void EndWordSpellSession(bool quit);

// The window's controls as the check fills them. Texts are in the book's
// code page, except the report (ASCII).
struct SpellPanel {
    std::string Caption;
    std::string Word;         // the found word
    std::string ReplaceWith;  // the replacement; the user may type in it
    std::vector<std::string> Suggestions;
    int32_t SelectedSuggestion = -1;
    std::string Report;
    bool ReportBold = false;
    bool StartShown = true;
    bool Busy = false;
    // The check asks the window to close (no speller).
    bool CloseRequested = false;
};

// The window's side while the speller works: the panel is shown at once.
class SpellCheckView {
  public:
    virtual ~SpellCheckView() = default;
    virtual void ShowPanelNow(const SpellPanel& panel) = 0;
};

inline constexpr int32_t WordsPerChunk = 200;

class SpellCheckSession {
  public:
    explicit SpellCheckSession(SpellCheckView& view) : view_(view) {}

    SpellPanel Panel;
    UserDictionaryEditor Dictionary;
    bool SkipActivation = false;

    const std::string& SearchAreaText() const { return searchAreaText_; }
    int32_t WordsFound() const { return wordsFound_; }
    int32_t WordsReplaced() const { return wordsReplaced_; }
    int32_t PositionShift() const { return positionShift_; }
    // Whether a suspicious word is placed in the book and shown.
    bool WordShown() const { return wordShown_; }

    // The window's load, activation and close.
    void Load();
    void Activate();
    void QueryUnload();
    // The buttons of check mode.
    void Start();
    void Replace();
    void Ignore();
    void Cancel();
    void Add();
    void SelIni();
    void Help();
    // A click on a suggestion line; a double click also replaces.
    void PickSuggestion(int32_t index);
    void ReplaceBySuggestion(int32_t index);
    // "edit", and "done" or "cancel" of dictionary mode.
    void EditDictionary();
    void EndDictionaryMode(bool save);

  private:
    void HtmlSpellCheck(bool continueCheck);
    bool StartSpeller();
    void CollectSuspiciousWords();
    bool ShowNextSuspiciousWord();
    bool ShowWord(const office::SpellingError& error);
    void PlaceChunk(const office::SpellingError& error);
    bool NextChunk();
    void ExtendCheckChunk();
    void ShowCheckFinished();
    void SetReport(const std::string& text, bool bold);
    std::string CountsReport() const;
    void ClearWord();
    void Continue();

    SpellCheckView& view_;
    std::string searchAreaText_;
    int32_t errorIndex_ = 0;
    int32_t errorCount_ = 0;
    int32_t wordsFound_ = 0;
    int32_t wordsReplaced_ = 0;
    int32_t positionShift_ = 0;
    bool wordShown_ = false;
    bool checkRunning_ = false;
    // The list holds the "no suggestions" line, which is no replacement.
    bool noSuggestions_ = false;
};

}  // namespace convert
