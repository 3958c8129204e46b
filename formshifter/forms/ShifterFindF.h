#pragma once
// "Find": finds and replaces text in Formshifter's pane. It opens in its
// find-only shape; the first press of "&Replace..." shows the replace part.
#include <wx/frame.h>

#include "cleaner/forms/frmFind.h"

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace formshifter {

class ShifterFindF : public wxFrame {
  public:
    // Opens the window over the pane, or brings the open one forward.
    static ShifterFindF* ShowFor(wxWindow* owner, wxTextCtrl* pane);
    static ShifterFindF* Instance();
    ~ShifterFindF() override;

    wxComboBox *cboFind = nullptr, *cboReplace = nullptr;
    wxStaticText* lblReplace = nullptr;
    wxButton *cmdFind = nullptr, *cmdReplace = nullptr, *cmdReplaceAll = nullptr,
             *cmdCancel = nullptr;
    wxCheckBox *chkMatchCase = nullptr, *chkWholeWord = nullptr;

    void ClickFind();
    void ClickReplace();
    void ClickReplaceAll();

  private:
    ShifterFindF(wxWindow* owner, wxTextCtrl* pane);
    void MakeControls();
    void ShowReplacePart();
    int Options() const;
    void ShowState();

    cleaner::WxRichTextBox box_;
    cleaner::RichTextFind search_{box_};
};

}  // namespace formshifter
