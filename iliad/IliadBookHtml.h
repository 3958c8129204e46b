#pragma once
// The book rewritten into one self-styled page for the iLiad, as the word
// processor, OpenDozevi or the html output take it. The iLiad settings of
// core's settings record decide fonts, sizes, paragraph form, dashes,
// hyphenation, page breaks, cover and footnotes.
#include <string>

namespace iliad {

// What a road gives a builder beside the book text.
struct IliadHtmlRequest {
    // The window's title box: the page's TITLE ("" for none).
    std::string Title;
    bool SkipDescriptionPage = false;
    bool SkipCredit = false;
    // Only a test piece of the book: no footnotes.
    bool TestBook = false;
};

// Each builder rewrites the book text and writes it to the work page; the two
// word-processor builders set `footnotesFailed` and stop, writing nothing,
// when the book's notes cannot be found.
void MakeIliadWordHtml(std::string& html, bool& footnotesFailed, const IliadHtmlRequest& request);
void MakeIliadOpenDozeviHtml(std::string& html, bool& footnotesFailed,
                             const IliadHtmlRequest& request);
void MakeIliadOutputHtml(std::string& html, const IliadHtmlRequest& request);

// The credit block that closes every iLiad page.
std::string IliadCreditBlock();

}  // namespace iliad
