#pragma once
// The text commands of the citations window's toolbar on the citation
// document: alignment, margins, letter case, superscript and subscript, the
// removal of formatting, the no-break space and undo and redo. A rewrite
// replaces the selection in two steps (cleared, then pasted), so a flag tells
// undo and redo to take such an edit as one.
#include <string>

namespace html {
class Document;
}

namespace notes {

// The selected markup with the letters of its text in upper or lower case;
// tags, attribute values and entity names stay as written.
std::string ChangeTextLetterCase(const std::string& html, bool upper, int codePage);
// "sup" and "sub": off when the markup holds the start tag, else wrapped.
std::string ToggleScriptTag(const std::string& html, const std::string& tag);
std::string JustifyFullHtml(const std::string& html);

struct CitationMargins {
    int Left = 0, Right = 0;
};
// The margins written in a style of the markup; false when a figure there is
// not a number.
bool ReadCitationMargins(const std::string& html, CitationMargins& m);
// The markup without its DIV and P blocks (inner ends become line breaks)
// inside one block with the margins.
std::string MarginBlockHtml(const std::string& html, const CitationMargins& m);

class CitationCommands {
  public:
    explicit CitationCommands(html::Document& doc) : doc_(doc) {}
    // A toolbar key of the text commands; false for a key it does not know.
    bool Run(const std::string& key);
    void ChangeCitationMargin(bool left, bool increase);
    // The Escape key: the format cleared from the word start to one past
    // the caret, or over the selection.
    void ClearFormatAtCaret();
    // No text and next to no height.
    bool DocumentEmpty() const;
    // The book-data head put at the top of the document as one undo step.
    void InsertHeadAtTop(const std::string& headLine);
    bool TwoStep() const { return twoStep_; }

  private:
    bool Rewrite(const std::string& key);
    std::string NewHtmlFor(const std::string& key, const std::string& selected);
    void Replace(const std::string& html);
    void PasteNbsp();
    void UndoRedo(bool undo);

    html::Document& doc_;
    bool twoStep_ = false;
};

}  // namespace notes
