#pragma once
// Text ranges, the selection and the editing commands of the engine, over the
// character model of TextModel.h. A range is a pair of model positions; every
// change it makes is one undo step of its document.
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/Dom.h"

namespace html {

class TextRange {
  public:
    TextRange() = default;
    TextRange(Document* doc, int start, int end);
    Document* Doc() const { return doc_; }
    int Start() const;
    int End() const;
    bool IsCollapsed() const { return Start() == End(); }

    TextRange Duplicate() const { return *this; }
    void Collapse(bool toStart = true);
    // Units "character", "word", "sentence", "textedit"; the result is the
    // number of units actually moved (negative backwards).
    int Move(std::string_view unit, int count = 1);
    int MoveStart(std::string_view unit, int count = 1);
    int MoveEnd(std::string_view unit, int count = 1);
    bool Expand(std::string_view unit);
    bool MoveToElementText(const Element* e);
    bool MoveToPoint(int clientX, int clientY);
    // how: "StartToStart", "StartToEnd", "EndToStart", "EndToEnd": this
    // range's first-named end point is set from `other`'s second-named one.
    bool SetEndPoint(std::string_view how, const TextRange& other);
    int CompareEndPoints(std::string_view how, const TextRange& other) const;
    bool InRange(const TextRange& other) const;
    bool IsEqual(const TextRange& other) const;
    // Flags of FindText.
    static constexpr int FindWholeWord = 2;
    static constexpr int FindMatchCase = 4;
    // flags: FindWholeWord, FindMatchCase. Searches forward from the start
    // (count > 0) or backward from the end (count < 0) over |count|
    // characters; a found text becomes the range.
    bool FindText(std::string_view text, int count = 1000000000, int flags = 0);
    // The same for a UTF-8 text, so that characters outside the book's code
    // page are found and put in.
    bool FindTextUtf8(std::string_view text, int count = 1000000000, int flags = 0);

    // The text in the document's code page; a letter the page lacks is "?",
    // or with `keepLetters` its numeric reference, as a book keeps it.
    std::string Text(bool keepLetters = false) const;
    // Replaces the content; the range is left collapsed after the new text.
    bool SetText(std::string_view text);
    bool SetTextUtf8(std::string_view text);
    std::string HtmlText() const;
    // Replaces the content with the parsed markup; the tree stays valid (a
    // paragraph is split where blocks are pasted into it).
    bool PasteHtml(std::string_view html);
    void Select() const;
    Element* ParentElement() const;

    std::vector<Rect> GetClientRects() const;
    Rect GetBoundingClientRect() const;
    int BoundingTop() const { return GetBoundingClientRect().Top; }
    int BoundingLeft() const { return GetBoundingClientRect().Left; }
    int BoundingWidth() const { return GetBoundingClientRect().Width; }
    int BoundingHeight() const { return GetBoundingClientRect().Height; }
    void ScrollIntoView(bool alignTop = true) const;

    bool ExecCommand(std::string_view command, bool showUi = false, std::string_view value = "");
    bool QueryCommandState(std::string_view command) const;
    std::string QueryCommandValue(std::string_view command) const;

  private:
    friend class Selection;
    friend class LiveRange;
    Document* doc_ = nullptr;
    int start_ = 0, end_ = 0;
    int MovePoint(int pos, std::string_view unit, int count, int& moved) const;
    // The commands of ExecCommand, one handler each (see its table).
    struct CommandCall;
    bool InlineCommand(const CommandCall& c);
    bool FontCommand(const CommandCall& c);
    bool RemoveFormatCommand(const CommandCall& c);
    bool CreateLinkCommand(const CommandCall& c);
    bool UnlinkCommand(const CommandCall& c);
    bool DeleteCommand(const CommandCall& c);
    bool CopyCommand(const CommandCall& c);
    bool PasteCommand(const CommandCall& c);
    bool SelectAllCommand(const CommandCall& c);
    bool UndoCommand(const CommandCall& c);
};

// The control range of a selected picture or table.
struct ControlRange {
    std::vector<Element*> Items;
    int Length() const { return static_cast<int>(Items.size()); }
    Element* Item(int i) const { return i >= 0 && i < Length() ? Items[i] : nullptr; }
};

// The document's selection: a text range, or a control selection of one
// element (a picture, a table).
class Selection {
  public:
    explicit Selection(Document* doc) : doc_(doc) {}
    ControlRange CreateControlRange() const {
        ControlRange r;
        if (Element* e = ControlItem()) r.Items.push_back(e);
        return r;
    }
    // "None", "Text" or "Control".
    std::string Type() const;
    TextRange CreateRange() const;
    Element* ControlItem() const;
    void Empty();
    // Deletes the selected content (one undo step).
    bool Clear();
    void SelectRange(int start, int end);
    void SelectControl(Element* e);

  private:
    Document* doc_;
};

TextRange CreateTextRange(Document* doc);  // the whole body
Selection GetSelection(Document* doc);

// Document commands (execCommand on the document acts on the selection).
bool ExecCommand(Document* doc, std::string_view command, bool showUi = false,
                 std::string_view value = "");
bool QueryCommandState(Document* doc, std::string_view command);
std::string QueryCommandValue(Document* doc, std::string_view command);
bool QueryCommandEnabled(Document* doc, std::string_view command);
// "Can't Undo", "Undo Property Change", "Undo", "Can't Redo", "Redo".
std::string QueryCommandText(Document* doc, std::string_view command);

}  // namespace html
