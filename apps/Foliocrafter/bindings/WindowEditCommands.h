#pragma once
// The book view's editing commands on the document of one main window, for
// as long as the window is open.
#include <string>

#include "mainwin/BookCommands.h"

namespace html {
class Document;
}  // namespace html

namespace mainwin {

class BookWindowServices;

class WindowEditCommands final : public IBookEditCommands {
  public:
    explicit WindowEditCommands(BookWindowServices& window) : window_(window) {}

    void FormatSelectedText(const std::string& kind) override;
    void FormatSelectionAs(const std::string& elementType, bool breakBefore, bool breakAfter,
                           bool breakAround, bool keepStyles) override;
    void BreakElement(const std::string& where, bool emptyLine) override;
    void InsertPageBreak() override;
    void ShiftSelectedWords(const std::string& direction) override;
    void PasteFromClipboard(bool asText) override;
    void CutCopySelection(bool cut, bool forDrag) override;
    void DeleteSelectedContent(bool cancelEvent, bool backward) override;
    void CopySelectionAsText() override;
    void UndoRedo(const std::string& which) override;

  private:
    // The window's book document; null while none is shown.
    html::Document* Book();
    BookWindowServices& window_;
};

}  // namespace mainwin
