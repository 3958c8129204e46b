#pragma once
// The selection read as the html0 of whole book elements, and new html0 put
// in its place.
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace editops {

// What kind of markup GetSelectionAsElementsHtml returns.
enum SelectionHtmlKind : int { SelectionOwnHtml = 0, OneElement = 1, ElementRun = 2 };

struct ElementsHtml {
    std::string Html;
    int32_t First = 0, Last = 0;
    // SelectionHtmlKind, or the coverage code when widening was refused.
    int32_t Kind = SelectionOwnHtml;
    // The first element was replaced by the top-level element around it.
    bool StartWidened = false;
};

struct ElementsHtmlRequest {
    bool SelectIt = false;      // select whole elements that differ from the selection
    bool Widen = false;         // widen a partial selection to the elements it touches
    bool ElementsOnly = false;  // with Widen: "" when it cannot be widened
};
ElementsHtml GetSelectionAsElementsHtml(html::Document& doc, const ElementsHtmlRequest& request);

struct ReplaceResult {
    bool Replaced = false;
    int32_t First = 0, Last = 0;
};
// Puts `html` in place of the selection (one element, a run of elements or a
// text selection) and records the undo steps it took.
ReplaceResult ReplaceSelectedElements(html::Document& doc, const std::string& html,
                                      bool wholeElementsOnly, bool reselect);

// Selects the selection again without moving the view.
void ReselectWithoutScrolling(html::Document& doc);

// The selection's markup (whole elements on request) without BASEFONT tags.
ElementsHtml GetSelectedHtmlWithoutBasefont(html::Document& doc, bool reselect, bool wholeElements);

// Hands the book's selection (none when its type is "None") to the HTML
// fragment editor while it is open.
void SendSelectionToFragmentEditor(html::Document& doc);

}  // namespace editops
