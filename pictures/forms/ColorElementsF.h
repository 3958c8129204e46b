#pragma once
// " Set Element Color": the colour grid, the nine element buttons, the code
// of the chosen colour and a preview page with a sample of every element in
// its colour. A picked colour becomes the checked element's setting at once.
// Modal over the settings dialog.
#include <wx/dialog.h>

#include <array>
#include <deque>

#include "pictures/ElementColors.h"

class wxRadioButton;
class wxTextCtrl;
class wxWebView;
class wxWebViewEvent;

namespace pictures {

// Shows the dialog modally over `owner`.
void ShowColorElementsF(wxWindow* owner);

class ColorElementsF : public wxDialog {
  public:
    explicit ColorElementsF(wxWindow* owner);
    ~ColorElementsF() override;
    static ColorElementsF* Instance();

    ColorElementsLogic& Logic() { return logic_; }
    wxWindow* Surface() const { return surface_; }
    // The element button i selected and released, as by the mouse.
    void ChooseElement(int element);
    // "done", "cancel", "default".
    void Done();
    void CancelChanges();
    void Defaults();

  private:
    void MakeControls();
    wxSizer* MakeElementButtons(wxWindow* parent);
    void OnPaint(wxPaintEvent& e);
    void OnPress(wxMouseEvent& e);
    void OnPreviewLoaded(wxWebViewEvent& e);
    // The controls and the preview show the logic's state.
    void ShowState();
    void ShowPreviewSelection();
    void RunPreviewScript(const wxString& js);

    ColorElementsLogic logic_;
    wxWindow* surface_ = nullptr;
    // The hidden first button of the group: selected, it clears the others.
    wxRadioButton* none_ = nullptr;
    std::array<wxRadioButton*, ElementColorCount> buttons_{};
    wxTextCtrl* ColorT = nullptr;
    wxWebView* PreviewDH = nullptr;
    int shownBuild_ = -1;
    bool scripting_ = false;
    std::deque<wxString> waitingScripts_;
};

}  // namespace pictures
