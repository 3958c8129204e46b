/*
 * Runs a spell check of the open book as a dialogue that stops at each doubtful word. Start sets
 * two ranges in the shared SpellCheck() state: the chunk being worked on and the remaining area.
 * HtmlSpellCheck hands a chunk's text to the speller, shows the next error in Panel and returns;
 * Replace, Ignore or Add then calls Continue, which resumes at the kept error index. When a
 * chunk's errors run out, NextChunk moves both ranges on until the area ends. Error positions
 * count from the start of the remaining range, so the two ranges must start together whenever
 * words are collected.
 */
#include "convert/SpellCheck.h"

#include <map>

#include "bookdoc/LiveDocument.h"
#include "convert/ConvertHelp.h"
#include "convert/ConvertMessages.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "platform/html/TextModel.h"
#include "platform/office/Speller.h"
#include "platform/winapi/CodePages.h"
#include "textlib/BookLanguage.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace convert {
namespace {

const char* const LineEnd = "\r\n";
const char* const CheckCaption = " HTML Spell Check";
const char* const DictionaryCaption = " Edit Custom Dictionary";
const char* const NoSuggestions = "no suggestions";

// Initialising this constant makes the registering call at program start; its value is not read.
[[maybe_unused]] const bool SurroundingsListed = core::ListSlotsAtStart(&SpellCheckSurroundings);

// Can be null, so Activate, Start, QueryUnload and SelIni test the result before using it.
html::Document* BookDocument() {
    return bookdoc::LiveDocHooks().FileDoc();
}

// EndWordSpellSession drops both ranges, which makes a late Replace or Continue do nothing.
bool HasRanges() {
    const SpellCheckState& s = SpellCheck();
    return s.SpellCheckChunk && s.SpellCheckRemaining;
}

// The character of the book at a model position is a letter or a digit.
bool WordCharAt(html::Document& doc, int pos) {
    if (pos < 0) return false;
    // The text is converted first because the book may keep a character as its reference; the
    // decoder then sees the character itself. An empty result counts as no word character.
    const std::string utf8 = doc.KeptTextToUtf8(html::TextRange(&doc, pos, pos + 1).Text(true));
    size_t at = 0;
    return !utf8.empty() && html::IsWordChar(winapi::DecodeUtf8(utf8, at));
}

// A caret inside a word starts the check at the word's start: the speller
// is handed whole words, never the tail of one.
void StartAtWordStart(html::Document& doc, html::TextRange& chunk, html::TextRange& remaining) {
    // Both neighbours of the caret must be word characters, so a caret at the edge of a word stays
    // put. With the caret at 12 in a word from 10 to 15, both ranges start at 10; they must move
    // together because PlaceChunk counts from the remaining range.
    const int caret = chunk.Start();
    if (!WordCharAt(doc, caret - 1) || !WordCharAt(doc, caret)) return;
    html::TextRange word(&doc, caret, caret);
    word.MoveStart("word", -1);
    if (word.Start() >= caret) return;
    chunk.SetEndPoint("StartToStart", word);
    remaining.SetEndPoint("StartToStart", word);
}

// Counts code points, not bytes, as each decoding step moves `pos` past one character: "né" is 3
// bytes but 2 characters.
int32_t Characters(const std::string& utf8) {
    int32_t n = 0;
    for (size_t pos = 0; pos < utf8.size(); ++n) winapi::DecodeUtf8(utf8, pos);
    return n;
}

// The system's dictionaries of a book language: its own, and for Russian
// and English books both of theirs (such books quote each other's words).
std::vector<std::string> DictionariesOfLanguage(const std::string& language) {
    static const std::map<std::string, std::vector<std::string>> dictionaries = {
        {"Russian", {"ru_RU", "en_US"}},
        {"English", {"en_US", "ru_RU"}},
        {"French", {"fr_FR"}},
        {"Spanish", {"es_ES"}},
        {"German", {"de_DE"}},
        {"Polish", {"pl_PL"}},
        {"Czech", {"cs_CZ"}},
    };
    const auto it = dictionaries.find(language);
    // A language not in the table gets the Russian pair, so the "Russian" entry must stay in it.
    return it == dictionaries.end() ? dictionaries.at("Russian") : it->second;
}

// The dictionaries the book is checked with: those of its language (the
// book language, or under "auto" the language of the book's letters), and
// the name of the first one the system lacks.
struct BookDictionaries {
    std::vector<std::string> Names;
    std::string Language, Missing;
};

BookDictionaries DictionariesOfTheBook() {
    const std::string& setting = textlib::BookLanguage();
    const std::string language = core::EqualsNoCase(setting, "auto")
                                     ? textlib::DetectBookLanguageName(core::CurrentBookFile())
                                     : setting;
    BookDictionaries book;
    book.Names = DictionariesOfLanguage(language);
    const std::string russian = textlib::GetLanguageRussianName(language);
    book.Language = core::Msg(language, russian.empty() ? language : core::Utf8Text(russian));
    // Every name must be present for the check to start: a Russian book on a system with ru_RU but
    // no en_US gets Missing = "en_US", and StartSpeller refuses.
    for (const std::string& name : book.Names)
        if (!office::HasDictionary(name) && book.Missing.empty()) book.Missing = name;
    return book;
}

}  // namespace

