#include "navhelp/BookContents.h"

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace navhelp {

namespace {

constexpr size_t LineLetters = 100;

// The title's text as its line shows it: line breaks removed, blanks
// trimmed, at most 100 characters and "..." (the cut counts characters, so
// that no letter is cut in two).
std::string TitleLine(const std::string& utf8) {
    std::string text;
    for (char c : utf8)
        if (c != '\r' && c != '\n') text += c;
    size_t cut = 0, characters = 0;
    while (cut < text.size() && characters < LineLetters) {
        winapi::DecodeUtf8(text, cut);
        ++characters;
    }
    const bool longer = cut < text.size();
    std::string line = core::TrimBlanks(text.substr(0, cut));
    return longer ? line + "..." : line;
}

}  // namespace

BookContents FillBookContents(html::Document& doc) {
    BookContents contents;
    contents.Titles = std::move(doc.GetElementsByName("title").Items());
    for (const html::Element* title : contents.Titles)
        contents.Lines.push_back(TitleLine(doc.KeptTextToUtf8(title->InnerText(true))));
    return contents;
}

int TitleShown(html::Document& doc, const BookContents& contents, int pageTopMargin) {
    html::Element* body = doc.Body();
    if (!body) return -1;
    const int top = body->ScrollTop() + pageTopMargin + 1;
    // The titles stand in the order of the book, down the page: halved.
    int low = 0, high = static_cast<int>(contents.Titles.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (contents.Titles[static_cast<size_t>(middle)]->OffsetTop() <= top)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

int PageTopMargin() {
    const core::SettingsState& s = core::Settings();
    return s.EditorModeFlag ? 0 : s.ReaderRightMargin;
}

void GoToChosenTitle(html::Document& doc, html::Element* title, int pageTopMargin) {
    if (!title || !title->IsAttached()) return;
    title->ScrollIntoView(true);
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (!r.MoveToPoint(0, 0)) return;
    doc.GetWindow().ScrollBy(0, r.BoundingTop() - pageTopMargin);
}

}  // namespace navhelp
