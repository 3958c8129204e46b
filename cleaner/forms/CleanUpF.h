#pragma once
// The Book Cleaner window: the rule table as rows of boxes and ticks (find,
// replace, case, regular expression, use), the comment page, the scope
// choice and "apply", which runs the rows over the loaded book. Modeless,
// owned by the main window; one at a time.
#include <wx/wx.h>

#include <vector>

#include "cleaner/CleanerRun.h"

namespace cleaner {

class CleanUpF : public wxFrame, public ICleanUpRows {
  public:
    // Opens the window (or raises the open one) over `owner`.
    static CleanUpF* Show(wxWindow* owner);
    static CleanUpF* Instance();

    // One table row's controls.
    struct RowControls {
        wxStaticText* Number = nullptr;
        wxTextCtrl* RepWhat = nullptr;
        wxTextCtrl* RepWith = nullptr;
        wxCheckBox* CaseFlag = nullptr;
        wxCheckBox* RegExp = nullptr;
        wxCheckBox* Enabled = nullptr;
    };

    wxScrolledWindow* TablePage = nullptr;
    wxTextCtrl* CommentPage = nullptr;
    wxRadioButton* CleanAllB = nullptr;
    wxRadioButton* CleanSelB = nullptr;
    wxButton* AddRowB = nullptr;
    wxButton* ApplyB = nullptr;

    // Adds an empty row ("use" ticked) at the end; its index.
    int32_t AddRow();
    const RowControls& RowAt(int32_t index) const { return rows_.at(static_cast<size_t>(index)); }
    // The "apply" button's run over the main window's book.
    void ClickApply();

    // ICleanUpRows: the rows as shown, unsaved edits included.
    int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
    CleanUpRow Row(int32_t index) const override;

  private:
    explicit CleanUpF(wxWindow* owner);
    ~CleanUpF() override;
    void MakeControls();
    wxSizer* MakeScopeBar(wxWindow* parent);
    void RenumberRows();

    wxFlexGridSizer* tableSizer_ = nullptr;
    std::vector<RowControls> rows_;
};

}  // namespace cleaner