void ISpellCheckSurroundings::ApplyScrollType() {
    core::NotPassedIn("ISpellCheckSurroundings.ApplyScrollType", "apps");
}

void ISpellCheckSurroundings::ShowCurrentHelp(const std::string&, const std::string&,
                                              const std::string&) {
    core::MsgInfo(Msg(MsgId::NotAvailableYet));
}

void ISpellCheckSurroundings::CloseHelpWindow() {
    core::NotPassedIn("ISpellCheckSurroundings.CloseHelpWindow", "apps");
}

void ISpellCheckSurroundings::ScrollWordIntoView(const html::TextRange*, html::Document*) {
    core::NotPassedIn("ISpellCheckSurroundings.ScrollWordIntoView", "apps");
}

// The speller's error positions refer to this text, and PlaceChunk applies them to the book. An
// override has to keep characters at the same offsets as in the range.
std::string ISpellCheckSurroundings::CheckedText(const html::TextRange& range) {
    return range.Text(true);
}

core::PassedIn<ISpellCheckSurroundings>& SpellCheckSurroundings() {
    static core::PassedIn<ISpellCheckSurroundings> holder{"ISpellCheckSurroundings", "apps"};
    return holder;
}

// One state for the whole program, created at first use, so all sessions share the ranges and the
// speller.
SpellCheckState& SpellCheck() {
    static SpellCheckState state;
    return state;
}

// With `quit` false the speller stays loaded for the next check, along with the dictionaries it
// was created with. With `quit` true it is dropped and the started flag cleared, so the next Start
// chooses dictionaries again.
void EndWordSpellSession(bool quit) {
    SpellCheckState& s = SpellCheck();
    if (s.SpellCheckWord) s.SpellCheckWord->CloseDocument();
    if (quit) {
        if (s.SpellCheckWord) s.SpellCheckWord->Quit();
        s.SpellCheckWord.reset();
        s.SpellCheckWordStarted = false;
    }
    s.SpellCheckErrors.clear();
    s.SpellCheckChunk.reset();
    s.SpellCheckRemaining.reset();
}

// ---- the window's lifecycle

void SpellCheckSession::Load() {
    Panel.Caption = CheckCaption;
    // A reference into the settings: the assignment below changes the stored value itself, and
    // ApplyScrollType is called with it already in place.
    std::string& scrollType = core::Settings().ScrollType;
    if (scrollType == "BR") {
        scrollType = "MS";
        SpellCheckSurroundings()->ApplyScrollType();
    }
    LoadUserDictionary();
}

