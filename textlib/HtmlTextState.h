#pragma once
// What the HTML routines of the text library read of the open book and set
// for the importers (the book's files and folders are the book session's,
// core::Session()): the pictures of the editor document, the author and title
// taken from an HTML title, and the editor's empty paragraph.
#include <functional>
#include <string>
#include <vector>

#include "core/PassedIn.h"

namespace textlib {

// The pictures of the open main window's editor document.
class IEditorPictures {
  public:
    virtual ~IEditorPictures() = default;
    // The src values of the editor document's IMG elements, in document
    // order; empty while no document is shown.
    virtual std::vector<std::string> DocumentImageSources();
};
core::PassedIn<IEditorPictures>& EditorPictures();

struct HtmlTextState {
    std::string CurrentAuthor, CurrentTitle;
    // True while CurrentAuthor and CurrentTitle came from an HTML title.
    bool AuthorTitleFromHtml = false;

    // The empty paragraph the editor writes (it changes while no-break spaces
    // are shown).
    std::string EmptyParagraphMarkup = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
};

HtmlTextState& HtmlText();
void ResetHtmlText();

}  // namespace textlib
