#pragma once
// The find/replace dialog of a rich-text box that its owner hands over:
// find, find next, replace and replace all in the box's own text. Modeless,
// without owner; nothing in the program opens it yet.
#include <wx/wx.h>

#include <memory>
#include <vector>

#include "cleaner/RichTextFind.h"

namespace cleaner {

// The toolkit's rich-text box as the dialog searches it.
class WxRichTextBox : public IRichTextBox {
  public:
    explicit WxRichTextBox(wxTextCtrl* box) : box_(box) {}
    std::string SelectedText() override;
    int SelectionStart() override;
    int SelectionLength() override;
    void SetSelectedText(const std::string& utf8) override;
    int Find(const std::string& utf8, int start, int options) override;
    void Focus() override { box_->SetFocus(); }

  private:
    wxTextCtrl* box_;
};

// The controls of a rich-text find window as they stand: the find and
// replace boxes with their labels over the search options, and the buttons
// in a column at the right, top to bottom.
struct RichFindControls {
    wxWindow* FindLabel = nullptr;
    wxComboBox* Find = nullptr;
    wxWindow* ReplaceLabel = nullptr;
    wxComboBox* Replace = nullptr;
    wxStaticBoxSizer* Options = nullptr;
    std::vector<wxButton*> Buttons;
};

// The window's sizer over the controls; the window sets and fits it.
wxSizer* ArrangeRichFindControls(const RichFindControls& controls);

class frmFind : public wxFrame {
  public:
    // Keeps the box as the target and shows the dialog.
    static frmFind* SearchRtfText(wxTextCtrl* box);

    wxComboBox* cboFind = nullptr;
    wxComboBox* cboReplace = nullptr;
    wxButton* cmdFind = nullptr;
    wxButton* cmdCancel = nullptr;
    wxCheckBox* chkWholeWord = nullptr;
    wxCheckBox* chkMatchCase = nullptr;
    wxButton* cmdReplace = nullptr;
    wxButton* cmdReplaceAll = nullptr;

    void ClickFind();
    void ClickReplace();
    void ClickReplaceAll();

  private:
    explicit frmFind(wxTextCtrl* box);
    void MakeControls();
    int Options() const;
    // The find button's caption and the replace buttons follow the search.
    void ShowState();

    WxRichTextBox box_;
    RichTextFind search_{box_};
};

}  // namespace cleaner