void SpellCheckSession::Activate() {
    Panel.StartShown = true;
    // Good for one activation: Help and the dictionary mode set it so that coming back from them
    // does not rebuild the ranges.
    if (SkipActivation) {
        SkipActivation = false;
        return;
    }
    // Coming back to the window while a word is shown (a click on "ignore"
    // after the word was selected in the book) goes on with that check: new
    // ranges here would end it at the shown word.
    if (checkRunning_) {
        Panel.StartShown = false;
        return;
    }
    ClearWord();
    html::Document* doc = BookDocument();
    if (!doc) return;
    SpellCheckState& s = SpellCheck();
    const html::Selection selection = html::GetSelection(doc);
    const bool caret = selection.Type() == "None";
    // With a bare caret the chunk is the whole text. These ranges prepare the window and its area
    // text; Start makes its own from the selection of that moment.
    s.SpellCheckChunk = caret ? html::CreateTextRange(doc) : selection.CreateRange();
    s.SpellCheckRemaining = selection.CreateRange();
    searchAreaText_ = Msg(caret ? MsgId::AreaWholeText : MsgId::AreaSelection);
}

void SpellCheckSession::QueryUnload() {
    EndWordSpellSession(true);
    SpellCheckSurroundings()->CloseHelpWindow();
    Panel.Busy = false;
    wordShown_ = false;
    checkRunning_ = false;
    // Takes away the highlight that ShowWord left on the last word.
    if (html::Document* doc = BookDocument()) html::GetSelection(doc).Empty();
}

// ---- starting and stepping

void SpellCheckSession::Start() {
    html::Document* doc = BookDocument();
    if (!doc) return;
    // Must come before the new ranges are made, since it resets them. Passing false keeps a
    // speller that is already loaded.
    EndWordSpellSession(false);
    wordsFound_ = 0;
    wordsReplaced_ = 0;
    Panel.StartShown = false;
    ClearWord();
    SpellCheckState& s = SpellCheck();
    const html::Selection selection = html::GetSelection(doc);
    s.SpellCheckChunk = selection.CreateRange();
    s.SpellCheckRemaining = selection.CreateRange();
    if (selection.Type() == "None") {
        // The area runs from the caret, or the start of its word, to the end of the book. The
        // chunk is still empty here and gets its length from ExtendCheckChunk.
        StartAtWordStart(*doc, *s.SpellCheckChunk, *s.SpellCheckRemaining);
        s.SpellCheckRemaining->SetEndPoint("EndToEnd", html::CreateTextRange(doc));
        searchAreaText_ = Msg(MsgId::AreaFromCursor);
    } else {
        // Both ranges grow to whole words so that no half word reaches the speller. The chunk
        // begins as the selection itself, and ExtendCheckChunk cuts it back to the area's end, so
        // the first chunk covers the whole selection.
        s.SpellCheckRemaining->Expand("word");
        s.SpellCheckChunk->Expand("word");
        s.SpellCheckChunk->MoveEnd("word", WordsPerChunk);
        searchAreaText_ = Msg(MsgId::AreaSelection);
    }
    ExtendCheckChunk();
    HtmlSpellCheck(false);
}

void SpellCheckSession::ExtendCheckChunk() {
    SpellCheckState& s = SpellCheck();
    s.SpellCheckChunk->MoveEnd("word", WordsPerChunk);
    // A result of 1 means the chunk ends behind the area: if the area ends at 500 and the chunk
    // would reach 640, it is cut to 500.
    if (s.SpellCheckChunk->CompareEndPoints("EndToEnd", *s.SpellCheckRemaining) == 1)
        s.SpellCheckChunk->SetEndPoint("EndToEnd", *s.SpellCheckRemaining);
}

