// Capitals, word shifts and the author-title exchange on the live book.
#include "corrector/ElementText.h"

#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/EditCount.h"
#include "corrector/TextCase.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/MarkupEscape.h"

namespace corrector {
namespace {

// The whole outer markup goes through the case change, tags included, together with the document's
// code page, so the result can be written straight back as outer HTML.
std::string InCapitals(const html::Element& e) {
    return ChangeCaseOfText(e.OuterHtml(), TextCase::Upper, e.Doc().CodePage());
}

// `which` is the zero-based place among the H2 elements, 0 for the author and 1 for the title; a
// book without that heading gives false and nothing is counted.
bool CapitalizeHeading(html::Document& doc, int which) {
    html::ElementCollection headings = doc.Tags("H2");
    html::Element* heading = headings.Item(which);
    if (!heading) return false;
    heading->SetOuterHtml(InCapitals(*heading));
    CountEdit(doc, 1);
    // The write above replaced the element, so the heading is fetched again by its place rather
    // than through the old pointer.
    if ((heading = doc.Tags("H2").Item(which))) heading->ScrollIntoView(true);
    bookdoc::MakerServices()->RefreshBookMakerWindows(true);
    return true;
}

// Every element of the name in capitals, one undo step each; the progress
// is shown per element.
bool CapitalizeNamed(html::Document& doc, const std::string& name, const std::string& status) {
    html::ElementCollection elements = doc.GetElementsByName(name);
    const int n = elements.Length();
    if (n == 0) return false;
    core::ShowStatusBusy("", true, true);
    // All new markup is built before the first write, in the order of the collection: entry i
    // belongs to element i when both lists are handed over below.
    std::vector<std::string> markup;
    markup.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing keeps the integer percentage: the third of 8 elements shows
        // 300 / 8 = 37%, the last one 100%.
        core::ShowStatusBusy(status + std::to_string((i + 1) * 100 / n) + "%");
        markup.push_back(InCapitals(*elements.Item(i)));
    }
    html::SetOuterHtmlEach(doc, elements.Items(), markup);
    CountEdit(doc, n);
    core::ShowStatusDone("", true, true);
    return true;
}

struct Word {
    size_t Offset = 0;
    std::string Text;
};

// The words of the selection's plain text and where each stands in it.
std::vector<Word> WordsOf(const std::string& text) {
    // With a blank as the separator, "one  two" gives {0, "one"} and {5, "two"}: a run of
    // separators yields no empty words, but it still counts in the offsets.
    std::vector<Word> words;
    size_t i = 0;
    while (i < text.size()) {
        if (PartsWords(text[i])) {
            ++i;
            continue;
        }
        // text[i] is known to be no separator here, so `end` moves at least one character on and
        // the outer loop cannot stall.
        size_t end = i;
        while (end < text.size() && !PartsWords(text[end])) ++end;
        words.push_back({i, text.substr(i, end - i)});
        i = end;
    }
    return words;
}

// The range of a word at its place in the selection; when the text model
// counts differently there, the word is looked up as a whole token with its
// letter case after `from`.
bool PlaceWord(const html::TextRange& selection, const Word& word, html::TextRange& at) {
    // The offset counts characters of the plain text, so the place is only a first guess;
    // comparing its text with the word decides whether it holds.
    const int start = selection.Start() + static_cast<int>(word.Offset);
    at = html::TextRange(selection.Doc(), start, start + static_cast<int>(word.Text.size()));
    if (at.Text() == word.Text) return true;
    at = selection.Duplicate();
    return at.FindText(word.Text, 1000000000,
                       html::TextRange::FindWholeWord | html::TextRange::FindMatchCase) &&
           at.InRange(selection);
}

void ShowNoTextSelectedBox() {
    std::string title, firstButton;
    core::MyMsgBox(core::Msg("Error. No text selected in the main Foliocrafter window",
                             "Ошибка. Не выбран текст в главном окне Foliocrafter"),
                   title, firstButton, "", "", 0, 0, "", "", false, false, "0");
}

std::string EscapeText(const std::string& text) {
    return winapi::EscapeMarkup(text);
}

// The text is plain and gets escaped here, so an ampersand in a title stays text. The id and
// colour stand unquoted and must contain no blanks.
std::string BookHeadingMarkup(const std::string& id, const std::string& color,
                              const std::string& text) {
    return "<H2 id=" + id + " align=center><FONT color=" + color + "><B>" + EscapeText(text) +
           "</B></FONT></H2>";
}

}  // namespace

bool CapitalizeElements(html::Document& doc, const std::string& which) {
    if (which == "book author") return CapitalizeHeading(doc, 0);
    if (which == "book title") return CapitalizeHeading(doc, 1);
    if (which == "titles") return CapitalizeNamed(doc, "title", " ...capitalizing titles...");
    if (which == "subtitles")
        return CapitalizeNamed(doc, "subtitle", " ...capitalizing subtitles...");
    return false;
}

// "one two three" becomes "two three one": place 2 takes word 0, place 1 word 2 and place 0 word
// 1. Only the words are written, so the separators between them stay.
bool ShiftSelectedWords(html::Document& doc, const std::string& direction) {
    if (direction != "left") return false;
    html::Selection sel = html::GetSelection(&doc);
    if (sel.Type() != "Text") {
        ShowNoTextSelectedBox();
        return false;
    }
    const html::TextRange fixed = sel.CreateRange();
    const std::vector<Word> words = WordsOf(fixed.Text());
    const size_t n = words.size();
    if (n <= 1) return false;
    // Every word is placed before any is written; if one cannot be found, the command returns with
    // the book untouched.
    std::vector<html::TextRange> places(n);
    for (size_t i = 0; i < n; ++i)
        if (!PlaceWord(fixed, words[i], places[i])) return false;
    // From the last word back, so that the places before stay where they are.
    for (size_t i = n; i-- > 0;) places[i].SetText(words[(i + 1) % n].Text);
    // Each word was a write of its own, so n edits are counted.
    CountEdit(doc, static_cast<int>(n));
    fixed.Select();
    return true;
}

bool ExchangeBookAuthorAndTitle(html::Document& doc) {
    if (doc.Tags("H2").Length() < 2) return false;
    // Both texts are read before either heading is rewritten, since the first write already
    // destroys the old author.
    const std::string author = core::TrimBlanks(doc.Tags("H2").Item(0)->OuterText());
    const std::string title = core::TrimBlanks(doc.Tags("H2").Item(1)->OuterText());
    const core::SettingsState& s = core::Settings();
    core::Session().BookAuthor = title;
    core::Session().BookTitle = author;
    doc.Tags("H2").Item(0)->SetOuterHtml(BookHeadingMarkup("BookAuthor", s.BookAuthorColor, title));
    if (html::Element* second = doc.Tags("H2").Item(1))
        second->SetOuterHtml(BookHeadingMarkup("BookTitle", s.BookTitleColor, author));
    CountEdit(doc, 2);
    if (html::Element* first = doc.Tags("H2").Item(0)) first->ScrollIntoView(true);
    bookdoc::MakerServices()->RefreshBookMakerWindows(true);
    return true;
}

}  // namespace corrector
