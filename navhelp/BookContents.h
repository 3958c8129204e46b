#pragma once
// The book contents window's list: one line per title of the book, and the
// jump that brings a title's line to the top of the page.
#include <string>
#include <vector>

namespace html {
class Document;
class Element;
}  // namespace html

namespace navhelp {

// The titles in document order and their lines (UTF-8, every letter of the
// title): the text without line breaks, at most 100 characters and "...".
struct BookContents {
    std::vector<html::Element*> Titles;
    std::vector<std::string> Lines;
};
BookContents FillBookContents(html::Document& doc);

// The last title that starts at or above the page's top (the chapter the
// reader is in); -1 before the first.
int TitleShown(html::Document& doc, const BookContents& contents, int pageTopMargin);

// The top page margin of the reading view in pixels; 0 in the editor view.
int PageTopMargin();

// Scrolls the title into view so that the view's top line starts at the
// page's top margin.
void GoToChosenTitle(html::Document& doc, html::Element* title, int pageTopMargin);

}  // namespace navhelp