void SpellCheckSession::HtmlSpellCheck(bool continueCheck) {
    Panel.Busy = true;
    if (!continueCheck) {
        // On failure StartSpeller has already cleared Busy and set the panel.
        if (!StartSpeller()) return;
        SpellCheck().SpellCheckWord->CloseDocument();
        SpellCheck().SpellCheckWord->AddDocument();
        // From here on Activate leaves the ranges alone and Continue is allowed.
        checkRunning_ = true;
        CollectSuspiciousWords();
    }
    for (;;) {
        // Returning with a word on display hands control to the user; the answer comes back
        // through Continue, and errorIndex_ remembers the place.
        if (ShowNextSuspiciousWord()) {
            Panel.Busy = false;
            return;
        }
        if (!NextChunk()) break;
        CollectSuspiciousWords();
    }
    ShowCheckFinished();
    EndWordSpellSession(false);
}

bool SpellCheckSession::StartSpeller() {
    SpellCheckState& s = SpellCheck();
    if (!s.SpellCheckWordStarted) {
        SetReport(Msg(MsgId::LoadingDictionary), true);
        view_.ShowPanelNow(Panel);
        const BookDictionaries book = DictionariesOfTheBook();
        if (!book.Missing.empty()) {
            SetReport(Msg(MsgId::NoDictionaryForLanguage, book.Language, book.Missing), true);
            // The started flag is still false here, so a later Start looks for the dictionaries
            // again.
            Panel.StartShown = true;
            Panel.Busy = false;
            checkRunning_ = false;
            return false;
        }
        // Set whatever CreateSpeller returns. If it gave nothing, further starts skip the loading
        // and go straight to the message below.
        s.SpellCheckWordStarted = true;
        s.SpellCheckWord = office::CreateSpeller(BookDocument()->CodePage(), book.Names);
    }
    if (s.SpellCheckWord) return true;
    core::MsgInfo(Msg(MsgId::CannotFindDictionary));
    Panel.CloseRequested = true;
    Panel.Busy = false;
    return false;
}

// Expects the chunk and the remaining range to start at the same place, as Start and NextChunk
// leave them; otherwise the positions collected here would point to other words.
void SpellCheckSession::CollectSuspiciousWords() {
    SetReport(Msg(MsgId::CollectingWords), true);
    view_.ShowPanelNow(Panel);
    SpellCheckState& s = SpellCheck();
    office::Speller& speller = *s.SpellCheckWord;
    speller.ClearDocument();
    speller.InsertBefore(SpellCheckSurroundings()->CheckedText(*s.SpellCheckChunk));
    speller.SetSpellingChecked(false);
    s.SpellCheckErrors = speller.SpellingErrors();
    errorCount_ = static_cast<int32_t>(s.SpellCheckErrors.size());
    Panel.ReportBold = false;
    // Zero means before the first error, because ShowNextSuspiciousWord steps forward first. The
    // shift restarts as well, since the speller has just received the book's present text.
    errorIndex_ = 0;
    positionShift_ = 0;
}

bool SpellCheckSession::ShowNextSuspiciousWord() {
    const std::vector<office::SpellingError>& errors = SpellCheck().SpellCheckErrors;
    while (++errorIndex_ <= errorCount_) {
        const office::SpellingError error = errors[static_cast<size_t>(errorIndex_ - 1)];
        if (IsInUserDictionary(error.Text)) {
            // The word is not shown, but the chunk still moves to it, so NextChunk goes on from
            // behind it.
            PlaceChunk(error);
            continue;
        }
        if (ShowWord(error)) return true;
    }
    return false;
}

void SpellCheckSession::PlaceChunk(const office::SpellingError& error) {
    SpellCheckState& s = SpellCheck();
    html::LiveRange& chunk = *s.SpellCheckChunk;
    chunk.SetEndPoint("StartToStart", *s.SpellCheckRemaining);
    chunk.Collapse(true);
    // The speller's text keeps its old wording after a replacement, so the shift corrects the
    // offset: an area starting at 200, an error at 14 and a shift of 2 give 216.
    chunk.Move("character", error.Start + positionShift_);
    chunk.MoveEnd("word", 1);
}

