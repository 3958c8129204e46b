#pragma once
// Commands that rewrite the text of elements already in the book: capitals
// for the author and title headings, the titles or the subtitles; the
// selected words rotated one place; author and title heading exchanged.
#include <string>

namespace html {
class Document;
}

namespace corrector {

// which: "book author", "book title", "titles", "subtitles". True when
// something changed.
bool CapitalizeElements(html::Document& doc, const std::string& which);

// direction: "left" (the only one). Without a text selection the user is
// told so. True when the words were rotated.
bool ShiftSelectedWords(html::Document& doc, const std::string& direction);

// True when both headings were there and were written anew.
bool ExchangeBookAuthorAndTitle(html::Document& doc);

}  // namespace corrector
