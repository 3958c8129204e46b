#pragma once
// The work of the book's editing commands that the command table's routines
// and the book view's keys share: each routine reads its arguments, the keys
// pass theirs, and both end here.
#include <string>

namespace corrector {
struct FormatAsRequest;
}  // namespace corrector

namespace html {
class Document;
}  // namespace html

namespace mainwin {

class BookWindowServices;

// The selected text's style or case; an empty book says so.
void FormatSelectedText(html::Document& doc, const std::string& kind);
// The selection as an element; the release point is the view's last one.
void FormatSelectionAs(html::Document& doc, corrector::FormatAsRequest request);
// The program's own paste, through the window's paste browser.
void PasteOwnWay(html::Document& doc, BookWindowServices& window, bool asText);
// A page break; the next break point is where the button went up.
void InsertPageBreakAndForgetClick(html::Document& doc);

}  // namespace mainwin