bool SpellCheckSession::ShowWord(const office::SpellingError& error) {
    SetReport(
        std::string(LineEnd) + Msg(MsgId::GettingSuggestions) + LineEnd + searchAreaText_ + LineEnd,
        false);
    Panel.Word = error.Text;
    view_.ShowPanelNow(Panel);
    html::LiveRange& chunk = *SpellCheck().SpellCheckChunk;
    // Kept so that a failed match puts the chunk back; NextChunk goes by where the chunk ends.
    const html::TextRange before = chunk;
    PlaceChunk(error);
    // A word unit can be wider than the error, for instance by a following blank, so the search
    // narrows the chunk to the exact text.
    chunk.FindTextUtf8(chunk.Doc()->KeptTextToUtf8(error.Text), 1, html::TextRange::FindMatchCase);
    // The speller's position met another text in the book: showing it would
    // let "replace" overwrite a word that is not the one shown.
    if (chunk.Text(true) != error.Text) {
        chunk = before;
        Panel.Word.clear();
        return false;
    }
    Panel.Suggestions = SpellCheck().SpellCheckWord->GetSpellingSuggestions(error.Text);
    noSuggestions_ = Panel.Suggestions.empty();
    if (noSuggestions_) {
        // The placeholder stands in the list like a suggestion; noSuggestions_ stops
        // PickSuggestion from taking it as a replacement.
        Panel.Suggestions = {NoSuggestions};
        Panel.SelectedSuggestion = -1;
        Panel.ReplaceWith.clear();
    } else {
        Panel.SelectedSuggestion = 0;
        Panel.ReplaceWith = Panel.Suggestions.front();
    }
    chunk.Select();
    SpellCheckSurroundings()->ScrollWordIntoView(&chunk, chunk.Doc());
    ++wordsFound_;
    SetReport(CountsReport(), false);
    // Set only after the text has matched and the word is selected, as it is what lets Replace
    // write to the book.
    wordShown_ = true;
    return true;
}

bool SpellCheckSession::NextChunk() {
    SpellCheckState& s = SpellCheck();
    html::LiveRange& chunk = *s.SpellCheckChunk;
    // Goes by the chunk's present end, which after a placed word is that word's end and not the
    // end of the text last collected. The words behind it are therefore collected again, with
    // positions counted from the new start.
    if (chunk.CompareEndPoints("EndToEnd", *s.SpellCheckRemaining) != -1) return false;
    chunk.Collapse(false);
    // Keeps the two starts equal for the next collection.
    s.SpellCheckRemaining->SetEndPoint("StartToStart", chunk);
    ExtendCheckChunk();
    // A chunk that cannot grow would be checked for ever.
    return !chunk.IsCollapsed();
}

// Serves both a completed check and Cancel, so a cancelled one reports its counts in the same way.
// Clearing checkRunning_ lets the next activation build new ranges.
void SpellCheckSession::ShowCheckFinished() {
    core::Sounds()->Beep();
    Panel.StartShown = true;
    Panel.Busy = false;
    ClearWord();
    SetReport(Msg(MsgId::SpellCheckFinished) + std::string(LineEnd) + CountsReport(), true);
    checkRunning_ = false;
}

void SpellCheckSession::Continue() {
    if (!checkRunning_ || !HasRanges() || !SpellCheck().SpellCheckWord) return;
    HtmlSpellCheck(true);
}

// ---- the user's answers

