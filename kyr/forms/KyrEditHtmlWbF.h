#pragma once
// Kyr's HTML fragment editor: the main view's selected markup as plain text
// in an editable view of its own document, written back with "apply". One
// instance, modeless; every activation loads the main selection again.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "cleaner/FragmentFind.h"
#include "kyr/FragmentEditor.h"
#include "platform/html/Dom.h"

namespace webview {
class WebViewSurface;
}

namespace kyr {

// The viewer font; it lasts as long as the program runs.
struct FragmentFontChoice {
    std::string FaceName, Size;
    bool Bold = false;
};
FragmentFontChoice& FragmentFont();

class KyrEditHtmlWbF : public wxFrame, public cleaner::IFragmentEditor {
  public:
    using DocumentSource = std::function<html::Document*()>;
    // main gives the main view's document (the editor's by default);
    // bookChanged runs after an apply changed it.
    static KyrEditHtmlWbF* Show(wxWindow* owner, DocumentSource main = {},
                                std::function<void()> bookChanged = {});
    static KyrEditHtmlWbF* Instance();

    void LoadBlankFragmentPage();
    void ApplyFragmentToBook();
    void ColourFragmentCode();
    void ShowFragmentCharacterCodes();
    void ApplyFragmentEditorFont();
    int Loads() const { return loads_; }
    html::Document& FileDoc2fr() { return editorDoc_; }

    // cleaner::IFragmentEditor
    html::Document* Document() override { return &editorDoc_; }
    double WindowTop() override;
    double WindowLeft() override;
    double ViewTop() override;
    double ViewLeft() override;

    wxButton *ApplyB = nullptr, *RefreshB = nullptr, *ColorB = nullptr, *FontB = nullptr,
             *FindB = nullptr;
    wxCheckBox* ValidateSelectionB = nullptr;
    wxTextCtrl *AsciiNumT = nullptr, *HexNumT = nullptr;

  private:
    explicit KyrEditHtmlWbF(wxWindow* owner);
    ~KyrEditHtmlWbF() override;
    wxSizer* MakeBottomRow(wxWindow* parent);
    void BindEvents();
    void ChooseFragmentEditorFont();
    void ShowEditor();

    html::Document editorDoc_;
    std::unique_ptr<webview::WebViewSurface> view_;
    FragmentEditorState state_;
    DocumentSource main_;
    std::function<void()> bookChanged_;
    int loads_ = 0;
    bool loading_ = false;
};

}  // namespace kyr
