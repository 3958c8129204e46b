#pragma once
// The program's sinks of the book view's events: the editing operations and
// the Book Cleaner's find window, and the book corrector. The start-up passes
// one of each in (BindBookViewServices, BindCorrectorKeys); a test derives
// from them to watch one routine and keep the others real.
#include "mainwin/BookEvents.h"

namespace mainwin {

class BookViewEditing : public IBookEditing {
  public:
    bool EditInlinePictureOnDblClick(html::Document& doc, const std::string& nodeName,
                                     html::Element* element) override;
    bool SelectTableElementOnDblClick(html::Document& doc, const std::string& nodeName,
                                      const std::string& selectionType) override;
    bool TrackTableUnderMouse(html::Document& doc, const std::string& nodeName, int32_t x,
                              int32_t y) override;
    void MoveDraggedElements(html::Document& doc, int32_t x, int32_t y) override;
    void SendSelectionToFragmentEditor(html::Document& doc) override;
    void SetClickPoint(int32_t x, int32_t y) override;
    void ForgetClickSelection(bool range) override;
    bool ClickSelectionExtends() override;
    void SelectElementAtClick(html::Document& doc, bool shift) override;
    bool IsMousePointInTable(html::Document& doc, int32_t x, int32_t y) override;
    void SetSymbolPanelText(const std::string& text) override;
    void ShowCharCodeAtCaret(html::Document& doc, const std::string& form, bool copy,
                             bool panelOnly) override;
    bool HandleFindReplaceKeys(int keyCode, bool shift, bool ctrl, bool alt) override;
    void EnableFindButton() override;
};

class BookViewCorrector : public IBookCorrector {
  public:
    bool HandleEditorDoubleClick(const std::string& nodeName, const std::string& selectionType,
                                 bool ctrl) override;
    // The window itself: the stored open state stays on from the last run
    // until the window is loaded, and F10 must open it then.
    bool CorrectorToolbarShown() override;
    void InsertSpaceOnKey(bool ctrl) override;
    bool HandleAngleBracketKey(int keyCode, bool ctrl, bool alt, bool shift) override;
    void HandleEnterKey() override;
    void InsertTabIndent() override;
    void BreakElementBeforeAndAfter() override;
};

}  // namespace mainwin