void SpellCheckSession::Replace() {
    // Only a placed and shown word is replaced: the ranges cover more (the
    // whole body, a selection, a chunk) before a word is placed.
    if (!wordShown_ || !HasRanges()) return;
    html::LiveRange& chunk = *SpellCheck().SpellCheckChunk;
    html::Document& doc = *chunk.Doc();
    const std::string old = doc.KeptTextToUtf8(chunk.Text(true));
    std::string replacement = doc.KeptTextToUtf8(Panel.ReplaceWith);
    // A blank taken in with the word is put back, or the new word would run into the next one.
    if (!old.empty() && old.back() == ' ') replacement += ' ';
    // The speller counts characters: a letter kept as its reference is one.
    positionShift_ += Characters(replacement) - Characters(old);
    chunk.SetTextUtf8(replacement);
    ++wordsReplaced_;
    SetReport(CountsReport(), false);
    bookdoc::LiveDocumentWindows()->SetBookSavedFlag(false);
    // Has to follow the reading of Panel.ReplaceWith, which it empties. It also clears wordShown_,
    // so a second call cannot overwrite the same place.
    ClearWord();
    Continue();
}

// Nothing is remembered about the word: the same spelling further on is shown again.
void SpellCheckSession::Ignore() {
    ClearWord();
    Continue();
}

void SpellCheckSession::Cancel() {
    ShowCheckFinished();
    EndWordSpellSession(false);
}

void SpellCheckSession::Add() {
    // If the word could not be added it stays on display, and the user can answer differently.
    if (!AddToUserDictionary(Panel.Word)) return;
    ClearWord();
    Continue();
}

void SpellCheckSession::PickSuggestion(int32_t index) {
    if (noSuggestions_ || index < 0 || index >= static_cast<int32_t>(Panel.Suggestions.size()))
        return;
    Panel.SelectedSuggestion = index;
    Panel.ReplaceWith = Panel.Suggestions[static_cast<size_t>(index)];
}

void SpellCheckSession::ReplaceBySuggestion(int32_t index) {
    PickSuggestion(index);
    Replace();
}

void SpellCheckSession::SelIni() {
    html::Document* doc = BookDocument();
    if (!doc) return;
    SpellCheckState& s = SpellCheck();
    // Widens the user's selection to whole words and shows the result as the new selection. The
    // chunk is left alone.
    s.SpellCheckRemaining = html::GetSelection(doc).CreateRange();
    s.SpellCheckRemaining->Expand("word");
    s.SpellCheckRemaining->Select();
}

void SpellCheckSession::Help() {
    SkipActivation = true;
    const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
    const core::QuickHelp& pages = ConvertHelpOf(ConvertHelpWindow::SpellCheck);
    SpellCheckSurroundings()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                              core::JoinPath(help, pages.English), pages.Caption);
}

void SpellCheckSession::EditDictionary() {
    Panel.StartShown = false;
    // Switching modes may activate the window again; without the flag that would clear the word
    // and reset the ranges.
    SkipActivation = true;
    Panel.Caption = DictionaryCaption;
    Dictionary.Begin();
}

void SpellCheckSession::EndDictionaryMode(bool save) {
    Panel.StartShown = true;
    SkipActivation = true;
    if (save)
        Dictionary.Done();
    else
        Dictionary.Cancel();
    Panel.Caption = CheckCaption;
}

// ---- the panel

void SpellCheckSession::SetReport(const std::string& text, bool bold) {
    Panel.Report = text;
    Panel.ReportBold = bold;
}

// The area text comes from Start or Activate, and both counters run over the whole check, not over
// one chunk.
std::string SpellCheckSession::CountsReport() const {
    return searchAreaText_ + LineEnd + Msg(MsgId::WordsFound, std::to_string(wordsFound_)) +
           LineEnd + Msg(MsgId::WordsReplaced, std::to_string(wordsReplaced_));
}

// Also withdraws the permission to replace until ShowWord has placed another word.
void SpellCheckSession::ClearWord() {
    Panel.Word.clear();
    Panel.ReplaceWith.clear();
    Panel.Suggestions.clear();
    Panel.SelectedSuggestion = -1;
    noSuggestions_ = false;
    wordShown_ = false;
}

}  // namespace convert
